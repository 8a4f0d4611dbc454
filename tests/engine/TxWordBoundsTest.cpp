#include "TxWordBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TxLineBreak.h"
#include "TxMeasure.h"
#include "TxTabs.h"

namespace {

// Blanks and '.' separate words; '\r' is a control character; "##" is a
// two-character unit wherever it starts at an even offset of the text.
struct Words {
    explicit Words(std::string s) : chars(std::move(s)) {
        text.textLength = int32_t(chars.size());
        text.blockStart = 0;
        text.blockEnd = text.textLength;
        text.classOf = [this](int32_t i, uint32_t mask) {
            char c = chars[size_t(i)];
            uint32_t classes = 0;
            if (c == ' ') classes = kTxClassBlank | kTxClassBreakWord;
            if (c == '.') classes = kTxClassBreakWord;
            if (c == '\r') classes = kTxClassControl | kTxClassParagraphEnd | kTxClassBreakWord;
            return classes & mask;
        };
    }
    std::pair<int32_t, int32_t> At(int32_t offset, uint32_t mode, bool backwards = false) const {
        int32_t s = -1, e = -1;
        TxWordBounds(text, offset, mode, &s, &e, backwards);
        return {s, e};
    }
    std::string chars;
    TxWordText text;
};

using Range = std::pair<int32_t, int32_t>;

TEST(TxWordBoundsTest, WordsAroundOffsets) {
    Words w("hello  world.end\rnext");
    EXPECT_EQ(w.At(2, kTxWordMode), Range(0, 5));
    EXPECT_EQ(w.At(0, kTxWordMode), Range(0, 5));
    // At the blank that follows a word: that word, with its blanks on request.
    EXPECT_EQ(w.At(5, kTxWordMode), Range(0, 5));
    EXPECT_EQ(w.At(5, kTxWordModeWithBlanks), Range(0, 7));
    // Between two blanks: the blank after, or the one before.
    EXPECT_EQ(w.At(6, kTxWordMode), Range(6, 7));
    EXPECT_EQ(w.At(6, kTxWordMode, true), Range(5, 6));
    EXPECT_EQ(w.At(9, kTxWordMode), Range(7, 12));
    EXPECT_EQ(w.At(14, kTxWordMode), Range(13, 16));
    // Trailing blanks never run over a control character.
    EXPECT_EQ(w.At(14, kTxWordModeWithBlanks), Range(13, 16));
    EXPECT_EQ(w.At(21, kTxWordMode), Range(17, 21));
}

TEST(TxWordBoundsTest, ControlRunsIncludeTheirEnd) {
    Words w("one two\rthree");
    EXPECT_EQ(w.At(2, kTxControlRunMode), Range(0, 8));
    EXPECT_EQ(w.At(9, kTxControlRunMode), Range(8, 13));
}

TEST(TxWordBoundsTest, UnitsAreWords) {
    Words w("ab####cd");
    w.text.unitAt = [](int32_t offset, int32_t* runStart) {
        if (offset >= 2 && offset < 6) {
            *runStart = 2;
            return 2;
        }
        return 1;
    };
    EXPECT_EQ(w.At(3, kTxWordMode), Range(2, 4));
    EXPECT_EQ(w.At(4, kTxWordMode), Range(4, 6));
    EXPECT_EQ(w.At(1, kTxWordMode), Range(0, 2));
    EXPECT_EQ(w.At(7, kTxWordMode), Range(6, 8));
}

TEST(TxWordBoundsTest, EmptyAndOutOfRange) {
    Words empty("");
    EXPECT_EQ(empty.At(0, kTxWordMode), Range(0, 0));
    Words w("abc def");
    EXPECT_EQ(w.At(-5, kTxWordMode), Range(0, 3));
    EXPECT_EQ(w.At(99, kTxWordMode), Range(4, 7));
}

TEST(TxWordBoundsTest, StaysInsideTheBlock) {
    Words w("abcdefgh");
    w.text.blockStart = 2;
    w.text.blockEnd = 6;
    EXPECT_EQ(w.At(4, kTxWordMode), Range(2, 6));
}

}  // namespace
