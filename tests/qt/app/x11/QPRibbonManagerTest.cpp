// The ribbon through real input on the X server: a first start (nothing
// stored) shows it in place of the menus and tool bars; its buttons run
// their commands and grey with them; its element list follows the caret
// and gives the selection the element chosen; its switch brings back the
// classic view, which the next start keeps. Screenshots:
// build/screenshots/ribbon-*.png.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

#include "MenuWatch.h"
#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMRecentFileList.h"
#include "QPUrlRecorder.h"
#include "QMFontStyle.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPActiveElementList.h"
#include "QPRibbonManager.h"
#include "QPRibbonZoom.h"
#include "QPToolbarManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kBold = 32909;
constexpr int32_t kCut = 57635;
constexpr int32_t kSave = 57603;

class QPRibbonManagerTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        // As on a first start: no view chosen yet.
        QMAppProfile::WriteString("Settings", "MenuType", "");
        ProgramWithAlertsTest::SetUp();
    }
    void TearDown() override {
        ProgramWithAlertsTest::TearDown();
        QMAppProfile::WriteString("Settings", "MenuType", "False");
    }
    QPRibbonManager& Ribbon() { return Frame().GetRibbon(); }
    bool Click(QWidget& widget, const std::function<bool()>& done) {
        const QPoint at = widget.mapToGlobal(widget.rect().center());
        return SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")},
                         done);
    }
};

