// What the script window tells a writer and how it finds its way, through
// the program's real start-up, window and keys (xdotool on a virtual X
// server): the scene in the status bar, the scroll bar beside the page,
// File > Recent and the Window menu, and a view switch that leaves the
// script unmodified.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>

#include <filesystem>
#include <string>

#include "QMCommandIDs.h"
#include "QMNestedRangeSpec.h"
#include "QMRecentFileList.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "QPStatusBar.h"
#include "QPViewFactory.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr const char* kFixture = "xml/diner-pages.qmx";

class QPChildFrameAidsTest : public ProgramWithAlertsTest {
protected:
    QPChildFrame* Ready(QPChildFrame* window) {
        if (window == nullptr) return nullptr;
        WaitFor([&] { return ScriptPaneInFocus(*window); });
        return window;
    }
    std::filesystem::path Copy(const std::string& name) {
        const std::filesystem::path copy = folder.Path() / name;
        std::filesystem::copy_file(Fixture(kFixture), copy);
        return copy;
    }
    QPChildFrame* OpenCopy(const std::string& name) {
        return Ready(Frame().GetDocumentWindows().Open(Copy(name).string()));
    }
    void Send(QPChildFrame& window, const QStringList& runs, const std::function<bool()>& done = [] { return true; }) {
        ASSERT_TRUE(SendWhile(window, runs, done)) << runs.join(QLatin1Char(' ')).toStdString();
    }
    // The menu bar's menu whose title has the text (access key left out).
    QMenu* Menu(const QString& title) {
        for (QAction* action : Frame().menuBar()->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == title) return action->menu();
        return nullptr;
    }
    // The texts of a menu's items as they stand, without access keys.
    static QStringList Items(QMenu& menu) {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->isVisible()) texts << action->text().remove(QLatin1Char('&'));
        return texts;
    }
    // Opens the menu with its key, lets it fill itself and closes it.
    void ShowMenu(QPChildFrame& window, const QString& key, QMenu& menu) {
        Send(window, {QStringLiteral("key %1").arg(key)}, [&] { return menu.isVisible(); });
        Send(window, {QStringLiteral("key Escape Escape")}, [&] { return !menu.isVisible(); });
    }
    QString ScenePane() {
        auto* status = dynamic_cast<QPStatusBar*>(Frame().GetStatusBar());
        return status ? status->GetPane(QMCommandIDs::kCurrentScenePane)->text() : QString();
    }

    TempDir folder;
};

TEST_F(QPChildFrameAidsTest, TheStatusBarNamesTheScenesNumberOrSaysItHasNone) {
    QPChildFrame* window = OpenCopy("Diner.qmx");
    ASSERT_NE(window, nullptr);
    // The caret in the first scene, which has no number: the pane does
    // not say that there is no scene.
    Send(*window, {QStringLiteral("key ctrl+Home Down")});
    EXPECT_TRUE(WaitFor([&] { return ScenePane() == QStringLiteral("No Scene Number"); }, 5000))
        << ScenePane().toStdString();
    QMSPText& script = window->GetDocument().GetScriptDocument().GetSPText();
    QMSceneNumberMgr& numbers = *script.GetSceneNumberMgr();
    numbers.SetSceneNumberAt("1", 0);
    // The second scene's heading, numbered, and the caret into it.
    QMTxText& text = *window->GetDocument().GetScriptDocument().GetText();
    const std::string all = text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    const auto second = int32_t(all.find("EXT. PARKING LOT"));
    ASSERT_GT(second, 0);
    numbers.SetSceneNumberAt("2", second);
    EXPECT_TRUE(WaitFor([&] { return ScenePane() == QStringLiteral("Scene 1"); }, 5000)) << ScenePane().toStdString();
    text.SelectRange(QMRangeSpec(second + 3, second + 3), QMRedraw::kYes);
    Send(*window, {QStringLiteral("key Right")});
    EXPECT_TRUE(WaitFor([&] { return ScenePane() == QStringLiteral("Scene 2"); }, 5000)) << ScenePane().toStdString();
}

