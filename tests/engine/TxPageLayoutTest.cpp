/*
 * Lays out short texts straight through the page layout and checks which container each line lands
 * in, at what height and with what text. A test sets the text, then the page rectangles, hooks or
 * cursor, and calls for a layout; the pieces that come back are folded into whole lines for
 * comparison. The expected values rest on fixed character widths and on a line height measured at
 * run time. Replacing the document drops its page area and hooks, so those are set again
 * afterwards.
 */
#include "TxPageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxLayoutFixture.h"
#include "TxLineBuilder.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxTestGraphics.h"

namespace {

// A placed line as the tests compare it.
struct Placed {
    std::string text;
    // Counts on from page to page: with two rectangles a page, the first rectangle of the second
    // page is container 2.
    int32_t container = 0;
    int32_t top = 0;
};

// Every character of the test device advances 6 units; containers are 60
// units (10 characters) wide.
class TxPageLayoutTest : public TxLayoutTest {
protected:
    // The page area: `rects` on each page; pages repeat downwards with
    // `gap` between them when `repeat` is set.
    void SetPages(const std::vector<TxRect>& rects, bool repeat, int16_t widows = 0, int16_t orphans = 0) {
        TxSetShapeRects(TxGetPageArea(fDoc), rects);
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        // Assigns the whole flag word, so any other document flag is cleared here, while fields
        // not named keep the values just read.
        info.flags = repeat ? kTxInfoRepeatDown : 0;
        info.verticalGap = 0;
        info.widowLimit = widows;
        info.orphanLimit = orphans;
        TxSetDocInfo(fDoc, info, false, 0);
    }
    // Gives the paragraph holding [start, end) the paragraph flags.
    void SetParFlags(int32_t start, int32_t end, uint16_t flags) {
        // Holds the address of fText, not a copy, so the paragraph hook sees later changes to the
        // text. The hook is installed before the flags are applied, because paragraphs are found
        // by the returns in this text.
        gTxParagraphText = &fText;
        TxDocumentHooks hooks;
        TxGetDocumentHooks(fDoc, &hooks);
        hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&TxParagraphsByReturns);
        TxSetDocumentHooks(fDoc, hooks, false);
        TxParInfo par{}, mask{};
        par.parFlags = flags;
        // Both records start zeroed, so the mask selects all sixteen flag bits and no other
        // paragraph field.
        mask.parFlags = 0xFFFF;
        TxRange range{start, end};
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    // Folds pieces into lines: a line starts at a piece flagged as line start, runs to the next
    // one flagged as line end, and takes its text up to the offset of the piece after that. The
    // last piece is the terminator, so the loop stops before it, yet its offset closes the last
    // line.
    std::vector<Placed> Lines(const TxPageLines& lines) const {
        std::vector<Placed> out;
        for (size_t i = 0; i + 1 < lines.pieces.size(); ++i) {
            const TxLineRecord& p = lines.pieces[i];
            // The very first piece opens a line even without the start flag; later pieces without
            // it were already covered by the scan for the line end.
            if ((p.flags & kTxPieceLineStart) == 0 && i != 0) continue;
            size_t end = i;
            while ((lines.pieces[end].flags & kTxPieceLineEnd) == 0) ++end;
            int32_t to = lines.pieces[end + 1].offset;
            out.push_back({fText.substr(p.offset, size_t(to - p.offset)), p.container, p.rect.top});
        }
        return out;
    }
    static std::vector<int32_t> Containers(const std::vector<Placed>& lines) {
        std::vector<int32_t> out;
        for (const Placed& l : lines) out.push_back(l.container);
        return out;
    }
    // The height of one line of the test device's default style.
    int32_t LineHeight() {
        // Measures one laid-out character in a document of its own, then puts a new empty document
        // in place and gives it the old text. Pages, hooks and paragraph flags set earlier are
        // lost, so tests call this before setting them.
        std::string keep = fText;
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        SetText("a");
        SetPages({{0, 0, 10000, 60}}, false);
        TxPageLines one = LayOutPage();
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        fText.clear();
        if (!keep.empty()) SetText(keep);
        return one.bounds.bottom - one.bounds.top;
    }
};

TEST_F(TxPageLayoutTest, LinesStackInOneContainer) {
    SetText("aaaa bbbb cccc dddd");
    SetPages({{10, 20, 1000, 80}}, false);
    TxPageLines lines = LayOutPage();
    std::vector<Placed> placed = Lines(lines);
    ASSERT_EQ(placed.size(), 2u);
    // Ten characters of 6 units, the trailing space included, fill the 60 units from 20 to 80
    // exactly.
    EXPECT_EQ(placed[0].text, "aaaa bbbb ");
    EXPECT_EQ(placed[0].top, 10);
    EXPECT_EQ(placed[0].container, 0);
    EXPECT_EQ(placed[1].container, 0);
    EXPECT_GT(placed[1].top, placed[0].top);
    EXPECT_EQ(lines.pieces[0].rect.left, 20);
    EXPECT_EQ(lines.pieces.back().flags, kTxPieceTerminator);
    EXPECT_EQ(lines.pieces.back().offset, fText.size());
    EXPECT_EQ(lines.bounds.top, 10);
}

TEST_F(TxPageLayoutTest, OverflowStaysInTheLastContainerOfAnAreaThatDoesNotRepeat) {
    const int32_t h = LineHeight();
    SetText("aaaa bbbb cccc dddd eeee ffff");
    SetPages({{0, 0, 2 * h, 60}, {0, 100, 2 * h, 160}}, false);
    std::vector<Placed> placed = Lines(LayOutPage());
    // 29 characters make three lines; two fill the first rectangle and the third opens the second.
    EXPECT_EQ(Containers(placed), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(placed[2].top, 0);
    TxDisposeDocument(fDoc);
    fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj");
    SetPages({{0, 0, 2 * h, 60}, {0, 100, 2 * h, 160}}, false);
    placed = Lines(LayOutPage());
    // Five lines for room of four: with no page to follow, the fifth stays in container 1, below
    // its bottom.
    EXPECT_EQ(Containers(placed), (std::vector<int32_t>{0, 0, 1, 1, 1}));
}

TEST_F(TxPageLayoutTest, RepeatingPagesTakeTheLinesThatOverflow) {
    const int32_t h = LineHeight();
    SetText("aaaa bbbb cccc dddd eeee ");
    SetPages({{0, 0, 2 * h, 60}}, true);
    std::vector<Placed> placed = Lines(LayOutPage());
    EXPECT_EQ(Containers(placed), (std::vector<int32_t>{0, 0, 1}));
    // The page below starts right under the first: its top is the page height.
    EXPECT_EQ(placed[2].top, 2 * h);
}

struct PageBreakCase {
    const char* name;
    std::string text;
    uint16_t parFlags;  // of the second paragraph
    // The expected container of each line, in text order; the length is therefore also the
    // expected number of lines.
    std::vector<int32_t> containers;
};

// Two rectangles a page, side by side; a page-break character goes to the
// next page, a container break to the next rectangle, a paragraph with
// page break before to the next page.
TEST_F(TxPageLayoutTest, BreakCharactersAndPageBreakBefore) {
    const std::vector<PageBreakCase> cases = {
        {"page break", "aa\x0C" "bb", 0, {0, 2}},
        {"no break", "aa bb", 0, {0}},
        {"page break before", "aa\rbb", kTxParPageBreakBefore, {0, 2}},
        {"plain paragraph", "aa\rbb", 0, {0, 0}},
    };
    for (const PageBreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        SetText(c.text);
        SetPages({{0, 0, 200, 60}, {0, 100, 200, 160}}, true);
        // Offset 3 is the start of the second paragraph, after the two letters and the return.
        if (c.parFlags != 0) SetParFlags(3, int32_t(c.text.size()), c.parFlags);
        std::vector<Placed> placed = Lines(LayOutPage());
        EXPECT_EQ(Containers(placed), c.containers);
        if (c.containers.size() == 2 && c.containers[1] == 2) {
            // Container 2 is the first rectangle of the second page, and pages 200 units high with
            // no gap put its top at 200.
            EXPECT_EQ(placed[1].top, 200);
        }
    }
}

TEST_F(TxPageLayoutTest, ForcedBreakSendsItsLineOnOnce) {
    SetText("aaaa bbbb cccc dddd eeee ");
    SetPages({{0, 0, 500, 60}}, true);
    TxPageCursor cursor = TxOpenPageCursor(fDoc);
    // A text offset, not a line number: the first line takes characters 0 to 9. The test passes
    // its own cursor so that it can read the field back after the layout.
    cursor.forcedBreak = 10;  // the second line
    std::vector<Placed> placed = Lines(LayOutPage(&cursor));
    EXPECT_EQ(Containers(placed), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(placed[1].top, 500);
    // A break that has been used reads -1; the third line then simply follows the second on the
    // same page.
    EXPECT_EQ(cursor.forcedBreak, -1);
}

TEST_F(TxPageLayoutTest, ALineTallerThanEveryContainerIsPlacedNotChased) {
    SetText("aaaa bbbb");
    // Repeating pages always offer another container, but each is just as low, so moving the line
    // on could go on forever. The line is kept in the first one instead.
    SetPages({{0, 0, 3, 60}}, true);
    std::vector<Placed> placed = Lines(LayOutPage());
    EXPECT_EQ(Containers(placed), (std::vector<int32_t>{0}));
}

// Refuses every line offered to it, so no line could ever be finished by trying again.
int32_t NeverAcceptLine(TxDocRef, TxLineBuilderState*, TxLineRecord*) { return 0; }

TEST_F(TxPageLayoutTest, AFittingHookThatNeverAcceptsFailsInsteadOfHanging) {
    SetText("aaaa bbbb");
    SetPages({{0, 0, 500, 60}}, true);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(fDoc, &hooks);
    hooks.slot[kTxHookLinePiece] = TxRegisterProc(&NeverAcceptLine);
    TxSetDocumentHooks(fDoc, hooks, false);
    int32_t code = TxCatchFailure(fEngine.globals.memory, [&] { LayOutPage(); });
    EXPECT_EQ(code, kTxErrLayoutStuck);
}


TEST_F(TxPageLayoutTest, RefusesAStretchTooLongForLineOffsets) {
    // 65536 characters, one more than the largest value sixteen bits can hold. The text goes
    // straight to the layout call, without being set in the document.
    std::string big(0x10000, 'a');
    SetPages({{0, 0, 500, 60}}, false);
    TxPageCursor cursor = TxOpenPageCursor(fDoc);
    int32_t code = TxCatchFailure(fEngine.globals.memory, [&] {
        TxLayoutPageLines(fDoc, reinterpret_cast<const uint8_t*>(big.data()), 0, int32_t(big.size()), &cursor);
    });
    EXPECT_EQ(code, kTxErrBadArgument);
}

}  // namespace

namespace {

// Page 2 is inset 5 from the top and 7 from the left; page 1 is not.
void SecondPageInsets(TxDocRef, int32_t page, TxRect* insets) {
    // Pages are numbered from 1 here, while containers count from 0. The rectangle is given as
    // top, left, bottom, right.
    if (page == 2) *insets = TxRect{5, 7, 0, 0};
}

TEST_F(TxPageLayoutTest, PageInsetsMoveTheLinesOfTheirPage) {
    SetText("aa\x0C" "bb");
    SetPages({{0, 0, 200, 60}}, true);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(fDoc, &hooks);
    hooks.slot[kTxHookPageInsets] = TxRegisterProc(&SecondPageInsets);
    TxSetDocumentHooks(fDoc, hooks, false);
    TxPageLines lines = LayOutPage();
    std::vector<Placed> placed = Lines(lines);
    ASSERT_EQ(Containers(placed), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(placed[0].top, 0);
    // The second page starts at 200, and its top inset of 5 is added to that.
    EXPECT_EQ(placed[1].top, 205);
    for (const TxLineRecord& p : lines.pieces) {
        // Only a piece that opens a line sits at the container's left edge, so later pieces of a
        // line and the terminator are left out; the piece at offset 0 is checked whatever its
        // flags.
        if (p.flags == kTxPieceTerminator || (p.offset != 0 && (p.flags & kTxPieceLineStart) == 0)) continue;
        EXPECT_EQ(p.rect.left, p.container == 0 ? 0 : 7) << "piece at " << p.offset;
    }
}

}  // namespace

namespace {

TEST_F(TxPageLayoutTest, EmptyTextGetsOneLineAndItsTerminator) {
    // No text is set, so the layout runs over zero characters; the line and the terminator both
    // belong to offset 0.
    SetPages({{10, 20, 500, 80}}, true);
    TxPageLines lines = LayOutPage();
    ASSERT_GE(lines.pieces.size(), 2u);
    EXPECT_EQ(lines.pieces.front().rect.top, 10);
    EXPECT_EQ(lines.pieces.back().flags, kTxPieceTerminator);
    EXPECT_EQ(lines.pieces.back().offset, 0);
}

}  // namespace

namespace {

// Two rectangles, the second stacked exactly below the first and narrower:
// a line that passes the first one's bottom goes on into the second in the
// width both have in common. Stacked with a gap, it moves to the second.
TEST_F(TxPageLayoutTest, ALineSpansTheStackedRectanglesOfAFlowingArea) {
    const int32_t h = LineHeight();
    // One and a half lines high, so the second line, from h to 2h, crosses the bottom of the first
    // rectangle.
    const int32_t split = h + h / 2;
    for (int32_t gap : {0, 1}) {
        SCOPED_TRACE(gap == 0 ? "stacked" : "apart");
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        SetText("aaaa bbbb cccc dddd eeee ffff");
        SetPages({{0, 0, split, 60}, {split + gap, 12, 1000, 48}}, false);
        // The flag comes from the rectangles alone: a gap of a single unit is enough to clear it.
        ASSERT_EQ(TxGetShapeFlags(TxGetPageArea(fDoc)) & kTxShapeStacked, gap == 0 ? kTxShapeStacked : 0u);
        std::vector<Placed> placed = Lines(LayOutPage());
        ASSERT_GE(placed.size(), 3u);
        EXPECT_EQ(placed[0].text, "aaaa bbbb ");
        if (gap == 0) {
            // 36 units in common: six characters.
            EXPECT_EQ(placed[1].text, "cccc ");
            EXPECT_EQ(placed[1].top, h);
            // The line starts inside the first rectangle but is recorded under the second, where
            // it ends.
            EXPECT_EQ(placed[1].container, 1);
            EXPECT_EQ(placed[2].top, 2 * h);
        } else {
            // Only half a line is left in the first rectangle, so the second line starts at the
            // top of the next one.
            EXPECT_EQ(placed[1].top, split + gap);
            EXPECT_EQ(placed[1].container, 1);
        }
    }
}

}  // namespace
