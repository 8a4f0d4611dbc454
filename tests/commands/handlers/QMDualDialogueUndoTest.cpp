// Making and breaking up a dual-dialogue block from the Dual Dialogue
// command's operation, each one undo step that gives back the script's
// saved bytes, and the arc-beat record.

#include <gtest/gtest.h>

#include <string>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScriptNoteMgr.h"
#include "QMScriptUndoObjects.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMUndoMgrImp.h"

namespace {

class QMDualDialogueUndoTest : public testing::Test {
protected:
    QMDualDialogueUndoTest() {
        QMBuildDefaultElement();
        // A block needs the General and Parenthetical elements too.
        for (const char* name : {"General", "Parenthetical"})
            document.GetScript().GetElementList().Append(DefineCourierElement(script.Tx(), name, 108, 540));
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"},
                                {"They sit.", "Action"},
                                {"JOHN", "Character"},
                                {"(quietly)", "Parenthetical"},
                                {"I know what you did.", "Dialogue"},
                                {"MARY", "Character"},
                                {"So do I.", "Dialogue"},
                                {"Silence.", "Action"}});
        document.GetScript().RefreshSceneList();
        john = doctest::OffsetOf(document, "JOHN");
    }

    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    // What the writer sees of the script: each paragraph's element, text
    // (a block as its two columns) and notes, and the saved text.
    std::vector<std::string> Script() {
        std::vector<std::string> out;
        QMSPText& text = document.GetSPText();
        for (int32_t at = 0; at < text.GetTextLength();) {
            const QMGenericRange<int> p = text.GetParagraphRange(at);
            const QMElement* element = text.GetElementAt(at);
            std::string line = (element ? element->GetName() : "?") + ": " + text.GetText(p);
            QMEmbeddedDualDialogue block;
            if (document.GetText()->FindEmbeddedRef(block, at, QMEmbeddedRefKind::kDualDialogue) == at)
                line += "[" + Chars(block.GetLeftText()) + "|" + Chars(block.GetRightText()) + "]";
            for (const int32_t id : NotesAt(at)) line += " note " + std::to_string(id);
            out.push_back(line);
            if (p.GetEnd() <= at) break;
            at = p.GetEnd();
        }
        return out;
    }
    static std::string Chars(QMTxText& text) {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    void Caret(int32_t at) { document.GetSPText().SetSelection({at, at}); }
    bool HasBlockAt(int32_t at) {
        QMEmbeddedDualDialogue block;
        return document.GetText()->FindEmbeddedRef(block, at, QMEmbeddedRefKind::kDualDialogue) == at;
    }
    std::vector<int32_t> NotesAt(int32_t at) {
        const QMSPParagraphRun* run = document.GetSPText().GetParagraphDataMgr().FindRun(at);
        return run && run->GetStart() == at ? run->GetNoteIds() : std::vector<int32_t>{};
    }
    // A note on the paragraph that starts at the offset.
    int32_t Anchor(int32_t at) {
        QMScriptNote note;
        note.SetAnchor(at);
        const int32_t id = document.GetSPText().GetTextData().GetScriptNoteMgr().AddNote(note);
        QMAttachScriptNote(document.GetScript(), id, at);
        return id;
    }
    std::string UndoName() { return "Undo " + MakeResourceString(QMStringKeys::kQuillmateDualDialogueUndo); }

    cmdtest::UndoableScript script;
    doctest::RecordingDialogs dialogs;
    QMSPDocument& document = script.document;
    int32_t john = -1;
};

}  // namespace

