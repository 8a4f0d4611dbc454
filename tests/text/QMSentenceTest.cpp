/*
 * Checks how a text is cut into sentences and how the first letter of a typed sentence is
 * capitalised. The sentence tests put a text in place and ask for the sentence at an offset, or
 * build a QMSentence directly to check its ranges. The capitaliser tests send key events one at a
 * time through CharTyped, since the decision depends on what was typed without a break, and then
 * read the text back. The abbreviations are one list shared by all texts, so whoever sets it
 * empties it again.
 */
#include "QMSentence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "QMAutoCapitalizer.h"
#include "QMKeyEvent.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "TextEditSupport.h"

namespace {

using R = std::pair<int32_t, int32_t>;

// Turns a range into a pair, which gtest can compare and print.
R Pair(const QMGenericRange<int>& range) { return {range.GetStart(), range.GetEnd()}; }

class QMSentenceTest : public texttest::TextEditTest {
protected:
    // Gives the sentence's text with its start, so a test sees both where it was cut and where it
    // lies.
    std::pair<std::string, int32_t> SentenceAt(int32_t offset) {
        const QMSentence sentence = text.GetSentenceAt(QMTextPosition(offset));
        return {sentence.GetText(), sentence.GetStart()};
    }
};

TEST_F(QMSentenceTest, EveryPositionOfTheSecondSentenceGivesIt) {
    Put("One. Two three");
    // The T is at 5 and the text is 14 long, so the last round asks at the very end of the text,
    // which still belongs to the last sentence.
    for (int32_t offset = 5; offset <= 14; ++offset)
        EXPECT_EQ(SentenceAt(offset), std::make_pair(std::string("Two three"), 5)) << offset;
    // The blank after the period belongs to the first sentence.
    EXPECT_EQ(SentenceAt(4), std::make_pair(std::string("One. "), 0));
    EXPECT_EQ(SentenceAt(0), std::make_pair(std::string("One. "), 0));
}

TEST_F(QMSentenceTest, ASentenceTakesItsBlanksAndReturnAndAnEmptyParagraphIsItsReturn) {
    Put("Go now.  \r\rNext");
    EXPECT_EQ(SentenceAt(2), std::make_pair(std::string("Go now.  \r"), 0));
    // The first paragraph fills offsets 0 to 9 with its return, so 10 is the empty paragraph and
    // "Next" starts at 11.
    EXPECT_EQ(SentenceAt(10), std::make_pair(std::string("\r"), 10));
    EXPECT_EQ(SentenceAt(12), std::make_pair(std::string("Next"), 11));
    // Positions outside the text are taken into it.
    EXPECT_EQ(SentenceAt(99), std::make_pair(std::string("Next"), 11));
    EXPECT_EQ(SentenceAt(-3), std::make_pair(std::string("Go now.  \r"), 0));
}

TEST_F(QMSentenceTest, AParagraphWithoutEndPunctuationEndsWithItsReturn) {
    Put("INT. HOUSE\rBob waits");
    // The period of "INT." ends a sentence, even though it closes an abbreviation, so "HOUSE"
    // starts a new one at 5.
    EXPECT_EQ(SentenceAt(7), std::make_pair(std::string("HOUSE\r"), 5));
    EXPECT_EQ(SentenceAt(13), std::make_pair(std::string("Bob waits"), 11));
}

// Trimming takes blanks and returns off the end: "ab. " and its return cover 10 to 15, and 13 is
// left as the end. A sentence of nothing but blanks shrinks to its start, while an empty text
// gives 0, 0 wherever it starts.
TEST(QMSentence, TrimmedRange) {
    struct Case {
        std::string text;
        int32_t start;
        R range;
        R trimmed;
    };
    const Case cases[] = {
        {"ab. \r", 10, {10, 15}, {10, 13}},
        {"", 0, {0, 0}, {0, 0}},
        {"", 7, {7, 7}, {0, 0}},
        {" \r ", 4, {4, 7}, {4, 4}},
        {"Hi", 3, {3, 5}, {3, 5}},
    };
    for (const Case& c : cases) {
        const QMSentence sentence(c.text, c.start);
        EXPECT_EQ(Pair(sentence.GetRange()), c.range) << c.text;
        EXPECT_EQ(Pair(sentence.GetTrimmedRange()), c.trimmed) << c.text;
    }
}

TEST(QMSentence, SentencePunctuation) {
    // The cast keeps the character in the range of a byte, as plain char may be signed.
    for (const char c : std::string("!.;?")) EXPECT_TRUE(IsSentencePunctuation(uint8_t(c))) << c;
    for (const char c : std::string(",: a\r")) EXPECT_FALSE(IsSentencePunctuation(uint8_t(c))) << c;
}

// A text that capitalises typed sentences, as script texts do.
class CapitalizingText : public QMTxText {
public:
    using QMTxText::QMTxText;

protected:
    bool IsAutoCapitalizeOn() const override { return true; }
};

// Sets the shared abbreviations before each test and empties them after it, so that no test
// depends on the one before.
class QMAutoCapitalizerTest : public testing::Test {
protected:
    QMAutoCapitalizerTest() { QMAutoCapitalizer::SetAbbreviations("Mr., e.g., i.e., etc."); }
    ~QMAutoCapitalizerTest() override { QMAutoCapitalizer::SetAbbreviations(""); }

