/*
 * Checks that paragraph bounds are found from the break characters across block boundaries, and
 * that styling can stop a break from counting.
 */
#include <gtest/gtest.h>

#include "TxBlockFixture.h"
#include "TxParagraphBounds.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

class TxParagraphBoundsTest : public TxBlockTest {};

TEST_F(TxParagraphBoundsTest, ParagraphsEndAfterTheirBreakAcrossBlocks) {
    SetBlocks({"ab\rc", "d\r\ref"});  // paragraphs [0,3) [3,6) [6,7) [7,9)
    // Offset 2 is the break itself and belongs to the paragraph it ends; 9, the end of the text,
    // gives the last paragraph.
    const std::pair<int32_t, TxRange> cases[] = {
        {0, {0, 3}}, {2, {0, 3}}, {3, {3, 6}}, {4, {3, 6}}, {5, {3, 6}},
        {6, {6, 7}}, {7, {7, 9}}, {9, {7, 9}},
    };
    for (const auto& [offset, bounds] : cases) EXPECT_EQ(TxParagraphBounds(fDoc, offset), bounds) << offset;
}

TEST_F(TxParagraphBoundsTest, AHiddenBreakOrOneMarkedAsNoBreakEndsNoParagraph) {
    SetBlocks({"ab\rcd\ref"});
    Restyle(2, 3, [](TxStyleInfo& s) { s.attributes[kTxAttrHidden] = 1; });
    EXPECT_EQ(TxParagraphBounds(fDoc, 1), (TxRange{0, 6}));
    EXPECT_EQ(TxParagraphBounds(fDoc, 4), (TxRange{0, 6}));
    // The break at 2 is still hidden, so now neither break counts and the paragraph is all 8
    // characters.
    Restyle(5, 6, [](TxStyleInfo& s) { s.styleFlags |= kTxStyleNotParagraphBreak; });
    EXPECT_EQ(TxParagraphBounds(fDoc, 7), (TxRange{0, 8}));
    EXPECT_TRUE(TxIsParagraphBreakAt(0, fDoc));
    EXPECT_FALSE(TxIsParagraphBreakAt(6, fDoc));
}

}  // namespace
