// The script window's panes through the program's real command route on a
// (virtual) X server: the split, swap and unsplit layouts with their
// widgets, Alt+F6 as a real key, each pane's own scroll position and
// display mode over the one script, the menu's enable and check marks,
// and the arrangement saved with the script and read back.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSplitter>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuWatch.h"
#include <QTableView>
#include "QMCommandIDs.h"
#include "QPDynamicTable.h"
#include "QPNavigatorWindow.h"
#include "QMNavigatorWindow.h"
#include "QMDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMPoint.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMSceneNumberMgr.h"
#include "QMSplitLayout.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPCommandUIObject.h"
#include "QPDocumentWindows.h"
#include "QPActiveElementList.h"
#include "QPStatusBar.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPToolbarManager.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using namespace QMCommandIDs;

// The offset of the text at the top of a pane's text window, and at its
// bottom: the pane draws (and so takes the text at its own place) first.
int32_t OffsetAt(QPSPDisplay& display, int y) {
    display.BeginDrawing();
    return display.GetText()->GetOffsetAtPoint(QMPoint(display.width() / 2, y));
}

// Page view draws the grey desk beside the page (the window is wider than
// a page); the other views draw the text on white to the window's edge.
bool ShowsDesk(QWidget& widget) {
    const QImage shown = widget.grab().toImage();
    int desk = 0;
    for (int y = 0; y < shown.height(); y += 8) {
        const QColor colour = shown.pixelColor(shown.width() - 4, y);
        desk += colour.saturation() < 20 && colour.lightness() > 100 && colour.lightness() < 230 ? 1 : 0;
    }
    return desk > shown.height() / 16;
}

QPSPDisplay& DisplayOf(QPPaneView* pane) {
    auto* script = dynamic_cast<QPScriptView*>(pane);
    EXPECT_NE(script, nullptr);
    return script->Display();
}

class QPSplitPanesTest : public ProgramWithAlertsTest {
protected:
    // A window on a private copy of the file, shown with its panes sized.
    QPChildFrame* Open(const std::filesystem::path& source) {
        const auto path = folder.Path() / source.filename();
        if (!std::filesystem::exists(path)) std::filesystem::copy_file(source, path);
        return Shown(Frame().GetDocumentWindows().Open(path.string()));
    }
    QPChildFrame* Shown(QPChildFrame* window) {
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        EXPECT_TRUE(WaitFor([&] {
            QPPaneView* pane = window->GetPanes().ActivePane();
            return pane && pane->isVisible() && pane->width() > 100 && pane->FocusWidget().hasFocus();
        }));
        return window;
    }
    // The menu item of a command, as the menu shows it when it opens.
    QAction* Item(int32_t command) {
        Frame().GetMenuActions();  // every menu's items made
        for (QMenu* menu : Frame().findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (!action->menu() && QPCommandUIObject::CommandIdOf(*action) == command) {
                    Frame().UpdateMenu(*menu);
                    return action;
                }
        ADD_FAILURE() << "no menu item " << command;
        return nullptr;
    }
    bool Checked(int32_t command) { return Item(command)->isChecked(); }
    bool Enabled(int32_t command) { return Item(command)->isEnabled(); }
    // Real keys (xdotool) into the main window while the event loop turns.
    void Keys(const QString& keys) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("xdotool windowfocus --sync %1 && xdotool key %2 && sleep 0.3")
                                                 .arg(Frame().winId())
                                                 .arg(keys)});
        EXPECT_TRUE(WaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
        if (xdotool.state() != QProcess::NotRunning) xdotool.kill();
        xdotool.waitForFinished(2000);
        QCoreApplication::processEvents();
    }

    TempDir folder;
};

