// The navigator's own Tab-key ring, with real keys (xdotool) into the
// navigator of the started program over the shipped sample script: Tab
// goes from the filter field to the table, out of the table to the scene
// pane's first field, through the pane in its own order and from its last
// field round to the "Scenes" button; Shift+Tab goes back the same way.
// On the Characters tab the ring leaves the pane from the arc beat, or
// from the Add button while the arc beat is disabled. Screenshots:
// build/screenshots/navigator-ring-*.png.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "QMDisplayMgr.h"
#include "QMNavigatorWindow.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QPChildFrame.h"
#include "QMTestSupport.h"
#include "QPDynamicTable.h"
#include "QPNavigatorPanes.h"
#include "QPNavigatorWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kShowNavigator = 33908;

QString Name(const QWidget* widget) {
    if (widget == nullptr) return QStringLiteral("(none)");
    return QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName();
}

class QPNavigatorTabRingTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        QPChildFrame* window = program->OpenSampleCopy(folder.Path());
        ASSERT_NE(window, nullptr);
        // The automatic cast lists and CONT'D marks come in the idle time
        // after the open, and each change they make refreshes the
        // navigator's panes (a character chosen again enables its arc
        // beat): the keys go in once they stand.
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        ASSERT_TRUE(WaitFor([&] {
            return !script.GetText()->IsLayoutPending() && !script.GetScript().GetAutoContinueds().HasPendingWork() &&
                   !script.GetScript().GetAutoCastList().HasPendingWork();
        }, 20000));
        // The navigator lives as long as the test program: the command
        // shows it, or hides it when an earlier test left it shown.
        program->Frame().DoCommand(kShowNavigator);
        navigator = dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
        ASSERT_NE(navigator, nullptr);
        if (!navigator->IsVisible()) program->Frame().DoCommand(kShowNavigator);
        ASSERT_TRUE(navigator->IsVisible());
        // Each test starts on the Scenes tab.
        navigator->SetTab(QMNavigatorWindow::kScenesTab);
        navigator->UpdateTabButtons();
        palette = navigator->GetPalette();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    template <class Widget = QWidget>
    Widget* Child(const char* name) {
        return navigator->GetContents()->findChild<Widget*>(name);
    }
    // A real click into the widget; it then holds the keyboard.
    bool ClickInto(QWidget& widget) {
        const QPoint at = widget.mapToGlobal(widget.rect().center());
        return SendWhile(*palette, {QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y()),
                                    QStringLiteral("click 1")},
                         [&] { return QApplication::focusWidget() == &widget; }, 10000);
    }
    // One key; true when the focus is then on `to`.
    bool Key(const char* key, QWidget* to) {
        const bool moved = SendWhile(*palette, {QStringLiteral("key --clearmodifiers %1").arg(key)},
                                     [&] { return QApplication::focusWidget() == to; }, 5000);
        if (!moved) ADD_FAILURE() << key << " went to " << Name(QApplication::focusWidget()).toStdString()
                                  << ", not " << Name(to).toStdString();
        return moved;
    }

    TempDir folder;
    std::unique_ptr<StartedProgram> program;
    QPNavigatorWindow* navigator = nullptr;
    QWidget* palette = nullptr;
};

}  // namespace

TEST_F(QPNavigatorTabRingTest, TabGoesRoundTheSearchStripTheTableAndTheScenePane) {
    auto* scenes = dynamic_cast<QPNavScenePropertiesPane*>(navigator->GetBottomPane());
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(WaitFor([&] { return scenes->Title().isEnabled() && scenes->Summary().isEnabled(); }));
    QTableView* table = navigator->GetTable()->GetListCtrl();
    auto* scenesButton = Child<QPushButton>("Scenes");
    ASSERT_NE(scenesButton, nullptr);
    ASSERT_TRUE(ClickInto(navigator->Filter()));
    // Into the table, and out of it (a table keeps a Tab among its own
    // cells otherwise) to the pane's first field.
    ASSERT_TRUE(Key("Tab", table));
    ASSERT_TRUE(Key("Tab", &scenes->Title()));
    SaveScreenshot("navigator-ring-title.png");
    // Inside the pane, the pane's own order; from its last field, round
    // to the first tab button.
    ASSERT_TRUE(Key("Tab", &scenes->Colors()));
    ASSERT_TRUE(Key("Tab", &scenes->Summary()));
    ASSERT_TRUE(Key("Tab", scenesButton));
    SaveScreenshot("navigator-ring-scenes-button.png");
    ASSERT_TRUE(Key("Tab", Child<QPushButton>("ScriptNotes")));
    // Back: from the first button to the pane's last field, through the
    // pane to its first, and out of it to the table.
    ASSERT_TRUE(Key("shift+Tab", scenesButton));
    ASSERT_TRUE(Key("shift+Tab", &scenes->Summary()));
    ASSERT_TRUE(Key("shift+Tab", &scenes->Colors()));
    ASSERT_TRUE(Key("shift+Tab", &scenes->Title()));
    ASSERT_TRUE(Key("shift+Tab", table));
    ASSERT_TRUE(Key("shift+Tab", &navigator->Filter()));
    ASSERT_TRUE(Key("shift+Tab", Child<QToolButton>("Columns")));
}

TEST_F(QPNavigatorTabRingTest, OnTheCharactersTabTheRingLeavesThePaneFromTheArcBeatOrTheAddButton) {
    auto* characters = Child<QPushButton>("Characters");
    ASSERT_NE(characters, nullptr);
    // The tab opens with its cast list holding the keyboard.
    const QPoint at = characters->mapToGlobal(characters->rect().center());
    ASSERT_TRUE(SendWhile(*palette, {QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y()),
                                     QStringLiteral("click 1")},
                          [&] { return dynamic_cast<QPNavCastListPane*>(navigator->GetBottomPane()) != nullptr; }));
    auto* cast = dynamic_cast<QPNavCastListPane*>(navigator->GetBottomPane());
    auto* add = cast->findChild<QPushButton*>("Add");
    ASSERT_NE(add, nullptr);
    QTableView* table = navigator->GetTable()->GetListCtrl();
    ASSERT_TRUE(ClickInto(*table));
    // The table's next stop is the pane's cast list.
    ASSERT_TRUE(Key("Tab", &cast->Cast()));
    ASSERT_TRUE(Key("shift+Tab", table));
    // A character chosen, its arc beat ends the pane: Tab from there goes
    // round to the first tab button, Shift+Tab from that button back.
    ASSERT_TRUE(WaitFor([&] { return cast->Arc().isEnabled(); }));
    cast->Arc().setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == &cast->Arc(); }, 5000));
    ASSERT_TRUE(Key("Tab", Child<QPushButton>("Scenes")));
    ASSERT_TRUE(Key("shift+Tab", &cast->Arc()));
    SaveScreenshot("navigator-ring-arc-beat.png");
    // With none chosen the arc beat is disabled, and the Add button ends
    // the pane.
    cast->Arc().setEnabled(false);
    ASSERT_TRUE(add->isEnabled());
    // (A click on Add would ask for a character: the keyboard goes there.)
    add->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == add; }, 5000));
    ASSERT_TRUE(Key("Tab", Child<QPushButton>("Scenes")));
    ASSERT_TRUE(Key("shift+Tab", add));
    SaveScreenshot("navigator-ring-characters.png");
}
