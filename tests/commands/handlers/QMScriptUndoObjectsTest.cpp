/*
 * Checks that changes to scene fields and script notes can be undone and redone through the
 * document's undo manager. A test opens an action scope on the record undoable, names the scene or
 * note with PrepareUndo, makes the change itself, and lets the scope close before it calls Undo or
 * Redo. For a change or a deletion the record is prepared first, while the old state is still
 * there; for a new note it is prepared afterwards, once the note has an id. The results are read
 * back from the script and its note manager, not from the records.
 */
#include "QMScriptUndoObjects.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMUndoMgrImp.h"

namespace {

namespace undoids = QMScriptUndoIDs;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

class QMScriptUndoObjectsTest : public testing::Test {
protected:
    QMScriptUndoObjectsTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"},
                                {"EXT. YARD - NIGHT", "Scene Heading"}, {"Wind.", "Action"},
                                {"INT. ATTIC - DAY", "Scene Heading"}, {"Dust.", "Action"}});
        auto& colors = document.GetSPText().GetTextData().GetNamedColors();
        // Five entries, so the scene colour values used below, at most 4, stay inside the list.
        for (const char* name : {"None", "Red", "Blue", "Green", "Gold"}) colors.emplace_back(name, QMColor());
        // The scenes are looked up by index in the tests, so the list has to be brought up to date
        // after the text is put in.
        document.GetScript().RefreshSceneList();
    }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    QMScriptNoteMgr& Notes(QMSPDocument& of) { return of.GetSPText().GetTextData().GetScriptNoteMgr(); }
    std::vector<int32_t> Colors() {
        std::vector<int32_t> colors;
        for (int32_t i = 0; i < document.GetScript().GetSceneCount(); ++i)
            colors.push_back(document.GetScript().GetScene(i).GetColorValue());
        return colors;
    }
    // A note anchored at the offset, changed at the time.
    int32_t AddNote(QMSPDocument& to, const std::string& name, int32_t anchor, const ptime& modified) {
        QMScriptNote note;
        note.SetName(name);
        note.SetAnchor(anchor);
        note.SetModified(modified);
        // The note goes into the manager only, and no paragraph run is given its id. The returned
        // id is what the tests use to name the note in a record.
        return Notes(to).AddNote(note);
    }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    QMScriptRecordUndoable records{document.GetScript()};
};

}  // namespace

