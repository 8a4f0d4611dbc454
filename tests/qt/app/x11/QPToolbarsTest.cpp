// The classic tool bars through real input on the X server: View >
// Toolbars shows and hides them (its items checked while they show) and
// the program's next start shows what the writer left shown; buttons run
// their commands and grey with them; the Bookmarks drop-down lists the
// script's bookmarks and goes to the chosen one. Screenshots:
// build/screenshots/toolbars-*.png.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "MenuWatch.h"
#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMParDataObject.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QPCommandUIObject.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPActiveElementList.h"
#include "QPBookmarksButton.h"
#include "QPSplitterWnd.h"
#include "QPToolbarManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kSpeechToggle = 33986;

class QPToolbarsTest : public ProgramWithAlertsTest {
protected:
    QPToolbarManager& Bars() { return Frame().GetToolbarManager(); }
    // The tool button of a command on a bar; null when the bar has none.
    QToolButton* ButtonOf(int32_t toggle, const QString& text) {
        QToolBar* bar = Bars().FindToolbar(toggle);
        for (QAction* action : bar->actions())
            if (action->text() == text) return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    bool Click(QWidget& widget, const std::function<bool()>& done) {
        const QPoint at = widget.mapToGlobal(widget.rect().center());
        return SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")},
                         done);
    }
    // A new script in focus holding "They sit down." as Action, the caret
    // at its start; the paragraph's start (-1 when no window opened).
    int32_t NewScriptSayingTheySitDown(QMSPDocument*& document) {
        QPChildFrame* window = NewScriptInFocus();
        if (!window) return -1;
        document = &window->GetDocument().GetScriptDocument();
        const int32_t start = InsertParagraphs(*document->GetText(), document->GetScript().GetElementList(),
                                               {{"They sit down.", "Action"}})[0];
        document->GetText()->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(start), QMRedraw::kYes);
        return start;
    }
};

TEST_F(QPToolbarsTest, TheViewMenuShowsAndHidesABarAndTheNextStartShowsWhatWasLeftShown) {
    // A first start shows Standard alone.
    QToolBar* standard = Bars().FindToolbar(QMCommandIDs::kStandardToolbar);
    QToolBar* speech = Bars().FindToolbar(kSpeechToggle);
    ASSERT_TRUE(standard && speech);
    EXPECT_TRUE(WaitFor([&] { return standard->isVisible(); }));
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
        if (toggle != QMCommandIDs::kStandardToolbar) {
            EXPECT_FALSE(Bars().FindToolbar(toggle)->isVisible()) << toggle;
        }

    // Standard, File, Edit, Format, Script, Speech: the sixth entry.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+v"), QStringLiteral("sleep 0.3"), QStringLiteral("key t"),
                                    QStringLiteral("sleep 0.3"), QStringLiteral("key Down Down Down Down Down Return")},
                          [&] { return speech->isVisible(); }));
    SaveScreenshot("toolbars-speech-shown.png");
    // Its View > Toolbars item is checked as the menu opens, Standard's too,
    // the others' not.
    QAction probe;
    for (int32_t toggle : {QMCommandIDs::kStandardToolbar, kSpeechToggle, QMCommandIDs::kFormatToolbar}) {
        QMCommandUIObject item(std::make_shared<QPCommandUIObject>(probe));
        probe.setChecked(false);
        Frame().UpdateCommand(toggle, item);
        EXPECT_EQ(probe.isChecked(), toggle != QMCommandIDs::kFormatToolbar) << toggle;
    }

    // Closing keeps the arrangement; the next start shows Speech again.
    Frame().close();
    GiveBackDialogs();
    program.reset();
    program = std::make_unique<StartedProgram>();
    QToolBar* again = Frame().GetToolbarManager().FindToolbar(kSpeechToggle);
    EXPECT_TRUE(WaitFor([&] { return again->isVisible(); })) << "Speech was shown at the last closing";
    // With its buttons, made as it showed.
    QToolButton* play = ButtonOf(kSpeechToggle, QStringLiteral("Play"));
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(WaitFor([&] { return play->isVisible() && play->width() > 0; }));
    EXPECT_TRUE(Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kStandardToolbar)->isVisible());
    EXPECT_FALSE(Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kFormatToolbar)->isVisible());

    // Hidden again, it stays hidden at the start after.
    ASSERT_TRUE(Frame().DoCommand(kSpeechToggle));
    ASSERT_FALSE(again->isVisible());
    Frame().close();
    program.reset();
    program = std::make_unique<StartedProgram>();
    EXPECT_TRUE(
        WaitFor([&] { return Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kStandardToolbar)->isVisible(); }));
    EXPECT_FALSE(Frame().GetToolbarManager().FindToolbar(kSpeechToggle)->isVisible());
}

