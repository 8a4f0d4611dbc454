// The ribbon's quick-access bar and the Customize window through real
// input on the X server: a ribbon button's context menu adds its command
// to the bar, whose button then runs it; the bar's own menu moves it below
// the ribbon and opens Customize (More Commands...), where commands are
// added to and removed from it and from the classic tool bars; what the
// writer made is there at the next start. Screenshots:
// build/screenshots/quick-access-*.png.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMFontStyle.h"
#include "QMQuickAccessState.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPQuickAccessBar.h"
#include "QPRibbonManager.h"
#include "QPToolBarsCustomizeDialog.h"
#include "QPToolbarManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kBold = 32909;
constexpr int32_t kFind = 32820;

class QPQuickAccessBarTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        QMAppProfile::WriteString("Settings", "MenuType", "True");
        ProgramWithAlertsTest::SetUp();
    }
    void TearDown() override {
        ProgramWithAlertsTest::TearDown();
        QMAppProfile::WriteString("Settings", "MenuType", "False");
        QMAppProfile::WriteString("Settings", "ToolbarButtons", "");
        QMQuickAccessState{}.Write();
    }
    QPRibbonManager& Ribbon() { return Frame().GetRibbon(); }
    QPQuickAccessBar& Bar() { return Ribbon().QuickAccess(); }
    void Restart() {
        GiveBackDialogs();
        program.reset();
        program = std::make_unique<StartedProgram>();
    }
    QStringList At(QWidget& widget, const QPoint& point, const char* button) {
        const QPoint at = widget.mapToGlobal(point);
        return {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click %1").arg(button)};
    }
    // Clicks a list's row.
    bool ClickRow(QListWidget& list, int row, const std::function<bool()>& done) {
        list.scrollToItem(list.item(row));
        const QRect place = list.visualItemRect(list.item(row));
        return SendWhile(*list.window(), At(*list.viewport(), place.center(), "1"), done);
    }
    bool ClickButton(QAbstractButton& button, const std::function<bool()>& done) {
        return SendWhile(*button.window(), At(button, button.rect().center(), "1"), done);
    }
    // Picks the entry of the open pop-up menu with this text.
    static QAction* MenuEntry(const char* text) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String(text)) return action;
        return nullptr;
    }
    // Opens a pop-up menu by clicking `button` of the mouse on `widget` and
    // chooses its entry with this text. The menu runs its own event loop
    // until it closes, so the entry is clicked from a timer that turns
    // inside that loop once the menu is on the screen, again each second
    // while the menu stays open (a click may come before the menu takes
    // the pointer); a menu still open after 15 seconds is closed, so the
    // test fails instead of waiting for ever. `done` is looked at after.
    bool ChooseFromMenu(QWidget& widget, const char* button, const char* text, const std::function<bool()>& done) {
        QTimer chooser;
        bool clicked = false;
        QElapsedTimer sinceClick;
        QElapsedTimer sinceShown;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            QAction* entry = MenuEntry(text);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!entry || !menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed()) return;
            if (!sinceShown.isValid()) sinceShown.start();
            if (sinceShown.elapsed() > 15000) {
                ADD_FAILURE() << "the menu stayed open: " << text;
                menu->close();
                return;
            }
            if (clicked && sinceClick.elapsed() < 1000) return;
            clicked = true;
            sinceClick.start();
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(entry).center());
            Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
                     QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
        });
        chooser.start(100);
        // The window may still be laying the bar out: the click waits until
        // the widget is the one under its middle.
        if (!WaitFor([&] { return QApplication::widgetAt(widget.mapToGlobal(widget.rect().center())) == &widget; }))
            return false;
        return SendWhile(Frame(), At(widget, widget.rect().center(), button), [&] { return clicked && done(); });
    }
};

