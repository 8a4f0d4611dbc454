// Plain-text scripts, written by hand as a plain editor or a printout
// leaves them, become scripts with the element of every paragraph guessed
// from the lines' layout; and the shapes of single lines that the guesses
// rest on.

#include <gtest/gtest.h>

#include <string>

#include "ImportTestSupport.h"
#include "QMPlainTextLine.h"
#include "QMSceneNumberMgr.h"
#include "QMTextImportObject.h"

using namespace importtest;

namespace {

class QMTextImportObjectTest : public testing::Test {
protected:
    Lines Import(const std::string& bytes) {
        EXPECT_EQ(script.Import<QMTextImportObject>(bytes), 0);
        return script.Paragraphs();
    }
    std::string SceneNumberAt(const std::string& heading) {
        const auto at = int32_t(script.Chars().find(heading));
        return script.document.GetSPText().GetSceneNumberMgr()->GetSceneNumberAt(at);
    }

    doctest::Engine engine;
    StandardScript script;
};

}  // namespace

// Indented cues and speeches, wrapped lines, page numbers, continuation
// marks and scene numbers at both margins, as a printed page saved as text.
TEST_F(QMTextImportObjectTest, APrintoutBecomesAScriptWithTheRightElements) {
    EXPECT_EQ(Import(Fixture("printout.txt")),
              (Lines{{"INT. LIGHTHOUSE - NIGHT", "Scene Heading"},
                     {"Rain lashes the windows. Mara climbs the spiral stairs with a lantern.", "Action"},
                     {"MARA", "Character"},
                     {"Is anyone up there? The storm took the lamp an hour ago.", "Dialogue"},
                     {"KEEPER (O.S.)", "Character"},
                     {"(hoarse)", "Parenthetical"},
                     {"Only the gulls.", "Dialogue"},
                     {"She reaches the lamp room.", "Action"},
                     {"CUT TO:", "Transition"},
                     {"EXT. CLIFF - DAWN", "Scene Heading"},
                     {"The sea is calm now.", "Action"},
                     {"MARA", "Character"},
                     {"It's over.", "Dialogue"},
                     {"FADE OUT.", "Transition"}}));
    EXPECT_EQ(SceneNumberAt("INT. LIGHTHOUSE"), "1");
    EXPECT_EQ(SceneNumberAt("EXT. CLIFF"), "2");
}

// Action typed in capitals, as some writers do: learnt from the lines
// after the headings, so capitals are not taken for headings.
TEST_F(QMTextImportObjectTest, ActionInCapitalsStaysAction) {
    EXPECT_EQ(Import(Fixture("caps-action.txt")),
              (Lines{{"INT. BARN - NIGHT", "Scene Heading"},
                     {"A LANTERN SWINGS FROM A BEAM.", "Action"},
                     {"TOM", "Character"},
                     {"Who left this burning?", "Dialogue"},
                     {"THE DOOR SLAMS SHUT.", "Action"},
                     {"EXT. FIELD - CONTINUOUS", "Scene Heading"},
                     {"TOM RUNS INTO THE DARK.", "Action"}}));
}

// Action in capitals with speeches after blank lines is the layout of
// scripts in acts: "ACT ..." lines become acts, in the element set that
// has them.
TEST_F(QMTextImportObjectTest, ActsAreFoundWhereSpeechesFollowBlankLinesAndActionIsInCapitals) {
    EXPECT_EQ(Import(Fixture("acts.txt")),
              (Lines{{"ACT ONE", "Act"},
                     {"INT. BARN - NIGHT", "Scene Heading"},
                     {"A LANTERN SWINGS FROM A BEAM.", "Action"},
                     {"TOM", "Character"},
                     {"Who left this burning?", "Dialogue"},
                     {"THE DOOR SLAMS SHUT.", "Action"},
                     {"ACT TWO", "Act"},
                     {"EXT. FIELD - DAY", "Scene Heading"},
                     {"TOM RUNS INTO THE DARK.", "Action"},
                     {"MARY", "Character"},
                     {"Come back!", "Dialogue"}}));
    // The caps-action file above has no acts, and keeps the standard set.
    StandardScript other;
    other.Import<QMTextImportObject>(Fixture("caps-action.txt"));
    EXPECT_EQ(other.document.GetScript().GetElementList().FindByName("Act"), nullptr);
}