TEST_F(QPToolbarsTest, ButtonsRunTheirCommandsAndGreyAsTheCommandsDo) {
    // With no document open the document commands are greyed.
    QToolButton* save = ButtonOf(QMCommandIDs::kStandardToolbar, QStringLiteral("Save"));
    QToolButton* italic = ButtonOf(QMCommandIDs::kStandardToolbar, QStringLiteral("I"));
    ASSERT_TRUE(save && italic);
    EXPECT_TRUE(WaitFor([&] { return !save->isEnabled() && !italic->isEnabled(); }));
    EXPECT_TRUE(ButtonOf(QMCommandIDs::kStandardToolbar, QStringLiteral("New"))->isEnabled());
    SaveScreenshot("toolbars-no-document.png");

    QMSPDocument* script = nullptr;
    const int32_t start = NewScriptSayingTheySitDown(script);
    ASSERT_GE(start, 0);
    QMSPDocument& document = *script;
    QMTxText& text = *document.GetText();

    QToolButton* cut = ButtonOf(QMCommandIDs::kStandardToolbar, QStringLiteral("Cut"));
    QToolButton* bold = ButtonOf(QMCommandIDs::kStandardToolbar, QStringLiteral("B"));
    ASSERT_TRUE(cut && bold);
    // Nothing selected: Cut is greyed.
    EXPECT_TRUE(WaitFor([&] { return !cut->isEnabled(); }));
    SaveScreenshot("toolbars-cut-greyed.png");

    // "They" selected: Cut and Bold take it; Bold makes it bold.
    text.SetSelection(QMRangeSpec(start, start + 4), QMRedraw::kYes);
    ASSERT_TRUE(WaitFor([&] { return cut->isEnabled() && bold->isEnabled(); }));
    ASSERT_TRUE(Click(*bold, [&] {
        return text.GetCharFormat(QMRangeSpec(start, start + 4)).GetStyle() & QMFontStyle::kBold;
    }));
    EXPECT_FALSE(text.GetCharFormat(QMRangeSpec(start + 5, start + 8)).GetStyle() & QMFontStyle::kBold);
    // The button shows the selection's state: pressed while it is bold.
    EXPECT_TRUE(WaitFor([&] { return bold->isChecked(); }));

    // Cut takes the word out (with the blank after it).
    ASSERT_TRUE(Click(*cut, [&] { return ParagraphsOf(document).front() == "sit down."; }))
        << ParagraphsOf(document).front();
    EXPECT_TRUE(WaitFor([&] { return !cut->isEnabled(); }));
    SaveScreenshot("toolbars-after-cut.png");

}

// A bar hidden since the start makes its buttons when the View menu first
// shows it; they run their commands as the Standard bar's do.
TEST_F(QPToolbarsTest, AHiddenBarShownFromTheViewMenuShowsItsButtonsAndTheyRun) {
    constexpr int32_t kEditToggle = 33988;
    QToolBar* edit = Bars().FindToolbar(kEditToggle);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Bars().FindToolbar(QMCommandIDs::kStandardToolbar)->isVisible(); }));
    EXPECT_FALSE(edit->isVisible());
    const std::vector<int32_t> commands = Bars().GetCommands(kEditToggle);
    EXPECT_EQ(commands.size(), 7u);

    QMSPDocument* script = nullptr;
    const int32_t start = NewScriptSayingTheySitDown(script);
    ASSERT_GE(start, 0);
    QMSPDocument& document = *script;
    document.GetText()->SetSelection(QMRangeSpec(start, start + 4), QMRedraw::kYes);

    // Standard, File, Edit: the third entry.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+v"), QStringLiteral("sleep 0.3"), QStringLiteral("key t"),
                                    QStringLiteral("sleep 0.3"), QStringLiteral("key Down Down Return")},
                          [&] { return edit->isVisible(); }));
    EXPECT_EQ(Bars().GetCommands(kEditToggle), commands);
    QToolButton* cut = ButtonOf(kEditToggle, QStringLiteral("Cut"));
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(WaitFor([&] { return cut->isVisible() && cut->isEnabled(); }));
    // Every button lies inside the bar as laid out.
    for (QAction* action : edit->actions()) {
        if (QWidget* button = edit->widgetForAction(action)) {
            EXPECT_TRUE(edit->rect().contains(button->geometry())) << action->text().toStdString();
        }
    }
    SaveScreenshot("toolbars-edit-shown.png");
    ASSERT_TRUE(Click(*cut, [&] { return ParagraphsOf(document).front() == "sit down."; }))
        << ParagraphsOf(document).front();
}

