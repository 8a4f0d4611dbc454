/*
 * Checks the last step of laying out a line, where TxMeasureLineSegment applies paragraph spacing,
 * line spacing and justification to pieces already placed side by side. MeasuredLine builds the
 * piece records and the line's box by hand, Facts and JustifiedFormat supply the surroundings and
 * the paragraph format, and Measure changes the records and box in place. Vertical effects show in
 * the bottoms and baselines, horizontal ones in the left and right edges and in the extra stored
 * with a piece.
 */
#include "TxLineMeasure.h"

#include <gtest/gtest.h>

#include <vector>

#include "TxTabs.h"

namespace {

// One line of pieces laid side by side from x = 0, followed by the record
// that starts the next line. Each piece is 20 units high with baseline 4.
struct MeasuredLine {
    // Needs at least one width, since the first and last records are flagged through front() and
    // back(). With a single width both sets of flags land on the same record. The line end is
    // marked before the following record is added, so that record carries only the start of the
    // next line.
    MeasuredLine(std::vector<int32_t> widths, uint16_t firstFlags, uint16_t lastFlags, uint16_t nextOffset) {
        int32_t x = 0;
        uint16_t offset = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            TxLineRecord p;
            p.offset = offset;
            p.flags = kTxPieceValid;
            p.baseline = 4;
            p.rect = TxRect{100, x, 120, x + widths[i]};
            x += widths[i];
            offset = uint16_t(offset + 10);
            pieces.push_back(p);
        }
        pieces.front().flags |= kTxPieceLineStart | firstFlags;
        pieces.back().flags |= kTxPieceLineEnd | lastFlags;
        TxLineRecord next;
        next.offset = nextOffset;
        next.flags = kTxPieceValid | kTxPieceLineStart;
        pieces.push_back(next);
    }
    // The count leaves out the final record, which stays in the array just past the pieces to tell
    // where the next line begins.
    void Measure(const TxLineMeasureFacts& facts, const TxParInfo& format) {
        TxMeasureLineSegment(facts, pieces.data(), int32_t(pieces.size() - 1), &box, format);
    }
    std::vector<TxLineRecord> pieces;
    TxRect box{100, 0, 120, 600};
};

TxParInfo JustifiedFormat(int16_t justification) {
    TxParInfo format{};
    format.justification = justification;
    return format;
}

TxLineMeasureFacts Facts(int32_t blockStart = 0, int32_t textLength = 1000) {
    TxLineMeasureFacts facts;
    facts.blockStart = blockStart;
    facts.textLength = textLength;
    return facts;
}

TEST(TxLineMeasureTest, SpaceBeforeSkipsOnlyTheFirstParagraphOfTheText) {
    TxParInfo format = JustifiedFormat(kTxJustifyLeft);
    format.spaceBefore = 12;
    MeasuredLine first({100}, kTxPieceParagraphStart, 0, 10);
    first.Measure(Facts(0), format);
    EXPECT_EQ(first.box.bottom, 120);
    EXPECT_EQ(first.pieces[0].rect.bottom, 120);

    MeasuredLine later({100}, kTxPieceParagraphStart, 0, 10);
    // A block starting at 50 is no longer at the head of the text, so the 12 units apply: 120 + 12
    // = 132. They go above the text, which is why the baseline, measured from the bottom, stays at
    // 4.
    later.Measure(Facts(50), format);
    EXPECT_EQ(later.box.bottom, 132);
    EXPECT_EQ(later.pieces[0].rect.bottom, 132);
    EXPECT_EQ(later.pieces[0].baseline, 4);

    MeasuredLine notAParagraphStart({100}, 0, 0, 10);
    notAParagraphStart.Measure(Facts(50), format);
    EXPECT_EQ(notAParagraphStart.box.bottom, 120);
}

TEST(TxLineMeasureTest, PageBreakBeforeKeepsSpaceOnlyThroughItsNamedStyle) {
    TxParInfo format = JustifiedFormat(kTxJustifyLeft);
    format.spaceBefore = 12;
    format.parFlags = kTxParPageBreakBefore;
    TxLineMeasureFacts facts = Facts(0);
    MeasuredLine without({100}, kTxPieceParagraphStart, 0, 10);
    without.Measure(facts, format);
    EXPECT_EQ(without.box.bottom, 120);
    // The line is still the first of the text, where the space was dropped a moment ago; this fact
    // alone brings it back.
    facts.namedStyleBreaksBefore = true;
    MeasuredLine with({100}, kTxPieceParagraphStart, 0, 10);
    with.Measure(facts, format);
    EXPECT_EQ(with.box.bottom, 132);
}

