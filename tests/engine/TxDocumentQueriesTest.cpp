/*
 * Checks what a document answers about its height, bounds, last page, indents and tab positions.
 * The tests give the fixture a page area and text, have the engine lay them out, and compare the
 * answers with line breaks worked out from the fixed advance; the last test leaves the page area
 * out. Rectangles are written top, left, bottom, right. Line height is measured from placed
 * pieces, so vertical positions are stated as multiples of it.
 */
#include "TxDocumentQueries.h"

#include <gtest/gtest.h>

#include "TxBlockLayoutFixture.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxRuns.h"

namespace {

// Every character advances 6 units: a 60-unit container holds 10.
class TxDocumentQueriesTest : public TxBlockLayoutTest {
protected:
    // The height of one line of the plain style.
    int32_t LineHeight() {
        // Zero stands for not measured yet. The first call lays out whatever text the document
        // holds, so a page area must be set beforehand; an empty text will do, as it still has one
        // line.
        if (fLineHeight == 0) {
            const std::vector<TxPlacedPiece> pieces = FreshLayout();
            fLineHeight = pieces.front().rect.bottom - pieces.front().rect.top;
        }
        return fLineHeight;
    }
    int32_t fLineHeight = 0;
};

TEST_F(TxDocumentQueriesTest, HeightAndBoundsCoverTheLaidOutLines) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetBlocks({"aaaa bbbb ", "cccc dd"});
    // Nothing is laid out yet: no line stands for the text.
    EXPECT_TRUE(TxIsRectNull(TxGetTextBounds(fDoc, false)));
    EXPECT_EQ(TxGetDocumentHeight(fDoc, false), 0);

    const int32_t height = TxGetDocumentHeight(fDoc, true);
    const std::vector<TxPlacedPiece> pieces = AllPieces();
    ASSERT_EQ(LineStarts(), (std::vector<int32_t>{0, 10}));
    const int32_t line = pieces.front().rect.bottom - pieces.front().rect.top;
    EXPECT_GT(line, 0);
    EXPECT_EQ(height, 2 * line);
    const TxRect bounds = TxGetTextBounds(fDoc, false);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 2 * line);
    // Nine visible characters at 6 units give 54, and the space that ends the first line would
    // make it 60. The two checks accept the bounds with or without that space.
    EXPECT_GE(bounds.right, 54);  // "aaaa bbbb" and "cccc dd"
    EXPECT_LE(bounds.right, 60);
}

TEST_F(TxDocumentQueriesTest, BoundsOfAnEmptyTextAreTheFirstBlocks) {
    SetPages({{0, 0, 1000, 60}}, false);
    const TxRect bounds = TxGetTextBounds(fDoc, true);
    EXPECT_EQ(bounds, TxGetTextBlock(fDoc, 0).bounds);
    EXPECT_GT(bounds.bottom, bounds.top) << "the empty text still has its one empty line";
}