TEST_F(QPChildFrameAidsTest, TheScrollBarShowsWhereThePageIsAndScrollsIt) {
    QPChildFrame* window = OpenCopy("Diner.qmx");
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<QPScriptView*>(window->GetPanes().ActivePane());
    ASSERT_NE(view, nullptr);
    QScrollBar& bar = view->VerticalScrollBar();
    ASSERT_TRUE(WaitFor([&] { return bar.isVisible() && bar.isEnabled() && bar.maximum() > 0; }, 5000));
    EXPECT_EQ(bar.value(), 0);
    QMTxText& text = *window->GetTextWindow().GetText();
    // The end of the script: the text scrolls its last page into view and
    // the bar follows it down.
    Send(*window, {QStringLiteral("key ctrl+End")},
         [&] { return bar.value() > bar.maximum() / 2 && bar.value() + bar.pageStep() >= bar.maximum(); });
    EXPECT_EQ(text.GetScrollPosition().y, bar.value());
    // A click in the bar above its handle: a page back, the text with it.
    const int before = bar.value();
    const QPoint above = bar.mapToGlobal(QPoint(bar.width() / 2, bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2));
    Send(*window,
         {QStringLiteral("mousemove %1 %2").arg(above.x()).arg(above.y()), QStringLiteral("click 1")},
         [&] { return bar.value() < before; });
    EXPECT_EQ(text.GetScrollPosition().y, bar.value());
    EXPECT_NEAR(before - bar.value(), bar.pageStep(), 1);
}

TEST_F(QPChildFrameAidsTest, FileRecentListsTheFilesOpenedAndOpensTheChosenOne) {
    const std::filesystem::path first = Copy("First Diner.qmx");
    const std::filesystem::path gone = Copy("Gone Diner.qmx");
    for (const auto& path : {gone, first}) {
        QPChildFrame* window = Ready(Frame().GetDocumentWindows().Open(path.string()));
        ASSERT_NE(window, nullptr);
        window->parentWidget()->close();
        ASSERT_TRUE(WaitFor([&] { return Frame().GetDocumentWindows().Windows().empty(); }));
    }
    std::filesystem::remove(gone);
    QPChildFrame* other = Ready(Frame().GetDocumentWindows().NewScript());
    ASSERT_NE(other, nullptr);
    QMenu* file = Menu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    ShowMenu(*other, QStringLiteral("alt+f"), *file);
    const QStringList items = Items(*file);
    // The newest first, numbered; a file gone since is left out.
    const QString expected =
        QString::fromStdString(QMRecentFileList::MenuText(0, std::filesystem::canonical(first).string())).remove(QLatin1Char('&'));
    EXPECT_TRUE(items.contains(expected)) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(items.join(QLatin1Char('|')).contains(QStringLiteral("Gone Diner")));
    EXPECT_FALSE(items.contains(QStringLiteral("Recent File")));
    Send(*other, {QStringLiteral("key alt+f"), QStringLiteral("key 1")}, [&] {
        return Frame().GetDocumentWindows().FindOpen(std::filesystem::canonical(first).string()) != nullptr;
    });
}

TEST_F(QPChildFrameAidsTest, TheWindowMenuListsTheOpenScriptsAndBringsTheChosenOneForward) {
    QPChildFrame* first = OpenCopy("First.qmx");
    ASSERT_NE(first, nullptr);
    QPChildFrame* second = OpenCopy("Second.qmx");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Frame().GetDocumentWindows().Active(), second);
    QMenu* menu = Menu(QStringLiteral("Window"));
    ASSERT_NE(menu, nullptr);
    ShowMenu(*second, QStringLiteral("alt+w"), *menu);
    const QStringList items = Items(*menu);
    EXPECT_TRUE(items.contains(QStringLiteral("1 First.qmx"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("2 Second.qmx"))) << items.join(QLatin1Char('|')).toStdString();
    for (QAction* action : menu->actions())
        if (action->text().contains(QStringLiteral("Second.qmx"))) {
            EXPECT_TRUE(action->isChecked());
        }
    Send(*second, {QStringLiteral("key alt+w"), QStringLiteral("key 1")},
         [&] { return Frame().GetDocumentWindows().Active() == first; });
}

TEST_F(QPChildFrameAidsTest, SwitchingTheViewOrSplittingLeavesTheScriptUnmodified) {
    QPChildFrame* window = OpenCopy("Diner.qmx");
    ASSERT_NE(window, nullptr);
    QPSPDisplay& pane = *window->GetPanes().ScriptDisplay();
    ASSERT_FALSE(window->GetDocument().IsModified());
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key o")}, [&] { return pane.GetPaneMode() == 2; });
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key p")}, [&] { return pane.GetPaneMode() == 0; });
    EXPECT_FALSE(window->GetDocument().IsModified());
    // The arrangement of the panes is saved with the script, but is only
    // how the writer looks at it.
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key v")},
         [&] { return window->GetPanes().Layout().IsSplit(); });
    EXPECT_FALSE(window->GetDocument().IsModified());
}

}  // namespace