TEST_F(QPSplitPanesTest, SplitSwapAndUnsplitGiveTheirLayoutsOverTheOneScript) {
    QPChildFrame* window = Shown(Frame().GetDocumentWindows().NewScript());
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    QPointer<QPPaneView> first = panes.Pane(1);
    EXPECT_FALSE(Enabled(QMCommandIDs::kSwapPanels));
    EXPECT_TRUE(Checked(QMCommandIDs::kUnsplit));

    // Split Vertically: a second pane of the same kind beside the first,
    // half the width, and the focus in it.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitVertically));
    QPointer<QPPaneView> second = panes.Pane(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(panes.Pane(1), first.data());
    ASSERT_TRUE(WaitFor([&] { return second->FocusWidget().hasFocus(); }));
    EXPECT_EQ(first->y(), second->y());
    EXPECT_LT(first->x() + first->width(), second->x() + 1 + panes.Splitter().handleWidth());
    // The left pane takes half the width, the right one the rest less the bar.
    EXPECT_NEAR(first->width(), second->width(), panes.Splitter().handleWidth() + 1);
    EXPECT_EQ(first->height(), second->height());
    EXPECT_EQ(second->PanelType(), 1);
    EXPECT_EQ(second->DisplayMode(), 0);
    QMTxText* text = window->GetDocument().GetScriptDocument().GetText();
    EXPECT_EQ(DisplayOf(first).GetText(), text);
    EXPECT_EQ(DisplayOf(second).GetText(), text);
    EXPECT_TRUE(Checked(QMCommandIDs::kSplitVertically));
    EXPECT_FALSE(Checked(QMCommandIDs::kUnsplit));
    EXPECT_TRUE(Enabled(QMCommandIDs::kSwapPanels));

    // Split Horizontally turns the same panes into stacked halves; the
    // same pane stays active.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    EXPECT_EQ(panes.Pane(1), first.data());
    EXPECT_EQ(panes.Pane(2), second.data());
    EXPECT_EQ(first->x(), second->x());
    EXPECT_LT(first->y() + first->height(), second->y() + 1 + panes.Splitter().handleWidth());
    EXPECT_NEAR(first->height(), second->height(), panes.Splitter().handleWidth() + 1);
    EXPECT_EQ(panes.ActivePaneIndex(), 2);
    EXPECT_TRUE(second->FocusWidget().hasFocus());
    EXPECT_TRUE(Checked(QMCommandIDs::kSplitHorizontally));

    // Swap: the active pane moves to the top and keeps the focus.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSwapPanels));
    EXPECT_EQ(panes.Pane(1), second.data());
    EXPECT_EQ(panes.Pane(2), first.data());
    EXPECT_LT(second->y(), first->y());
    EXPECT_EQ(panes.ActivePaneIndex(), 1);
    EXPECT_TRUE(second->FocusWidget().hasFocus());

    // Unsplit keeps the pane that was active.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUnsplit));
    EXPECT_EQ(panes.Pane(1), second.data());
    EXPECT_EQ(panes.Pane(2), nullptr);
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
    EXPECT_FALSE(Enabled(QMCommandIDs::kSwapPanels));
    EXPECT_FALSE(window->GetDocument().IsModified()) << "the writer only looked";
}

TEST_F(QPSplitPanesTest, AltF6MovesTheFocusToTheOtherPaneOfASplitWindowOnly) {
    QPChildFrame* window = Shown(Frame().GetDocumentWindows().NewScript());
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    Keys(QStringLiteral("alt+F6"));
    EXPECT_TRUE(panes.Pane(1)->FocusWidget().hasFocus()) << "one pane: the focus stays";

    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    ASSERT_TRUE(WaitFor([&] { return panes.Pane(2)->FocusWidget().hasFocus(); }));
    Keys(QStringLiteral("alt+F6"));
    EXPECT_TRUE(WaitFor([&] { return panes.Pane(1)->FocusWidget().hasFocus(); }));
    EXPECT_EQ(panes.ActivePaneIndex(), 1);
    Keys(QStringLiteral("alt+F6"));
    EXPECT_TRUE(WaitFor([&] { return panes.Pane(2)->FocusWidget().hasFocus(); }));
    EXPECT_EQ(panes.ActivePaneIndex(), 2);
}

TEST_F(QPSplitPanesTest, EachPaneKeepsItsOwnPlaceInTheScriptAndFollowsTheOthersEdits) {
    QPChildFrame* window = Open(QM_SOURCE_DATA_DIR "/sample.qmx");
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    QPSPDisplay& upper = DisplayOf(panes.Pane(1));
    QPSPDisplay& lower = DisplayOf(panes.Pane(2));
    ASSERT_TRUE(WaitFor([&] { return lower.hasFocus(); }));
    const int32_t length = upper.GetText()->GetTextLength();

    // Ctrl+End in the lower pane takes it to the end; the upper pane
    // stays at the start, and each is found where it was after the other
    // drew.
    Keys(QStringLiteral("ctrl+End"));
    ASSERT_TRUE(WaitFor([&] { return upper.GetText()->GetSelectionRange().GetStart() == length; }));
    EXPECT_LT(OffsetAt(upper, 1), 100);
    EXPECT_GT(OffsetAt(lower, lower.height() - 2), length - 10);
    EXPECT_LT(OffsetAt(upper, 1), 100);

    // Typing at the end through the lower pane: the upper pane does not
    // move, and shows the new words once it is scrolled there.
    Keys(QStringLiteral("Return T H E space E N D"));
    ASSERT_TRUE(WaitFor([&] { return upper.GetText()->GetTextLength() > length; }));
    EXPECT_LT(OffsetAt(upper, 1), 100);
    EXPECT_TRUE(lower.hasFocus());
}

TEST_F(QPSplitPanesTest, AnArrangementWrittenByHandOpensAndASavedOneComesBack) {
    // Side by side at 310 pixels: the script in speed view on the left,
    // index cards (not built: a plain pane) on the right, active.
    QPChildFrame* window = Open(Fixture("xml/split-state.qmx"));
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    ASSERT_NE(panes.Pane(2), nullptr);
    EXPECT_EQ(panes.Splitter().orientation(), Qt::Horizontal);
    EXPECT_EQ(panes.Pane(1)->PanelType(), 1);
    EXPECT_EQ(panes.Pane(1)->DisplayMode(), 1);
    EXPECT_EQ(panes.Pane(2)->PanelType(), 3);
    EXPECT_EQ(panes.Pane(2)->DisplayMode(), 4);
    EXPECT_EQ(panes.ActivePaneIndex(), 2);
    EXPECT_EQ(panes.Pane(1)->width(), 310);
    EXPECT_TRUE(Checked(QMCommandIDs::kCardsWithScript));

    // Stacked, and the card pane turned into the script in page view.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    ASSERT_TRUE(Frame().DoCommand(kPageView));
    ASSERT_EQ(panes.Pane(2)->PanelType(), 1);
    const QMSplitViewState arranged = panes.GetState();
    const auto saved = folder.Path() / "Arranged.qmx";
    ASSERT_TRUE(window->GetDocument().SaveToPath(saved.string()));
    const std::string xml = ReadFile(saved);
    EXPECT_NE(xml.find("<SplitState ActivePanel=\"2\" SplitMode=\"Horizontal\" SplitterPosition=\"" +
                       std::to_string(arranged.GetSplitterPosition()) + "\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<ScriptPanel DisplayMode=\"Speed\">"), std::string::npos);
    EXPECT_NE(xml.find("<ScriptPanel DisplayMode=\"Page\">"), std::string::npos);

    // The window lets go of its file once it is gone.
    QPointer<QPChildFrame> closing = window;
    ASSERT_TRUE(window->parentWidget()->close());
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
    QPChildFrame* again = Shown(Frame().GetDocumentWindows().Open(saved.string()));
    ASSERT_NE(again, nullptr);
    const QMSplitViewState reread = again->GetPanes().GetState();
    EXPECT_TRUE(reread == arranged) << reread.GetSplitterPosition() << " " << reread.GetSplitType() << " "
                                    << reread.GetPanelType(2) << " " << reread.GetDisplayMode(2);
    EXPECT_EQ(again->GetPanes().Pane(1)->height(), arranged.GetSplitterPosition());
    EXPECT_FALSE(again->GetDocument().IsModified());
}

TEST_F(QPSplitPanesTest, ViewModesSwitchTheActivePaneAndKeepTheCaretInView) {
    QPChildFrame* window = Open(QM_SOURCE_DATA_DIR "/sample.qmx");
    ASSERT_NE(window, nullptr);
    QPSPDisplay& display = DisplayOf(window->GetPanes().Pane(1));
    auto* pages = dynamic_cast<QMMultiPageText*>(display.GetText());
    ASSERT_NE(pages, nullptr);
    // The caret well down the script.
    const int32_t caret = pages->GetTextLength() * 3 / 4;
    pages->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(caret), QMRedraw::kYes);
    const auto caretShows = [&] {
        return OffsetAt(display, 1) <= caret && caret <= OffsetAt(display, display.height() - 2);
    };
    EXPECT_TRUE(Checked(kPageView));

    struct Case {
        int32_t command;
        bool pageLayout;
        bool desk;  // page edges on the desk
    };
    const Case cases[] = {{kNormalView, true, false}, {kSpeedView, false, false}, {kPageView, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(Frame().DoCommand(c.command));
        EXPECT_EQ(pages->IsPageDisplayOn(), c.pageLayout);
        EXPECT_TRUE(caretShows());
        EXPECT_EQ(ShowsDesk(display), c.desk);
        for (const int32_t other : {kPageView, kSpeedView, kNormalView}) EXPECT_EQ(Checked(other), other == c.command);
    }

    // Split, and the new pane in normal view: each pane puts the one text
    // into its own mode when it draws.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    QPSPDisplay& second = DisplayOf(window->GetPanes().Pane(2));
    ASSERT_TRUE(Frame().DoCommand(kNormalView));
    EXPECT_TRUE(Checked(kNormalView));
    display.Redraw();
    EXPECT_EQ(QMScriptDisplay::DisplayModeOf(*pages), 0);
    second.Redraw();
    EXPECT_EQ(QMScriptDisplay::DisplayModeOf(*pages), 2);
    EXPECT_EQ(window->GetPanes().Pane(1)->DisplayMode(), 0);
}

// A pane that grows when side-by-side halves become stacked ones draws the
// desk over its whole new width, not white where its narrower self ended.
TEST_F(QPSplitPanesTest, PanesThatGrowDrawTheDeskBesideThePage) {
    QPChildFrame* window = Open(QM_SOURCE_DATA_DIR "/sample.qmx");
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    EXPECT_TRUE(ShowsDesk(DisplayOf(panes.Pane(1))));
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitVertically));
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitHorizontally));
    for (const int index : {1, 2}) {
        SCOPED_TRACE(index);
        QPSPDisplay& display = DisplayOf(panes.Pane(index));
        ASSERT_GT(display.width(), 1000) << "the stacked pane is wider than a page and its margin";
        display.Redraw();
        EXPECT_TRUE(ShowsDesk(display));
    }
}

