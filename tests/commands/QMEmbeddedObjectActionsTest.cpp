// What a double click on an embedded object runs once the click is over:
// an omitted scene comes back as one undo step, a block breaks up; an
// object removed before the action runs leaves the text alone.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedObjectActions.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMMouseEvent.h"
#include "QMScene.h"
#include "QMUndoMgrImp.h"

namespace {

// Each test gets its own script of seven paragraphs in two scenes, with undo history. Undo(),
// Marker() and Block() read the state afresh on every call, so a test can compare it before and
// after an action runs.
class QMEmbeddedObjectActionsTest : public testing::Test {
protected:
    QMEmbeddedObjectActionsTest() {
        QMBuildDefaultElement();
        for (const char* name : {"General", "Parenthetical"})
            document.GetScript().GetElementList().Append(DefineCourierElement(script.Tx(), name, 108, 540));
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"JOHN", "Character"}, {"Hi.", "Dialogue"},
                                {"MARY", "Character"}, {"Bye.", "Dialogue"}, {"EXT. YARD - NIGHT", "Scene Heading"},
                                {"Wind.", "Action"}});
        // Comes after the text is in, because the first test picks its scene by index from this
        // list.
        document.GetScript().RefreshSceneList();
    }
    // The cast holds because UndoableScript binds QMUndoMgrFactoryImp before it builds the
    // document. GetUndoCount is then read from the concrete manager.
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    // Searches from the start of the text; a negative answer means no marker is left.
    int32_t Marker() {
        QMEmbeddedOmittedScene marker;
        return script.Tx().FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene);
    }
    int32_t Block() {
        QMEmbeddedDualDialogue block;
        return script.Tx().FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue);
    }

    // Must stay ahead of document and text: both are references into it and are bound in
    // declaration order.
    cmdtest::UndoableScript script;
    doctest::RecordingDialogs dialogs;
    QMSPDocument& document = script.document;
    QMSPText& text = document.GetSPText();
    QMMouseEvent click;
};

}  // namespace

TEST_F(QMEmbeddedObjectActionsTest, AnOmittedSceneComesBackAsOneStepAndAStaleMarkerDoesNothing) {
    const std::string plain = script.Chars();
    document.GetScript().GetScene(1).Omit();
    const int32_t marker = Marker();
    ASSERT_GE(marker, 0);
    const std::string omitted = script.Chars();

    QMEditOmittedSceneAction(text, marker).Run(click);
    EXPECT_EQ(script.Chars(), plain);
    EXPECT_LT(Marker(), 0);
    // The one step is the action's: Omit(), called directly on the scene, left none, which is why
    // the Undo below lands on the omitted text and not on the plain one.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    QMEditOmittedSceneAction(text, marker).Run(click);  // the marker is gone
    EXPECT_EQ(script.Chars(), plain);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(script.Chars(), omitted);
}

TEST_F(QMEmbeddedObjectActionsTest, ABlockBreaksUpAndAStaleBlockDoesNothing) {
    // The heading's 15 characters and its paragraph end fill 0 to 15, so JOHN starts at 16 and 17
    // falls after the J.
    text.SetSelection({17, 17});  // in JOHN
    ASSERT_GE(QMToggleDualDialogue(text), 0);
    const int32_t block = Block();
    ASSERT_GE(block, 0);
    QMExpandDualDialogueAction(text, block).Run(click);
    EXPECT_LT(Block(), 0);
    const std::string broken = script.Chars();
    QMExpandDualDialogueAction(text, block).Run(click);  // no block there now
    EXPECT_EQ(script.Chars(), broken);
    EXPECT_TRUE(dialogs.alerts.empty());
    // One step for the toggle and one for the break-up; the stale run adds none.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}