// Lines run long, so the file was not wrapped by hand, but its speeches
// are short: their lines still join.
TEST_F(QMTextImportObjectTest, ShortSpeechLinesJoinInAFileOfLongLines) {
    EXPECT_EQ(Import(Fixture("short-dialogue.txt")),
              (Lines{{"INT. KITCHEN - DAY", "Scene Heading"},
                     {"Steam rises from a pot on the stove while the radio plays an old song that nobody remembers "
                      "anymore.",
                      "Action"},
                     {"ANN", "Character"},
                     {"I told you twice to turn it down.", "Dialogue"},
                     {"She turns it down herself.", "Action"}}));
}

TEST_F(QMTextImportObjectTest, BlankLinesPartActionParagraphsAndOneLineFilesWork) {
    EXPECT_EQ(Import("INT. HALL - DAY\n\nOne.\n\nTwo.\nstill two.\n"),
              (Lines{{"INT. HALL - DAY", "Scene Heading"}, {"One.", "Action"}, {"Two. still two.", "Action"}}));
    StandardScript single;
    single.Import<QMTextImportObject>("Just a note without a line end");
    EXPECT_EQ(single.Paragraphs(), (Lines{{"Just a note without a line end", "Action"}}));
}

TEST_F(QMTextImportObjectTest, AnEmptyInputLeavesTheScriptEmpty) {
    for (const char* empty : {"", "\r\n\r\n", "   \t\n"}) {
        StandardScript fresh;
        EXPECT_EQ(fresh.Import<QMTextImportObject>(empty), 0);
        EXPECT_EQ(fresh.Chars(), "") << empty;
    }
}

// Garbage is no script, but it must come in whole and quickly as action,
// without control bytes in the text.
TEST_F(QMTextImportObjectTest, GarbageComesInAsTextWithoutControlBytes) {
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    EXPECT_EQ(script.Import<QMTextImportObject>(garbage), 0);
    const std::string text = script.Chars();
    EXPECT_GT(text.size(), 10000u);
    for (char c : text) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r');
}

TEST_F(QMTextImportObjectTest, ProgressRunsOverTwiceTheInput) {
    const std::string bytes = Fixture("caps-action.txt");
    Input input(bytes);
    QMTextImportObject importer(script.document, &input.stream, "caps-action.txt");
    EXPECT_EQ(importer.GetStepCount(), 2 * int32_t(bytes.size()));
    int32_t counter = 0;
    int32_t last = 0;
    int steps = 0;
    while (importer.TakeAction(counter)) {
        EXPECT_GE(counter, last);
        last = counter;
        ++steps;
    }
    EXPECT_EQ(counter, 2 * int32_t(bytes.size()));
    // Three passes of about one line a step.
    EXPECT_GT(steps, 3 * 7);
}

namespace {

struct LineCase {
    const char* raw;
    const char* text;
    const char* number;
    bool bothEnds;
    bool pageMarker;
};

class QMPlainTextLineTest : public testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(QMPlainTextLineTest, NumbersAndPageMarkers) {
    const LineCase& c = GetParam();
    const QMPlainTextLine line = QMPlainTextLine::Make(c.raw, 0);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.sceneNumber, c.number);
    EXPECT_EQ(line.numbered, *c.number != 0);
    EXPECT_EQ(line.numberedAtBothEnds, c.bothEnds);
    EXPECT_EQ(line.IsPageMarker(), c.pageMarker);
}

