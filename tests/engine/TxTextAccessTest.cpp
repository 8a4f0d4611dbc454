/*
 * Reads text through offsets that run over all blocks: as a pointer into one block, as the class
 * of a character, as a search for a class and as a copy of one unit. SetBlocks fixes where the
 * blocks meet, so the cases can sit on either side of a boundary or outside the text.
 */
#include "TxTextAccess.h"

#include <gtest/gtest.h>

#include <string>

#include "TxBlockFixture.h"
#include "TxMeasure.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

class TxTextAccessTest : public TxBlockTest {};

TEST_F(TxTextAccessTest, TextPointerReachesToTheEndOfItsBlock) {
    SetBlocks({"abc", "defg"});
    struct Case {
        int32_t offset;
        std::string text;
    };
    // Offset 3 is the end of the first block and therefore gives the second one. Offset 7, the
    // text length, and -1 give a null pointer and length 0.
    const Case cases[] = {{0, "abc"}, {1, "bc"}, {3, "defg"}, {6, "g"}, {7, ""}, {-1, ""}};
    for (const Case& c : cases) {
        TxTextHold hold;
        // Starts at -1 so that the empty cases show that a length of 0 is really written.
        int32_t length = -1;
        const uint8_t* text = TxGetTextPtr(fDoc, c.offset, &length, &hold);
        EXPECT_EQ(length, int32_t(c.text.size())) << c.offset;
        EXPECT_EQ(text == nullptr, c.text.empty()) << c.offset;
        if (text != nullptr) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), size_t(length)), c.text);
        }
    }
    // The hold keeps the block locked until it is released.
    TxBlockRef second = TxGetTextBlock(fDoc, 1).text;
    {
        TxTextHold hold;
        // The length pointer may be null. The lock lasts as long as the hold, whose destructor
        // releases it at the closing brace.
        TxGetTextPtr(fDoc, 4, nullptr, &hold);
        EXPECT_EQ(TxGetLockCount(second), 1);
    }
    EXPECT_EQ(TxGetLockCount(second), 0);
}

TEST_F(TxTextAccessTest, CharacterInformationOfOneCharacter) {
    SetBlocks({"ab c", "d\re"});
    EXPECT_NE(TxGetCharInfo(fDoc, 2, kTxClassBlank), 0u);
    EXPECT_EQ(TxGetCharInfo(fDoc, 1, kTxClassBlank), 0u);
    // Offset 5 is the second character of the second block, since the first block covers [0, 4).
    EXPECT_NE(TxGetCharInfo(fDoc, 5, kTxClassParagraphEnd), 0u);
    EXPECT_EQ(TxGetCharInfo(fDoc, 7, ~0u), 0u) << "outside the text";
}

TEST_F(TxTextAccessTest, FindingAClassGoesOnThroughLaterBlocks) {
    SetBlocks({"abc", "de", "f g\rh"});
    struct Case {
        uint32_t classes;
        int32_t from;
        int32_t found;
        uint8_t character;
    };
    const Case cases[] = {
        {kTxClassBlank, 0, 6, ' '},
        {kTxClassBlank, 6, 6, ' '},  // the starting character counts
        {kTxClassParagraphEnd, 0, 8, '\r'},
        {kTxClassDigit, 0, 10, 0},  // none: the text length
    };
    for (const Case& c : cases) {
        int32_t offset = c.from;
        uint8_t character = 0;
        // The offset is both input and output: it gives the start of the search and receives the
        // place found, or the text length of 10 on a miss.
        uint32_t info = TxFindCharClass(fDoc, c.classes, &offset, &character);
        EXPECT_EQ(offset, c.found) << c.from;
        EXPECT_EQ(character, c.character) << c.from;
        EXPECT_EQ(info != 0, c.character != 0) << c.from;
        if (info != 0) {
            EXPECT_EQ(info & ~c.classes, 0u) << "the answer is and-ed with the classes";
        }
    }
}

TEST_F(TxTextAccessTest, CopyingACharacterTakesAWholeGroupedUnit) {
    SetBlocks({"abcdefgh"});
    // Characters of [0, 6) come in units of three.
    Restyle(0, 6, [](TxStyleInfo& s) { s.unitSizeMinusOne = 2; });
    uint8_t buffer[8] = {};
    struct Case {
        int32_t offset;
        std::string copied;
    };
    // An offset inside a unit goes back to the unit's start, so 4 and 5 both copy def. Past the
    // grouped run a single character is copied, and at the text end none.
    const Case cases[] = {{0, "abc"}, {1, "abc"}, {4, "def"}, {5, "def"}, {6, "g"}, {8, ""}};
    for (const Case& c : cases) {
        int32_t count = TxCopyCharAt(fDoc, c.offset, buffer, int32_t(sizeof buffer));
        // The buffer is not cleared between cases, so the returned count alone says which bytes
        // belong to the answer.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size_t(count)), c.copied) << c.offset;
    }
    EXPECT_EQ(TxCopyCharAt(fDoc, 4, buffer, 2), 2) << "never more than the buffer holds";
}

}  // namespace
