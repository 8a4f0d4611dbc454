#include "TxPageHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxBlockReposition.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxFormat.h"
#include "TxGlobals.h"
#include "TxLineBuilder.h"
#include "TxRecords.h"

namespace {

// Whole documents of several blocks laid out into pages of `lines` lines of
// the default style, 60 units (10 characters) wide, repeating downwards.
class TxPageHookTest : public TxBlockLayoutTest {
protected:
    TxPageHookTest() { LineHeight(); }
    void SetText(const std::vector<std::string>& blocks) {
        fText.clear();
        for (const std::string& b : blocks) fText += b;
        SetBlocks(blocks);
        UseParagraphsOf(&fText);
    }
    // Each case of a table starts from a document of its own.
    void NewDocument() {
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    int32_t LineHeight() {
        if (fLineHeight == 0) {
            SetPages({{0, 0, 1000, 60}}, false);
            SetText({"a"});
            LayOutAll();
            fLineHeight = Records(0)[0].rect.bottom - Records(0)[0].rect.top;
        }
        return fLineHeight;
    }
    // Inserts `more` at offset 4 of the first block and brings every block
    // up to date; answers how many lines past the first block were built.
    int32_t LinesBuiltAfterInsertingAt4(const std::string& more);
    // Pages `lines` lines high, with `perPage` containers side by side.
    void SetLinePages(int32_t lines, int16_t widows = 0, int16_t orphans = 0, int32_t perPage = 1) {
        const int32_t h = LineHeight();
        std::vector<TxRect> rects;
        for (int32_t i = 0; i < perPage; ++i) rects.push_back({0, 100 * i, lines * h, 100 * i + 60});
        SetPages(rects, true);
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        info.widowLimit = widows;
        info.orphanLimit = orphans;
        TxSetDocInfo(fDoc, info, false, 0);
    }
    void SetParFlags(int32_t start, int32_t end, uint16_t flags) {
        TxParInfo par{}, mask{};
        par.parFlags = flags;
        mask.parFlags = 0xFFFF;
        TxRange range{start, end};
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    // The container of each line, in text order.
    std::vector<int32_t> LineContainers() {
        std::vector<int32_t> out;
        for (const TxPlacedPiece& p : AllPieces())
            if (p.flags & kTxPieceLineStart) out.push_back(p.container);
        return out;
    }

    std::string fText;
    int32_t fLineHeight = 0;
};

// Page, container and paragraph breaks on pages of two containers side by
// side: a page-break character goes to the next page, a container break to
// the next container, page break before to the next page.
TEST_F(TxPageHookTest, BreakCharactersAndPageBreakBeforeAcrossBlocks) {
    struct Case {
        const char* name;
        std::vector<std::string> blocks;
        uint16_t secondParFlags;
        std::vector<int32_t> containers;
        int32_t secondTop;  // in lines
    };
    const std::vector<Case> cases = {
        {"page break", {"aa\x0C", "bb"}, 0, {0, 2}, 5},
        {"container break", {"aa\x0E", "bb"}, 0, {0, 1}, 0},
        {"page break before", {"aa\r", "bb"}, kTxParPageBreakBefore, {0, 2}, 5},
        {"plain paragraphs", {"aa\r", "bb"}, 0, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetText(c.blocks);
        SetLinePages(5, 0, 0, 2);
        SetParFlags(3, int32_t(fText.size()), c.secondParFlags);
        LayOutAll();
        EXPECT_EQ(LineContainers(), c.containers);
        EXPECT_EQ(AllPieces().back().rect.top, c.secondTop * LineHeight());
    }
}

// A two-line paragraph, then one of five lines in the next block, on pages
// five lines high: without limits the second paragraph splits 3 + 2; an
// orphan limit of 4 or a widow limit of 3 sends it whole to the next page.
TEST_F(TxPageHookTest, WidowAndOrphanLimitsMoveTheParagraph) {
    struct Case {
        int16_t widows, orphans;
        std::vector<int32_t> containers;
    };
    const std::vector<Case> cases = {
        {0, 0, {0, 0, 0, 0, 0, 1, 1}},
        {0, 4, {0, 0, 1, 1, 1, 1, 1}},
        {3, 0, {0, 0, 1, 1, 1, 1, 1}},
        {2, 2, {0, 0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "widows " << c.widows << " orphans " << c.orphans);
        NewDocument();
        SetText({"aaaa bbbb cccc\r", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii"});
        SetLinePages(5, c.widows, c.orphans);
        LayOutAll();
        EXPECT_EQ(LineContainers(), c.containers);
        EXPECT_EQ(TxGetForcedBreak(fDoc), 0);
    }
}

// A paragraph longer than a page that already starts one stays there
// whatever the limits: moving it again could never help.
TEST_F(TxPageHookTest, AParagraphAtAPageTopIsNotChased) {
    SetText({"aaaa bbbb cccc dddd eeee ffff gggg"});
    SetLinePages(3, 5, 5);
    LayOutAll();
    EXPECT_EQ(LineContainers(), (std::vector<int32_t>{0, 0, 0, 1}));
}

// A one-line heading kept with the two-line paragraph after it, in blocks of
// their own, on pages three lines high after one line of text: the pair
// would split, so the heading moves to the next page with its paragraph.
TEST_F(TxPageHookTest, KeepWithNextMovesTheHeadingWithItsParagraph) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "free");
        NewDocument();
        SetText({"aaaa\r", "HEAD\r", "aaaa bbbb cccc"});
        SetLinePages(3);
        if (keep) SetParFlags(5, 10, kTxParKeepWithNext);
        LayOutAll();
        const std::vector<int32_t> expected = keep ? std::vector<int32_t>{0, 1, 1, 1} : std::vector<int32_t>{0, 0, 0, 1};
        EXPECT_EQ(LineContainers(), expected);
        EXPECT_EQ(TxGetForcedBreak(fDoc), 0);
    }
}

// Two headings in one block, each kept with its paragraph, on pages four
// lines high: the first pair moves to the second page, which pushes the
// second pair over the next page boundary. Moving the second pair keeps
// the first where it was sent.
TEST_F(TxPageHookTest, EveryKeptRunOfABlockStaysMoved) {
    SetText({"aaaa\raaaa\raaaa\rHEAD\raaaa bbbb cccc\rHEAD\raaaa bbbb cccc"});
    SetLinePages(4);
    SetParFlags(15, 20, kTxParKeepWithNext);
    SetParFlags(35, 40, kTxParKeepWithNext);
    LayOutAll();
    EXPECT_EQ(LineContainers(), (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    // Read before the fresh layout replaces them.
    const std::vector<TxPlacedPiece> placed = AllPieces();
    EXPECT_EQ(placed, FreshLayout());
    EXPECT_EQ(TxGetForcedBreak(fDoc), 0);
}

TEST_F(TxPageHookTest, FindsWhereARangeOfLinesSplits) {
    SetText({"aaaa bbbb cccc\r", "dddd eeee ffff"});
    SetLinePages(3);
    LayOutAll();
    // Lines start at 0, 10, 15 (page 0), 25 (page 1).
    EXPECT_EQ(TxFindSplitInRange(fDoc, 0, 15), -1);
    EXPECT_EQ(TxFindSplitInRange(fDoc, 12, 29), 10);
    EXPECT_EQ(TxFindSplitInRange(fDoc, 15, 29), 15);
    EXPECT_EQ(TxFindSplitInRange(fDoc, 25, 29), -1);
}

// The program's page hook moves a break: it sets the forced-break offset,
// has the block's lines placed again, sees the offset consumed (-1) and
// clears it.
int32_t gMoveOnceAt = -1;
int32_t gConsumedReading = 0;
int32_t MoveLineOnce(TxDocRef document, int32_t block, TxLayoutChange*, int32_t, int32_t, int32_t) {
    if (gMoveOnceAt < 0) return 0;
    const int32_t at = gMoveOnceAt;
    gMoveOnceAt = -1;
    TxSetForcedBreak(document, at);
    TxBuildBlockLines(document, block, TxGetTextBlock(document, block).start, nullptr);
    gConsumedReading = TxGetForcedBreak(document);
    TxSetForcedBreak(document, 0);
    return 0;
}

TEST_F(TxPageHookTest, TheForcedBreakProtocolThroughTheHook) {
    SetText({"aaaa bbbb cccc dddd\r"});
    SetLinePages(10);
    SetHook(kTxHookPageBreak, TxRegisterProc(&MoveLineOnce));
    gMoveOnceAt = 10;
    LayOutAll();
    EXPECT_EQ(gConsumedReading, -1);
    EXPECT_EQ(TxGetForcedBreak(fDoc), 0);
    EXPECT_EQ(LineContainers(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(AllPieces()[1].rect.top, 10 * LineHeight());
}

// A page hook that sends its block's first line on every time it hears of
// it never settles: layout stops with a failure instead of recursing
// without end, and no forced break is left behind.
int32_t NeverSettle(TxDocRef document, int32_t block, TxLayoutChange*, int32_t, int32_t, int32_t) {
    TxSetForcedBreak(document, TxGetTextBlock(document, block).start + 5);
    TxTextBlock b = TxGetTextBlock(document, block);
    b.flags |= kTxBlockReplace;
    TxSetTextBlock(document, block, b);
    TxUpdateTextBlock(document, block, nullptr, true);
    return 0;
}

TEST_F(TxPageHookTest, APageHookThatNeverSettlesFailsInsteadOfHanging) {
    SetText({"aaaa bbbb cccc dddd\r"});
    SetLinePages(10);
    SetHook(kTxHookPageBreak, TxRegisterProc(&NeverSettle));
    EXPECT_EQ(TxCatchFailure(&fEngine.memory, [&] { LayOutAll(); }), kTxErrLayoutStuck);
    EXPECT_EQ(TxGetForcedBreak(fDoc), 0);
}

// A page hook that reads a block's lines a stretch at a time: where its
// first layout left lines unbuilt, and where one stretch more ends.
int32_t gUnbuiltAtHook = -1, gUnbuiltAfterOneMore = -1;
int32_t ReadOneStretchMore(TxDocRef document, int32_t block, TxLayoutChange*, int32_t, int32_t, int32_t) {
    gUnbuiltAtHook = TxUnbuiltFrom(document, block);
    TxBuildLinesOn(document, block, TxStretch{1, 2});
    gUnbuiltAfterOneMore = TxUnbuiltFrom(document, block);
    return 0;
}

// A document laid out in stretches: its first layout of a block stops two
// lines into the page after the first page end, the hook's one stretch more
// two lines into the page after, and what the hook leaves is built when it
// returns; the lines come out where a layout of the whole block puts them.
TEST_F(TxPageHookTest, ABlockLaidOutInStretchesEndsAsLaidOutWhole) {
    SetText({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr\r"});
    SetLinePages(3);
    const std::vector<TxPlacedPiece> whole = FreshLayout();
    const std::vector<int32_t> starts = LineStarts();
    ASSERT_GE(starts.size(), 9u);
    ASSERT_EQ(LineContainers()[3], 1);
    SetHook(kTxHookPageBreak, TxRegisterProc(&ReadOneStretchMore));
    TxLayOutInStretches(fDoc, TxStretch{1, 2});
    const std::vector<TxPlacedPiece> stretched = FreshLayout();
    TxLayOutInStretches(fDoc, kTxWholeBlock);
    EXPECT_EQ(gUnbuiltAtHook, starts[5]);
    EXPECT_EQ(gUnbuiltAfterOneMore, starts[8]);
    EXPECT_EQ(TxUnbuiltFrom(fDoc, 0), -1);
    EXPECT_EQ(stretched, whole);
}

// A page hook that fails while its block still has lines a stretch left
// unbuilt.
int32_t FailOnUnbuilt(TxDocRef document, int32_t block, TxLayoutChange*, int32_t, int32_t, int32_t) {
    if (TxUnbuiltFrom(document, block) >= 0)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, block);
    return 0;
}

// A failure inside the hook leaves no block with lines missing: the text
// past the stretch is still laid out, and the next layout shows every line
// where a whole layout puts it.
TEST_F(TxPageHookTest, AFailingHookLeavesNoLinesUnbuilt) {
    SetText({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr\r"});
    SetLinePages(3);
    const std::vector<TxPlacedPiece> whole = FreshLayout();
    SetHook(kTxHookPageBreak, TxRegisterProc(&FailOnUnbuilt));
    TxLayOutInStretches(fDoc, TxStretch{1, 2});
    EXPECT_EQ(TxCatchFailure(&fEngine.memory, [&] { FreshLayout(); }), kTxErrLayoutStuck);
    TxLayOutInStretches(fDoc, kTxWholeBlock);
    EXPECT_EQ(TxUnbuiltFrom(fDoc, 0), -1);
    SetHook(kTxHookPageBreak, TxRegisterProc(&TxDefaultPageHook));
    LayOutAll();
    EXPECT_EQ(AllPieces(), whole);
}

// Lines only moved down by a growing block above are placed again without
// being built again, and land where a full layout puts them, also when the
// move pushes them onto the next page.
int32_t gBuilt = 0;  // lines built past the first block
int32_t CountingBuilder(TxDocRef document, TxLineBuilderState* state) {
    if (state->blockStart > 0) ++gBuilt;
    return TxDefaultLineBuilder(document, state);
}

int32_t TxPageHookTest::LinesBuiltAfterInsertingAt4(const std::string& more) {
    fText.insert(4, more);
    TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(more.data()), int32_t(more.size()), 4, nullptr,
                 kTxInsertBulk);
    SetHook(kTxHookLineBuilder, TxRegisterProc(&CountingBuilder));
    gBuilt = 0;
    TxUpdateTextBlock(fDoc, 0, nullptr, true);
    LayOutAll();
    SetHook(kTxHookLineBuilder, TxRegisterProc(&TxDefaultLineBuilder));
    return gBuilt;
}

TEST_F(TxPageHookTest, LinesMovedByTheBlockAboveArePlacedAgainWithoutBuilding) {
    for (int32_t pageLines : {40, 4}) {
        SCOPED_TRACE(testing::Message() << "pages of " << pageLines << " lines");
        NewDocument();
        SetText({"aaaa\r", "bbbb\r", "cccc dddd\r"});
        SetLinePages(pageLines);
        LayOutAll();
        // The first block gets a second line; the blocks after it move.
        const int32_t built = LinesBuiltAfterInsertingAt4(" bbbb cccc");
        if (pageLines == 40) {
            EXPECT_EQ(built, 0);
        }
        const std::vector<TxPlacedPiece> placed = AllPieces();
        EXPECT_EQ(placed, FreshLayout());
        EXPECT_EQ(placed.back().container, pageLines == 40 ? 0 : 1);
    }
}

// A page hook that reads ahead as the screenplay rules do: when block
// gReadFrom is laid out, it lays the next block out from inside itself,
// with that block's second line sent to the next page when gSendOn is set
// (as a look-ahead without the rules may), and leaves it marked to be built
// again. It counts what it hears of the blocks after that one.
int32_t gReadFrom = -1;
bool gSendOn = true;
int32_t gHeardPast = 0;
int32_t ReadAheadHook(TxDocRef document, int32_t block, TxLayoutChange*, int32_t, int32_t, int32_t) {
    if (block > gReadFrom + 1) ++gHeardPast;
    if (block != gReadFrom || TxGetForcedBreak(document) != 0) return 0;
    TxTextBlock next = TxGetTextBlock(document, block + 1);
    const uint16_t flags = next.flags | kTxBlockTextChanged | kTxBlockReplace;
    next.flags = flags;
    TxSetTextBlock(document, block + 1, next);
    TxSetForcedBreak(document, gSendOn ? next.start + 10 : 0);
    TxUpdateTextBlock(document, block + 1, nullptr, true);
    TxSetForcedBreak(document, 0);
    next = TxGetTextBlock(document, block + 1);
    next.flags = flags;
    TxSetTextBlock(document, block + 1, next);
    return 0;
}

// An edit in the first block while the hook reads ahead into the second.
// When the second block's end moves inside the hook and back when the
// edit's pass lays it out again, and the first block's end stays, the
// blocks after the second are neither placed nor judged again. When the
// first block's end moves, they are, also when the read-ahead already put
// the second block's end where it stays; every line then stands where a
// fresh layout puts it.
TEST_F(TxPageHookTest, ALookAheadInsideTheHookLeavesTheBlocksAfterItAlone) {
    struct Case {
        const char* name;
        std::string typed;
        bool sendOn;
        bool endMoves;
    };
    for (const Case& c : {Case{"same line", "a", true, false}, Case{"one more line", " aaaa aaaa", true, true},
                          Case{"one more line, read ahead as it ends", " aaaa aaaa", false, true}}) {
        SCOPED_TRACE(c.name);
        gSendOn = c.sendOn;
        NewDocument();
        SetText({"aaaa\r", "bbbb cccc dddd\r", "eeee\r", "ffff\r", "gggg"});
        SetLinePages(40);
        SetHook(kTxHookPageBreak, TxRegisterProc(&ReadAheadHook));
        LayOutAll();
        fText.insert(4, c.typed);
        TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(c.typed.data()), int32_t(c.typed.size()), 4, nullptr,
                     kTxInsertBulk);
        gReadFrom = 0;
        gHeardPast = 0;
        TxUpdateTextBlock(fDoc, 0, nullptr, true);
        gReadFrom = -1;
        LayOutAll();
        EXPECT_EQ(gHeardPast > 0, c.endMoves);
        // The second block came back from the next page.
        EXPECT_EQ(LineContainers(), (std::vector<int32_t>(c.endMoves ? 7 : 6, 0)));
        const std::vector<TxPlacedPiece> placed = AllPieces();
        EXPECT_EQ(placed, FreshLayout());
    }
}

// A block moved down a line by the block above, on pages of six lines: its
// lines that still fit on the page stay where they were moved to and are
// not built again; the lines from the one before the first that no longer
// fits are built again, onto the next page.
TEST_F(TxPageHookTest, MovedLinesThatStillFitAreNotBuiltAgain) {
    SetText({"aaaa\r", "b1\rb2\rb3\rb4\rb5\rb6"});
    SetLinePages(6);
    LayOutAll();
    ASSERT_EQ(LineContainers(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1}));
    // b4 (the line before the first that moved off the page), b5 twice (at
    // the page bottom, where it does not fit, then on the next page) and b6;
    // a full layout makes seven.
    EXPECT_EQ(LinesBuiltAfterInsertingAt4(" aaaa aaaa"), 4);
    EXPECT_EQ(LineContainers(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1, 1}));
    const std::vector<TxPlacedPiece> placed = AllPieces();
    EXPECT_EQ(placed, FreshLayout());
}

}  // namespace

namespace {

// In lazy layout a block that is not asked for is estimated from its
// paragraphs; a block asked for with force is laid out below the estimates.
TEST_F(TxPageHookTest, LazyLayoutEstimatesTheBlocksNotAskedFor) {
    TxDisposeDocument(fDoc);
    fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, kTxAttrLazyLayout);
    SetText({"aa\rbb\r", "cc\rdd\ree\r", "ff"});
    SetPages({{0, 0, 1000, 60}}, false);
    const TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    const int32_t e = style.ascent + style.descent + style.leading;
    ASSERT_GT(e, 0);
    TxUpdateTextBlock(fDoc, 2, nullptr, false);
    const std::vector<std::pair<int32_t, int32_t>> estimates = {{0, 2 * e}, {2 * e, 5 * e}, {5 * e, 6 * e}};
    for (int32_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const TxTextBlock block = TxGetTextBlock(fDoc, b);
        EXPECT_EQ(block.bounds.top, estimates[size_t(b)].first);
        EXPECT_EQ(block.bounds.bottom, estimates[size_t(b)].second);
        EXPECT_EQ(block.bounds.right, 60);
        EXPECT_EQ(block.endState.rect.top, estimates[size_t(b)].second - e);
        EXPECT_FALSE(block.flags & kTxBlockValid);
    }
    TxUpdateTextBlock(fDoc, 1, nullptr, true);
    EXPECT_TRUE(TxGetTextBlock(fDoc, 1).flags & kTxBlockValid);
    EXPECT_FALSE(TxGetTextBlock(fDoc, 0).flags & kTxBlockValid);
    EXPECT_EQ(Records(1)[0].rect.top, 2 * e);
}

}  // namespace

namespace {

// A fixed page area two lines high that does not repeat: the characters of
// the lines below its bottom are counted when the document asks for it.
TEST_F(TxPageHookTest, CountsTheCharactersBelowAFixedArea) {
    struct Case {
        const char* name;
        std::vector<std::string> blocks;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"fits", {"aaaa\r", "bbbb"}, 0},
        {"one line over", {"aaaa\r", "bbbb\r", "cc dd"}, 5},
        {"ends with a break at the bottom", {"aaaa\r", "bbbb\r"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetText(c.blocks);
        SetPages({{0, 0, 2 * LineHeight(), 60}}, false);
        TxDocLock(fDoc)->attributes2 |= kTxAttr2CountOverflow;
        LayOutAll();
        EXPECT_EQ(TxGetOverflowCount(fDoc), c.expected);
    }
}

}  // namespace

namespace {

TEST_F(TxPageHookTest, PlacingLinesOfABlockThatDoesNotExistFails) {
    SetText({"aaaa"});
    for (int32_t index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TxCatchFailure(&fEngine.memory, [&] { TxBuildBlockLines(fDoc, index, 0, nullptr); }),
                  kTxErrBadArgument);
    }
}

}  // namespace
