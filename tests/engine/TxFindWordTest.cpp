/*
 * Checks how an offset in the text is widened to the word or the control run around it, and how an
 * offset inside a grouped unit is moved to the unit's edge. Each test lays out text in blocks,
 * sometimes restyles part of it, and compares half-open ranges of offsets that count on across the
 * blocks. The helpers hide the output parameters and the enums of the calls under test.
 */
#include "TxFindWord.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TxBlockFixture.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

using Range = std::pair<int32_t, int32_t>;

class TxFindWordTest : public TxBlockTest {
protected:
    Range Word(int32_t offset, bool backwards = false, bool withBlanks = false) {
        // No expected range contains -1, so an output the call left unset shows up as a mismatch.
        int32_t s = -1, e = -1;
        TxFindWord(fDoc, offset, &s, &e, backwards ? TxEmptyWiden::Backwards : TxEmptyWiden::Forwards,
                   withBlanks ? TxWordBlanks::With : TxWordBlanks::Without);
        return {s, e};
    }
    Range ControlRun(int32_t offset) {
        int32_t s = -1, e = -1;
        TxFindControlRun(fDoc, offset, &s, &e, false);
        return {s, e};
    }
};

// The document's own classes: blanks and punctuation end words, control
// characters end control runs.
TEST_F(TxFindWordTest, WordsOfTheDocumentText) {
    SetBlocks({"hello  world.end\rnext"});
    const struct {
        int32_t offset;
        bool backwards;
        bool withBlanks;
        Range expected;
    } cases[] = {
        {2, false, false, {0, 5}},   {5, false, false, {0, 5}},  {5, false, true, {0, 7}},
        {6, false, false, {6, 7}},   {6, true, false, {5, 6}},   {9, false, false, {7, 12}},
        {14, false, true, {13, 16}}, {21, false, false, {17, 21}}, {99, false, false, {17, 21}},
    };
    // The words lie at 0-5, 7-12, 13-16 and 17-21, with blanks at 5 and 6. Offset 5 still belongs
    // to "hello", while 6 touches no word and widens by one character in the direction asked.
    // Trailing blanks are taken in, but not the carriage return at 16, and 99 is cut to the end of
    // the text.
    for (const auto& c : cases) EXPECT_EQ(Word(c.offset, c.backwards, c.withBlanks), c.expected) << c.offset;
    TxSetSelectionRange(fDoc, {9, 9});
    EXPECT_EQ(Word(-1), Range(7, 12)) << "-1 is the selection point";
    // The carriage return at 16 belongs to the run it ends, so the next run starts at 17.
    EXPECT_EQ(ControlRun(2), Range(0, 17));
    EXPECT_EQ(ControlRun(18), Range(17, 21));
}

// "two" is split between the blocks at offset 6, and each half is found as a word of its own.
TEST_F(TxFindWordTest, AWordEndsAtItsBlock) {
    SetBlocks({"one tw", "o three"});
    EXPECT_EQ(Word(5), Range(4, 6));
    EXPECT_EQ(Word(7), Range(6, 7));
    EXPECT_EQ(Word(10), Range(8, 13));
}

TEST_F(TxFindWordTest, AGroupedUnitIsAWordAndOffsetsAlignToIt) {
    SetBlocks({"ab XYZc"});
    // Makes XYZ one unit of three characters. The letter c at 6 follows without a blank, yet the
    // word stops at the unit's end.
    Restyle(3, 6, [](TxStyleInfo& s) { s.unitSizeMinusOne = 2; });
    EXPECT_EQ(Word(4), Range(3, 6));
    EXPECT_EQ(Word(1), Range(0, 2));
    EXPECT_EQ(TxAlignToCharacter(fDoc, 4, 7, 1), 6);
    EXPECT_EQ(TxAlignToCharacter(fDoc, 5, 0, -1), 3);
    EXPECT_EQ(TxAlignToCharacter(fDoc, 5, 4, -1), 4) << "never past the range start";
    EXPECT_EQ(TxAlignToCharacter(fDoc, 1, 7, 1), 1);
}

TEST_F(TxFindWordTest, AnEmptyTextHasAnEmptyWord) {
    EXPECT_EQ(Word(0), Range(0, 0));
    EXPECT_EQ(Word(-1), Range(0, 0));
}

}  // namespace