    void Type(const std::string& chars) {
        for (const char c : chars) {
            // Goes through unsigned char so that a character above 127 does not become a negative
            // key.
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            text.CharTyped(event);
        }
    }
    void Caret(int32_t offset) { TxSetSelectionRange(text.GetEngineDocument(), TxRange{offset, offset}); }
    std::string Text() {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // Text typed one key after another at the end of "x", so the first key
    // follows a break in typing and is not at a paragraph start.
    std::string TypedAfterBreak(const std::string& chars) {
        // Inserted through the engine and not typed, so the "x" is no part of the typed text that
        // is judged.
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>("x"), 1, 0, kTxInsertBulk, 0, 0);
        Caret(1);
        Type(chars);
        // Drops the "x" again, leaving what became of the typed characters.
        return Text().substr(1);
    }

    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    // Declared before the text, which holds its address, so it is destroyed after it.
    texttest::StackUndoMgr undoMgr;
    CapitalizingText text{&undoMgr, nullptr};
};

TEST_F(QMAutoCapitalizerTest, TypedSentences) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"end. t", "end. T"},
        {"wow! y", "wow! Y"},
        {"what? no", "what? No"},
        {"so e.g. t", "so e.g. t"},           // an abbreviation
        {"see Mr. jones", "see Mr. jones"},   // case does not matter, periods do
        {"a. b", "a. b"},                     // ". b": too short a typed text to judge
        {"wait.. so", "wait.. So"},           // two periods end a sentence
        {"wait... so", "wait... so"},         // an ellipsis ends nothing
        {"end.  t", "end.  T"},               // two blanks
        {"one.t", "one.t"},                   // no blank
        {"end. 4x", "end. 4x"},               // only letters change
    };
    for (const Case& c : cases) {
        // Empties the text, so that each case starts from the same "x".
        const TxRange all{0, text.GetTextLength()};
        TxDeleteText(text.GetEngineDocument(), &all, 0);
        EXPECT_EQ(TypedAfterBreak(c.typed), c.shown) << c.typed;
    }
}

TEST_F(QMAutoCapitalizerTest, AParagraphStartCapitalisesAndMovingTheCaretResets) {
    // The h is at a paragraph start and becomes a capital. The x typed at 0 does too, which makes
    // "XHello. " 8 characters long and puts its end at 8.
    Type("hello. ");
    Caret(0);
    Type("x");
    EXPECT_EQ(Text(), "XHello. ");
    // The caret went back to the end: a break, so the letter stays.
    Caret(8);
    Type("t");
    EXPECT_EQ(Text(), "XHello. t");
    // The return starts a new paragraph, so the n is capitalised without any sentence end before
    // it.
    QMKeyEvent enter(QMKey::QMKeyFromCode(QMKeyCodes::kEnter));
    text.CharTyped(enter);
    Type("next");
    EXPECT_EQ(Text().substr(Text().size() - 4), "Next");
}

TEST_F(QMAutoCapitalizerTest, TheCapitalIsOneUndoableTypingStep) {
    Type("go! n");
    EXPECT_EQ(Text(), "Go! N");
    ASSERT_FALSE(undoMgr.undo.empty());
    // One undo removes the five typed characters together with both capitals; a capital recorded
    // as its own step would leave text behind.
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "");
}

TEST(QMAutoCapitalizerList, ResourceWordsAreTwoCharactersApartAndKeptOnce) {
    QMAutoCapitalizer::SetAbbreviations("Mr., e.g., Dr., e.g., a.m.");
    EXPECT_EQ(QMAutoCapitalizer::GetAbbreviations(), (std::vector<std::string>{"Mr.", "e.g.", "Dr.", "a.m."}));
    // The typed text is passed with the blank and the new letter at its end, and the word before
    // them is looked up without regard to case.
    EXPECT_TRUE(IsAbbreviation("x dr. t"));
    EXPECT_FALSE(IsAbbreviation("x do. t"));
    // A text this short counts as an abbreviation, which is why "a. b" stays as typed.
    EXPECT_TRUE(IsAbbreviation(". b"));
    QMAutoCapitalizer::SetAbbreviations("");
    EXPECT_FALSE(IsAbbreviation("x dr. t"));
}

TEST(QMAutoCapitalizerList, TheShippedListHoldsTheCommonAbbreviations) {
    const QMStringResourceMgr shipped(std::filesystem::path(QM_SOURCE_DATA_DIR) / "Resources");
    QMAutoCapitalizer::SetAbbreviations(shipped.FindString(QMStringKeys::kCoreAbbreviations));
    const std::vector<std::string>& list = QMAutoCapitalizer::GetAbbreviations();
    // EXPECT goes on after a failure, unlike ASSERT, so the line that empties the shared list is
    // reached.
    for (const char* word : {"Mr.", "Dr.", "e.g.", "i.e.", "etc.", "vs."})
        EXPECT_NE(std::find(list.begin(), list.end(), word), list.end()) << word;
    EXPECT_TRUE(IsAbbreviation("so e.g. t"));
    QMAutoCapitalizer::SetAbbreviations("");
}

}  // namespace