TEST_F(QMScriptUndoObjectsTest, ThreeSceneColoursComeBackAndGoAgainOnRedo) {
    {
        // The inner braces matter: the scope has to end before Undo is called. It gathers the
        // three records into one action, so the single Undo below resets all three scenes.
        const QMUndoActionScope action(records, undoids::kSceneColor);
        for (int32_t i = 0; i < 3; ++i) {
            // The first number of the pair is the scene index, or the note id for the note
            // records. This has to come before SetColorValue, or the old colour would be gone.
            records.PrepareUndo(undoids::kSceneColor, {i, -1});
            document.GetScript().GetScene(i).SetColorValue(i + 2);
        }
    }
    ASSERT_EQ(Colors(), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(Undo().GetUndoText(), "Undo Scene Color");
    Undo().Undo();
    EXPECT_EQ(Colors(), (std::vector<int32_t>{0, 0, 0}));
    Undo().Redo();
    EXPECT_EQ(Colors(), (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(QMScriptUndoObjectsTest, ARecordWithNoSceneIsDiscarded) {
    for (const int32_t id : {undoids::kSceneColor, undoids::kSceneTitle, undoids::kSceneCastList}) {
        const QMUndoActionScope action(records, id);
        // The script has three scenes, so index 7 finds none. An action left without a record adds
        // nothing to the undo list, which the count of zero confirms for all three ids.
        records.PrepareUndo(id, {7, -1});  // no such scene
    }
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(QMScriptUndoObjectsTest, SceneTitleAndSummaryAreTakenBack) {
    QMScene second = document.GetScript().GetScene(1);
    // Set outside an action, so it makes no undo step. It gives the title a value to return to
    // that differs from an empty one.
    second.SetTitle("Old title");
    for (const int32_t id : {undoids::kSceneTitle, undoids::kSceneSummary}) {
        // One scope for each pass, so title and summary become two steps. The first Undo takes
        // back the summary, the second the title.
        const QMUndoActionScope action(records, id);
        records.PrepareUndo(id, {1, -1});
        id == undoids::kSceneTitle ? second.SetTitle("New title") : second.SetSummary("New summary");
    }
    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(document.GetScript().GetScene(1).GetTitle(), "Old title");
    EXPECT_EQ(document.GetScript().GetScene(1).GetSummary(), "");
}

TEST_F(QMScriptUndoObjectsTest, UndoAndRedoOfANewNoteKeepItsIdAndAnchor) {
    // A bystander: undoing the insertion must remove the new note and leave this one.
    const int32_t first = AddNote(document, "Earlier", 0, ptime());
    int32_t id = 0;
    {
        const QMUndoActionScope action(records, undoids::kNoteInsert);
        id = AddNote(document, "Check the rain", 17, ptime());
        // Prepared after the note is added, since its id is not known earlier. Offset 17 lies in
        // "Rain.", which starts at 16, after the 15 characters of the heading and its return.
        records.PrepareUndo(undoids::kNoteInsert, {id, 17});
    }
    ASSERT_NE(id, first);
    Undo().Undo();
    EXPECT_EQ(Notes(document).FindNote(id), nullptr);
    EXPECT_NE(Notes(document).FindNote(first), nullptr);
    Undo().Redo();
    const QMScriptNote* back = Notes(document).FindNote(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAnchor(), 17);
    EXPECT_EQ(back->GetName(), "Check the rain");
    // A note made after the redo does not take the restored id.
    EXPECT_GT(AddNote(document, "Later", 0, ptime()), id);
}

// The record keeps its own script: a second script with a note of the same
// id is not touched by undoing the first one's rename.
TEST_F(QMScriptUndoObjectsTest, ARenameRestoresNameAndTimeStampOfItsOwnScript) {
    QMFilePlatformDocument otherPeer{std::make_unique<QMSPDocument>()};
    auto& other = *dynamic_cast<QMSPDocument*>(otherPeer.GetDocument());
    const ptime created = time_from_string("2026-01-02 10:00:00");
    const int32_t id = AddNote(document, "Rain", 0, created);
    // Two fresh documents hand out the same first id. The test depends on that clash, so it is
    // asserted and not assumed.
    ASSERT_EQ(AddNote(other, "Other", 0, created), id);
    {
        const QMUndoActionScope action(records, undoids::kNoteName);
        // One record covers both the name and the time stamp, so it is prepared once, ahead of the
        // two changes.
        records.PrepareUndo(undoids::kNoteName, {id, -1});
        Notes(document).FindNote(id)->SetName("Storm");
        Notes(document).FindNote(id)->SetModified(time_from_string("2026-03-04 11:00:00"));
    }
    // Changed outside the action, after the record was made. If the undo looked up the id in the
    // wrong script, this name would be overwritten.
    Notes(other).FindNote(id)->SetName("Other, renamed");
    Undo().Undo();
    EXPECT_EQ(Notes(document).FindNote(id)->GetName(), "Rain");
    EXPECT_EQ(Notes(document).FindNote(id)->GetModified(), created);
    EXPECT_EQ(Notes(other).FindNote(id)->GetName(), "Other, renamed");
    Undo().Redo();
    EXPECT_EQ(Notes(document).FindNote(id)->GetName(), "Storm");
}

TEST_F(QMScriptUndoObjectsTest, ADeletedNoteComesBackUnderItsIdAndGoesAgainOnRedo) {
    const int32_t id = AddNote(document, "Gone", 5, ptime());
    {
        const QMUndoActionScope action(records, undoids::kNoteDelete);
        // Prepared while the note still exists, because after RemoveNote its content could no
        // longer be read from the manager.
        records.PrepareUndo(undoids::kNoteDelete, {id, 5});
        Notes(document).RemoveNote(id);
    }
    EXPECT_EQ(Undo().GetUndoText(), "Undo " + MakeResourceString(QMStringKeys::kQuillmateScriptNoteUndo));
    Undo().Undo();
    ASSERT_NE(Notes(document).FindNote(id), nullptr);
    EXPECT_EQ(Notes(document).FindNote(id)->GetAnchor(), 5);
    Undo().Redo();
    EXPECT_EQ(Notes(document).FindNote(id), nullptr);
}
