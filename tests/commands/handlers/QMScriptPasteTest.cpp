// Cut, Copy and Paste between scripts through the Edit menu's commands, on
// a clipboard held in memory: pasted paragraphs keep their elements (one
// the script lacks is added, one it has under another case is reused),
// script notes travel with their paragraphs and are stamped anew, and a
// scene keeps its data and a speech its speaker.

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <string>

#include "CommandTestSupport.h"
#include "MapClipboard.h"
#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMPaneCommandFactories.h"
#include "QMParagraphRun.h"
#include "QMSPParagraphDataMgr.h"
#include "QMScript.h"
#include "QMException.h"
#include "QMScriptNoteMgr.h"
#include "QMScriptNoteRecord.h"
#include "StreamBytes.h"

namespace {

namespace pt = boost::posix_time;

struct PasteScript {
    explicit PasteScript(const doctest::Paragraphs& paragraphs, const char* extra = nullptr) {
        doctest::AddElements(document);
        if (extra) document.GetScript().GetElementList().Append(DefineCourierElement(Tx(), extra, 252, 540));
        doctest::Put(document, paragraphs);
    }
    QMTxText& Tx() { return *document.GetText(); }
    std::string Chars() { return doctest::Chars(document); }
    int32_t Offset(const std::string& what) { return doctest::OffsetOf(document, what); }
    std::string NameAt(int32_t offset) {
        const QMElement* element = document.GetScript().GetElementAt(offset);
        return element ? element->GetName() : "<none>";
    }
    QMScriptNoteMgr& Notes() { return document.GetSPText().GetTextData().GetScriptNoteMgr(); }
    QMSPParagraphDataMgr& Runs() { return document.GetSPText().GetParagraphDataMgr(); }
    // A note anchored in the paragraph at the offset, last modified `when`.
    int32_t AddNote(int32_t offset, const std::string& name, pt::ptime when) {
        QMScriptNote note;
        note.SetName(name);
        note.SetModified(when);
        note.SetAnchor(offset);
        const int32_t id = Notes().AddNote(note);
        if (!Runs().FindRun(offset)) Runs().SetRunData(QMSPParagraphRun(), offset);
        Runs().FindRun(offset)->AddNoteId(id);
        return id;
    }
    // The names of the notes the run of the paragraph at the offset lists.
    std::vector<std::string> NotesAt(int32_t offset) {
        std::vector<std::string> names;
        if (const QMSPParagraphRun* run = Runs().FindRun(offset); run && run->GetStart() == offset)
            for (int32_t id : run->GetNoteIds())
                names.push_back(Notes().FindNote(id) ? Notes().FindNote(id)->GetName() : "<missing>");
        return names;
    }

    QMFilePlatformDocument peer{std::make_unique<QMSPDocument>()};
    QMSPDocument& document = *static_cast<QMSPDocument*>(peer.GetDocument());
    cmdtest::TextPaneOver pane{Tx()};
};

class QMScriptPasteTest : public testing::Test {
protected:
    QMScriptPasteTest() {
        QMRegisterClipboardFormats();
        QMClipboardImp::SetInstance(&clipboard);
    }
    ~QMScriptPasteTest() override { QMClipboardImp::SetInstance(nullptr); }

    bool Run(PasteScript& script, int32_t id, int32_t start, int32_t end) {
        script.Tx().SetSelection(QMRangeSpec(start, end), QMRedraw::kNo);
        return factory.CreateCommand(id, script.pane).Execute();
    }
    bool PasteAtEnd(PasteScript& script) {
        const int32_t end = script.Tx().GetTextLength();
        return Run(script, QMCommandIDs::kPaste, end, end);
    }

    doctest::Engine engine;
    ShippedStrings strings;
    cmdtest::UndoFactoryScope undo;
    QMScriptPaneCommandFactory factory;
    MapClipboard clipboard;
};

}  // namespace

