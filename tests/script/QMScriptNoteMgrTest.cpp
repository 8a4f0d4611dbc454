// The note manager over a real script: the announcement that every note
// may have changed, the note anchors of older documents turned into
// paragraph notes, a pasted note, and the repair of the current marker.

#include "QMNotificationNames.h"
#include "QMScriptNoteMgr.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "LegacyNoteAnchor.h"
#include "QMEmbeddedRef.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMSPTextData.h"
#include "QMScriptNoteEmbeddedRef.h"
#include "RealScriptSupport.h"
#include "StreamBytes.h"
#include "QMTestSupport.h"

namespace {

// Reads the whole text without applying case styles and with object marks kept, so an embedded
// object left in a note would show up in the comparison.
std::string NoteBody(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Listens for one notification name and keeps the sender of each announcement, so the length of
// the list is the number of announcements heard since the listener was made.
class AnnouncementListener : public QMObserver {
public:
    AnnouncementListener() {
        QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kAllScriptNoteDataUpdated);
    }
    void Notify(const QMNotification& note) override { senders.push_back(note.GetSender()); }
    std::vector<const void*> senders;
};

class QMScriptNoteMgrTest : public testing::Test {
protected:
    QMScriptNoteMgr& Notes() { return s.Text().GetTextData().GetScriptNoteMgr(); }
    // Gives an empty list both when no run is found at the offset and when the run has no notes,
    // so a test need not check for a null run first.
    std::vector<int32_t> IdsAt(int32_t start) {
        const QMSPParagraphRun* run = s.Text().GetParagraphDataMgr().FindRun(start);
        return run ? run->GetNoteIds() : std::vector<int32_t>{};
    }
    RealScript s;
};

// The announcement is tied to the active document, not to each renumbering. Three rounds of stale
// numbers and idle passes announce once; a change of the active document allows one more.
TEST_F(QMScriptNoteMgrTest, TheFirstRenumberingAfterTheActiveDocumentChangesAnnouncesAllNotes) {
    s.Put({{"Rosa waits.", "Action"}, {"Rain.", "Action"}});
    AnnouncementListener listener;
    // A batch of changes, each making the numbers stale, then idle passes.
    for (int i = 0; i < 3; ++i) {
        const int32_t id = Notes().AddNote(QMScriptNote());
        // The run is set before the note is attached, so that FindRun(0) has one to return.
        s.Text().GetParagraphDataMgr().SetRunData(QMSPParagraphRun(), 0);
        s.Text().GetParagraphDataMgr().FindRun(0)->AddNoteId(id);
        s.Text().InsertText("x", QMRangeSpec(0, 0));
        s.script->Perform();
    }
    // Asserted rather than expected, since the next line reads the first sender and would go past
    // the end of an empty list.
    ASSERT_EQ(listener.senders.size(), 1u);
    EXPECT_EQ(listener.senders[0], s.Tx().AsSender());

    QMNotificationCenter::Instance()->PostNamedMessage("Active Document Changed", nullptr);
    // The posted message alone makes the numbers stale; no text or note has changed since the last
    // pass.
    EXPECT_TRUE(Notes().NeedsRenumbering());
    s.script->Perform();
    s.script->Perform();
    // Two passes ran after the message, yet the total rises only from 1 to 2: the first pass
    // announces and the second finds nothing to do.
    EXPECT_EQ(listener.senders.size(), 2u);
}

TEST_F(QMScriptNoteMgrTest, AnchorsOfOlderDocumentsBecomeParagraphNotes) {
    s.Put({{"Rosa waits.", "Action"}, {"Rain falls.", "Action"}});
    s.Text().SetSelection({0, 0});
    // The only definition has ID 2, so the anchors made with 2 become notes of type "Question",
    // while the one made with 9 finds no definition.
    Notes().GetDefinitions() = {QMNoteMarker("Question", '?', 2)};
    // Inserted from the end back, so the offsets are those of the plain text.
    s.Tx().InsertEmbeddedRef(LegacyNoteAnchor("wet", 9), QMTextPosition(16));
    s.Tx().InsertEmbeddedRef(LegacyNoteAnchor("dry", 2), QMTextPosition(12));
    s.Tx().InsertEmbeddedRef(LegacyNoteAnchor("Who is Rosa?", 2), QMTextPosition(4));
    // Taken with the three anchors already in the text, which is what the length after the
    // conversion is compared with.
    const int32_t length = s.Text().GetTextLength();
    s.Text().SetSelection({20, 20});

    EXPECT_EQ(Notes().ConvertLegacyAnchors(s.Text()), 3);

    EXPECT_EQ(s.Chars(), "Rosa waits.\rRain falls.");
    // Each of the three anchors took two characters, so removing them shortens the text by 6.
    EXPECT_EQ(s.Text().GetTextLength(), length - 6);
    QMScriptNoteEmbeddedRef none;
    // A search from the start finds no script note object: the notes now hang on the paragraphs
    // alone.
    EXPECT_EQ(s.Tx().FindEmbeddedRef(none, 0, QMEmbeddedRefKind::kScriptNote), -1);
    ASSERT_EQ(Notes().GetNoteCount(), 3);
    EXPECT_EQ(IdsAt(0).size(), 1u);
    // Both anchors of the second paragraph end up on its run in text order, "dry" before "wet",
    // although "wet" was inserted first.
    EXPECT_EQ(IdsAt(12).size(), 2u);
    const QMScriptNote& first = *Notes().FindNote(IdsAt(0)[0]);
    EXPECT_EQ(NoteBody(first.GetText()), "Who is Rosa?");
    EXPECT_EQ(first.GetType(), "Question");
    EXPECT_EQ(NoteBody(Notes().FindNote(IdsAt(12)[0])->GetText()), "dry");
    // A marker ID that names no definition leaves the note without a type.
    EXPECT_EQ(Notes().FindNote(IdsAt(12)[1])->GetType(), "");
    // The caret stood just before the last anchor.
    EXPECT_EQ(s.Text().GetSelectionRange().GetStart(), 16);
}

TEST_F(QMScriptNoteMgrTest, APastedNoteIsANewNoteAnchoredWhereItLands) {
    s.Put({{"Rosa waits.", "Action"}, {"Rain falls.", "Action"}});
    QMScriptNote source;
    source.SetID(40);
    source.SetName("Weather");
    source.SetType("Research");
    source.GetText().InsertTextRaw("Check the forecast", QMRangeSpec::QMRangeSpecAtOffset(0));
    const auto created = boost::posix_time::ptime(boost::gregorian::date(2026, 3, 1));

    // The note goes to the paragraph that starts at 12, the second one, since "Rosa waits." and
    // its return fill 0 to 11.
    const int32_t id = Notes().PasteNote(source, created, s.Text().GetParagraphDataMgr(), 12);

    // The source's ID is not taken over. The manager gives its own, and that is the one the
    // paragraph's run must hold.
    EXPECT_NE(id, 40);
    EXPECT_EQ(IdsAt(12), std::vector<int32_t>{id});
    const QMScriptNote& pasted = *Notes().FindNote(id);
    EXPECT_EQ(pasted.GetName(), "Weather");
    EXPECT_EQ(NoteBody(pasted.GetText()), "Check the forecast");
    EXPECT_EQ(pasted.GetCreated(), created);
    // Both times are the one passed in, not the moment of the paste.
    EXPECT_EQ(pasted.GetModified(), created);
    // The pasted note has a text object of its own, so editing it leaves the source as it was.
    EXPECT_NE(&pasted.GetText(), &source.GetText());
    EXPECT_NE(std::ranges::find(Notes().GetNoteTypes(), "Research"), Notes().GetNoteTypes().end());
}

TEST(QMScriptNoteMgrMarkers, WithoutMarkersTheCurrentOneIsTheDefaultExclamationMark) {
    QMScriptNoteMgr notes;
    // Has to come before GetCurrentMarkerIndex, because that call puts the default marker into an
    // empty list.
    EXPECT_TRUE(notes.GetDefinitions().empty());
    EXPECT_EQ(notes.GetCurrentMarkerIndex(), 0);
    ASSERT_EQ(notes.GetDefinitions().size(), 1u);
    EXPECT_EQ(notes.GetDefinitions()[0].marker, '!');
    EXPECT_EQ(notes.GetDefinitions()[0].GetID(), 1);

    notes.GetDefinitions().emplace_back("Question", '?', 2);
    notes.SetActiveDefinition(1);
    notes.SetActiveDefinition(2);  // refused: no such marker
    EXPECT_EQ(notes.GetCurrentMarkerIndex(), 1);
    // The list is changed directly, so the manager is not told that its current index, 1, now
    // points past the one marker left. The next GetCurrentMarkerIndex notices this and falls back
    // to 0.
    notes.GetDefinitions().pop_back();  // the current one goes
    EXPECT_EQ(notes.GetCurrentMarkerIndex(), 0);
    // The result points into the list itself, so it holds only as long as the list is not changed.
    EXPECT_EQ(notes.FindMarkerById(1), &notes.GetDefinitions()[0]);
    EXPECT_EQ(notes.FindMarkerById(2), nullptr);
}

// The manager's record, by hand: the markers as a counted vector of
// records (name, marker character as an int32, ID, colour), the current
// marker, the notes-hidden flag.
std::string MarkerBytes(const std::string& name, char marker, int32_t id, QMColor color) {
    // The character goes through uint8_t first, so that one above 127 widens to a positive int32
    // and not to a negative one.
    return RecordBytes(StringBytes(name) + Int32Bytes(static_cast<uint8_t>(marker)) + Int32Bytes(id) +
                       ColorBytes(color.GetRed(), color.GetGreen(), color.GetBlue()));
}
// The count is passed apart from the markers so that a test can make the two disagree. It shares
// an inner record with the markers; the current index and the hidden flag follow outside it.
std::string ManagerBytes(const std::string& markers, int32_t count, int32_t current, bool hidden) {
    return RecordBytes(Int32Bytes(count) + markers) + Int32Bytes(current) + BoolBytes(hidden);
}

TEST(QMScriptNoteMgrRecord, AHandWrittenRecordIsReadAndWrittenBackByteForByte) {
    const std::string bytes = ManagerBytes(
        MarkerBytes("Query", 'Q', 7, QMColor(65535, 0, 0)) + MarkerBytes("Zero", 0, 9, QMColor()), 2, 1, true);
    QMScriptNoteMgr notes;
    // The manager starts with the default markers, so the test also shows that a stored list
    // replaces them instead of being added to them.
    notes.GetDefinitions() = QMDefaultNoteMarkers();
    ReadRecordFromBytes(RecordBytes(bytes), notes);
    ASSERT_EQ(notes.GetDefinitions().size(), 2u);
    EXPECT_EQ(notes.GetDefinitions()[0].GetDisplayName(), "[Q] - Query");
    EXPECT_EQ(notes.GetDefinitions()[0].GetID(), 7);
    EXPECT_EQ(notes.GetDefinitions()[0].GetColor(), QMColor(65535, 0, 0));
    // The record holds no such flag; a marker that is read comes out with it set.
    EXPECT_TRUE(notes.GetDefinitions()[0].GetFlag());
    // A marker character of 0 leaves the brackets empty.
    EXPECT_EQ(notes.GetDefinitions()[1].GetDisplayName(), "[] - Zero");
    EXPECT_EQ(notes.GetActiveDefinition(), 1);
    EXPECT_TRUE(notes.AreNotesHidden());
    // Reading took the bytes wrapped in an outer record, while writing gives the contents without
    // that wrapper, so the comparison is with the unwrapped bytes.
    EXPECT_EQ(qmtest::ToHex(WriteToBytes(notes)), qmtest::ToHex(bytes));
}

TEST(QMScriptNoteMgrRecord, ACountPastTheMarkersAddsDefaultOnesAndAnEmptyListKeepsTheScriptsOwn) {
    QMScriptNoteMgr notes;
    // The count says 2 but the inner record ends after one marker. The second comes out with the
    // default values: no character, no name and ID 1.
    ReadRecordFromBytes(RecordBytes(ManagerBytes(MarkerBytes("Query", 'Q', 7, QMColor()), 2, 0, false)), notes);
    ASSERT_EQ(notes.GetDefinitions().size(), 2u);
    EXPECT_EQ(notes.GetDefinitions()[1].GetDisplayName(), "[] - ");
    EXPECT_EQ(notes.GetDefinitions()[1].GetID(), 1);

    // Earlier versions stored no markers: the script keeps those it has.
    QMScriptNoteMgr older;
    older.GetDefinitions() = QMDefaultNoteMarkers();
    older.SetActiveDefinition(2);
    // With a count of 0 the stored current index is passed over too: the 0 in the record does not
    // replace the 2 set above.
    ReadRecordFromBytes(RecordBytes(ManagerBytes("", 0, 0, false)), older);
    EXPECT_EQ(older.GetDefinitions().size(), 3u);
    EXPECT_EQ(older.GetActiveDefinition(), 2);
}

}  // namespace
