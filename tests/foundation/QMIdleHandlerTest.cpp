/*
 * Runs idle handlers, which register themselves on construction, and reads the order of their
 * calls from a shared log that each test clears first.
 */
#include "QMIdleHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::string gIdleLog;

class LoggingHandler : public QMIdleHandler {
public:
    explicit LoggingHandler(char tag) : fTag(tag) {}
    int OnIdle() override {
        gIdleLog += fTag;
        if (onIdle) {
            onIdle();
        }
        return 0;
    }
    std::function<void()> onIdle;

private:
    char fTag;
};

TEST(QMIdleHandler, CalledInRegistrationOrderOncePerStep) {
    gIdleLog.clear();
    LoggingHandler a('a');
    LoggingHandler b('b');
    QMIdleHandler::Register(&a);  // already registered by its constructor
    QMIdleHandler::RunAll();
    EXPECT_EQ(gIdleLog, "ab");
}

TEST(QMIdleHandler, RemovedOrDestroyedDuringAPassIsNotCalled) {
    gIdleLog.clear();
    LoggingHandler a('a');
    auto b = std::make_unique<LoggingHandler>('b');
    LoggingHandler c('c');
    std::unique_ptr<LoggingHandler> added;
    // Changes the list during the pass: b is destroyed, c unregistered and d added, and none of
    // the three may run in it.
    a.onIdle = [&] {
        b.reset();
        QMIdleHandler::Unregister(&c);
        added = std::make_unique<LoggingHandler>('d');
    };
    QMIdleHandler::RunAll();
    EXPECT_EQ(gIdleLog, "a");
    a.onIdle = nullptr;
    QMIdleHandler::RunAll();
    // The log still holds the first pass's a; the second adds a and d.
    EXPECT_EQ(gIdleLog, "aad");
}

}  // namespace
