// Undo of a script note's body (with its styles) and of its anchor, through
// the document's real undo manager; the note anchors of an older document
// become notes as it opens, with no step to undo.

#include "QMNoteUndoObjects.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "LegacyNoteAnchor.h"
#include "QMScriptNoteEmbeddedRef.h"
#include "QMTextPosition.h"
#include "QMFontDesc.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSPTextData.h"
#include "QMScriptNoteMgr.h"
#include "QMUndoMgrImp.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

constexpr QMColor kRed(65535, 0, 0);

// The body as the record's bytes of a copy of it: characters, runs of
// styles and all. (A copy's font table is laid out afresh, so copies are
// compared with copies.)
std::string BytesOf(QMTxText& text) {
    QMTxText copy(nullptr, nullptr);
    copy.Assign(text);
    QMMemObject block(256, 256);
    {
        // The inner scope ends the stream's life before the block's bytes are read below.
        QMOStream out(block);
        out.WriteObject(copy);
    }
    // The length is passed along with the pointer, so a zero byte inside the record does not cut
    // the string short.
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

// Replaces whatever the text holds, then colours one range of the new characters red. The range is
// half open and counts in the new text: 6 to 13 of "Is it raining?" is "raining". A body with two
// styles lets a test see whether undo brings back the runs and not just the characters.
void Fill(QMTxText& text, const std::string& chars, QMRangeSpec red) {
    text.InsertText(chars, QMRangeSpec(0, text.GetTextLength()), QMKeepFormat::kNo, QMRedraw::kNo);
    QMFontDesc desc;
    desc.SetTextColor(kRed);
    text.SetCharFormat(desc, red, QMPrepareUndo::kNo);
}

// The script's paragraphs start at 0 ("INT. HALL - DAY" and its return take 16 places), 16
// ("Rain.") and 22 ("Wind."). The offsets in the tests count from these.
class QMNoteUndoObjectsTest : public testing::Test {
protected:
    QMNoteUndoObjectsTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}, {"Wind.", "Action"}});
    }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    QMScriptNoteMgr& Notes(QMSPDocument& of) { return of.GetSPText().GetTextData().GetScriptNoteMgr(); }
    QMSPParagraphDataMgr& Runs() { return document.GetSPText().GetParagraphDataMgr(); }
    // Adds a note with a styled body straight through the note manager, so the setup leaves no
    // undo step and the tests can count from zero. The paragraph is given by its start; -1 leaves
    // the note without an anchor.
    int32_t Anchored(QMSPDocument& to, int32_t paragraph) {
        QMScriptNote note;
        note.SetModified(stamp);
        Fill(note.GetText(), "Is it raining?", QMRangeSpec(6, 13));
        const int32_t id = Notes(to).AddNote(note);
        Notes(to).PlaceNote(to.GetSPText().GetParagraphDataMgr(), id, paragraph);
        // Set again on the stored note, so that it carries the known time whatever adding and
        // placing did to it.
        Notes(to).FindNote(id)->SetModified(stamp);
        return id;
    }

    // Declared before the reference below, which is bound to its document.
    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    // A fixed time in the note tells an edit's new time from the old one that undo must give back.
    const ptime stamp = time_from_string("2026-01-02 10:00:00");
};

}  // namespace

