/*
 * Checks the lookups between text offsets, line and paragraph numbers, and rectangles on text that
 * has really been laid out. Text() fills the document, switches line numbering on or off and lays
 * it out; the tests then query the result. The narrow page wraps after ten characters, so the
 * expected offsets can be counted by hand from the strings. Rectangles are written top, left,
 * bottom, right, and expected edges come from caret rectangles where a fixed number would depend
 * on the font.
 */
#include "TxLineLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxGeometry.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"

namespace {

// Ten characters to a line of the 60-unit page.
class TxLineLookupTest : public TxBlockLayoutTest {
protected:
    TxLineLookupTest() { SetPages({{0, 0, 1000, 60}}, false, false); }
    void Text(const std::string& text, bool numbering = true) {
        SetBlocks({text});
        // The numbering flag is changed before LayOutAll, so the layout runs with the setting the
        // test asked for. The other attributes are kept as they were.
        uint32_t attributes = TxGetAttributes(fDoc) & ~kTxAttrLineNumbers;
        TxSetAttributes(fDoc, attributes | (numbering ? kTxAttrLineNumbers : 0));
        LayOutAll();
    }
};

TEST_F(TxLineLookupTest, TheLineOfAnOffset) {
    Text("aaaa bbbb cccc\rdd\r");
    struct Case {
        int32_t offset;
        int32_t start;
        int32_t end;
    };
    // The first line wraps after "bbbb " at 10, and the breaks at 14 and 17 belong to the lines
    // they end. The final break leaves an empty line at 18, the text's length, and an offset past
    // the end, such as 99, gives that same line.
    const std::vector<Case> cases = {{0, 0, 10}, {9, 0, 10}, {10, 10, 15}, {15, 15, 18}, {18, 18, 18}, {99, 18, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        int32_t start = -1, end = -1;
        TxFindLine(fDoc, c.offset, &start, &end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(TxLineLookupTest, LineAndParagraphNumbers) {
    // Three paragraphs of two lines each.
    Text("aaaa bbbb cc\raaaa bbbb cc\raaaa bbbb cc");
    struct Case {
        int32_t offset;
        TxLineEndPreference preference;
        int32_t line;
        int32_t paragraph;
    };
    const std::vector<Case> cases = {
        {0, TxLineEndPreference::Later, 1, 1},   {10, TxLineEndPreference::Later, 2, 1},
        {10, TxLineEndPreference::Earlier, 1, 1}, {13, TxLineEndPreference::Later, 3, 2},
        {37, TxLineEndPreference::Later, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(TxOffsetToLineNumber(fDoc, c.offset, c.preference), c.line);
        EXPECT_EQ(TxOffsetToParagraphNumber(fDoc, c.offset), c.paragraph);
    }
    EXPECT_EQ(TxGetTotalLineCount(fDoc), 6);
    EXPECT_EQ(TxGetLineCount(fDoc), 3) << "paragraph starts";
    int32_t start = 0, end = 0;
    TxLineToOffsets(fDoc, 2, &start, &end);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 12) << "the line's break is left out";
    TxParagraphToOffsets(fDoc, 2, &start, &end);
    EXPECT_EQ(start, 13);
    // The paragraph's break, at 25, is left out as well.
    EXPECT_EQ(end, 25);
}

// A line's bounds reach its last character shown; a paragraph's take in
// every one of its lines, its wide first line too.
TEST_F(TxLineLookupTest, TheBoundsOfANumberedLineOrParagraph) {
    Text("aaaa bbbb cc\raaaa bbbb cc\raaaa bbbb cc");
    const auto caret = [this](int32_t offset) { return TxGetPointCaretRect(fDoc, TxMakeSelectPoint(offset)); };
    TxRect bounds;
    TxGetLineNumberBounds(fDoc, 2, TxCoords::Document, TxScaled::No, &bounds);
    EXPECT_EQ(bounds, (TxRect{caret(10).top, 0, caret(10).bottom, 13}));
    int32_t wideLine = 0;
    for (const TxPlacedPiece& piece : AllPieces())
        if (piece.offset == 13) wideLine = piece.rect.right;
    // The first line must be wider than the last, or the paragraph check below could pass on the
    // last line's width alone. This also stops the test if no piece starts at 13 and wideLine is
    // still 0.
    ASSERT_GT(wideLine, 13);
    TxGetParagraphNumberBounds(fDoc, 2, TxCoords::Document, TxScaled::No, &bounds);
    EXPECT_EQ(bounds, (TxRect{caret(13).top, 0, caret(24).bottom, wideLine}));

    TxScaling scaling;
    scaling.scale = TxMakeScale(2, 1);
    TxSetScaling(fDoc, scaling, 0);
    TxRect scaled;
    // The earlier bounds are still the unscaled ones, so at a scale of 2 to 1 each edge should be
    // exactly twice as large.
    TxGetParagraphNumberBounds(fDoc, 2, TxCoords::Scrolled, TxScaled::Yes, &scaled);
    EXPECT_EQ(scaled, (TxRect{2 * bounds.top, 0, 2 * bounds.bottom, 2 * wideLine}));
}

TEST_F(TxLineLookupTest, WithoutNumberingEveryNumberIsZero) {
    Text("aaaa bbbb cc\rdd", false);
    // Starting from 7 shows that the call writes zeros and does not merely leave the offsets
    // alone.
    int32_t start = 7, end = 7;
    TxLineToOffsets(fDoc, 1, &start, &end);
    EXPECT_EQ(start + end, 0);
    EXPECT_EQ(TxOffsetToLineNumber(fDoc, 5, TxLineEndPreference::Later), 0);
    EXPECT_EQ(TxOffsetToParagraphNumber(fDoc, 5), 0);
    EXPECT_EQ(TxGetTotalLineCount(fDoc), 0);
    EXPECT_EQ(TxGetLineCount(fDoc), 0);
}

TEST_F(TxLineLookupTest, AHighlightCoversTheRangeAndReachesTheEdgeWhereItGoesOn) {
    Text("aaaa bbbb cccc dddd eeee");
    // Offset 2 lies on the first line, 0 to 10, and offset 17 on the second, 10 to 20, so the
    // highlight has to cross one line end.
    TxSelectPoint start = TxMakeSelectPoint(2), end = TxMakeSelectPoint(17);
    TxLocateSelectPoint(fDoc, &start);
    TxLocateSelectPoint(fDoc, &end);
    TxBlockRef shape = TxNewShape(&fEngine.globals, nullptr);
    // Wider than the 60-unit page on both sides. The point at 79 is therefore past the text but
    // just inside the right edge of 80, where a range that goes on to the next line must still be
    // highlighted.
    const TxRect bounds{0, -20, 1000, 80};
    TxAddRangeHighlight(fDoc, 0, shape, &start, &end, bounds);
    const std::vector<TxRect> rects = TxGetShapeRects(shape);
    TxDisposeShape(shape);
    auto covered = [&rects](const TxPoint& p) {
        // Right and bottom edges are exclusive, so a point exactly at the end caret counts as
        // outside.
        for (const TxRect& r : rects)
            if (p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right) return true;
        return false;
    };
    const TxRect a = TxGetPointCaretRect(fDoc, start), b = TxGetPointCaretRect(fDoc, end);
    const int32_t lineHeight = a.bottom - a.top;
    struct Case {
        const char* name;
        TxPoint point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"before the start", {a.top + 1, a.left - 1}, false},
        {"at the start", {a.top + 1, a.left}, true},
        {"past the first line's end", {a.top + 1, 79}, true},
        {"the middle line's left", {a.top + lineHeight + 1, 0}, true},
        {"before the end", {b.top + 1, b.left - 1}, true},
        {"at the end", {b.top + 1, b.left}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(covered(c.point), c.inside);
    }
}

}  // namespace