INSTANTIATE_TEST_SUITE_P(Lines, QMPlainTextLineTest,
                         testing::Values(LineCase{"12 INT. HOUSE - DAY 12", "INT. HOUSE - DAY", "12", true, false},
                                         LineCase{"12A  EXT. ROAD - NIGHT", "EXT. ROAD - NIGHT", "12A", false, false},
                                         LineCase{"1ST FLOOR - NIGHT", "1ST FLOOR - NIGHT", "", false, false},
                                         LineCase{"5 men walk in.", "5 men walk in.", "", false, false},
                                         LineCase{"  (CONTINUED)", "(CONTINUED)", "", false, true},
                                         LineCase{"CONTINUED:", "CONTINUED:", "", false, true},
                                         LineCase{"MORE", "MORE", "", false, true},
                                         LineCase{"37.", "37.", "", false, true},
                                         LineCase{"\f      499", "499", "", false, true},
                                         LineCase{"500", "500", "", false, false},
                                         LineCase{"Page 4", "Page 4", "", false, true},
                                         LineCase{"Page four", "Page four", "", false, false}));

TEST(QMPlainTextLineShape, CapitalsWordsAndParentheses) {
    const QMPlainTextLine cue = QMPlainTextLine::Make("          ANN (cont'd)", 2);
    EXPECT_EQ(cue.indent, 10);
    EXPECT_EQ(cue.blankLinesBefore, 2);
    EXPECT_TRUE(cue.allCaps);  // the extension after the name is not looked at
    EXPECT_EQ(cue.words, 2);
    EXPECT_TRUE(cue.hasOpenParen && cue.endsWithCloseParen && !cue.startsWithParen);
    EXPECT_EQ(cue.NamePart(), "ANN");
    EXPECT_FALSE(QMPlainTextLine::Make("(ANN looks up)", 0).allCaps);
    EXPECT_FALSE(QMPlainTextLine::Make("CAF\xC9 au lait", 0).allCaps);
    EXPECT_TRUE(QMPlainTextLine::Make("CAF\xC9", 0).allCaps);
    EXPECT_EQ(QMPlainTextLine::Make("don't-stop, go!", 0).words, 2);
    EXPECT_TRUE(QMPlainTextLine::Make("\t  \x01", 0).IsEmpty());
}

// The text goes in at once and the elements after it: each paragraph
// still wears its element's font (capitals for cues and headings) and
// paragraph style, as one given its element by hand does.
TEST_F(QMTextImportObjectTest, EveryParagraphTakesItsElementsFontAndStyle) {
    Import(Fixture("printout.txt"));
    QMTxText& text = *script.document.GetText();
    const std::string chars = script.Chars();
    int32_t paragraphs = 0;
    for (size_t start = 0; start < chars.size(); start = chars.find('\r', start) + 1, ++paragraphs) {
        const auto at = int32_t(start);
        const int32_t end = int32_t(std::min(chars.find('\r', start), chars.size()));
        const QMElement* element = script.document.GetSPText().GetElementAt(at);
        ASSERT_NE(element, nullptr) << at;
        const QMFontDesc font = text.GetCharFormat(QMRangeSpec(at, end));
        EXPECT_EQ(font.GetName(), element->GetFontSpec().GetName()) << chars.substr(start, end - start);
        EXPECT_EQ(font.GetSize(), element->GetFontSpec().GetSize()) << chars.substr(start, end - start);
        EXPECT_EQ(font.GetStyle(), element->GetFontSpec().GetStyle()) << chars.substr(start, end - start);
        const QMStyleSheetID id = text.GetStyleSheetID(QMRangeSpec(at, at));
        EXPECT_EQ(id.GetStyleID(), element->GetParagraphSpec().GetStyleSheetID().GetStyleID()) << at;
        EXPECT_EQ(id.GetParagraphStyleID(), element->GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID()) << at;
        if (chars.find('\r', start) == std::string::npos) break;
    }
    EXPECT_EQ(paragraphs, 13);
}