// The record keeps its own script: a second script whose note has the same
// id is not touched by the undo.
TEST_F(QMNoteUndoObjectsTest, ABodyEditIsOneStepThatGivesBackTheStyledBodyOfItsOwnScript) {
    QMFilePlatformDocument otherPeer{std::make_unique<QMSPDocument>()};
    auto& other = *dynamic_cast<QMSPDocument*>(otherPeer.GetDocument());
    const int32_t id = Anchored(document, 0);
    // Equal ids are what the test rests on: an undo that looked up the id in the wrong script
    // would find a note there and change it.
    ASSERT_EQ(Anchored(other, -1), id);
    const std::string before = BytesOf(Notes(document).FindNote(id)->GetText());
    const std::string otherBefore = BytesOf(Notes(other).FindNote(id)->GetText());

    QMTxText edited(nullptr, nullptr);
    Fill(edited, "It pours.", QMRangeSpec(0, 2));
    ASSERT_TRUE(QMEditScriptNoteBody(document.GetScript(), id, edited));
    const std::string after = BytesOf(Notes(document).FindNote(id)->GetText());
    ASSERT_NE(after, before);
    // An edit also gives the note a new time, which the same step has to take back.
    EXPECT_NE(Notes(document).FindNote(id)->GetModified(), stamp);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Edit Script Note");

    Undo().Undo();
    EXPECT_EQ(BytesOf(Notes(document).FindNote(id)->GetText()), before);
    EXPECT_EQ(Notes(document).FindNote(id)->GetModified(), stamp);
    EXPECT_EQ(BytesOf(Notes(other).FindNote(id)->GetText()), otherBefore);
    Undo().Redo();
    EXPECT_EQ(BytesOf(Notes(document).FindNote(id)->GetText()), after);

    // An id that no note has is refused, and the refusal adds no step to the one already there.
    EXPECT_FALSE(QMEditScriptNoteBody(document.GetScript(), 999, edited));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

TEST_F(QMNoteUndoObjectsTest, AMovedNoteGoesBackToItsParagraphAndAFreedOneIsAnchoredAgain) {
    const int32_t id = Anchored(document, 16);
    QMScriptNoteMgr& notes = Notes(document);

    // An offset anywhere in a paragraph stands for that paragraph: 24 lies in "Wind.", which
    // starts at 22, so the note is found at 22.
    ASSERT_TRUE(QMMoveScriptNote(document.GetScript(), id, 24));  // inside "Wind."
    EXPECT_EQ(notes.FindParagraphOfNote(Runs(), id), 22);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Move Script Note");
    Undo().Undo();
    EXPECT_EQ(notes.FindParagraphOfNote(Runs(), id), 16);
    EXPECT_EQ(notes.FindNote(id)->GetModified(), stamp);
    // The anchor is an id in the paragraph's own list, so undo must take it out of the list at 22
    // as well as put it back at 16.
    EXPECT_EQ(Runs().FindRun(22)->GetNoteIds(), std::vector<int32_t>{});
    Undo().Redo();
    EXPECT_EQ(notes.FindParagraphOfNote(Runs(), id), 22);

    // Moving to -1 frees the note: it stays in the manager but belongs to no paragraph.
    ASSERT_TRUE(QMMoveScriptNote(document.GetScript(), id, -1));
    EXPECT_EQ(notes.FindParagraphOfNote(Runs(), id), -1);
    // Numbers are asked for anew after each change of anchor. A free note gets none; once undo has
    // anchored it again it is the one anchored note and gets 1.
    document.GetScript().RenumberNotes();
    EXPECT_FALSE(notes.FindNote(id)->IsNumbered());
    Undo().Undo();
    EXPECT_EQ(notes.FindParagraphOfNote(Runs(), id), 22);
    document.GetScript().RenumberNotes();
    EXPECT_EQ(notes.FindNote(id)->GetNumber(), 1);

    // Where the note already is: no step.
    const size_t steps = Undo().GetUndoCount();
    // 23 is another offset in the paragraph at 22, so the target is compared by paragraph and not
    // by the offset given.
    EXPECT_FALSE(QMMoveScriptNote(document.GetScript(), id, 23));
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(QMNoteUndoObjectsTest, ThreeAnchorsInTwoParagraphsOpenAsThreeNotesAndNoUndoStep) {
    // Taken before the anchors go in, so this is the text the opened document must come back to.
    const std::string chars = doctest::Chars(document);
    QMTxText& text = script.Tx();
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    // From the end back, so the offsets are those of the plain text: one in
    // "Rain.", two in "Wind.".
    text.InsertEmbeddedRef(LegacyNoteAnchor("wet", 3), QMTextPosition(24));
    text.InsertEmbeddedRef(LegacyNoteAnchor("dry", 2), QMTextPosition(22));
    text.InsertEmbeddedRef(LegacyNoteAnchor("Who is Rosa?", 1), QMTextPosition(18));
    // Written while the anchors still stand in the text, which makes these bytes the older
    // document.
    const std::string bytes = doctest::WriteBytes(document);

    QMFilePlatformDocument openedPeer{std::make_unique<QMSPDocument>()};
    auto& opened = *dynamic_cast<QMSPDocument*>(openedPeer.GetDocument());
    doctest::ReadBytes(opened, bytes);

    EXPECT_EQ(doctest::Chars(opened), chars);
    EXPECT_EQ(Notes(opened).GetNoteCount(), 3);
    QMSPParagraphDataMgr& runs = opened.GetSPText().GetParagraphDataMgr();
    // Paragraphs are looked up at the offsets of the plain text, which hold again once the anchors
    // have left it. A missing run stops the test here, before it is dereferenced.
    ASSERT_NE(runs.FindRun(16), nullptr);
    ASSERT_NE(runs.FindRun(22), nullptr);
    EXPECT_EQ(runs.FindRun(16)->GetNoteIds().size(), 1u);
    EXPECT_EQ(runs.FindRun(22)->GetNoteIds().size(), 2u);
    // The search goes by kind from the start of the text, and -1 means that no anchor is left in
    // it.
    QMScriptNoteEmbeddedRef none;
    EXPECT_EQ(opened.GetText()->FindEmbeddedRef(none, 0, QMEmbeddedRefKind::kScriptNote), -1);
    ASSERT_NE(opened.GetUndoMgr(), nullptr);
    EXPECT_EQ(dynamic_cast<QMUndoMgrImp&>(*opened.GetUndoMgr()).GetUndoCount(), 0u);
}