TEST_F(QMScriptPasteTest, APastedShotIsAddedWhereItIsMissingAndReusedWhereItExistsInAnotherCase) {
    PasteScript source({{"INT. HALL - DAY", "Scene Heading"}, {"ON THE DOOR", "Shot"}, {"It opens.", "Action"}},
                       "Shot");
    const int32_t shot = source.Offset("ON THE DOOR");
    ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, shot, shot + 12));

    PasteScript lacking({{"EXT. YARD - NIGHT", "Scene Heading"}, {"Wind.", "Action"}});
    ASSERT_TRUE(PasteAtEnd(lacking));
    const int32_t pasted = lacking.Offset("ON THE DOOR");
    ASSERT_GE(pasted, 0) << lacking.Chars();
    EXPECT_EQ(lacking.NameAt(pasted), "Shot");
    EXPECT_EQ(doctest::ElementNames(lacking.document), "Scene Heading;Action;Character;Dialogue;Shot;");

    PasteScript lowerCase({{"EXT. YARD - NIGHT", "Scene Heading"}, {"Wind.", "Action"}}, "shot");
    ASSERT_TRUE(PasteAtEnd(lowerCase));
    const int32_t reused = lowerCase.Offset("ON THE DOOR");
    ASSERT_GE(reused, 0) << lowerCase.Chars();
    EXPECT_EQ(lowerCase.NameAt(reused), "shot");
    EXPECT_EQ(doctest::ElementNames(lowerCase.document), "Scene Heading;Action;Character;Dialogue;shot;");
}

// Cut with its paragraph, the note leaves the script; pasted elsewhere it
// is anchored in the pasted paragraph with a new time stamp, and Undo of
// both brings it back where it was, as it was.
TEST_F(QMScriptPasteTest, ACutAndPastedNoteMovesWithItsParagraphAndIsStampedAnew) {
    PasteScript script({{"INT. HALL - DAY", "Scene Heading"},
                        {"Rain on the glass.", "Action"},
                        {"EXT. YARD - NIGHT", "Scene Heading"},
                        {"Wind.", "Action"}});
    const pt::ptime old(boost::gregorian::date(2001, 2, 3), pt::hours(4));
    const int32_t rain = script.Offset("Rain");
    script.AddNote(rain, "Louder rain", old);
    const pt::ptime before = pt::second_clock::universal_time();

    ASSERT_TRUE(Run(script, QMCommandIDs::kCut, rain, rain + 19));  // with its return
    EXPECT_EQ(script.Notes().GetNoteCount(), 0);
    ASSERT_TRUE(PasteAtEnd(script));
    const int32_t pasted = script.Offset("Rain");
    ASSERT_GT(pasted, script.Offset("Wind.")) << script.Chars();
    EXPECT_EQ(script.NotesAt(pasted), std::vector<std::string>{"Louder rain"});
    ASSERT_EQ(script.Notes().GetNoteCount(), 1);
    const QMScriptNote& moved = script.Notes().GetNoteAt(0);
    EXPECT_GE(moved.GetModified(), before);
    EXPECT_EQ(moved.GetAnchor(), pasted);

    ASSERT_TRUE(script.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Notes().GetNoteCount(), 0);
    ASSERT_TRUE(script.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Offset("Rain"), rain);
    EXPECT_EQ(script.NotesAt(rain), std::vector<std::string>{"Louder rain"});
    ASSERT_EQ(script.Notes().GetNoteCount(), 1);
    EXPECT_EQ(script.Notes().GetNoteAt(0).GetModified(), old);
}

