// Script notes and the note manager's note list: the palette, the
// modified time that every change stamps, ids that name no note, and
// renaming a word across the notes.

#include "QMScriptNote.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/conversion.hpp>
#include <functional>

#include "QMFakeClock.h"
#include "QMFontDesc.h"
#include "QMRangeSpec.h"
#include "QMScriptNoteMgr.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"

namespace {

namespace pt = boost::posix_time;

constexpr QMColor kOrange(65535, 51400, 0);
constexpr QMColor kRed(65535, 0, 0);

// The time the fake clock shows, in whole seconds. Stamps can be compared with it exactly, because
// the clock moves only when a test advances it.
pt::ptime Wall() { return pt::from_time_t(static_cast<std::time_t>(QMProcessClock::WallSeconds())); }

std::string Body(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Members are built in the order written and destroyed in reverse, so the text engine is set up
// after the test platform and is gone before it.
class QMScriptNoteTest : public testing::Test {
protected:
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMFakeClock clock;
};

// Matching is exact in all three channels: 51400 in green is orange, 51401 is no palette colour.
// Index 0 is the answer for no match, so the palette itself runs from 1 to 7.
TEST_F(QMScriptNoteTest, OnlyTheSevenPaletteColoursHaveAnIndex) {
    const std::pair<QMColor, int32_t> cases[] = {
        {kRed, 1},
        {kOrange, 2},
        {QMColor(65535, 65535, 0), 3},
        {QMColor(0, 65535, 0), 4},
        {QMColor(0, 0, 65535), 5},
        {QMColor(35209, 22359, 53199), 6},
        {QMColor(32896, 32896, 32896), 7},
        {QMColor(65535, 51401, 0), 0},  // one step off in a channel
        {QMColor(32896, 32896, 32895), 0},
        {QMColor(0, 0, 0), 0},
    };
    for (const auto& [color, index] : cases) {
        EXPECT_EQ(QMScriptNote::IndexOfColor(color), index);
        // The way back is checked for palette colours only: index 0 stands for many colours and
        // gives the default one.
        if (index > 0) {
            EXPECT_EQ(QMScriptNote::ColorForIndex(index), color);
        }
    }
    EXPECT_EQ(QMScriptNote::ColorForIndex(0), QMColor());
    EXPECT_EQ(QMScriptNote::ColorForIndex(8), QMColor());
}

TEST_F(QMScriptNoteTest, EverySetterStampsTheModifiedTime) {
    QMTxText source(nullptr, nullptr);
    source.InsertText("Louder", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    // The first member names the setter in a failure message. The text setter captures source by
    // reference, so source has to be declared before the table and outlive it.
    const std::pair<const char*, std::function<void(QMScriptNote&)>> setters[] = {
        {"colour", [](QMScriptNote& n) { n.SetColor(kOrange); }},
        {"name", [](QMScriptNote& n) { n.SetName("Pace"); }},
        {"type", [](QMScriptNote& n) { n.SetType("Idea"); }},
        {"text", [&source](QMScriptNote& n) { n.SetText(source); }},
    };
    for (const auto& [what, set] : setters) {
        // A new note for each setter, so that a stamp left by an earlier one cannot make the check
        // pass.
        QMScriptNote note;
        EXPECT_TRUE(note.GetModified().is_not_a_date_time());
        clock.Advance(5000);
        set(note);
        EXPECT_EQ(note.GetModified(), Wall()) << what;
        // Changing a note does not fill in its creation time.
        EXPECT_TRUE(note.GetCreated().is_not_a_date_time()) << what;
    }
}

TEST_F(QMScriptNoteTest, AColourOutsideThePaletteChangesNothing) {
    QMScriptNote note;
    note.SetColor(kRed);
    const pt::ptime stamped = note.GetModified();
    // Without this step a wrong new stamp would equal the old one and go unnoticed.
    clock.Advance(5000);
    note.SetColor(QMColor(65535, 51401, 0));
    EXPECT_EQ(note.GetColor(), kRed);
    EXPECT_EQ(note.GetModified(), stamped);
}

TEST_F(QMScriptNoteTest, ANewNoteIsUnnumberedWithoutPageOrScene) {
    const QMScriptNote note;
    EXPECT_EQ(note.GetNumber(), -1);
    EXPECT_FALSE(note.IsNumbered());
    EXPECT_EQ(note.GetPageText(), "");
    EXPECT_EQ(note.GetSceneText(), "");
}

TEST_F(QMScriptNoteTest, IdsThatNameNoNoteAnswerNoneAndChangeNothing) {
    QMScriptNoteMgr notes;
    QMScriptNote note;
    note.SetName("Pace");
    const int32_t id = notes.AddNote(note);
    // One note has been added, so the ID after its own names nothing either.
    for (int32_t unknown : {-1, 0, id + 1}) {
        EXPECT_EQ(notes.FindNote(unknown), nullptr) << unknown;
        EXPECT_FALSE(notes.RemoveNote(unknown));
        EXPECT_FALSE(notes.RenameNote(unknown, "Other"));
        EXPECT_FALSE(notes.SetNoteColor(unknown, kRed));
    }
    // The ID is known here, but the colour is outside the palette: the call is refused and the
    // note keeps its default colour.
    EXPECT_FALSE(notes.SetNoteColor(id, QMColor(1, 2, 3)));
    ASSERT_EQ(notes.GetNoteCount(), 1);
    EXPECT_EQ(notes.FindNote(id)->GetName(), "Pace");
    EXPECT_EQ(notes.FindNote(id)->GetColor(), QMColor());

    EXPECT_TRUE(notes.RenameNote(id, "Tempo"));
    EXPECT_TRUE(notes.SetNoteColor(id, kOrange));
    EXPECT_EQ(notes.FindNote(id)->GetName(), "Tempo");
    EXPECT_EQ(notes.FindNote(id)->GetColor(), kOrange);
    EXPECT_TRUE(notes.RemoveNote(id));
    EXPECT_EQ(notes.GetNoteCount(), 0);
}

// Renaming a character: whole words only, any case; the other notes keep
// their times, and the body keeps the colour of the word it replaced.
TEST_F(QMScriptNoteTest, ARenameTouchesOnlyTheNotesThatChangeAndKeepsTheirStyles) {
    QMScriptNoteMgr notes;
    QMScriptNote john;
    john.SetName("Line for JOHN");
    john.GetText().InsertText("Ask John now", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMFontDesc red;
    red.SetTextColor(kRed);
    // The word "John" covers 4 up to 8 of "Ask John now"; only those letters turn red.
    john.GetText().SetCharFormat(red, QMRangeSpec(4, 8), QMPrepareUndo::kNo);
    QMScriptNote other;
    // The name begins with the letters searched for but is a longer word, so this note has to stay
    // as it is.
    other.SetName("Johnny waits");
    other.GetText().InsertText("No one", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    const int32_t johnID = notes.AddNote(john);
    const int32_t otherID = notes.AddNote(other);
    const pt::ptime before = notes.FindNote(otherID)->GetModified();

    clock.Advance(60000);
    // The result counts notes, not replacements: the name and the body of one note both change,
    // and the answer is 1.
    EXPECT_EQ(notes.ReplaceInNotes("john", "Jack"), 1);

    const QMScriptNote& renamed = *notes.FindNote(johnID);
    // The new word goes in as given and does not take on the capitals of the JOHN it replaces.
    EXPECT_EQ(renamed.GetName(), "Line for Jack");
    EXPECT_EQ(Body(renamed.GetText()), "Ask Jack now");
    // "Jack" is as long as "John", so the same range covers the new word.
    EXPECT_EQ(renamed.GetText().GetCharFormat(QMRangeSpec(4, 8)).GetTextColor(), kRed);
    EXPECT_NE(renamed.GetText().GetCharFormat(QMRangeSpec(0, 3)).GetTextColor(), kRed);
    EXPECT_EQ(renamed.GetModified(), Wall());
    EXPECT_EQ(notes.FindNote(otherID)->GetName(), "Johnny waits");
    EXPECT_EQ(notes.FindNote(otherID)->GetModified(), before);
}

}  // namespace
