// The plain-text helpers over a script paragraph and the words a script
// teaches the spelling engine.

#include <gtest/gtest.h>

#include "QMScriptSpellWords.h"
#include "QMScriptTextUtilities.h"
#include "QMPrintAreaInfo.h"

TEST(QMScriptTextUtilities, HeadingsAndCuesTakenApart) {
    // Leading blanks go either way. The flag only decides about the blank between name and
    // bracket: false keeps "JOHN ", true gives "JOHN".
    EXPECT_EQ(StripCharacterExtension("  JOHN (V.O.)", false), "JOHN ");
    EXPECT_EQ(StripCharacterExtension("  JOHN (V.O.)", true), "JOHN");
    // Of two extensions the last one counts, and the blank after it does not hide it.
    EXPECT_EQ(GetCharacterExtension("JOHN (O.S.) (V.O.) ", true), "(V.O.)");
    EXPECT_EQ(GetCharacterExtension("JOHN", true), "");
    EXPECT_EQ(GetHeadingLocation("INT. HOUSE - DAY", true), "HOUSE");
    EXPECT_EQ(GetHeadingLocation("INT.", true), "");
    // The text is not trimmed first, so one blank before the intro leaves the location empty.
    EXPECT_EQ(GetHeadingLocation(" INT. HOUSE", true), "");
    EXPECT_EQ(GetHeadingTimeOfDay("INT. HOUSE - DAY"), "DAY");
    EXPECT_EQ(GetHeadingTimeOfDay("INT. HOUSE"), "");
    EXPECT_EQ(GetFirstWord("INT. HOUSE", true), "INT");
    EXPECT_EQ(GetFirstWord("INT. HOUSE", false), "INT.");
    EXPECT_EQ(TrimWhiteSpace("\t JOHN \r", true), "JOHN");
}

namespace {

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
    QMScriptWordLists lists;
    lists.characters = {"O'BRIEN", "MARY-JANE (V.O.)"};
    lists.contdMark = "(CONT'D)";
    RecordingSpellEngine engine;
    AddScriptWordsToSpellEngine(lists, true, engine);
    // Each word arrives in four spellings, in this order: as listed, capitals, first letter
    // capital, small letters. Repeats are not filtered, so O'BRIEN comes twice. The mark starts
    // with a bracket, which has no capital form, so its third spelling equals its fourth.
    const std::vector<std::string> expected = {
        "O'BRIEN",  "O'BRIEN",  "O'brien",  "o'brien",  "MARY-JANE", "MARY-JANE", "Mary-jane",
        "mary-jane", "V.O.",    "V.O.",     "V.o.",     "v.o.",      "(CONT'D)",  "(CONT'D)",
        "(cont'd)", "(cont'd)"};
    EXPECT_EQ(engine.words, expected);
}

// Lengths against the default printer's page: Letter (792 points) without
// a printer, so an eighth is 99 points; a started eighth counts whole.
TEST(QMScriptTextUtilities, ALengthInPagesAndEighthsOfThePrintersPage) {
    ASSERT_EQ(QMPrintAreaInfo().GetPageRect().height, 792);
    const struct {
        // Eighths round up: 100 points are one past 99 and give 2/8. 792 + 297 = 1089 points make
        // one page and three eighths, and a negative length reads as 0.
        int32_t length;
        const char* text;
    } cases[] = {{0, "0"}, {-5, "0"}, {1, "1/8"}, {99, "1/8"}, {100, "2/8"}, {792, "1"}, {792 + 3 * 99, "1 3/8"}};
    for (const auto& c : cases) EXPECT_EQ(FormatLengthOnPage(c.length), c.text) << c.length;
}
