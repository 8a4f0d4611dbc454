// Script notes in script files: anchored notes inside their paragraphs,
// unanchored ones in their section, the note types of earlier files, and
// the time stamps' text forms.

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLScriptNote.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;
namespace pt = boost::posix_time;


// The manager lives in the document's own text data, so the reference must not outlast the
// document. Notes with and without an anchor are counted together in it.
QMScriptNoteMgr& NotesOf(QMSPDocument& document) { return document.GetSPText().GetTextData().GetScriptNoteMgr(); }

// Takes the form without separators, such as "20261215T231500", and throws on text it cannot
// parse, so it is meant for literals known to be well formed.
pt::ptime Time(const char* text) { return pt::from_iso_string(text); }

std::string NoteText(const QMScriptNote& note) { return Chars(note.GetText()); }

// An offset that no paragraph run covers gives an empty list, so a test's check on the size fails
// cleanly instead of following a null run.
std::vector<int32_t> NoteIdsAt(QMSPDocument& document, int32_t offset) {
    const QMSPParagraphRun* run = document.GetSPText().GetParagraphDataMgr().FindRun(offset);
    return run ? run->GetNoteIds() : std::vector<int32_t>{};
}

class QMXMLScriptNotesTest : public ScriptSectionTest {};

// The fraction appears only when there is one: 250000 microseconds become ".250000", always six
// digits, while a whole second ends after "231500".
TEST_F(QMXMLScriptNotesTest, TimeStampsTakeTheISOBasicForm) {
    const struct {
        pt::ptime time;
        const char* text;
    } cases[] = {
        {pt::ptime(boost::gregorian::date(2026, 12, 15), pt::time_duration(23, 15, 0)), "20261215T231500"},
        {pt::ptime(boost::gregorian::date(2026, 1, 2), pt::time_duration(3, 4, 5) + pt::microseconds(250000)),
         "20260102T030405.250000"},
        {pt::ptime(pt::not_a_date_time), "not-a-date-time"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNoteTime(c.time), c.text);
        // Formatting and parsing are not inverses for special values: the third case has a text
        // form, but parsing that text gives no time, so only real times are read back.
        if (!c.time.is_special()) {
            EXPECT_EQ(ParseNoteTime(c.text), c.time) << c.text;
        }
    }
    EXPECT_EQ(ParseNoteTime("not-a-date-time"), std::nullopt);
    EXPECT_EQ(ParseNoteTime("yesterday"), std::nullopt);
    EXPECT_EQ(ParseNoteTime(""), std::nullopt);
}

TEST_F(QMXMLScriptNotesTest, AHandWrittenFileGivesItsNotesAndNoteTypes) {
    // Both bounds are in UTC and cut to whole seconds. The stamp given on reading must be cut the
    // same way: one of 10:00:00.4 would be later than an upper bound of 10:00:00.
    const pt::ptime before = pt::second_clock::universal_time();
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/script-notes.qmx")), script);
    const pt::ptime after = pt::second_clock::universal_time();
    QMScriptNoteMgr& notes = NotesOf(script);
    // The later type of ID 2 overwrites the first in place; -1 is passed
    // over; "Active" names no type: the first.
    ASSERT_EQ(notes.GetDefinitions().size(), 2u);
    EXPECT_EQ(notes.GetDefinitions()[0].GetName(), "Query");
    EXPECT_EQ(notes.GetDefinitions()[0].marker, 'Q');
    EXPECT_EQ(notes.GetDefinitions()[1].GetName(), "Zero");
    EXPECT_EQ(notes.GetActiveDefinition(), 0);

    ASSERT_EQ(notes.GetNoteCount(), 3);
    const std::vector<int32_t> anchored = NoteIdsAt(script, 0);
    ASSERT_EQ(anchored.size(), 1u);
    // The paragraph's run holds only the note's ID; the note itself is looked up in the manager.
    const QMScriptNote& age = *notes.FindNote(anchored[0]);
    EXPECT_TRUE(age.HasAnchor());
    EXPECT_EQ(age.GetName(), "Age");
    EXPECT_EQ(age.GetType(), "Question");
    EXPECT_EQ(age.GetColor(), QMColor(0xFFFF, 0, 0));
    EXPECT_EQ(age.GetCreated(), Time("20261215T231500.250000"));
    EXPECT_EQ(age.GetModified(), age.GetCreated());  // empty: the creation time
    EXPECT_EQ(NoteText(age), "Is she forty?");
    EXPECT_EQ(Chars(*script.GetText()), "Rosa pours.\rNobody drinks.");  // the note's text stays its own

    // Collected in the manager's order, which the checks by index below depend on.
    std::vector<const QMScriptNote*> loose;
    for (int32_t i = 0; i < notes.GetNoteCount(); ++i)
        if (!notes.GetNoteAt(i).HasAnchor()) loose.push_back(&notes.GetNoteAt(i));
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_EQ(loose[0]->GetName(), "Loose");
    EXPECT_EQ(loose[0]->GetColor(), QMColor(0, 0, 0));  // no note colour
    EXPECT_GE(loose[0]->GetCreated(), before);          // no date: the time of reading
    EXPECT_LE(loose[0]->GetCreated(), after);
    // The two dates are read independently: a missing creation date does not displace the
    // modification date the file gives.
    EXPECT_EQ(loose[0]->GetModified(), Time("20261216T080000"));
    EXPECT_EQ(NoteText(*loose[0]), "Cut?");
    EXPECT_EQ(loose[1]->GetName(), "Second");  // past the paragraph between them
    EXPECT_EQ(loose[1]->GetColor(), QMColor(0, 0, 0));
    // A list apart from the note definitions above: neither "Query" nor "Zero" is in it.
    EXPECT_EQ(notes.GetNoteTypes(), (std::vector<std::string>{"Question", "Idea"}));
}