TEST(TxLineMeasureTest, SpaceAfterLowersTheBaselineToo) {
    TxParInfo format = JustifiedFormat(kTxJustifyLeft);
    format.spaceAfter = 6;
    MeasuredLine line({40, 60}, 0, kTxPieceParagraphEnd, 20);
    line.Measure(Facts(), format);
    EXPECT_EQ(line.box.bottom, 126);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(line.pieces[size_t(i)].rect.bottom, 126);
        // Space after goes below the text, so the distance from the bottom grows with it, 4 + 6 =
        // 10, for the whole line and not just the piece that ends the paragraph.
        EXPECT_EQ(line.pieces[size_t(i)].baseline, 10);
    }
}

TEST(TxLineMeasureTest, LineSpacingAddsToTheHeight) {
    TxParInfo format = JustifiedFormat(kTxJustifyLeft);
    // One and a half in fixed point, so the 20-unit line becomes 30 high.
    format.lineSpacing = kTxFixedOne + kTxFixedOne / 2;
    MeasuredLine line({100}, 0, 0, 10);
    line.Measure(Facts(), format);
    EXPECT_EQ(line.box.bottom, 130);

    TxLineMeasureFacts facts = Facts();
    // Exempts the line that starts a paragraph; the second line, without that flag, still grows to
    // 30.
    facts.firstLineSpacingOff = true;
    MeasuredLine first({100}, kTxPieceParagraphStart, 0, 10);
    first.Measure(facts, format);
    EXPECT_EQ(first.box.bottom, 120);
    MeasuredLine second({100}, 0, 0, 10);
    second.Measure(facts, format);
    EXPECT_EQ(second.box.bottom, 130);
}

TEST(TxLineMeasureTest, LineSpacingOfALineTallerThanSixteenBitsNeitherOverflowsNorWraps) {
    // A face of some 46,000 points, as an older file may hold, gives a
    // line 55,440 units high; one and a half times that is 83,160.
    TxParInfo format = JustifiedFormat(kTxJustifyLeft);
    format.lineSpacing = kTxFixedOne + kTxFixedOne / 2;
    MeasuredLine line({100}, 0, 0, 10);
    // The piece and the box are made equally tall, as they are in the lines built by the
    // constructor.
    line.pieces.front().rect.bottom = line.pieces.front().rect.top + 55440;
    line.box.bottom = line.box.top + 55440;
    line.Measure(Facts(), format);
    // A height cut to sixteen bits would come out as 83,160 - 65,536 = 17,624.
    EXPECT_EQ(line.box.bottom - line.box.top, 83160);
}

TEST(TxLineMeasureTest, AlignmentShiftsEveryPiece) {
    struct Case {
        int16_t kind;
        int32_t boxRight;
        int32_t shift;
    };
    // The pieces are 100 wide together. Centring in 600 shifts them by 500 / 2 = 250, and in 601
    // the odd unit is dropped. A box of 50 is narrower than the line, and the shift stays at 0
    // instead of turning negative. Kinds 4 and 5 leave the pieces where they are.
    for (Case c : {Case{kTxJustifyLeft, 600, 0}, Case{kTxJustifyCentre, 600, 250}, Case{kTxJustifyCentre, 601, 250},
                   Case{kTxJustifyRight, 600, 500}, Case{kTxJustifyRight, 50, 0}, Case{kTxJustifyCentre, 50, 0},
                   Case{4, 600, 0}, Case{5, 600, 0}}) {
        MeasuredLine line({40, 60}, 0, kTxPieceParagraphEnd, 20);
        line.box.right = c.boxRight;
        line.Measure(Facts(), JustifiedFormat(c.kind));
        EXPECT_EQ(line.pieces[0].rect.left, c.shift) << c.kind << " " << c.boxRight;
        EXPECT_EQ(line.pieces[1].rect.right, 100 + c.shift) << c.kind << " " << c.boxRight;
    }
}

