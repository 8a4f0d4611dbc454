#include "QMIdleHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::string gLog;

class LoggingHandler : public QMIdleHandler {
public:
    explicit LoggingHandler(char tag) : fTag(tag) {}
    int OnIdle() override {
        gLog += fTag;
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
    gLog.clear();
    LoggingHandler a('a');
    LoggingHandler b('b');
    QMIdleHandler::Register(&a);  // already registered by its constructor
    QMIdleHandler::RunAll();
    EXPECT_EQ(gLog, "ab");
}

TEST(QMIdleHandler, RemovedOrDestroyedDuringAPassIsNotCalled) {
    gLog.clear();
    LoggingHandler a('a');
    auto b = std::make_unique<LoggingHandler>('b');
    LoggingHandler c('c');
    std::unique_ptr<LoggingHandler> added;
    a.onIdle = [&] {
        b.reset();
        QMIdleHandler::Unregister(&c);
        added = std::make_unique<LoggingHandler>('d');
    };
    QMIdleHandler::RunAll();
    EXPECT_EQ(gLog, "a");
    a.onIdle = nullptr;
    QMIdleHandler::RunAll();
    EXPECT_EQ(gLog, "aad");
}

}  // namespace