TEST_F(QPSplitPanesTest, SpeedViewIsDisabledWhilePagesAreLocked) {
    QPChildFrame* window = Open(Fixture("xml/locked-pages.qmx"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Enabled(kSpeedView));
    EXPECT_TRUE(Enabled(kNormalView));
    EXPECT_TRUE(Enabled(QMCommandIDs::kSplitVertically));
    Frame().DoCommand(kSpeedView);
    EXPECT_TRUE(dynamic_cast<QMMultiPageText*>(window->GetTextWindow().GetText())->IsPageDisplayOn());
}

TEST_F(QPSplitPanesTest, TheElementListAndTheStatusPanesFollowTheCaretAndAChoiceIsOneUndoStep) {
    QPChildFrame* window = Shown(Frame().GetDocumentWindows().NewScript());
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    TypeInto(*window, "INT. BARN - DAY");
    auto* status = dynamic_cast<QPStatusBar*>(Frame().GetStatusBar());
    ASSERT_NE(status, nullptr);
    const auto pane = [&](int32_t id) {
        status->UpdatePanes();
        return status->GetPane(id)->text().toStdString();
    };
    EXPECT_EQ(pane(QMCommandIDs::kCurrentElementPane), "Scene Heading");
    EXPECT_EQ(pane(QMCommandIDs::kCurrentScenePane), "No Scene Number");
    script.GetSPText().GetSceneNumberMgr()->SetSceneNumberAt("12", 0);
    EXPECT_EQ(pane(QMCommandIDs::kCurrentScenePane), "Scene 12");

    // The main window's list (Standard tool bar), chosen from as a writer
    // does: a click opens it, the arrow keys walk to "Action", Return.
    ASSERT_FALSE(Frame().GetToolbarManager().GetElementLists().empty());
    QPActiveElementList& list = *Frame().GetToolbarManager().GetElementLists().front();
    EXPECT_TRUE(WaitFor([&] { return list.currentText() == QStringLiteral("Scene Heading"); }));
    const int action = list.findText(QStringLiteral("Action"));
    ASSERT_GE(action, 0);
    QStringList keys;
    for (int k = list.currentIndex(); k < action; ++k) keys << QStringLiteral("Down");
    for (int k = list.currentIndex(); k > action; --k) keys << QStringLiteral("Up");
    const QPoint at = list.mapToGlobal(list.rect().center());
    ASSERT_TRUE(SendWhile(Frame(),
                          {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                           QStringLiteral("sleep 0.3"), QStringLiteral("key ") + keys.join(QLatin1Char(' ')) + QStringLiteral(" Return")},
                          [&] { return ElementsOf(script) == std::vector<std::string>{"Action"}; }))
        << ElementsOf(script).front();
    EXPECT_TRUE(WaitFor([&] { return list.currentText() == QStringLiteral("Action"); }));
    EXPECT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    EXPECT_EQ(pane(QMCommandIDs::kCurrentElementPane), "Action");

    // One undo step takes the element back and leaves the words.
    ASSERT_TRUE(Frame().DoCommand(57643));
    EXPECT_EQ(ElementsOf(script), std::vector<std::string>{"Scene Heading"});
    EXPECT_EQ(ParagraphsOf(script), std::vector<std::string>{"INT. BARN - DAY"});
    EXPECT_TRUE(WaitFor([&] { return list.currentText() == QStringLiteral("Scene Heading"); }));
}

}  // namespace