// A scene copied whole into another script keeps its elements by name, its
// scene data and its notes (new to that script's note manager); a speech
// pasted after an action gets its speaker's cue.
TEST_F(QMScriptPasteTest, CopyAndPasteBetweenScriptsCarriesElementsSceneDataNotesAndTheCue) {
    PasteScript source({{"INT. HALL - DAY", "Scene Heading"},
                        {"BOB", "Character"},
                        {"Hello there.", "Dialogue"},
                        {"EXT. YARD - NIGHT", "Scene Heading"}});
    QMSPParagraphRun heading;
    heading.SetTitle("Arrival");
    source.Runs().SetRunData(heading, 0);
    source.AddNote(source.Offset("Hello"), "Warmer", pt::second_clock::universal_time());
    const int32_t yard = source.Offset("EXT. YARD");
    ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, 0, yard));

    // The target's elements are made in another order, so their styles
    // differ from the source's; it has a note of its own.
    PasteScript target(doctest::Paragraphs{{"Wind.", "Action"}});
    target.AddNote(0, "Own", pt::second_clock::universal_time());
    ASSERT_TRUE(PasteAtEnd(target));
    const int32_t hall = target.Offset("INT. HALL");
    const int32_t hello = target.Offset("Hello");
    ASSERT_GT(hall, 0) << target.Chars();
    EXPECT_EQ(target.NameAt(hall), "Scene Heading");
    EXPECT_EQ(target.NameAt(target.Offset("BOB")), "Character");
    EXPECT_EQ(target.NameAt(hello), "Dialogue");
    const QMSPParagraphRun* run = target.Runs().FindRun(hall);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTitle(), "Arrival");
    EXPECT_EQ(target.NotesAt(hello), std::vector<std::string>{"Warmer"});
    EXPECT_EQ(target.NotesAt(0), std::vector<std::string>{"Own"});
    EXPECT_EQ(target.Notes().GetNoteCount(), 2);
    EXPECT_EQ(source.Notes().GetNoteCount(), 1);

    // The speech alone, after an action: its speaker comes with it.
    const int32_t speech = source.Offset("Hello");
    ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, speech, speech + 12));
    PasteScript other(doctest::Paragraphs{{"Rain.", "Action"}});
    ASSERT_TRUE(PasteAtEnd(other));
    EXPECT_EQ(other.Chars(), "Rain.\rBOB\rHello there.");
    EXPECT_EQ(other.NameAt(6), "Character");
    EXPECT_EQ(other.NameAt(10), "Dialogue");
}

// The notes of the paragraph a script scrap goes into are anchored again
// with the pasted ones: they stay with the paragraph where its run starts,
// stamped anew, and Undo gives them back as they were.
TEST_F(QMScriptPasteTest, TheNotesOfTheParagraphPastedIntoAreAnchoredAgainAndStampedAnew) {
    PasteScript source({{"A door slams.", "Action"}, {"Wind.", "Action"}});
    ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, 2, 6));  // "door"

    PasteScript target({{"Storm comes.", "Action"}, {"Thunder.", "Action"}});
    const pt::ptime old(boost::gregorian::date(2001, 2, 3), pt::hours(4));
    target.AddNote(0, "Own", old);
    const pt::ptime before = pt::second_clock::universal_time();
    ASSERT_TRUE(Run(target, QMCommandIDs::kPaste, 6, 6));
    ASSERT_EQ(target.Chars(), "Storm door comes.\rThunder.");
    EXPECT_EQ(target.NotesAt(0), std::vector<std::string>{"Own"});
    ASSERT_EQ(target.Notes().GetNoteCount(), 1);
    EXPECT_GE(target.Notes().GetNoteAt(0).GetModified(), before);
    EXPECT_EQ(target.Notes().GetNoteAt(0).GetAnchor(), 0);

    ASSERT_TRUE(target.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(target.Chars(), "Storm comes.\rThunder.");
    EXPECT_EQ(target.NotesAt(0), std::vector<std::string>{"Own"});
    ASSERT_EQ(target.Notes().GetNoteCount(), 1);
    EXPECT_EQ(target.Notes().GetNoteAt(0).GetModified(), old);
}

