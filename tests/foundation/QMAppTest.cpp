/*
 * These tests drive an application object through start-up, shutdown, file opening and idle
 * processing, and judge it by the order of the lines logged. The test application and the Step
 * helper append to one global log, which TakeLog empties between checks. The idle tests replace
 * real time with a fake clock, so the waits are exact to the millisecond.
 */
#include "QMApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMFakeClock.h"
#include "QMFileSpec.h"
#include "QMFileSystemFactory.h"
#include "QMIdleHandler.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMPeriodicAction.h"
#include "QMTimeHandler.h"
#include "QPFileSystemFactory.h"
#include "QPNotifyMainThreadFactory.h"
#include "QPPeriodicActionFactory.h"
#include "QMTestSupport.h"

namespace {

// Shared by the tests in this file, so a test that checks it empties it first.
std::vector<std::string> gLog;

class TestApp : public QMApp {
public:
    std::string GetDefaultFontName() const override { return "Courier Quillmate"; }
    bool IsRibbonInterface() const override { return false; }
    uint32_t GetDataStreamSignature() const override { return 0xA7A7A7A7; }
    uint32_t GetOlderDataStreamSignature() const override { return 0xA7999999; }
    QMDocument* GetActiveDocument() override { return nullptr; }
    QMDocument* OpenDocumentFile(const QMFileSpec&) override {
        gLog.push_back("open");
        return nullptr;
    }
    // The line is logged before the throw, so a failed start still leaves "startup" in the log.
    void OnStartup() override {
        gLog.push_back("startup");
        if (failStartup) {
            throw QMException("settings unreadable", 1);
        }
        QMApp::OnStartup();
    }
    void OnShutdown() override {
        gLog.push_back("shutdown");
        QMApp::OnShutdown();
    }
    bool failStartup = false;
};

using Lines = std::vector<std::string>;
// Returns the lines since the last call and leaves the log empty, so each check sees only what is
// new.
Lines TakeLog() { return std::exchange(gLog, {}); }

TEST(QMApp, ShutdownWithoutStartupTouchesNothing) {
    TakeLog();
    TestApp app;
    app.Shutdown();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
}

TEST(QMApp, StartsAndShutsDownOnce) {
    TakeLog();
    TestApp app;
    app.Startup();
    app.Startup();
    EXPECT_TRUE(app.IsStarted());
    app.Shutdown();
    app.Shutdown();
    EXPECT_EQ(TakeLog(), (Lines{"startup", "shutdown"}));
}

// A start that throws does not count: the Shutdown after it logs nothing.
TEST(QMApp, FailedStartupLeavesTheAppNotStarted) {
    TakeLog();
    TestApp app;
    app.failStartup = true;
    EXPECT_THROW(app.Startup(), QMException);
    EXPECT_FALSE(app.IsStarted());
    app.Shutdown();
    EXPECT_EQ(TakeLog(), (Lines{"startup"}));
}

// A second application does not displace the first, and the pointer is null again once both are
// gone.
TEST(QMApp, FirstAppIsTheProgramsApp) {
    EXPECT_EQ(QMApp::GetApp(), nullptr);
    {
        TestApp app;
        TestApp second;
        EXPECT_EQ(QMApp::GetApp(), &app);
    }
    EXPECT_EQ(QMApp::GetApp(), nullptr);
}

// A missing file gives null before OpenDocumentFile is reached; only the existing file logs
// "open".
TEST(QMApp, OpeningAMissingFileDoesNotAskThePlatform) {
    TakeLog();
    qmtest::TempDir dir;
    QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
    TestApp app;
    EXPECT_EQ(app.OpenDocument(QMFileSpec::QMFileSpecFromPath(dir.Folder() + "missing.qmx")), nullptr);
    EXPECT_TRUE(TakeLog().empty());
    qmtest::WriteFile(dir.Path() / "there.qmx", "<x/>");
    app.OpenDocument(QMFileSpec::QMFileSpecFromPath(dir.Folder() + "there.qmx"));
    EXPECT_EQ(TakeLog(), (Lines{"open"}));
    QMFileSystemFactory::DestroyInstance();
}

// One object plays four roles, each with its own log line, so the log shows the order in which
// idle processing serves them.
class Step : public QMIdleHandler, public QMTimeHandler, public QMObserver, public QMPeriodicAction {
public:
    Step() : QMTimeHandler([] { gLog.push_back("time handler"); }) {}
    int OnIdle() override {
        gLog.push_back("idle handler");
        return 0;
    }
    void Notify(const QMNotification&) override { gLog.push_back("hand-off"); }
    void Perform() override { gLog.push_back("idle action"); }
};

TEST(QMApp, IdleStepOrderAndIdlePeriods) {
    TakeLog();
    QMFakeClock clock;
    TestApp app;
    Step step;
    QPPeriodicActionFactory actions;
    QPNotifyMainThreadFactory notifiers;
    // With 2.0 the action comes due after 500 ms of idle time.
    auto invoker = actions.CreatePeriodicIdleInvoker(&step, 2.0);
    auto notifier = notifiers.CreateNotifier(&step);
    notifier->Notify();
    // Due at once and scheduled for a single run, so it appears in the first idle call and not in
    // later ones.
    QMTimeHandler::ScheduleOnce(&step, QMProcessClock::Now());

    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(TakeLog(), (Lines{"hand-off", "time handler", "idle handler"}));
    clock.Advance(500);
    app.OnIdle(1);
    EXPECT_EQ(TakeLog(), (Lines{"idle handler", "idle action"}));
    // Input: the next idle call starts a new period and the wait begins again.
    clock.Advance(300);
    // The clock stands at 800 ms here and the count of 0 restarts the wait. At 1299 ms the action
    // is still not due; at 1300 ms it runs.
    app.OnIdle(0);
    clock.Advance(499);
    app.OnIdle(1);
    EXPECT_EQ(TakeLog(), (Lines{"idle handler", "idle handler"}));
    clock.Advance(1);
    app.OnIdle(2);
    EXPECT_EQ(TakeLog(), (Lines{"idle handler", "idle action"}));
}

TEST(QMApp, DeferredNotificationsGoOutAfterOneIdleSecond) {
    TakeLog();
    QMFakeClock clock;
    TestApp app;
    QMNotificationCenter center;
    Step observer;
    center.AddObserver(&observer, "Scene Numbers Changed");
    center.PostDeferredMessage("Scene Numbers Changed", nullptr);
    EXPECT_TRUE(app.OnIdle(0));  // deferred posts keep the loop turning
    clock.Advance(999);
    app.OnIdle(1);
    // Drops the lines of the first two idle calls. Had the notification gone out at 999 ms,
    // "hand-off" would be missing from the last check.
    TakeLog();
    clock.Advance(1);
    app.OnIdle(2);
    EXPECT_EQ(TakeLog(), (Lines{"idle handler", "hand-off"}));
}

}  // namespace
