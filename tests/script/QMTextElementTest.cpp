#include "QMTextElement.h"

#include <gtest/gtest.h>

#include "QMScriptSpellWords.h"

namespace {

// The intros are listed without their full stop, so "INT. HOUSE" must match on "INT" alone. Tests
// that need other lists change the returned copy.
QMTypefillLists HeadingLists() {
    QMTypefillLists lists;
    lists.sceneIntros = {"INT", "EXT"};
    lists.locations = {"HOUSE", "GARDEN"};
    lists.timesOfDay = {"DAY", "NIGHT"};
    return lists;
}

// One row: the text as typed, then the three parts expected from it. An empty string means the
// part is absent.
struct HeadingCase {
    const char* text;
    const char* intro;
    const char* location;
    const char* timeOfDay;
};

}  // namespace

// The parts come back in capitals whatever was typed, as the "ext. garden - night" row shows. The
// rows without a separator depend on the lists: "IN" begins a listed intro and is taken as one,
// while "HOU" begins only a location and stays a location.
TEST(QMSceneHeading, SplitsIntroLocationAndTimeOfDay) {
    const HeadingCase cases[] = {
        {"INT. HOUSE - DAY", "INT", "HOUSE", "DAY"},
        {"ext. garden - night", "EXT", "GARDEN", "NIGHT"},
        {"IN", "IN", "", ""},                         // an intro still being typed
        {"INT", "INT", "", ""},                       // an intro alone
        {"INTERIOR HOUSE", "", "INTERIOR HOUSE", ""},  // no separator, no listed intro
        {"HOUSE", "", "HOUSE", ""},                   // equal to an entry: not unfinished
        {"HOU", "", "HOU", ""},                       // a location still being typed
        {"INT. BARN", "INT", "BARN", ""},             // no time-of-day separator
        {"INT. HOUSE - ", "INT", "HOUSE", ""},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.text);
        QMSceneHeading heading(c.text, HeadingLists());
        EXPECT_EQ(heading.GetIntExt(), c.intro);
        EXPECT_EQ(heading.GetLocation(), c.location);
        EXPECT_EQ(heading.GetTimeOfDay(), c.timeOfDay);
    }
}

// With no locations to offer, the same three letters answer for two parts at once: the intro is
// still reported, and the time of day repeats it.
TEST(QMSceneHeading, IntroAloneWithoutLocationsMakesItTheTimeOfDay) {
    QMTypefillLists lists = HeadingLists();
    lists.locations.clear();
    QMSceneHeading heading("INT", lists);
    EXPECT_EQ(heading.GetIntExt(), "INT");
    EXPECT_EQ(heading.GetTimeOfDay(), "INT");
}

TEST(QMSceneHeading, AnswersTheListAndPartEndWhereTheCaretStands) {
    QMSceneHeading heading("INT. HOUSE - DAY", HeadingLists());
    // In this text INT covers offsets 0 to 3, HOUSE 5 to 10 and DAY 13 to 16, so carets 2, 7 and
    // 14 each stand inside a different part.
    EXPECT_EQ(heading.GetListAt(2), kListSceneIntros);
    EXPECT_EQ(heading.GetListAt(7), kListLocations);
    EXPECT_EQ(heading.GetListAt(14), kListTimesOfDay);
    // A part end is the offset just past its last character, leaving out the separator: 3 for INT,
    // not 4 after the full stop.
    EXPECT_EQ(heading.GetPartEnd(1, false), 3u);
    EXPECT_EQ(heading.GetPartEnd(6, false), 10u);
    EXPECT_EQ(heading.GetPartEnd(14, false), 16u);
    EXPECT_EQ(heading.GetNextList(0), kListLocations);
    EXPECT_EQ(heading.GetNextList(6), kListTimesOfDay);
    EXPECT_FALSE(heading.IsAtCompletionPoint(10));  // a time of day is there

    QMSceneHeading open("INT. BARN", HeadingLists());
    // BARN is not a listed location, yet the caret at the end of the text may still complete,
    // because no time of day follows.
    EXPECT_TRUE(open.IsAtCompletionPoint(9));
}