// The Standard bar's window buttons say what they do: they split the
// window and join it again, and the pressed one is the arrangement shown;
// the view (page, speed, normal) stays as it was. Title Page opens the
// title page.
TEST_F(QPToolbarsTest, TheWindowButtonsSplitAndUnsplitAndThePressedOneIsTheArrangementShown) {
    QMSPDocument* script = nullptr;
    ASSERT_GE(NewScriptSayingTheySitDown(script), 0);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    QPSplitterWnd& panes = window->GetPanes();
    constexpr int32_t kStandard = QMCommandIDs::kStandardToolbar;
    QToolButton* unsplit = ButtonOf(kStandard, QStringLiteral("Unsplit"));
    QToolButton* beside = ButtonOf(kStandard, QStringLiteral("Side by Side"));
    QToolButton* stacked = ButtonOf(kStandard, QStringLiteral("Stacked"));
    QToolButton* titlePage = ButtonOf(kStandard, QStringLiteral("Title Page"));
    ASSERT_TRUE(unsplit && beside && stacked && titlePage);
    // The menu's words where the button's are short.
    EXPECT_EQ(beside->toolTip(), QStringLiteral("Split Vertically"));
    EXPECT_EQ(stacked->toolTip(), QStringLiteral("Split Horizontally"));
    const auto pressed = [&](QToolButton* which) {
        return unsplit->isChecked() == (which == unsplit) && beside->isChecked() == (which == beside) &&
               stacked->isChecked() == (which == stacked);
    };
    EXPECT_TRUE(WaitFor([&] { return pressed(unsplit) && unsplit->isEnabled() && beside->isEnabled(); }));
    // The whole bar is in sight in a window of 1280 pixels.
    EXPECT_TRUE(WaitFor([&] { return titlePage->isVisible(); }));
    SaveScreenshot("toolbars-window-buttons.png");
    const int32_t view = panes.ActivePane()->DisplayMode();

    ASSERT_TRUE(Click(*beside, [&] { return panes.Layout().GetSplitType() == QMSplitTypes::kSideBySide; }));
    EXPECT_TRUE(WaitFor([&] { return pressed(beside); }));
    EXPECT_EQ(panes.ActivePane()->DisplayMode(), view);
    ASSERT_TRUE(Click(*stacked, [&] { return panes.Layout().GetSplitType() == QMSplitTypes::kStacked; }));
    EXPECT_TRUE(WaitFor([&] { return pressed(stacked); }));
    SaveScreenshot("toolbars-window-stacked.png");
    ASSERT_TRUE(Click(*unsplit, [&] { return !panes.Layout().IsSplit(); }));
    EXPECT_TRUE(WaitFor([&] { return pressed(unsplit); }));
    EXPECT_EQ(panes.ActivePane()->DisplayMode(), view);

    ASSERT_TRUE(Click(*titlePage, [&] {
        QMdiSubWindow* active = Frame().GetMdiArea()->activeSubWindow();
        return active && active->widget() != window;
    }));
}

