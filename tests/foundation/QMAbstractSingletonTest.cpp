#include "QMAbstractSingleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int gDeleted = 0;

class Service : public QMAbstractSingleton<Service> {
public:
    explicit Service(int id) : fId(id) {}
    ~Service() override { gDeleted += fId; }
    int fId;
};

}  // namespace

TEST(QMAbstractSingleton, EmptyUntilSetAndAfterExitCleanUp) {
    QMExitHandlers::RunAll();
    gDeleted = 0;
    EXPECT_EQ(Service::Instance(), nullptr);

    Service::SetInstance(new Service(1));
    ASSERT_NE(Service::Instance(), nullptr);
    EXPECT_EQ(Service::Instance()->fId, 1);

    QMExitHandlers::RunAll();
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(gDeleted, 1);

    Service::DestroyInstance();  // again: nothing
    EXPECT_EQ(gDeleted, 1);
}

TEST(QMAbstractSingleton, SetInstanceDoesNotDeleteTheOldOne) {
    QMExitHandlers::RunAll();
    gDeleted = 0;
    Service first(2);  // on the stack: adds an exit handler but is never held
    // The replaced object stays its maker's to delete.
    const auto replaced = std::make_unique<Service>(4);
    Service::SetInstance(replaced.get());
    Service::SetInstance(new Service(8));
    EXPECT_EQ(gDeleted, 0);
    // Three constructions, three handlers: the first deletes the held object,
    // the others find null.
    QMExitHandlers::RunAll();
    EXPECT_EQ(gDeleted, 8);
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(QMExitHandlers, RunNewestFirst) {
    QMExitHandlers::RunAll();
    std::string order;
    QMExitHandlers::Add([&] { order += 'a'; });
    QMExitHandlers::Add([&] { order += 'b'; });
    QMExitHandlers::Add([&] { order += 'c'; });
    QMExitHandlers::RunAll();
    EXPECT_EQ(order, "cba");
}