// The click on the bar's new Bold button waits until the button has its
// place: clicking where it would be opened the menu of the button standing
// there.
TEST_F(QPQuickAccessBarTest, ACommandAddedFromTheRibbonRunsFromTheBarAndTheBarIsKeptBelowTheRibbon) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible() && Bar().isVisible(); }));
    EXPECT_TRUE(Bar().GetCommands().empty()) << "a first start's bar is empty";

    // Bold's context menu on the Home tab adds it (with a script open: a
    // greyed button takes no clicks).
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QToolButton* bold = Ribbon().FindButton(kBold);
    ASSERT_NE(bold, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bold->isEnabled(); }));
    ASSERT_TRUE(ChooseFromMenu(*bold, "3", QPQuickAccessTexts::kAdd, [&] { return Bar().FindButton(kBold) != nullptr; }));
    // Kept at once, in the stored layout: one id, 0x808D.
    const auto stored = QMRegistryStore::Default().GetValue(QMQuickAccessState::kKey, QMQuickAccessState::kCommandsValue);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bytes, std::string("\x01\x00\x8D\x80\x00\x00", 6));
    SaveScreenshot("quick-access-added.png");

    // Its button makes the selected word bold.
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    QMTxText& text = *document.GetText();
    const std::vector<int32_t> starts = InsertParagraphs(text, document.GetScript().GetElementList(), {{"They sit down.", "Action"}});
    text.SetSelection(QMRangeSpec(starts[0], starts[0] + 4), QMRedraw::kYes);
    QToolButton* quick = Bar().FindButton(kBold);
    ASSERT_TRUE(WaitFor([&] { return quick->isEnabled(); }));
    // The new button may not have its place yet: clicking where it will be
    // would open the menu of the button standing there now.
    ASSERT_TRUE(WaitFor([&] { return QApplication::widgetAt(quick->mapToGlobal(quick->rect().center())) == quick; }));
    ASSERT_TRUE(SendWhile(Frame(), At(*quick, quick->rect().center(), "1"), [&] {
        return text.GetCharFormat(QMRangeSpec(starts[0], starts[0] + 4)).GetStyle() & QMFontStyle::kBold;
    }));

    // The bar's menu moves it under the ribbon's tabs.
    QToolButton& menu = Bar().MenuButton();
    ASSERT_TRUE(ChooseFromMenu(menu, "1", QPQuickAccessTexts::kShowBelow, [&] {
        return !Bar().IsOnTop() && Bar().mapTo(&Ribbon(), QPoint()).y() > Ribbon().Tabs().mapTo(&Ribbon(), QPoint()).y();
    }));
    SaveScreenshot("quick-access-below.png");

    // The next start has it, below.
    Restart();
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    EXPECT_EQ(Bar().GetCommands(), std::vector<int32_t>{kBold});
    EXPECT_FALSE(Bar().IsOnTop());
    ASSERT_NE(Bar().FindButton(kBold), nullptr);
    ASSERT_TRUE(WaitFor([&] { return Bar().FindButton(kBold)->isVisible(); }));
    EXPECT_GT(Bar().mapTo(&Ribbon(), QPoint()).y(), Ribbon().Tabs().mapTo(&Ribbon(), QPoint()).y());
}

TEST_F(QPQuickAccessBarTest, CustomizeAddsAndRemovesTheButtonsOfTheQuickAccessBarAndOfAToolBar) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible() && Bar().isVisible(); }));
    // More Commands... opens Customize on the quick-access bar.
    QToolButton& menu = Bar().MenuButton();
    ASSERT_TRUE(ChooseFromMenu(menu, "1", QPQuickAccessTexts::kMoreCommands, [&] {
        return Frame().GetCustomizeDialog() && Frame().GetCustomizeDialog()->isVisible();
    }));
    QPToolBarsCustomizeDialog& dialog = *Frame().GetCustomizeDialog();
    EXPECT_EQ(dialog.TargetBox().currentData().toInt(), QPToolBarsCustomizeDialog::kQuickAccessTarget);

    // Edit's Find, added.
    QListWidget& categories = dialog.CategoryList();
    const auto edit = categories.findItems(QStringLiteral("Edit"), Qt::MatchExactly);
    ASSERT_EQ(edit.size(), 1);
    ASSERT_TRUE(ClickRow(categories, categories.row(edit.front()), [&] { return categories.currentItem() == edit.front(); }));
    QListWidget& commands = dialog.CommandList();
    const auto find = commands.findItems(QStringLiteral("Find"), Qt::MatchExactly);
    ASSERT_EQ(find.size(), 1);
    ASSERT_TRUE(ClickRow(commands, commands.row(find.front()), [&] { return commands.currentItem() == find.front(); }));
    ASSERT_TRUE(ClickButton(dialog.AddButton(), [&] { return Bar().FindButton(kFind) != nullptr; }));
    EXPECT_EQ(dialog.TargetButtons().count(), 1);
    EXPECT_EQ(QMQuickAccessState::Read().commands, std::vector<int32_t>{kFind});
    SaveScreenshot("quick-access-customize.png");

    // And removed again.
    ASSERT_TRUE(ClickRow(dialog.TargetButtons(), 0, [&] { return dialog.TargetButtons().currentRow() == 0; }));
    ASSERT_TRUE(ClickButton(dialog.RemoveButton(), [&] { return Bar().FindButton(kFind) == nullptr; }));
    EXPECT_TRUE(QMQuickAccessState::Read().commands.empty());

    // Onto the Standard tool bar: its last button, before the bar's
    // Customize button, kept for the next start.
    const int standard = dialog.TargetBox().findData(QMCommandIDs::kStandardToolbar);
    ASSERT_GE(standard, 0);
    dialog.TargetBox().setCurrentIndex(standard);
    ASSERT_TRUE(ClickButton(dialog.AddButton(), [&] {
        const auto held = Frame().GetToolbarManager().GetCommands(QMCommandIDs::kStandardToolbar);
        return !held.empty() && held.back() == kFind;
    }));
    dialog.close();
    Frame().DoCommand(QMCommandIDs::kSwitchView);
    QToolBar* bar = Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kStandardToolbar);
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); }));
    SaveScreenshot("quick-access-standard-bar.png");
    ASSERT_TRUE(Frame().close());
    Restart();
    EXPECT_EQ(Frame().GetToolbarManager().GetCommands(QMCommandIDs::kStandardToolbar).back(), kFind);
    // Reset gives the bar its first buttons back.
    Frame().GetToolbarManager().ResetToolbar(QMCommandIDs::kStandardToolbar);
    EXPECT_NE(Frame().GetToolbarManager().GetCommands(QMCommandIDs::kStandardToolbar).back(), kFind);
}

}  // namespace