TEST(QMCharacterElement, SplitsNameExtensionAndContd) {
    QMTypefillLists lists;
    lists.characters = {"MARY"};
    lists.extensions = {"(V.O.)", "(O.S.)", "(CONT'D)"};
    lists.contdMark = "(CONT'D)";
    struct Case {
        const char* text;
        const char* name;
        const char* extension;
        bool contd;
    };
    // The continued mark is reported by its own flag and never as the extension, although it also
    // stands in the extension list. A bracketed text that is not listed, such as (WHISPERING),
    // still counts as an extension. The last literal is split in two because "\x92D" would be read
    // as one longer hex escape.
    const Case cases[] = {
        {"JOHN (V.O.)", "JOHN", "(V.O.)", false},
        {"JOHN (WHISPERING)", "JOHN", "(WHISPERING)", false},
        {"JOHN (CONT'D)", "JOHN", "", true},
        {"john (O.S.) (CONT'D)", "JOHN", "(O.S.)", true},
        {"MA", "MA", "", false},  // a known name being typed
        {"JOHN", "JOHN", "", false},
        {"JOHN (CONT\x92" "D)", "JOHN", "", true},  // a typographic apostrophe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QMCharacterElement cue(c.text, lists);
        EXPECT_EQ(cue.GetName(), c.name);
        EXPECT_EQ(cue.GetExtension(), c.extension);
        EXPECT_EQ(cue.HasContd(), c.contd);
    }
    QMCharacterElement cue("JOHN (V.O.)", lists);
    // Offset 2 is inside JOHN; offset 6 is just past the opening bracket, which already belongs to
    // the extensions.
    EXPECT_EQ(cue.GetListAt(2), kListCharacters);
    EXPECT_EQ(cue.GetListAt(6), kListExtensions);
    EXPECT_FALSE(cue.IsAtCompletionPoint(11));  // the extension is closed
    // A bare name can still take an extension, so its end is a completion point.
    EXPECT_TRUE(QMCharacterElement("JOHN", lists).IsAtCompletionPoint(4));
}

// Case is ignored and the text may start anywhere in the entry, but at least one character must
// remain after it. "tche" ends before the final "n" and passes; "hen" reaches the end and fails,
// as does the whole word. An empty text fits an entry, but not an empty list.
TEST(QMTextElement, ListTestNeedsTheTextToEndBeforeTheEntry) {
    const std::vector<std::string> list = {"Kitchen"};
    EXPECT_TRUE(ListContainsText(list, "KIT"));
    EXPECT_TRUE(ListContainsText(list, "tche"));
    EXPECT_TRUE(ListContainsText(list, ""));
    EXPECT_FALSE(ListContainsText(list, "KITCHEN"));
    EXPECT_FALSE(ListContainsText(list, "hen"));
    EXPECT_FALSE(ListContainsText({}, ""));
}

TEST(QMTextElement, PlainTextUtilities) {
    EXPECT_EQ(StripCharacterExtension("  JOHN (V.O.)", false), "JOHN ");
    EXPECT_EQ(StripCharacterExtension("  JOHN (V.O.)", true), "JOHN");
    EXPECT_EQ(GetCharacterExtension("JOHN (O.S.) (V.O.) ", true), "(V.O.)");
    EXPECT_EQ(GetCharacterExtension("JOHN", true), "");
    EXPECT_EQ(GetHeadingLocation("INT. HOUSE - DAY", true), "HOUSE");
    EXPECT_EQ(GetHeadingLocation("INT.", true), "");
    EXPECT_EQ(GetHeadingLocation(" INT. HOUSE", true), "");
    EXPECT_EQ(GetHeadingTimeOfDay("INT. HOUSE - DAY"), "DAY");
    EXPECT_EQ(GetHeadingTimeOfDay("INT. HOUSE"), "");
    EXPECT_EQ(GetFirstWord("INT. HOUSE", true), "INT");
    EXPECT_EQ(GetFirstWord("INT. HOUSE", false), "INT.");
    EXPECT_EQ(TrimWhiteSpace("\t JOHN \r", true), "JOHN");
    // Transitions need no word lists here; their text is put into capitals on construction.
    QMTransition transition("cut to:");
    EXPECT_EQ(transition.GetText(), "CUT TO:");
    EXPECT_EQ(transition.GetListAt(0), kListTransitions);
}

namespace {

// Keeps the accepted words in order, repeats included, so that a test can compare the whole
// sequence. It reports ready only after EnsureStarted has been called.
class RecordingSpellEngine : public QMSpellWordSink {
public:
    void EnsureStarted() override { started = true; }
    bool IsReady() const override { return started; }
    void AcceptWord(const std::string& word) override { words.push_back(word); }
    bool started = false;
    std::vector<std::string> words;
};

}  // namespace

TEST(QMScriptSpellWords, KnownWordsKeepApostrophesAndHyphens) {
    QMTypefillLists lists;
    lists.characters = {"O'BRIEN", "MARY-JANE (V.O.)"};
    lists.contdMark = "(CONT'D)";
    RecordingSpellEngine engine;
    // The same helper takes the typefill lists directly. The name and its extension are taught as
    // separate words, and V.O. loses its brackets while the continued mark keeps them.
    AddScriptWordsToSpellEngine(lists, true, engine);
    const std::vector<std::string> expected = {
        "O'BRIEN",  "O'BRIEN",  "O'brien",  "o'brien",  "MARY-JANE", "MARY-JANE", "Mary-jane",
        "mary-jane", "V.O.",    "V.O.",     "V.o.",     "v.o.",      "(CONT'D)",  "(CONT'D)",
        "(cont'd)", "(cont'd)"};
    EXPECT_EQ(engine.words, expected);
}
