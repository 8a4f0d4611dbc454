/*
 * Checks how a line's height and baseline build up as TxAccumulateLineHeight takes in its pieces
 * one at a time. A TxLineHeight carries the running extents from call to call, while the line's
 * rectangle and the piece's own record receive the result. Baselines are distances up from the
 * line's bottom, so descent and leading count towards them and ascent does not.
 */
#include "TxLineHeight.h"

#include <gtest/gtest.h>

namespace {

TxStyleInfo Style(int16_t ascent, int16_t descent, int16_t leading) {
    TxStyleInfo style{};
    style.ascent = ascent;
    style.descent = descent;
    style.leading = leading;
    return style;
}

TEST(TxLineHeightTest, OnePieceSetsHeightAndBaseline) {
    TxLineHeight height;
    TxParInfo format{};
    TxRect line{100, 0, 100, 600};
    TxLineRecord piece;
    TxAccumulateLineHeight(&height, Style(12, 4, 2), format, &piece, nullptr, 0, &line);
    EXPECT_EQ(line.bottom, 118);
    EXPECT_EQ(piece.rect.bottom, 118);
    EXPECT_EQ(piece.baseline, 6);
}

TEST(TxLineHeightTest, ALargerPieceLowersTheEarlierOnes) {
    TxLineHeight height;
    TxParInfo format{};
    TxRect line{100, 0, 100, 600};
    TxLineRecord pieces[2];
    TxAccumulateLineHeight(&height, Style(12, 4, 0), format, &pieces[0], nullptr, 0, &line);
    // The earlier pieces and their count go in with the new piece, so that pieces[0], set for a
    // 16-unit line, can be brought to the new height of 20 + 8 + 2 = 30.
    TxAccumulateLineHeight(&height, Style(20, 8, 2), format, &pieces[1], pieces, 1, &line);
    EXPECT_EQ(line.bottom, 130);
    EXPECT_EQ(pieces[0].rect.bottom, 130);
    EXPECT_EQ(pieces[1].rect.bottom, 130);
    // Both sit on the same baseline: the largest descent plus leading.
    EXPECT_EQ(pieces[0].baseline, 10);
    EXPECT_EQ(pieces[1].baseline, 10);
}

TEST(TxLineHeightTest, PercentShiftRaisesByTheStyleHeight) {
    TxLineHeight height;
    TxParInfo format{};
    TxRect line{0, 0, 0, 600};
    TxLineRecord piece;
    TxStyleInfo style = Style(16, 4, 0);
    style.extraAbove = 4;
    style.shiftMode = 1;
    style.attributes[kTxAttrSuperscript] = 50;
    TxAccumulateLineHeight(&height, style, format, &piece, nullptr, 0, &line);
    // (ascent + extra above + descent) * 50 / 100 = 12 above the descent.
    EXPECT_EQ(piece.baseline, 4 + 12);
    style.shiftMode = 0;
    style.attributes[kTxAttrSuperscript] = 0;
    style.attributes[kTxAttrSubscript] = 3;
    // A fresh accumulator keeps the first call's extents out of this one. With the shift mode at 0
    // the subscript is taken as plain units: 4 - 3 = 1.
    TxLineHeight other;
    TxAccumulateLineHeight(&other, style, format, &piece, nullptr, 0, &line);
    EXPECT_EQ(piece.baseline, 1);
}

TEST(TxLineHeightTest, MinimumHeights) {
    struct Case {
        int32_t first;
        int32_t second;
        int32_t height;
        int16_t baseline;
    };
    // The style is 12 + 4 + 2 = 18 high.
    for (Case c : {Case{30, 0, 30, 4}, Case{10, 0, 18, 6}, Case{0, 24, 24, 6}, Case{0, 10, 18, 6}}) {
        TxLineHeight height;
        TxParInfo format{};
        // When this minimum wins, the baseline drops to the bare descent of 4 and the leading no
        // longer counts. When the second one wins, the baseline keeps descent plus leading, 6. A
        // minimum below the natural 18 changes nothing.
        format.minHeights[0] = c.first;
        format.minHeights[1] = c.second;
        TxRect line{0, 0, 0, 600};
        TxLineRecord piece;
        TxAccumulateLineHeight(&height, Style(12, 4, 2), format, &piece, nullptr, 0, &line);
        EXPECT_EQ(line.bottom, c.height) << c.first << " " << c.second;
        EXPECT_EQ(piece.baseline, c.baseline) << c.first << " " << c.second;
    }
}

TEST(TxLineHeightTest, NegativeExtraBelowTakesFromTheDescent) {
    TxLineHeight height;
    TxParInfo format{};
    TxRect line{0, 0, 0, 600};
    TxLineRecord piece;
    TxStyleInfo style = Style(12, 4, 2);
    // Uses up the descent and the leading together, 4 + 2 - 6 = 0, which leaves the ascent of 12
    // as the whole height.
    style.extraBelow = -6;
    TxAccumulateLineHeight(&height, style, format, &piece, nullptr, 0, &line);
    EXPECT_EQ(height.descent, 0);
    EXPECT_EQ(height.leading, 0);
    EXPECT_EQ(line.bottom, 12);
}

}  // namespace