TEST_F(TxDocumentQueriesTest, LastPageIsWhereTheTextEnds) {
    SetPages({{0, 0, 1000, 60}}, false);
    const int32_t line = LineHeight();
    // Pages of two lines, repeating downwards.
    SetPages({{0, 0, 2 * line, 60}}, true);
    struct Case {
        std::string text;
        int32_t page;
    };
    // Twenty characters fill two lines of ten, and the trailing space does not open a third.
    // Thirty make three lines and so reach page 2. The last text's 44 make five lines and reach
    // page 3, which runs from 4 to 6 line heights.
    const Case cases[] = {{"", 1}, {"aaaa", 1}, {"aaaa bbbb cccc dddd ", 1}, {"aaaa bbbb cccc dddd eeee ffff ", 2},
                          {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", 3}};
    for (const Case& c : cases) {
        SetBlocks({c.text});
        TxRect page;
        EXPECT_EQ(TxGetLastPage(fDoc, &page), c.page) << c.text;
        EXPECT_EQ(page, (TxRect{(c.page - 1) * 2 * line, 0, c.page * 2 * line, 60})) << c.text;
    }
    // An area that does not repeat is one page, however long the text.
    SetPages({{0, 0, 2 * line, 60}}, false);
    EXPECT_EQ(TxGetLastPage(fDoc, nullptr), 1);
}

TEST_F(TxDocumentQueriesTest, IndentsAreSetReadAndShapeTheLines) {
    SetPages({{0, 100, 1000, 160}}, false);  // 60 wide, from 100
    SetBlocks({"aaaa bbbb cccc dddd eeee ffff"});
    TxRange all{0, TxGetTextLength(fDoc)};
    TxSetParIndents(fDoc, &all, {6, 12, -6}, {1, 1, 1}, 0);

    TxParIndents indents, same;
    int32_t left = 0, right = 0;
    TxGetParIndents(fDoc, &all, &indents, &same, &left, &right);
    EXPECT_EQ(indents.left, 6);
    EXPECT_EQ(indents.right, 12);
    EXPECT_EQ(indents.first, -6);
    // A nonzero field in same means that the indent holds across the whole range. The left and
    // right read with it are the container's edges, without the indents taken off.
    EXPECT_NE(same.left, 0);
    EXPECT_NE(same.first, 0);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(right, 160);
    // 60 less 6 and 12, plus the 6 the first line hangs out.
    EXPECT_EQ(TxGetParWidth(fDoc, 3), 48);

    // The first line has 48 units (8 characters), the others 42 (7).
    const std::vector<TxPlacedPiece> pieces = FreshLayout();
    // Two words and the space between them need 9 characters, more than either width holds, so a
    // line takes one word and the starts go up by 5.
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 5, 10, 15, 20, 25}));
    EXPECT_EQ(pieces.front().rect.left, 100);
    for (const TxPlacedPiece& p : pieces)
        if (p.offset > 0 && (p.flags & kTxPieceLineStart)) {
            EXPECT_EQ(p.rect.left, 106) << p;
        }

    // Only the masked indents change.
    TxSetParIndents(fDoc, &all, {0, 0, 0}, {0, 1, 0}, 0);
    TxGetParIndents(fDoc, &all, &indents, nullptr, nullptr, nullptr);
    // Left and first were passed as 0 with a 0 mask, so they keep 6 and -6.
    EXPECT_EQ(indents.left, 6);
    EXPECT_EQ(indents.right, 0);
    EXPECT_EQ(indents.first, -6);
}

TEST_F(TxDocumentQueriesTest, IndentsThatDifferAreNotMarkedTheSame) {
    std::string text = "aaaa\rbbbb\r";
    UseParagraphsOf(&text);
    SetPages({{0, 0, 1000, 60}}, false);
    SetBlocks({text});
    TxRange first{0, 5};
    TxSetParIndents(fDoc, &first, {12, 0, 0}, {1, 0, 0}, 0);
    TxRange all{0, 10};
    TxParIndents indents, same;
    TxGetParIndents(fDoc, &all, &indents, &same, nullptr, nullptr);
    EXPECT_EQ(indents.left, 12) << "the first paragraph's";
    EXPECT_EQ(same.left, 0);
    EXPECT_NE(same.right, 0);
}

TEST_F(TxDocumentQueriesTest, TabsCountFromTheFirstLinesRectangle) {
    // Two columns side by side: the text runs on into the second.
    SetPages({{0, 0, 1000, 60}}, false);
    const int32_t line = LineHeight();
    SetPages({{0, 0, line, 60}, {0, 100, line, 160}}, false);
    // The first ten characters fill the first column's single line, so cccc starts at offset 10 in
    // the column whose left edge is 100.
    SetBlocks({"aaaa bbbb cccc"});
    std::vector<int32_t> flags;
    int32_t position = -1;
    TxRange start{0, 0};
    TxGetTabs(fDoc, &start, &flags, &position);
    EXPECT_EQ(position, 0);
    TxRange second{11, 12};
    TxGetTabs(fDoc, &second, nullptr, &position);
    EXPECT_EQ(position, 100);
}

TEST_F(TxDocumentQueriesTest, ADocumentWithoutAPageAreaStillAnswers) {
    // No page area at all: the queries answer instead of failing.
    SetBlocks({"aaaa bbbb"});
    EXPECT_GE(TxGetDocumentHeight(fDoc, true), 0);
    EXPECT_EQ(TxGetLastPage(fDoc, nullptr), 1);
    const TxRect container = TxLineContainerRect(fDoc, 3);
    EXPECT_EQ(container.right - container.left, 0);
    EXPECT_EQ(TxGetParWidth(fDoc, 3), 0);
}

}  // namespace