TEST_F(QPRibbonManagerTest, AFirstStartShowsTheRibbonWhoseButtonsRunTheirCommandsAndItsSwitchBringsBackTheMenus) {
    // The ribbon in place of the menu bar and every tool bar; the choice
    // is stored.
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    EXPECT_TRUE(Frame().IsRibbonShown());
    EXPECT_FALSE(Frame().menuBar()->isVisible());
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
        EXPECT_FALSE(Frame().GetToolbarManager().FindToolbar(toggle)->isVisible()) << toggle;
    EXPECT_EQ(QMAppProfile::GetString("Settings", "MenuType"), "True");
    QStringList tabs;
    for (int i = 0; i < Ribbon().Tabs().count(); ++i) tabs << Ribbon().Tabs().tabText(i).remove(QLatin1Char('&'));
    EXPECT_EQ(tabs, (QStringList{"Home", "File", "Edit", "View", "Format", "Insert", "Document", "Tools",
                                 "Production", "Help"}));

    // No document: Save greys, New does not.
    QToolButton* save = Ribbon().FindButton(kSave);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !save->isEnabled(); }));
    EXPECT_TRUE(Ribbon().FindButton(57600)->isEnabled());
    SaveScreenshot("ribbon-no-document.png");

    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    // Maximised, its title joins the main window's.
    EXPECT_TRUE(WaitFor([&] { return Frame().windowTitle().startsWith(QStringLiteral("Quillmate - [Document")); }))
        << Frame().windowTitle().toStdString();
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    QMTxText& text = *document.GetText();
    const std::vector<int32_t> starts = InsertParagraphs(
        text, document.GetScript().GetElementList(), {{"INT. KITCHEN - DAY", "Scene Heading"}, {"They sit down.", "Action"}});
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(starts[1]), QMRedraw::kYes);

    // Nothing selected: Cut greys. The element list shows the caret's element.
    QToolButton* cut = Ribbon().FindButton(kCut);
    QToolButton* bold = Ribbon().FindButton(kBold);
    ASSERT_TRUE(cut && bold);
    QPActiveElementList* elements = Ribbon().GetElementLists().front();
    EXPECT_TRUE(WaitFor([&] { return !cut->isEnabled() && elements->isEnabled() && elements->currentText() == "Action"; }))
        << elements->currentText().toStdString();

    // "They" selected: Bold (clicked) makes it bold, and shows pressed.
    text.SetSelection(QMRangeSpec(starts[1], starts[1] + 4), QMRedraw::kYes);
    ASSERT_TRUE(WaitFor([&] { return cut->isEnabled() && bold->isEnabled(); }));
    ASSERT_TRUE(Click(*bold, [&] {
        return text.GetCharFormat(QMRangeSpec(starts[1], starts[1] + 4)).GetStyle() & QMFontStyle::kBold;
    }));
    EXPECT_FALSE(text.GetCharFormat(QMRangeSpec(starts[1] + 5, starts[1] + 8)).GetStyle() & QMFontStyle::kBold);
    EXPECT_TRUE(WaitFor([&] { return bold->isChecked(); }));
    SaveScreenshot("ribbon-bold.png");

    // The element list: the caret in the heading shows it; choosing the
    // entry below it (from the keyboard, in the open list) gives the
    // heading that element.
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(starts[0] + 2), QMRedraw::kYes);
    ASSERT_TRUE(WaitFor([&] { return elements->currentText() == "Scene Heading"; }));
    const int heading = elements->currentIndex();
    ASSERT_LT(heading + 1, elements->count());
    const std::string next = elements->itemText(heading + 1).toStdString();
    const QPoint at = elements->mapToGlobal(elements->rect().center());
    ASSERT_TRUE(SendWhile(Frame(),
                          {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                           QStringLiteral("key Down Return")},
                          [&] { return ElementsOf(document).front() == next; }))
        << ElementsOf(document).front();
    EXPECT_EQ(ElementsOf(document)[1], "Action");

    // The status bar's zoom: the picker takes a typed zoom (held between
    // 50 and 300) and keeps it with "%"; a step of the slider adds 10 and
    // keeps the bare number.
    QPRibbonZoom& zoom = Frame().GetRibbonZoom();
    QPTxWindow& pane = window->GetTextWindow();
    ASSERT_TRUE(WaitFor([&] { return zoom.isVisible() && zoom.Picker().isEnabled(); }));
    for (const auto& [typed, expected] : {std::pair{"150%", 150}, std::pair{"20", 50}}) {
        SCOPED_TRACE(typed);
        QLineEdit& edit = *zoom.Picker().lineEdit();
        const QPoint at = edit.mapToGlobal(edit.rect().center());
        ASSERT_TRUE(SendWhile(Frame(),
                              {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1"),
                               QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 30 '%1'").arg(QLatin1String(typed)),
                               QStringLiteral("key Return")},
                              [&] { return pane.GetText()->GetZoom() == expected && pane.hasFocus(); }))
            << pane.GetText()->GetZoom();
        EXPECT_EQ(zoom.Label().text(), QStringLiteral("%1%").arg(expected));
        EXPECT_EQ(QMAppProfile::GetString("Settings", "ZoomPickerValue"), std::to_string(expected) + "%");
    }
    // A click on the groove right of the handle (at 50, the left end).
    const int32_t before = pane.GetText()->GetZoom();
    const QPoint groove = zoom.Slider().mapToGlobal(QPoint(zoom.Slider().width() * 3 / 4, zoom.Slider().height() / 2));
    ASSERT_TRUE(SendWhile(Frame(),
                          {QStringLiteral("mousemove %1 %2").arg(groove.x()).arg(groove.y()), QStringLiteral("click 1")},
                          [&] { return pane.GetText()->GetZoom() == before + 10 && pane.hasFocus(); }))
        << pane.GetText()->GetZoom();
    EXPECT_EQ(zoom.Label().text(), QStringLiteral("%1%").arg(before + 10));
    EXPECT_EQ(QMAppProfile::GetString("Settings", "ZoomPickerValue"), std::to_string(before + 10));
    SaveScreenshot("ribbon-zoom.png");

    // Alt+V opens the View tab; its switch brings back the menus and the
    // Standard bar, and the next start keeps them.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+v")},
                          [&] { return Ribbon().Tabs().currentIndex() == 3; }));
    QToolButton* classic = Ribbon().FindButton(QMCommandIDs::kSwitchView);
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(WaitFor([&] { return classic->isVisible() && classic->isEnabled(); }));
    SaveScreenshot("ribbon-view-tab.png");
    ASSERT_TRUE(Click(*classic, [&] { return Frame().menuBar()->isVisible(); }));
    EXPECT_FALSE(Ribbon().isVisible());
    EXPECT_TRUE(
        WaitFor([&] { return Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kStandardToolbar)->isVisible(); }));
    EXPECT_EQ(QMAppProfile::GetString("Settings", "MenuType"), "False");
    SaveScreenshot("ribbon-switched-to-classic.png");
}

