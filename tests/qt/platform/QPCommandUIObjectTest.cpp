// The menu item face commands set, over a QAction: texts with and without
// the ribbon, and the states.

#include "QPCommandUIObject.h"

#include <QAction>
#include <gtest/gtest.h>

#include <memory>

#include "QMApp.h"
#include "QMCommandIDs.h"
#include "QMDisabledCommand.h"
#include "QMCommand.h"

namespace {

// The smallest application object that can be created: its one meaningful answer is
// IsRibbonInterface(), which decides the form of the texts tested below.
class RibbonOrMenusApp : public QMApp {
public:
    explicit RibbonOrMenusApp(bool ribbon) : fRibbon(ribbon) {}
    std::string GetDefaultFontName() const override { return {}; }
    bool IsRibbonInterface() const override { return fRibbon; }
    uint32_t GetDataStreamSignature() const override { return 0; }
    uint32_t GetOlderDataStreamSignature() const override { return 0; }
    QMDocument* GetActiveDocument() override { return nullptr; }
    QMDocument* OpenDocumentFile(const QMFileSpec&) override { return nullptr; }

private:
    bool fRibbon;
};

// Sets `text` through the command item and returns what the QAction then shows. The command number
// goes onto the action before the item wraps it, since the text can depend on it: Undo and Redo
// gain a shortcut. The result has to be read from the action because the item's GetText() stays
// empty.
QString TextSetOn(int32_t id, const std::string& text) {
    QAction action;
    QPCommandUIObject::SetCommandId(action, id);
    QMCommandUIObject item(std::make_shared<QPCommandUIObject>(action));
    EXPECT_EQ(item.GetID(), id);
    item.SetText(text);
    EXPECT_EQ(item.GetText(), "");  // never read back
    return action.text();
}

}  // namespace

TEST(QPCommandUIObject, ClassicMenusGiveUndoAndRedoTheirShortcuts) {
    // If an application object already exists, its choice of ribbon or menus could decide the
    // texts instead of this test's, so the test steps aside.
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    RibbonOrMenusApp menus(false);
    EXPECT_EQ(TextSetOn(QMCommandIDs::kUndo, "Undo Typing"), "Undo Typing\tCtrl+Z");
    EXPECT_EQ(TextSetOn(QMCommandIDs::kRedo, "Redo Typing"), "Redo Typing\tCtrl+Y");
    // Cut gets no shortcut added, and its access key mark stays in place.
    EXPECT_EQ(TextSetOn(QMCommandIDs::kCut, "Cu&t"), "Cu&t");
}

TEST(QPCommandUIObject, TheRibbonTakesTheMnemonicsAndAddsNoShortcut) {
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    RibbonOrMenusApp ribbon(true);
    EXPECT_EQ(TextSetOn(QMCommandIDs::kUndo, "&Undo Typing"), "Undo Typing");
    // A single "&" is dropped as an access key mark, while the doubled "&&" stands for a real
    // ampersand and becomes one.
    EXPECT_EQ(TextSetOn(QMCommandIDs::kCut, "Cut && Keep"), "Cut & Keep");
}

TEST(QPCommandUIObject, StatesReachTheAction) {
    QAction action;
    QMCommandUIObject item(std::make_shared<QPCommandUIObject>(action));
    // A new QAction is not checkable and would not report itself checked, so SetCheck() has to
    // make it checkable too.
    item.SetCheck(true);
    EXPECT_TRUE(action.isCheckable());
    EXPECT_TRUE(action.isChecked());
    // The radio state and the check state share the action's one checked flag, so this clears what
    // SetCheck() set.
    item.SetRadio(false);
    EXPECT_FALSE(action.isChecked());
    // The null command always leaves its item disabled.
    ASSERT_TRUE(QMCommand(new QMDisabledCommand).UpdateCommandUI(item));
    EXPECT_FALSE(action.isEnabled());
}