// Undo and redo of making a block, then of breaking it up again, each give
// back the script as it was: paragraphs, elements, the block's columns and
// the notes' anchors.
TEST_F(QMDualDialogueUndoTest, MakingAndBreakingUpAreEachOneStepThatGivesTheScriptBack) {
    const int32_t note = Anchor(john);
    const auto plain = Script();
    Caret(john + 1);
    ASSERT_EQ(QMToggleDualDialogue(document.GetSPText()), john);
    ASSERT_TRUE(HasBlockAt(john));
    EXPECT_EQ(NotesAt(john), std::vector<int32_t>{note});
    const auto made = Script();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoText(), UndoName());

    Undo().Undo();
    EXPECT_EQ(Script(), plain);
    EXPECT_EQ(NotesAt(john), std::vector<int32_t>{note});
    Undo().Redo();
    EXPECT_EQ(Script(), made);
    ASSERT_TRUE(HasBlockAt(john));

    Caret(john);
    ASSERT_EQ(QMToggleDualDialogue(document.GetSPText()), john);
    EXPECT_FALSE(HasBlockAt(john));
    EXPECT_EQ(doctest::Chars(document).substr(static_cast<size_t>(john), 4), "JOHN");
    const auto broken = Script();
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoText(), UndoName());
    Undo().Undo();
    EXPECT_EQ(Script(), made);
    Undo().Redo();
    EXPECT_EQ(Script(), broken);
}

// The notes of both speeches stand on the block once it is made, and on
// the first cue once it is broken up again; undoing either step (also
// after a redo) puts them back where they were.
TEST_F(QMDualDialogueUndoTest, TheNotesOfBothSpeechesGoToTheBlockAndBackToTheFirstCue) {
    const int32_t first = Anchor(john);
    const int32_t second = Anchor(doctest::OffsetOf(document, "MARY"));
    Caret(john + 1);
    ASSERT_EQ(QMToggleDualDialogue(document.GetSPText()), john);
    EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{first, second}));
    for (int round = 0; round < 2; ++round) {
        Undo().Undo();
        EXPECT_EQ(NotesAt(john), std::vector<int32_t>{first}) << round;
        EXPECT_EQ(NotesAt(doctest::OffsetOf(document, "MARY")), std::vector<int32_t>{second}) << round;
        Undo().Redo();
        EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{first, second})) << round;
    }

    Caret(john);
    ASSERT_EQ(QMToggleDualDialogue(document.GetSPText()), john);
    EXPECT_FALSE(HasBlockAt(john));
    EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{first, second}));
    EXPECT_TRUE(NotesAt(doctest::OffsetOf(document, "MARY")).empty());
    Undo().Undo();
    ASSERT_TRUE(HasBlockAt(john));
    EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{first, second}));
}

// A refusal shows its alert and leaves neither a change nor an undo step.
TEST_F(QMDualDialogueUndoTest, ARefusalRecordsNoStep) {
    const auto plain = Script();
    Caret(doctest::OffsetOf(document, "Silence."));
    EXPECT_EQ(QMToggleDualDialogue(document.GetSPText()), -1);
    EXPECT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    EXPECT_EQ(Script(), plain);
}

// An arc beat is one step named for arc beats; a beat for a character the
// scene did not list takes its new entry away again on undo.
TEST_F(QMDualDialogueUndoTest, AnArcBeatComesBackOnUndoAndGoesAgainOnRedo) {
    QMScript& owner = document.GetScript();
    owner.GetScene(0).SetArcBeat("JOHN", "calm");
    const QMCastEntryList before = owner.GetScene(0).GetStoredCastList();
    QMScriptRecordUndoable records(owner);
    {
        const QMUndoActionScope action(records, QMScriptUndoIDs::kArcBeat);
        records.PrepareUndo(QMScriptUndoIDs::kArcBeat, {0, -1});
        owner.GetScene(0).SetArcBeat("JOHN", "angry");
        owner.GetScene(0).SetArcBeat("ZED", "leaves");
    }
    const QMCastEntryList after = owner.GetScene(0).GetStoredCastList();
    EXPECT_EQ(Undo().GetUndoText(), "Undo " + MakeResourceString(QMStringKeys::kQuillmateArcBeatUndo));
    Undo().Undo();
    EXPECT_EQ(owner.GetScene(0).FindArcBeat("JOHN"), "calm");
    EXPECT_EQ(owner.GetScene(0).GetStoredCastList(), before);
    Undo().Redo();
    EXPECT_EQ(owner.GetScene(0).GetStoredCastList(), after);
    EXPECT_EQ(owner.GetScene(0).FindArcBeat("ZED"), "leaves");
}
