// What a double click on an embedded object runs once the click is over:
// an omitted scene's question (edit its text, bring it back as one undo
// step, or nothing), a block breaks up; an object removed before the
// action runs leaves the text alone.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedObjectActions.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMKeyEvent.h"
#include "QMMouseEvent.h"
#include "QMScene.h"
#include "QMScriptNoteWindowFactory.h"
#include "QMUndoMgrImp.h"

namespace {

// Answers the omitted-scene question with a set button and records it.
class AnsweringDialogs : public doctest::RecordingDialogs {
public:
    int RunThreeButtonDialog(const std::string& caption, const std::string&, const std::string&,
                             const std::string& first, const std::string& second, const std::string& third) override {
        asked.push_back(caption + ": " + first + " / " + second + " / " + third);
        return answer;
    }
    int answer = 2;
    std::vector<std::string> asked;
};

// Records the omitted scenes it is asked to open.
class RecordingWindows : public QMScriptNoteWindowFactory {
public:
    RecordingWindows() : fPrevious(QMScriptNoteWindowFactory::Instance()) { SetInstance(this); }
    ~RecordingWindows() override { SetInstance(fPrevious); }
    void EditOmittedScene(QMSPText&, int32_t offset, const QMRect&) override { opened.push_back(offset); }
    std::vector<int32_t> opened;

private:
    QMScriptNoteWindowFactory* fPrevious;
};

class QMEmbeddedObjectActionsTest : public testing::Test {
protected:
    QMEmbeddedObjectActionsTest() {
        QMBuildDefaultElement();
        for (const char* name : {"General", "Parenthetical"})
            document.GetScript().GetElementList().Append(DefineCourierElement(script.Tx(), name, 108, 540));
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"JOHN", "Character"}, {"Hi.", "Dialogue"},
                                {"MARY", "Character"}, {"Bye.", "Dialogue"}, {"EXT. YARD - NIGHT", "Scene Heading"},
                                {"Wind.", "Action"}});
        document.GetScript().RefreshSceneList();
    }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    int32_t Marker() {
        QMEmbeddedOmittedScene marker;
        return script.Tx().FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene);
    }
    int32_t Block() {
        QMEmbeddedDualDialogue block;
        return script.Tx().FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue);
    }

    cmdtest::UndoableScript script;
    AnsweringDialogs dialogs;
    RecordingWindows windows;
    QMSPDocument& document = script.document;
    QMSPText& text = document.GetSPText();
    QMMouseEvent click;
};

}  // namespace

// The question's buttons, left to right: Edit (1), Cancel (2, which
// Escape and the close box answer too), Unomit (3).
TEST_F(QMEmbeddedObjectActionsTest, TheOmittedScenesQuestionEditsBringsBackOrLeavesTheScene) {
    const std::string plain = script.Chars();
    document.GetScript().GetScene(1).Omit();
    const int32_t marker = Marker();
    ASSERT_GE(marker, 0);
    const std::string omitted = script.Chars();

    dialogs.answer = 2;
    QMEditOmittedSceneAction(text, marker).Run(click);
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"Unomit: &Edit / Cancel / &Unomit"});
    EXPECT_EQ(script.Chars(), omitted);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(Undo().GetUndoCount(), 0u);

    dialogs.answer = 1;
    QMEditOmittedSceneAction(text, marker).Run(click);
    EXPECT_EQ(windows.opened, std::vector<int32_t>{marker});
    EXPECT_EQ(script.Chars(), omitted);

    dialogs.answer = 3;
    QMEditOmittedSceneAction(text, marker).Run(click);
    EXPECT_EQ(script.Chars(), plain);
    EXPECT_LT(Marker(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    QMEditOmittedSceneAction(text, marker).Run(click);  // the marker is gone: nothing is asked
    EXPECT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(script.Chars(), plain);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(script.Chars(), omitted);
}

// Return on the selected marker asks the same question; on a selection of
// other text it does what Return does.
TEST_F(QMEmbeddedObjectActionsTest, ReturnOnTheSelectedMarkerAsksTheQuestion) {
    document.GetScript().GetScene(1).Omit();
    const int32_t marker = Marker();
    ASSERT_GE(marker, 0);
    const std::string omitted = script.Chars();
    dialogs.answer = 2;
    text.SetSelection({marker, marker + 2});
    QMKeyEvent enter(QMModifiers::kNone, 0, QMKey::QMKeyFromCode(0x20004));
    text.KeyDown(enter);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(enter.IsHandled());
    EXPECT_EQ(script.Chars(), omitted);
}

// The edited text goes back into the marker wherever it stands now.
TEST_F(QMEmbeddedObjectActionsTest, AnEditedOmittedTextIsStoredInItsMarker) {
    document.GetScript().GetScene(1).Omit();
    QMEmbeddedOmittedScene marker;
    const int32_t at = script.Tx().FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene);
    ASSERT_GE(at, 0);
    const TxBlockRef embed = marker.GetBoundEmbed();
    script.Tx().InsertText("Night. ", QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    QMTxText edited(nullptr, nullptr);
    edited.InsertText("EXT. YARD - DAWN\rRain.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    EXPECT_TRUE(QMStoreOmittedSceneText(text, embed, edited, QMRect(10, 20, 300, 200)));
    QMEmbeddedOmittedScene stored;
    ASSERT_EQ(script.Tx().FindEmbeddedRef(stored, 0, QMEmbeddedRefKind::kOmittedScene), at + 7);
    EXPECT_EQ(stored.GetText().GetText(QMRangeSpec(0, stored.GetText().GetTextLength()), QMCaseStyles::kIgnore,
                                       QMObjectMarks::kKeep),
              "EXT. YARD - DAWN\rRain.");
    EXPECT_EQ(stored.GetRect(), QMRect(10, 20, 300, 200));
    EXPECT_FALSE(QMStoreOmittedSceneText(text, embed + 1000, edited, QMRect()));
}

TEST_F(QMEmbeddedObjectActionsTest, ABlockBreaksUpAndAStaleBlockDoesNothing) {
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
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}