namespace {

// A scene chosen in the navigator selects its heading in the script and
// leaves the keyboard focus in the navigator's table; the View menu
// opened then (a click on the menu bar) still offers the views and the
// splits of the script window, and its Speed View switches the script.
TEST_F(QPSplitPanesTest, TheViewMenuOffersTheViewsAndSplitsWhileTheNavigatorHasTheFocus) {
    QPChildFrame* window = Open(QM_SOURCE_DATA_DIR "/sample.qmx");
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetDocument().GetScriptDocument().GetText();
    constexpr int32_t kShowNavigator = 33908;
    ASSERT_TRUE(Frame().DoCommand(kShowNavigator));
    auto* navigator = dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
    ASSERT_TRUE(navigator && navigator->GetTable());
    QTableView* scenes = navigator->GetTable()->GetListCtrl();
    ASSERT_TRUE(WaitFor([&] { return scenes->isVisible() && scenes->model()->rowCount() > 2; }));
    const QRect row = scenes->visualRect(scenes->model()->index(1, 0));
    const QPoint cell = scenes->viewport()->mapToGlobal(row.center());
    // The click puts the script's caret at the second scene's start.
    const int32_t second = window->GetDocument().GetScriptDocument().GetScript().GetScene(1).GetRange().GetStart();
    ASSERT_GT(second, 0);
    ASSERT_TRUE(SendWhile(*scenes, {QStringLiteral("mousemove %1 %2").arg(cell.x()).arg(cell.y()), QStringLiteral("click 1")},
                          [&] { return text.GetSelectionRange().GetStart() == second && scenes->hasFocus(); }));

    QMenuBar* bar = Frame().menuBar();
    QAction* view = nullptr;
    for (QAction* menu : bar->actions())
        if (menu->text() == QStringLiteral("&View")) view = menu;
    ASSERT_NE(view, nullptr);
    const QPoint at = bar->mapToGlobal(bar->actionGeometry(view).center());
    // Script - Speed View is the third entry. The click comes while the
    // navigator's window has the keyboard.
    MenuWatch watch({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(SendWhile(*scenes, {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")},
                          [&] { return watch.Answered(); }));
    const std::pair<const char*, bool> expected[] = {
        {"Script - N&ormal View", true},  {"Script - &Page View", true},    {"Script - Spee&d View", true},
        {"Index Cards - Summar&y", true}, {"&Index Cards - Script", true}, {"&Scene View", true},
        {"Split &Vertically", true},      {"Split &Horizontally", true},   {"&Unsplit Panels", true},
        {"S&wap Panels", false}};
    for (const auto& [item, enabled] : expected) {
        const auto entry = std::find_if(watch.entries.begin(), watch.entries.end(),
                                        [&](const MenuEntry& e) { return e.text == QLatin1String(item); });
        ASSERT_NE(entry, watch.entries.end()) << item;
        EXPECT_EQ(entry->enabled, enabled) << item;
    }
    EXPECT_TRUE(WaitFor([&] { return window->GetPanes().ActivePane()->DisplayMode() == 1; }))
        << "Speed View switches the script's pane";
    SaveScreenshot("view-menu-navigator-focus.png");
}

}  // namespace