// A tab's buttons are made when it is first chosen: clicked, it shows them
// and they run; the ribbon keeps the height it started with, which is the
// height of its highest tab.
TEST_F(QPRibbonManagerTest, ATabClickedShowsItsButtonsWhichRunAndTheRibbonKeepsItsHeight) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible() && Ribbon().height() > 0; }));
    const int started = Ribbon().height();
    const int page = Ribbon().Tabs().currentWidget()->height();

    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    QMTxText& text = *document.GetText();
    InsertParagraphs(text, document.GetScript().GetElementList(), {{"They sit down.", "Action"}});
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(2), QMRedraw::kYes);

    // The Edit tab, clicked: Select All selects the whole script.
    QTabBar& bar = *Ribbon().Tabs().tabBar();
    const QPoint tab = bar.mapToGlobal(bar.tabRect(2).center());
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(tab.x()).arg(tab.y()), QStringLiteral("click 1")},
                          [&] { return Ribbon().Tabs().currentIndex() == 2; }));
    constexpr int32_t kSelectAll = 50016;
    QToolButton* selectAll = Ribbon().FindButton(kSelectAll);
    ASSERT_NE(selectAll, nullptr);
    ASSERT_TRUE(WaitFor([&] { return selectAll->isVisible() && selectAll->isEnabled(); }));
    SaveScreenshot("ribbon-edit-tab.png");
    ASSERT_TRUE(Click(*selectAll, [&] {
        const QMGenericRange<int> selected = text.GetSelectionRange();
        return selected.GetStart() == 0 && selected.GetEnd() >= int(std::string("They sit down.").size());
    }));
    EXPECT_EQ(Ribbon().height(), started);
    EXPECT_EQ(Ribbon().Tabs().currentWidget()->height(), page);

    // Every tab made: none is higher than the one the ribbon started with.
    Ribbon().FillAllTabs();
    for (int i = 0; i < Ribbon().Tabs().count(); ++i) {
        Ribbon().Tabs().setCurrentIndex(i);
        ASSERT_TRUE(WaitFor([&] { return Ribbon().Tabs().currentWidget()->isVisible(); })) << i;
        EXPECT_EQ(Ribbon().Tabs().currentWidget()->height(), page) << i;
        EXPECT_EQ(Ribbon().height(), started) << i;
    }
}

// The Quillmate button lists the recent documents: the access key of an
// entry and a click on another each open their file.
TEST_F(QPRibbonManagerTest, TheQuillmateButtonsRecentDocumentsOpenByAccessKeyAndByClick) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    TempDir folder;
    const auto opened = [&](const char* name) {
        for (QPChildFrame* window : Windows().Windows())
            if (std::filesystem::path(window->GetDocument().GetPathName()).filename() == name) return true;
        return false;
    };
    // Opened and closed again: Harbour is the newest, Diner the one before.
    for (const char* name : {"Diner.qmx", "Harbour.qmx"}) {
        std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", folder.Path() / name);
        QPChildFrame* window = Windows().Open((folder.Path() / name).string());
        ASSERT_NE(window, nullptr) << name;
        window->parentWidget()->close();
        ASSERT_TRUE(WaitFor([&] { return Frames() == 0; })) << name;
    }
    auto* button = Ribbon().findChild<QToolButton*>(QStringLiteral("RibbonApplicationButton"));
    ASSERT_NE(button, nullptr);
    const QPoint at = button->mapToGlobal(button->rect().center());
    const QStringList click{QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")};
    {
        MenuWatch watch({QStringLiteral("2")});
        ASSERT_TRUE(SendWhile(Frame(), click, [&] { return watch.Answered() && opened("Diner.qmx"); }))
            << "the access key 2 opens Diner";
        ASSERT_GE(watch.entries.size(), 3u);
        EXPECT_EQ(watch.entries[0].text, QStringLiteral("Recent Documents"));
    }
    WaitFor([] { return false; }, 300);
    SaveScreenshot("ribbon-recent-opened.png");
    Windows().Active()->parentWidget()->close();
    ASSERT_TRUE(WaitFor([&] { return Frames() == 0; }));
    {
        // Diner is the newest now; Harbour is the second entry.
        const QString harbour =
            QString::fromStdString(QMRecentFileList::MenuText(1, std::filesystem::canonical(folder.Path() / "Harbour.qmx").string()));
        MenuWatch watch([&](QMenu& menu) { return MenuWatch::ClickOn(menu, harbour); });
        ASSERT_TRUE(SendWhile(Frame(), click, [&] { return watch.Answered() && opened("Harbour.qmx"); }))
            << "a click on " << harbour.toStdString();
    }
}

