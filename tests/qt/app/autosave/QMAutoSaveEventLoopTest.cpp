// The autosave manager on the real event loop, with its one-second timer
// sped up a thousand times: a modified titled document is saved once the
// interval has passed, and with the question on nothing happens until the
// writer has paused for five seconds. An untitled document gets a
// recovery copy instead of a Save As dialog.

#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "DocumentTestSupport.h"
#include "QMBackups.h"
#include "QMDirectoryFactory.h"
#include "QMAutoSaveMgr.h"
#include "QMDataStream.h"
#include "QMEvent.h"
#include "QMFilePlatformDocument.h"
#include "QMMemObject.h"
#include "QMProcessClock.h"
#include "QMRecoveryCopies.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "QPEventLoopActionFactory.h"

namespace {

using doctest::StringDocument;

// The event loop's own timers, each running a thousand times as often.
class FastTimers : public QMPeriodicActionFactory {
public:
    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicTimerInvoker(QMPeriodicAction* action,
                                                                        double rate) override {
        return fLoop.CreatePeriodicTimerInvoker(action, rate * 1000);
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotTimerInvoker(QMPeriodicAction* action,
                                                                       int delay) override {
        return fLoop.CreateOneShotTimerInvoker(action, delay / 1000);
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicIdleInvoker(QMPeriodicAction* action,
                                                                       double rate) override {
        return fLoop.CreatePeriodicIdleInvoker(action, rate);
    }
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotIdleInvoker(QMPeriodicAction* action,
                                                                      int delay) override {
        return fLoop.CreateOneShotIdleInvoker(action, delay);
    }

private:
    QPEventLoopActionFactory fLoop;
};

// The real clock, with the wall time moved on by the test, so that "five
// seconds since the last key" passes without waiting for it.
class MovableWallClock : public QMClockSource {
public:
    MovableWallClock() : fPrevious(QMProcessClock::SetSource(this)) {}
    ~MovableWallClock() override { QMProcessClock::SetSource(fPrevious); }
    QMClockValue Milliseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<QMClockValue>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    int64_t WallSeconds() override { return std::time(nullptr) + skew; }
    int64_t skew = 0;

private:
    QMClockSource* fPrevious;
};

std::string LoopSavedBytes(const std::string& content) {
    QMMemObject block(0, 256);
    {
        QMODataStream out(block);
        out.WriteString(content);
    }
    return std::string(block.GetData(), block.GetLength());
}

class QMAutoSaveEventLoopTest : public testing::Test {
protected:
    void SetUp() override { QMPeriodicActionFactory::SetInstance(&fTimers); }
    void TearDown() override { QMPeriodicActionFactory::SetInstance(nullptr); }

    QMFilePlatformDocument* Titled(const std::string& content) {
        auto* peer = new QMFilePlatformDocument(std::make_unique<StringDocument>("saved"));
        EXPECT_TRUE(peer->OnSaveDocument(fPath));
        static_cast<StringDocument*>(peer->GetDocument())->content = content;
        peer->SetModified(true);
        return peer;
    }
    bool SavedWithin(const std::string& content, int milliseconds) {
        return QTest::qWaitFor([&] { return qmtest::ReadFile(fPath) == LoopSavedBytes(content); }, milliseconds);
    }

    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    qmtest::TempDir fDir;
    std::string fPath = (fDir.Path() / "Act One.qmx").string();
    FastTimers fTimers;
    MovableWallClock fClock;
};

TEST_F(QMAutoSaveEventLoopTest, AModifiedTitledDocumentIsSavedByTheTimer) {
    QMAutoSaveMgr manager;
    manager.SetAskBeforeAutosave(false);
    manager.SetInterval(3);  // 180 timer calls
    auto* peer = Titled("FADE IN:");
    EXPECT_TRUE(SavedWithin("FADE IN:", 10000));
    EXPECT_FALSE(peer->IsModified());
    EXPECT_TRUE(fDialogs.alerts.empty());
    peer->Close();
}

TEST_F(QMAutoSaveEventLoopTest, WithTheQuestionOnItWaitsForFiveQuietSeconds) {
    QMAutoSaveMgr manager;
    manager.SetInterval(3);
    auto* peer = Titled("typed");
    const QMEvent key;  // the writer keeps typing: the clock's wall time stands
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.IsDue(); }, 10000));
    QTest::qWait(300);  // the due autosave is tried again and again meanwhile
    EXPECT_TRUE(manager.IsDue());
    EXPECT_TRUE(fDialogs.alerts.empty());
    EXPECT_EQ(qmtest::ReadFile(fPath), LoopSavedBytes("saved"));
    fClock.skew = 6;  // the writer paused
    EXPECT_TRUE(SavedWithin("typed", 10000));
    EXPECT_THAT(fDialogs.alerts, testing::ElementsAre(testing::HasSubstr("\"Act One.qmx\"")));
    peer->Close();
}

TEST_F(QMAutoSaveEventLoopTest, AnUntitledDocumentGetsARecoveryCopyBesideTheBackupsWithoutADialog) {
    // The program's folders, given back however the test ends.
    struct Folders {
        Folders() : previous(QMDirectoryFactory::Instance()) { QMDirectoryFactory::SetInstance(&folders); }
        ~Folders() { QMDirectoryFactory::SetInstance(previous); }
        QPQuillmateDirectoryFactory folders;
        QMDirectoryFactory* previous;
    } folders;
    {
        QMAutoSaveMgr manager;  // the question on, as by default
        manager.SetInterval(3);
        fClock.skew = 6;  // the writer paused
        auto* untitled = new QMFilePlatformDocument(std::make_unique<StringDocument>("first words"));
        untitled->SetModified(true);
        const std::string folder = QMBackups::GetDefaultBackupFolder();
        const std::string copy = folder + QMRecoveryCopies::kPrefix + "Untitled.qmx";
        const auto holds = [&copy](const std::string& content) {
            return std::filesystem::exists(copy) && qmtest::ReadFile(copy) == LoopSavedBytes(content);
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return holds("first words"); }, 10000));
        // Still the writer's unsaved, untitled document; nothing was asked.
        EXPECT_TRUE(untitled->IsModified());
        EXPECT_FALSE(untitled->HasFile());
        EXPECT_TRUE(fDialogs.alerts.empty());
        // The next autosave replaces its own copy, and the copy is never
        // taken for a backup.
        static_cast<StringDocument*>(untitled->GetDocument())->content = "more words";
        EXPECT_TRUE(QTest::qWaitFor([&] { return holds("more words"); }, 10000));
        EXPECT_EQ(doctest::Names(folder), std::vector<std::string>{QMRecoveryCopies::kPrefix + std::string("Untitled.qmx")});
        EXPECT_FALSE(QMBackups::IsBackupFileName(QMRecoveryCopies::kPrefix + std::string("Untitled.qmx")));
        untitled->Close();
    }
}

}  // namespace