TEST_F(QPToolbarsTest, TheZoomBoxZoomsTheScriptToWhatIsTypedHeldBetween50And300) {
    QComboBox* zoom = Bars().GetZoomBox();
    ASSERT_NE(zoom, nullptr);
    // No document: nothing to zoom.
    EXPECT_TRUE(WaitFor([&] { return zoom->isVisible() && !zoom->isEnabled(); }));
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QPTxWindow& pane = window->GetTextWindow();
    ASSERT_TRUE(WaitFor([&] { return zoom->isEnabled(); }));
    struct Case {
        const char* typed;
        int32_t zoom;  // -1: the page width
    };
    const Case cases[] = {{"140", 140}, {"20%", 50}, {"999", 300}, {"abc", 300}, {"Page Width", -1}, {"125%", 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int32_t expected = c.zoom < 0 ? pane.PageWidthZoom() : c.zoom;
        const QString shown = QStringLiteral("%1%").arg(expected);
        const QPoint at = zoom->lineEdit()->mapToGlobal(zoom->lineEdit()->rect().center());
        ASSERT_TRUE(SendWhile(Frame(),
                              {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                               QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 30 '%1'").arg(QLatin1String(c.typed)),
                               QStringLiteral("key Return")},
                              [&] { return !zoom->hasFocus() && zoom->currentText() == shown; }))
            << zoom->currentText().toStdString();
        EXPECT_EQ(pane.GetText()->GetZoom(), expected);
        EXPECT_EQ(QMAppProfile::GetString("Settings", "ZoomPickerValue"), std::to_string(expected));
        EXPECT_TRUE(pane.hasFocus()) << "the script takes the keys again";
    }
    SaveScreenshot("toolbars-zoom-125.png");
}

TEST_F(QPToolbarsTest, TheBookmarksDropDownListsTheScriptsBookmarksAndGoesToTheChosenOne) {
    Frame().DoCommand(QMCommandIDs::kDocumentToolbar);
    QPBookmarksButton* button = Bars().GetBookmarksButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([&] { return button->isVisible(); }));
    const QPoint arrow = button->mapToGlobal(QPoint(button->width() - 4, button->height() / 2));
    const auto openArrow = [&](MenuWatch& watch) {
        return SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(arrow.x()).arg(arrow.y()),
                                   QStringLiteral("click 1")},
                         [&] { return watch.seen && QApplication::activePopupWidget() == nullptr; }, 8000);
    };
    {
        // No document: the arrow opens no menu.
        MenuWatch watch({QStringLiteral("Escape")});
        EXPECT_FALSE(openArrow(watch));
        EXPECT_FALSE(watch.seen);
    }

    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    QMTxText& text = *document.GetText();
    ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }));
    {
        // A script without bookmarks: one greyed entry.
        MenuWatch watch({QStringLiteral("Escape")});
        ASSERT_TRUE(openArrow(watch));
        EXPECT_EQ(watch.Texts(), QStringList{QString::fromLatin1(QPBookmarksButton::kNoBookmarks)});
    }

    const std::vector<int32_t> starts = InsertParagraphs(
        text, document.GetScript().GetElementList(),
        {{"INT. BARN - DAY", "Scene Heading"}, {"Hay everywhere.", "Action"}, {"EXT. FIELD - NIGHT", "Scene Heading"},
         {"Stars & frost.", "Action"}, {"INT. HOUSE - DAY", "Scene Heading"}});
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    numbers.SetParDataText(QMParDataKind::kBookmark, "Field & sky", starts[3]);
    numbers.SetParDataText(QMParDataKind::kBookmark, "Barn", starts[1]);
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(starts[4]), QMRedraw::kYes);
    // In text order; the second entry goes to the second bookmark.
    MenuWatch watch({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(openArrow(watch));
    EXPECT_EQ(watch.Texts(), (QStringList{QStringLiteral("Barn"), QStringLiteral("Field && sky")}));
    EXPECT_TRUE(WaitFor([&] { return text.GetSelectionRange().GetStart() == starts[3]; }))
        << text.GetSelectionRange().GetStart();
    SaveScreenshot("toolbars-bookmark-chosen.png");
}

// The Standard bar's element list is the program's one: empty and greyed
// without a script, it shows the caret's element of the active script
// window, follows another window brought to the front, and gives the
// active script's paragraph the element chosen in it.
TEST_F(QPToolbarsTest, TheElementListFollowsTheActiveScriptWindow) {
    ASSERT_FALSE(Bars().GetElementLists().empty());
    QPActiveElementList* elements = Bars().GetElementLists().front();
    ASSERT_TRUE(WaitFor([&] { return elements->isVisible() && !elements->isEnabled() && elements->count() == 0; }));

    const auto open = [&](const Paragraphs& paragraphs) {
        QPChildFrame* window = NewScriptInFocus();
        EXPECT_NE(window, nullptr);
        if (!window) return window;
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        QMTxText& text = *document.GetText();
        const std::vector<int32_t> starts = InsertParagraphs(text, document.GetScript().GetElementList(), paragraphs);
        text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(starts.back() + 1), QMRedraw::kYes);
        return window;
    };
    QPChildFrame* first = open({{"INT. HALL - NIGHT", "Scene Heading"}});
    QPChildFrame* second = open({{"She waits.", "Action"}});
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(WaitFor([&] { return elements->isEnabled() && elements->currentText() == "Action"; }))
        << elements->currentText().toStdString();
    Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_TRUE(WaitFor([&] { return elements->currentText() == "Scene Heading"; }))
        << elements->currentText().toStdString();

    QMSPDocument& document = first->GetDocument().GetScriptDocument();
    const int heading = elements->currentIndex();
    ASSERT_LT(heading + 1, elements->count());
    const std::string next = elements->itemText(heading + 1).toStdString();
    const QPoint at = elements->mapToGlobal(elements->rect().center());
    ASSERT_TRUE(SendWhile(Frame(),
                          {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                           QStringLiteral("key Down Return")},
                          [&] { return ElementsOf(document).front() == next; }))
        << ElementsOf(document).front();
    EXPECT_EQ(ElementsOf(second->GetDocument().GetScriptDocument()).front(), "Action") << "the other script is left alone";
    SaveScreenshot("toolbars-element-list.png");
}

}  // namespace