TEST_F(QMXMLScriptNotesTest, NotesAreWrittenWhereTheyBelongAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/script-notes.qmx")), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    // The leading number is the depth in the tree: 3 lies inside a paragraph of the content, 2
    // directly in a top-level section. The modification date, empty in the file read, is now
    // written out, since reading filled it with the creation time.
    EXPECT_NE(tree.find("3 ScriptNote [('Color', '#FFFF00000000'), ('DateModified', '20261215T231500.250000'), "
                        "('DateTime', '20261215T231500.250000'), ('Name', 'Age'), ('Type', 'Question')]"),
              std::string::npos)
        << tree;
    // A note without a colour is written as black; the attribute is not left out.
    EXPECT_NE(tree.find("2 ScriptNote [('Color', '#000000000000'), ('DateModified', '20261214T110000'), "
                        "('DateTime', '20261214T100000'), ('Name', 'Second'), ('Type', 'Idea')]"),
              std::string::npos)
        << tree;
    // The two definitions read from the file are not saved, so the reopened script cannot get them
    // back.
    EXPECT_EQ(tree.find("ScriptNoteDefinitions"), std::string::npos);
    const auto back = Read(bytes);
    ASSERT_EQ(NotesOf(*back).GetNoteCount(), 3);
    const std::vector<int32_t> anchored = NoteIdsAt(*back, 0);
    ASSERT_EQ(anchored.size(), 1u);
    const QMScriptNote& age = *NotesOf(*back).FindNote(anchored[0]);
    EXPECT_EQ(age.GetCreated(), Time("20261215T231500.250000"));
    EXPECT_EQ(NoteText(age), "Is she forty?");
    // A file without note types leaves the one default type.
    EXPECT_EQ(NotesOf(*back).GetDefinitions().size(), 1u);
    EXPECT_EQ(NotesOf(*back).GetDefinitions()[0].GetID(), 1);
}

// In a version 1 file the note's own name, type and colour are ignored; its text and its place in
// the paragraph survive.
TEST_F(QMXMLScriptNotesTest, Version1NotesAreNamedAfterTypeZeroOrDropped) {
    const auto document = Read(
        "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"1\">"
        "<ScriptNoteDefinitions><ScriptNoteDefinition ID=\"0\" Name=\"General\"/></ScriptNoteDefinitions>"
        "<Content><Paragraph Type=\"Action\"><ScriptNote Name=\"Ignored\" Type=\"T\" Color=\"#FFFF00000000\">"
        "<Paragraph><Text>Old</Text></Paragraph></ScriptNote><Text>Rosa.</Text></Paragraph></Content>"
        "<UnanchoredScriptNotes><ScriptNote Name=\"Lost\"/></UnanchoredScriptNotes></Quillmate>");
    QMScriptNoteMgr& notes = NotesOf(*document);
    // Only the anchored note counts: "Lost", in the unanchored section, is dropped.
    ASSERT_EQ(notes.GetNoteCount(), 1);
    const QMScriptNote& note = notes.GetNoteAt(0);
    EXPECT_TRUE(note.HasAnchor());
    // Taken from the definition whose ID is 0, in place of the note's own "Ignored".
    EXPECT_EQ(note.GetName(), "General");
    EXPECT_EQ(note.GetType(), "");
    EXPECT_EQ(note.GetColor(), QMColor(0, 0, 0));
    // The note has no date in the file, yet it gets a real time.
    EXPECT_FALSE(note.GetCreated().is_special());
    EXPECT_EQ(NoteText(note), "Old");
}

// Colours must match the palette exactly. Green C8C9 is one step from Orange's C8C8 and is not
// rounded to it; the note stays, in the black of a note without a colour.
TEST_F(QMXMLScriptNotesTest, AColourOneStepOffThePaletteIsNoNoteColour) {
    const auto document = Read(kScriptFileHead +
                               "<Content/><UnanchoredScriptNotes>"
                               "<ScriptNote Color=\"#FFFFC8C80000\" Name=\"Orange\"/>"
                               "<ScriptNote Color=\"#FFFFC8C90000\" Name=\"Off\"/>"
                               "</UnanchoredScriptNotes></Quillmate>");
    QMScriptNoteMgr& notes = NotesOf(*document);
    ASSERT_EQ(notes.GetNoteCount(), 2);
    EXPECT_EQ(QMScriptNote::IndexOfColor(notes.GetNoteAt(0).GetColor()), 2);
    EXPECT_EQ(notes.GetNoteAt(1).GetColor(), QMColor(0, 0, 0));
}

// A paragraph directly in the section is no note and is passed over, and the section's element is
// written even when it has nothing to hold.
TEST_F(QMXMLScriptNotesTest, AScriptWithoutLooseNotesWritesAnEmptySection) {
    const auto document = Read(kScriptFileHead + "<Content/><UnanchoredScriptNotes><Paragraph/></UnanchoredScriptNotes>"
                                            "</Quillmate>");
    EXPECT_EQ(NotesOf(*document).GetNoteCount(), 0);
    EXPECT_NE(WriteXML(*document).find("<UnanchoredScriptNotes/>"), std::string::npos);
}

}  // namespace
