// The script pane's commands as its factory gives them: Dual Dialogue on
// the pane's script (greyed for a read-only script), the n-th bookmark,
// and a view command for a pane that switches display modes.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMChangeDisplayModeCommand.h"
#include "QMCommandIDs.h"
#include "QMElementDefaults.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMPaneCommandFactories.h"
#include "QMParDataObject.h"
#include "QMSceneNumberMgr.h"
#include "QMScriptPaneCommands.h"
#include "QMUndoMgrImp.h"

namespace {

// A pane over the script that also switches display modes.
class ModePane : public cmdtest::TextPaneOver, public QMDisplayModePane {
public:
    using cmdtest::TextPaneOver::TextPaneOver;
    QMDisplayMode GetDisplayMode() override { return mode; }
    bool AcceptsDisplayMode(QMDisplayMode) override { return true; }
    // The mode is only stored, so a test can read from the field which mode a command asked for.
    void SetDisplayMode(QMDisplayMode to) override { mode = to; }
    bool IsShared() override { return false; }
    int32_t GetVerticalScroll() override { return 0; }
    void ScrollBy(int32_t) override {}
    void ScrollSelectionIntoView() override {}
    int32_t GetZoom() override { return 100; }
    QMDisplayMode mode = QMDisplayMode::kPage;
};

// Both command tables are reached through static functions, so they outlive a single test. The
// constructor fills them and the destructor empties them, which keeps one test's entries from
// meeting the next test's registration.
class QMScriptPaneTableTest : public testing::Test {
protected:
    QMScriptPaneTableTest() {
        QMBuildDefaultElement();
        // A block needs the General and Parenthetical elements too.
        for (const char* name : {"General", "Parenthetical"})
            document.GetScript().GetElementList().Append(DefineCourierElement(script.Tx(), name, 108, 540));
        doctest::Put(document, {{"JOHN", "Character"}, {"Hi.", "Dialogue"}, {"MARY", "Character"},
                                {"Bye.", "Dialogue"}, {"Rain.", "Action"}});
        QMAddScriptPaneCommands(QMScriptPaneCommandFactory::Table(), QMScriptPaneCommandFactory::ReadOnlyTable());
    }
    ~QMScriptPaneTableTest() override {
        QMScriptPaneCommandFactory::Table().Clear();
        QMScriptPaneCommandFactory::ReadOnlyTable().Clear();
    }
    bool HasBlock() {
        QMEmbeddedDualDialogue block;
        return script.Tx().FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue) == 0;
    }

    cmdtest::UndoableScript script;
    doctest::RecordingDialogs dialogs;
    // Binds to a member of script, and pane below takes the script's text, so script has to stay
    // declared above both.
    QMSPDocument& document = script.document;
    ModePane pane{script.Tx()};
    QMScriptPaneCommandFactory factory;
};

}  // namespace

TEST_F(QMScriptPaneTableTest, DualDialogueActsOnThePanesScriptAndIsGreyedWhenItIsReadOnly) {
    cmdtest::Item item(QMCommandIDs::kDualDialogue);
    QMSecureScriptPaneCommandFactory readOnly;
    // The result is true although the item ends up disabled: the command has answered for the
    // item, and the enabled flag carries the state.
    EXPECT_TRUE(readOnly.CreateCommand(QMCommandIDs::kDualDialogue, pane).UpdateCommandUI(item.item));
    EXPECT_FALSE(item.imp->enabled);

    // A caret after the J of JOHN, inside the first of two neighbouring speeches.
    document.GetSPText().SetSelection({1, 1});
    QMCommand command = factory.CreateCommand(QMCommandIDs::kDualDialogue, pane);
    ASSERT_TRUE(command.UpdateCommandUI(item.item));
    // The same item was greyed above, so the command has to switch it on again and not merely
    // leave it alone.
    EXPECT_TRUE(item.imp->enabled);
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(HasBlock());
    // The whole change is a single undo step; a count of one also shows that the fixture's own
    // text set-up left none behind.
    EXPECT_EQ(dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr())->GetUndoCount(), 1u);
}

TEST_F(QMScriptPaneTableTest, BookmarkEntriesAndViewsReachTheirOperations) {
    QMSPText& text = document.GetSPText();
    // With one return after a paragraph, "Hi." starts at 5 (JOHN and its return) and "Bye." at 14
    // (5 + 4 + 5).
    for (const int32_t at : {5, 14}) text.GetSceneNumberMgr()->SetParDataText(QMParDataKind::kBookmark, "b", at);
    // Bookmark ids count up from kFirstBookmark, so adding 1 asks for the second bookmark, the one
    // at 14.
    ASSERT_TRUE(factory.CreateCommand(QMCommandIDs::kFirstBookmark + 1, pane).Execute());
    EXPECT_EQ(text.GetSelectionRange().GetStart(), 14);

    ASSERT_TRUE(factory.CreateCommand(QMCommandIDs::kSpeedView, pane).Execute());
    EXPECT_EQ(pane.mode, QMDisplayMode::kSpeed);
}