TEST(TxLineMeasureTest, FullJustificationLeavesParagraphEndsAndTheLastLine) {
    MeasuredLine paragraphEnd({100, 100}, 0, kTxPieceParagraphEnd, 20);
    paragraphEnd.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
    EXPECT_EQ(paragraphEnd.pieces[1].rect.right, 200);
    EXPECT_EQ(paragraphEnd.pieces[1].extra, 0);

    MeasuredLine lastLine({100, 100}, 0, 0, 20);
    // The next record's offset counts from the block's start: 980 + 20 reaches the text length of
    // 1000, so this is the last line even though no paragraph end is flagged.
    lastLine.Measure(Facts(980, 1000), JustifiedFormat(kTxJustifyFull));
    EXPECT_EQ(lastLine.pieces[1].rect.right, 200);

    // A line ended by one of these breaks keeps its natural width of 200, like the end of a
    // paragraph.
    for (uint16_t end : {kTxPieceLineBreakEnd, kTxPiecePageBreak, kTxPieceContainerBreak}) {
        MeasuredLine line({100, 100}, 0, end, 20);
        line.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
        EXPECT_EQ(line.pieces[1].rect.right, 200) << end;
    }
}

TEST(TxLineMeasureTest, FullJustificationOfOnePieceStoresTheWholeExtra) {
    MeasuredLine line({450}, 0, 0, 10);
    line.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
    EXPECT_EQ(line.pieces[0].extra, 150);
    EXPECT_EQ(line.pieces[0].rect.right, 600);

    // An overlong line is squeezed: a negative extra.
    MeasuredLine wide({610}, 0, 0, 10);
    wide.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
    // A negative extra has to be read back through TxDecodeExtra, as the field holds it in encoded
    // form.
    EXPECT_EQ(TxDecodeExtra(wide.pieces[0].extra), -10);
    EXPECT_EQ(wide.pieces[0].rect.right, 600);
}

TEST(TxLineMeasureTest, FullJustificationSpreadsByWidthAfterTheLastTab) {
    // 300 + 100 + 100 wide; the first piece ends with a tab, so only the
    // last two share the 100 units left, 50 each.
    MeasuredLine line({300, 100, 100}, 0, 0, 30);
    line.pieces[0].flags |= kTxPieceEndsWithTab;
    // For a piece that ends with a tab this field holds a tab reference in place of an added
    // width, so justification must leave it untouched.
    line.pieces[0].extra = kTxTabReference | 2;
    line.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
    EXPECT_EQ(line.pieces[0].rect, (TxRect{100, 0, 120, 300}));
    EXPECT_EQ(line.pieces[0].extra, kTxTabReference | 2);
    // Only the right edge moves here, from 400 to 450; the piece after it is both shifted and
    // widened by 50.
    EXPECT_EQ(line.pieces[1].rect, (TxRect{100, 300, 120, 450}));
    EXPECT_EQ(TxDecodeExtra(line.pieces[1].extra), 50);
    EXPECT_EQ(line.pieces[2].rect, (TxRect{100, 450, 120, 600}));
    EXPECT_EQ(TxDecodeExtra(line.pieces[2].extra), 50);
}

TEST(TxLineMeasureTest, FullJustificationCarriesFractionsAndEndsAtTheRightEdge) {
    // Three equal pieces share 100 units: 33 each, the fractions carried on,
    // and the line still ends exactly at the box's right edge.
    MeasuredLine line({100, 100, 100}, 0, 0, 30);
    // Leaves 400 - 300 = 100 units to share.
    line.box.right = 400;
    line.Measure(Facts(), JustifiedFormat(kTxJustifyFull));
    EXPECT_EQ(TxDecodeExtra(line.pieces[0].extra), 33);
    // Three shares rounded down to 33 would stop at 399; carrying the fractions on supplies the
    // missing unit.
    EXPECT_EQ(line.pieces[2].rect.right, 400);
    // Widening one piece must move the next by the same amount, or gaps and overlaps would appear
    // between them.
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(line.pieces[i].rect.left, line.pieces[i - 1].rect.right) << i;
}

}  // namespace