// Written by hand: the name-object's name, the text as an object record,
// the colour, the type, the name, the marker id and the flag; no times.
TEST_F(QMScriptPasteTest, ANoteTravelsAsItsRecordWithoutTimeStamps) {
    QMScriptNote note;
    note.SetName("Louder");
    note.SetType("Sound");
    note.SetColor(kQMNoteColors[0]);
    note.SetModified(pt::second_clock::universal_time());
    const std::string bytes = QMWriteScriptNoteRecord(note);
    const std::string head = StringBytes("QMScriptNote");
    const std::string tail =
        ColorBytes(0xFFFF, 0, 0) + StringBytes("Sound") + StringBytes("Louder") + Int32Bytes(0) + Int32Bytes(0);
    ASSERT_GT(bytes.size(), head.size() + tail.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    const QMScriptNote read = QMReadScriptNoteRecord(bytes);
    EXPECT_EQ(read.GetName(), "Louder");
    EXPECT_EQ(read.GetType(), "Sound");
    EXPECT_EQ(read.GetColor(), kQMNoteColors[0]);
    EXPECT_TRUE(read.GetModified().is_not_a_date_time());
}

// A note whose record is damaged inside stops the paste before anything
// goes into the script.
TEST_F(QMScriptPasteTest, ADamagedNoteRecordIsACorruptedFileAndLeavesTheScript) {
    PasteScript source({{"Rain on the glass.", "Action"}, {"Wind.", "Action"}});
    source.AddNote(0, "Louder rain", pt::second_clock::universal_time());
    ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, 0, 19));
    std::string& bytes = clipboard.data.at(QMClipboardFormats::ScriptText().GetValue());
    const size_t name = bytes.find("QMScriptNote");
    ASSERT_NE(name, std::string::npos);
    // The length of the note's text record now runs far past the data.
    bytes.replace(name + 12, 4, Int32Bytes(0x7FFFFFF0));

    PasteScript target(doctest::Paragraphs{{"Keep me.", "Action"}});
    try {
        PasteAtEnd(target);
        FAIL() << "pasted a damaged note";
    } catch (const QMException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(target.Chars(), "Keep me.");
    EXPECT_EQ(target.Notes().GetNoteCount(), 0);
}

// An Action paragraph pasted into a speech stands between its parts, and
// the part after it gets the speaker's cue again, right after it; one Undo
// gives the speech back.
TEST_F(QMScriptPasteTest, ActionPastedIntoASpeechSplitsItAndTheRestGetsItsCueAfterIt) {
    struct Case {
        const char* name;
        const char* at;  // the paste goes in front of this text (its first occurrence)
        int32_t plus;    // characters past it
        const char* after;
    };
    const Case cases[] = {
        {"middle of the dialogue", "there.", 0, "BOB\rHello \rA door slams.\rBOB\rthere."},
        {"start of the dialogue", "Hello", 0, "BOB\rA door slams.\rBOB\rHello there."},
        {"inside the cue", "BOB", 1, "BOB\rA door slams.\rBOB\rHello there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteScript source({{"A door slams.", "Action"}, {"Quiet.", "Action"}});
        ASSERT_TRUE(Run(source, QMCommandIDs::kCopy, 0, source.Offset("Quiet.")));
        PasteScript speech({{"BOB", "Character"}, {"Hello there.", "Dialogue"}});
        const std::string before = speech.Chars();
        const int32_t at = speech.Offset(c.at) + c.plus;
        ASSERT_TRUE(Run(speech, QMCommandIDs::kPaste, at, at));
        EXPECT_EQ(speech.Chars(), c.after);
        const int32_t action = speech.Offset("A door slams.");
        const int32_t cue = action + 14;
        EXPECT_EQ(speech.NameAt(action), "Action");
        EXPECT_EQ(speech.NameAt(cue), "Character");
        EXPECT_EQ(speech.NameAt(cue + 4), "Dialogue");
        ASSERT_TRUE(speech.document.DoCommand(QMCommandIDs::kUndo));
        EXPECT_EQ(speech.Chars(), before);
    }
}