// Another program's plain text export, pages laid out as such exports lay
// them (written by hand): its title page is set apart, not taken for a
// cue and its speech; a speech's lines at one column stay one speech,
// also where its last line is short; a speech that a page break cut, with
// "(MORE)" under it and "DELIA (CONT'D)" atop the next page, is one.
TEST_F(QMTextImportObjectTest, AnotherProgramsPageLaidOutExportComesBackAsItsScript) {
    const std::string bytes = Fixture("another-export.txt");
    Input input(bytes);
    QMTextImportObject importer(script.document, &input.stream, "another-export.txt");
    ASSERT_EQ(importer.Import(), 0);
    EXPECT_EQ(script.Paragraphs(),
              (Lines{{"FADE IN:", "Transition"},
                     {"EXT. HARBOUR - NIGHT", "Scene Heading"},
                     {"Fog rolls over the black water. A single ferry waits at the pier, its engine idling, its lamps "
                      "smeared by the mist.",
                      "Action"},
                     {"TOMAS (60s), the ferryman, coils a rope. He does not look up when DELIA (30s) runs down the "
                      "pier with a suitcase.",
                      "Action"},
                     {"DELIA", "Character"},
                     {"Is this the last one? Tell me this is not the last one tonight.", "Dialogue"},
                     {"TOMAS", "Character"},
                     {"(without looking up)", "Parenthetical"},
                     {"It is the last one. It is always the last one, if you are late enough.", "Dialogue"},
                     {"DELIA", "Character"},
                     {"Then I am not late.", "Dialogue"},
                     {"(beat)", "Parenthetical"},
                     {"Am I?", "Dialogue"},
                     {"He finally looks at her. Then at the suitcase.", "Action"},
                     {"TOMAS (V.O.)", "Character"},
                     {"Some people run for the ferry. Some people run from something. I never ask which.", "Dialogue"},
                     {"CUT TO:", "Transition"},
                     {"INT. FERRY CABIN - CONTINUOUS", "Scene Heading"},
                     {"Wooden benches, a stove, a map of the islands nailed to the wall. Delia sits. The ferry "
                      "shudders and pulls away.",
                      "Action"},
                     {"DELIA", "Character"},
                     {"How long is the crossing?", "Dialogue"},
                     {"TOMAS", "Character"},
                     {"Two hours in good weather. This is not good weather.", "Dialogue"},
                     {"She laughs, too loud. He pours two cups of something hot from a dented pot.", "Action"},
                     {"DELIA", "Character"},
                     {"My brother lives on the far island. He keeps bees, and he writes to me every spring about the "
                      "honey, how dark it gets when the heather blooms. I have not answered a single letter in four "
                      "years. Not one. I kept them all in a shoebox under the bed, and tonight I took the shoebox and "
                      "I left.",
                      "Dialogue"},
                     {"Tomas sets a cup in front of her and sits across the stove.", "Action"},
                     {"TOMAS", "Character"},
                     {"The bees will still be there.", "Dialogue"},
                     {"FADE OUT.", "Transition"}}));
    const std::vector<QMTitlePageLine>& title = importer.GetTitlePage();
    ASSERT_GE(title.size(), 8u);
    using Place = QMTitlePageLine::Place;
    EXPECT_EQ(title[0], (QMTitlePageLine{"THE LAST FERRY", 33, Place::kCentred}));
    EXPECT_EQ(title[2], (QMTitlePageLine{"written by", 35, Place::kCentred}));
    EXPECT_EQ(title[4], (QMTitlePageLine{"Ruth Okafor", 34, Place::kCentred}));
    EXPECT_EQ(title.back(), (QMTitlePageLine{"Portside", 15, Place::kLeft}));
}

// Centred lines just above the first scene, without the blank lines or the
// page break that end a title page, are the script's own.
TEST_F(QMTextImportObjectTest, CentredLinesAboveTheFirstSceneAreNoTitlePage) {
    const std::string bytes = std::string(33, ' ') + "ACT ONE\n\n" + std::string(34, ' ') + "TEASER\n\n" +
                              std::string(15, ' ') + "INT. BARN - NIGHT\n\n" + std::string(15, ' ') +
                              "A lantern swings from a beam.\n";
    Input input(bytes);
    QMTextImportObject importer(script.document, &input.stream, "teaser.txt");
    ASSERT_EQ(importer.Import(), 0);
    EXPECT_TRUE(importer.GetTitlePage().empty());
    const Lines paragraphs = script.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].first, "ACT ONE");
    EXPECT_EQ(paragraphs[1].first, "TEASER");
}
