// Production commands and looking at a script, through the real program's
// menus with real keys (xdotool) on a copy of fixtures/xml/diner-speeches.qmx:
// Lock Pages is one undo step and the writing before it can still be
// undone; Scene Numbers with "Add numbers" is undone by one Undo and comes
// back with Redo; switching views and splitting the window leave the
// script unchanged. Screenshots: build/screenshots/production-undo-*.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QMLockedPageMgr.h"
#include "QMSPDocument.h"
#include "QMSPTextData.h"
#include "QMSceneNumberMgr.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "QPSceneNumbersDialog.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

QString Keys(const char* keys) { return QStringLiteral("key --delay 80 ") + QString::fromUtf8(keys); }
QString Typed(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }

class QPProductionUndoTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::copy_file(Fixture("xml/diner-speeches.qmx"), file);
        window = Windows().Open(file.string());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            QPSPDisplay* display = window->GetPanes().ScriptDisplay();
            return display && display->isVisible() && display->width() > 300;
        }));
        window->GetTextWindow().setFocus();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        ASSERT_FALSE(Script().IsModified());
        heading = ParagraphsOf(Script()).front();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    QMLockedPageMgr& Locks() { return Script().GetSPText().GetTextData().GetLockedPageMgr(); }
    QMSceneNumberMgr& Numbers() { return *Script().GetSPText().GetSceneNumberMgr(); }
    bool Send(const QStringList& runs, const std::function<bool()>& done) {
        return SendWhile(window->GetTextWindow(), runs, done);
    }
    void Screenshot(const char* name) { SaveScreenshot((std::string("production-undo-") + name + ".png").c_str()); }

    TempDir folder;
    std::filesystem::path file = folder.Path() / "Diner.qmx";
    QPChildFrame* window = nullptr;
    std::string heading;
};

// Typing, then Production > Lock Pages: Undo unlocks the pages, a second
// Undo takes the typing back; Redo twice gives both back.
TEST_F(QPProductionUndoTest, LockPagesIsOneUndoStepAndTheTypingBeforeItCanStillBeUndone) {
    ASSERT_TRUE(Send({Keys("ctrl+Home End"), Typed(" TONIGHT")},
                     [&] { return ParagraphsOf(Script()).front() == heading + " TONIGHT"; }));
    // Production, then down its items to Lock Pages (its text, set by the
    // command, carries no access key).
    ASSERT_TRUE(Send({Keys("alt+p"), QStringLiteral("sleep 0.5"), Keys("Down Down Down Down Down Down Down"),
                      QStringLiteral("sleep 0.3"), Keys("Return")},
                     [&] { return Locks().HasLockedPages(); }));
    Screenshot("locked");
    EXPECT_TRUE(Send({Keys("ctrl+z")}, [&] { return !Locks().HasLockedPages(); })) << "Undo unlocks";
    EXPECT_EQ(ParagraphsOf(Script()).front(), heading + " TONIGHT");
    EXPECT_TRUE(Send({Keys("ctrl+z")}, [&] { return ParagraphsOf(Script()).front() == heading; }))
        << ParagraphsOf(Script()).front();
    EXPECT_TRUE(Send({Keys("ctrl+y ctrl+y")}, [&] { return Locks().HasLockedPages(); }));
    EXPECT_EQ(ParagraphsOf(Script()).front(), heading + " TONIGHT");
    Screenshot("locked-again");
}

// Production > Scene Numbers, "Add numbers", OK: the heading is numbered;
// Undo right after takes the number away, Redo brings it back.
TEST_F(QPProductionUndoTest, AddingSceneNumbersIsUndoneByOneUndo) {
    ASSERT_EQ(Numbers().GetSceneNumberAt(0), "");
    DeferredKeys add([] { return ShownModal<QPSceneNumbersDialog>() != nullptr; },
                     QStringList{QStringLiteral("key alt+a"), QStringLiteral("sleep 0.3"), QStringLiteral("key Return")});
    ASSERT_TRUE(Send({Keys("alt+p"), QStringLiteral("sleep 0.5"), Keys("n")},
                     [&] { return add.Finished() && Numbers().GetSceneNumberAt(0) == "1"; }))
        << Numbers().GetSceneNumberAt(0);
    Screenshot("numbered");
    EXPECT_TRUE(Send({Keys("ctrl+z")}, [&] { return Numbers().GetSceneNumberAt(0).empty(); }))
        << Numbers().GetSceneNumberAt(0);
    Screenshot("numbers-undone");
    EXPECT_TRUE(Send({Keys("ctrl+y")}, [&] { return Numbers().GetSceneNumberAt(0) == "1"; }));
}

// View > Split Horizontally, Speed View, Normal View, Unsplit Panels:
// the writer only looked; the script is as saved, and closing it asks
// nothing.
TEST_F(QPProductionUndoTest, SwitchingViewsAndSplittingLeaveTheScriptUnchanged) {
    QPSplitterWnd& panes = window->GetPanes();
    ASSERT_TRUE(Send({Keys("alt+v"), QStringLiteral("sleep 0.5"), Keys("h")}, [&] { return panes.Pane(2) != nullptr; }));
    ASSERT_TRUE(Send({Keys("alt+v"), QStringLiteral("sleep 0.5"), Keys("d")},
                     [&] { return panes.Pane(panes.ActivePaneIndex())->DisplayMode() == 1; }));
    ASSERT_TRUE(Send({Keys("alt+v"), QStringLiteral("sleep 0.5"), Keys("o")},
                     [&] { return panes.Pane(panes.ActivePaneIndex())->DisplayMode() == 2; }));
    Screenshot("split-normal");
    EXPECT_FALSE(Script().IsModified());
    ASSERT_TRUE(Send({Keys("alt+v"), QStringLiteral("sleep 0.5"), Keys("u")}, [&] { return panes.Pane(2) == nullptr; }));
    EXPECT_FALSE(Script().IsModified());
    const size_t asked = alerts->alerts.size();
    QPointer<QPChildFrame> closing = window;
    ASSERT_TRUE(window->parentWidget()->close());
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
    EXPECT_EQ(alerts->alerts.size(), asked) << "closing asked: " << alerts->alerts.back();
}

}  // namespace