// File > Register: the ZUV button is offered with a script and shows the
// registration service's page in the browser.
TEST_F(QPRibbonManagerTest, TheRegisterButtonShowsTheRegistrationPage) {
    QPUrlRecorder browser{{QStringLiteral("https")}};
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    ASSERT_NE(NewScriptInFocus(), nullptr);
    Ribbon().Tabs().setCurrentIndex(1);
    constexpr int32_t kRegisterScript = 32843;
    QToolButton* zuv = Ribbon().FindButton(kRegisterScript);
    ASSERT_NE(zuv, nullptr);
    EXPECT_EQ(zuv->text(), QStringLiteral("ZUV"));
    ASSERT_TRUE(WaitFor([&] { return zuv->isVisible() && zuv->isEnabled(); }));
    WaitFor([] { return false; }, 300);  // the X server shows the tab
    SaveScreenshot("ribbon-file-tab.png");
    ASSERT_TRUE(Click(*zuv, [&] { return browser.opened.size() == 1; }));
    EXPECT_EQ(browser.opened.front(), QStringLiteral("https://www.quillmate.example/register"));
}

// The buttons whose command says what they do now: Lock Pages reads Lock
// "A" Pages once the pages are locked, as the menu does, and again Lock
// Pages when that script is closed; ScriptNotes says whether it hides or
// shows the notes.
TEST_F(QPRibbonManagerTest, LockPagesAndScriptNotesSayWhatTheyDoNow) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    InsertParagraphs(*document.GetText(), document.GetScript().GetElementList(),
                     {{"INT. KITCHEN - DAY", "Scene Heading"}, {"They sit down.", "Action"}});

    Ribbon().Tabs().setCurrentIndex(3);
    constexpr int32_t kScriptNotes = 32877;
    QToolButton* notes = Ribbon().FindButton(kScriptNotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(WaitFor([&] { return notes->isVisible() && notes->text() == QStringLiteral("Hide ScriptNotes"); }))
        << notes->text().toStdString();
    ASSERT_TRUE(Click(*notes, [&] { return notes->text() == QStringLiteral("Show ScriptNotes"); }))
        << notes->text().toStdString();

    Ribbon().Tabs().setCurrentIndex(8);
    constexpr int32_t kLockPages = 33689;
    QToolButton* lock = Ribbon().FindButton(kLockPages);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(WaitFor([&] { return lock->isVisible() && lock->isEnabled(); }));
    EXPECT_EQ(lock->text(), QStringLiteral("Lock Pages"));
    ASSERT_TRUE(Click(*lock, [&] { return lock->text() == QStringLiteral("Lock \"A\" Pages"); }))
        << lock->text().toStdString();
    SaveScreenshot("ribbon-lock-a-pages.png");

    document.SetModified(false);
    window->parentWidget()->close();
    EXPECT_TRUE(WaitFor([&] { return Frames() == 0 && lock->text() == QStringLiteral("Lock Pages"); }))
        << lock->text().toStdString();
}

// Only exactly "False" or "false" keeps the classic view.
TEST_F(QPRibbonManagerTest, OnlyFalseInEitherCaseKeepsTheClassicView) {
    const struct {
        const char* stored;
        bool ribbon;
    } cases[] = {{"false", false}, {"FALSE", true}, {"True", true}, {"no", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GiveBackDialogs();
        program.reset();
        QMAppProfile::WriteString("Settings", "MenuType", c.stored);
        program = std::make_unique<StartedProgram>();
        EXPECT_EQ(Frame().IsRibbonShown(), c.ribbon);
        EXPECT_EQ(Frame().menuBar()->isVisibleTo(&Frame()), !c.ribbon);
        EXPECT_EQ(QMAppProfile::GetString("Settings", "MenuType"), c.ribbon ? "True" : "False");
    }
}

}  // namespace
