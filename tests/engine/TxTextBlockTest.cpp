/*
 * Covers the list of text blocks that holds a document's characters: finding the block of an
 * offset, balancing block sizes, counting lines and paragraphs, and fitting the page area to the
 * text. Tests build a list with SetBlocks, change flags, bounds or the size limit, run one
 * operation and compare the extents and the joined text. Block records are handled as copies, so a
 * change takes effect only once TxSetTextBlock stores it.
 */
#include "TxTextBlock.h"

#include <gtest/gtest.h>

#include <string>

#include "TxBlockFixture.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxDocInfo.h"

namespace {

// A result of 0 declines the split.
int32_t DeclineSplit(TxDocRef, int32_t, int32_t) { return 0; }

// The traits give the procedure type that belongs to the split slot, so a hook with another
// signature does not compile. The other slots are read first and written back unchanged.
void InstallSplitHook(TxDocRef document, TxHookTraits<kTxHookSplitPoint>::Proc proc) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookSplitPoint] = TxRegisterProc(proc);
    TxSetDocumentHooks(document, hooks, false);
}

TEST_F(TxBlockTest, NewDocumentHasOneEmptyBlockWithOneEmptyLine) {
    ASSERT_EQ(TxGetTextBlockCount(fDoc), 1);
    TxTextBlock block = TxGetTextBlock(fDoc, 0);
    EXPECT_EQ(block.start, 0);
    EXPECT_EQ(block.end, 0);
    EXPECT_EQ(block.flags, 0x4001);
    EXPECT_EQ(block.textForm, 2u);
    ASSERT_NE(block.text, 0u);
    EXPECT_EQ(TxGetBlockId(block.text), DocId());
    // One empty line takes two records, because the list ends with a terminator whose flags are
    // 0xFFFF.
    ASSERT_EQ(TxGetBlockCount(block.lines), 2);
    TxBlockLock lines(block.lines);
    EXPECT_EQ(lines.As<TxLineRecord>()[0].flags, 0x8400);
    EXPECT_EQ(lines.As<TxLineRecord>()[1].flags, 0xFFFF);
}

TEST_F(TxBlockTest, AnOffsetAtABlocksEndBelongsToTheNextBlock) {
    SetBlocks({"0123456789", "abcdefghij"});
    struct Case {
        int32_t offset;
        // Both the text length, 20, and offsets far past it give the last block, so the result is
        // a usable index for each of these offsets.
        int32_t block;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 1}, {500, 1}};
    for (const Case& c : cases) EXPECT_EQ(TxFindTextBlock(fDoc, c.offset, TxBlockFetch::Load), c.block) << c.offset;

    TxBlockRef locked = 0;
    int32_t count = 0;
    // Offset 12 is the third character of the block [10, 20), which leaves 8 characters from there
    // to the block's end.
    const uint8_t* at = TxLocateText(fDoc, 12, &locked, &count);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(*at, 'c');
    EXPECT_EQ(count, 8);
    // A successful call leaves the block locked, and the caller has to unlock it. After a null
    // result the reference is 0 and there is nothing to unlock.
    TxUnlockBlock(locked);
    EXPECT_EQ(TxLocateText(fDoc, 20, &locked, &count), nullptr) << "nothing at the end of the text";
    EXPECT_EQ(locked, 0u);
}

// With a largest size of 40, an oversized 41-character block has q = 10 and
// h = 5: paragraph ends are looked for in [15, 30), then in [10, 30), word
// breaks in [15, 30), and the middle is 20.
TEST_F(TxBlockTest, AnOversizedBlockSplitsWhereTheBandsSay) {
    // The small limit lets 41 characters count as oversized, which keeps the expected offsets easy
    // to work out.
    fEngine.globals.textBlockLimit = 40;
    // The split falls after the character found: a paragraph end at 20 gives 21. One at 12 lies
    // only in the wider band but still wins over the blank at 16. One at 35 is outside both bands,
    // so the blank gives 17. One at 29 would split at 30, the end of the stretch, which does not
    // count, so the middle is used.
    struct Case {
        const char* what;
        int paragraphAt;
        int blankAt;
        int32_t split;
    } cases[] = {
        {"paragraph end in the middle band", 20, 16, 21},
        {"paragraph end in the wider band", 12, 16, 13},
        {"paragraph end past the bands, so the word break", 35, 16, 17},
        {"result at the end of the stretch is no hit", 29, -1, 20},
        {"nothing to break at: the middle", -1, -1, 20},
    };
    for (const Case& c : cases) {
        std::string text(41, 'x');
        if (c.paragraphAt >= 0) text[size_t(c.paragraphAt)] = '\r';
        if (c.blankAt >= 0) text[size_t(c.blankAt)] = ' ';
        SetBlocks({text});
        EXPECT_TRUE(TxBalanceTextBlocks(fDoc)) << c.what;
        using Extent = std::pair<int32_t, int32_t>;
        ASSERT_EQ(Extents(), (std::vector<Extent>{{0, c.split}, {c.split, 41}})) << c.what;
        // Splitting must move characters without losing or repeating one, which the joined text
        // shows.
        EXPECT_EQ(BlockText(0) + BlockText(1), text) << c.what;
        EXPECT_EQ(TxGetTextBlock(fDoc, 0).flags, 0x4001) << c.what;
        EXPECT_EQ(TxGetTextBlock(fDoc, 1).flags, 0x4001) << c.what;
    }
}

// A style's two-character unit (an embedded object's brackets) is never
// split: its bytes count from its run's start, wherever in the block the
// run starts.
TEST_F(TxBlockTest, AnOversizedBlockNeverSplitsInsideAUnit) {
    fEngine.globals.textBlockLimit = 40;
    // A split may touch a unit's edge but not fall between its characters. After a paragraph end
    // at 20 the split at 21 is just where the unit starts, so it stands. With a unit over [19, 21)
    // the middle, 20, is inside it and the split moves on to 21.
    struct Case {
        const char* what;
        int paragraphAt;
        int32_t unitAt;
        int32_t split;
    } cases[] = {
        {"a unit at an odd offset after a paragraph end", 20, 21, 21},
        {"a unit at an even offset after a paragraph end", 21, 22, 22},
        {"the middle inside a unit at an odd offset", -1, 19, 21},
        {"a unit at an even offset, a break after it", -1, 20, 22},
    };
    for (const Case& c : cases) {
        std::string text(41, 'x');
        if (c.paragraphAt >= 0) text[size_t(c.paragraphAt)] = '\r';
        text[size_t(c.unitAt)] = '[';
        text[size_t(c.unitAt) + 1] = ']';
        SetBlocks({text});
        // Stored less one, so 1 makes the two bracket characters a single unit.
        Restyle(c.unitAt, c.unitAt + 2, [](TxStyleInfo& style) { style.unitSizeMinusOne = 1; });
        EXPECT_TRUE(TxBalanceTextBlocks(fDoc)) << c.what;
        using Extent = std::pair<int32_t, int32_t>;
        EXPECT_EQ(Extents(), (std::vector<Extent>{{0, c.split}, {c.split, 41}})) << c.what;
    }
}

TEST_F(TxBlockTest, ABlockOfExactlyTheLargestSizeStays) {
    // No limit is set here, so the engine's own applies: 4096 characters still fit and 4097 do
    // not.
    SetBlocks({std::string(4096, 'x')});
    EXPECT_FALSE(TxBalanceTextBlocks(fDoc));
    EXPECT_EQ(TxGetTextBlockCount(fDoc), 1);
    SetBlocks({std::string(4097, 'x')});
    EXPECT_TRUE(TxBalanceTextBlocks(fDoc));
    EXPECT_EQ(TxGetTextBlockCount(fDoc), 2);
}

TEST_F(TxBlockTest, ADeclinedSplitLeavesTheBlockUnlessItsLineOffsetsWouldWrap) {
    InstallSplitHook(fDoc, &DeclineSplit);
    fEngine.globals.textBlockLimit = 40;
    SetBlocks({std::string(41, 'x')});
    // The block is over the limit, but the hook declines and nothing else forces a split, so the
    // call reports no change.
    EXPECT_FALSE(TxBalanceTextBlocks(fDoc));
    EXPECT_EQ(TxGetTextBlockCount(fDoc), 1);

    // Past 65535 characters a block's 16-bit line offsets cannot address
    // its text: it is split whatever the hook says.
    fEngine.globals.textBlockLimit = 1 << 20;
    std::string text(70000, 'x');
    SetBlocks({text});
    EXPECT_TRUE(TxBalanceTextBlocks(fDoc));
    std::string joined;
    for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
        TxTextBlock block = TxGetTextBlock(fDoc, i);
        // It does not matter where the splits fall, as long as no block is longer than its line
        // offsets can address.
        EXPECT_LE(block.end - block.start, kTxMaxTextBlockLength);
        joined += BlockText(i);
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TxBlockTest, MarkedBlocksMergeForwardAndEmptyBlocksGo) {
    SetBlocks({"abc", "def", "", "ghi"});
    TxTextBlock first = TxGetTextBlock(fDoc, 0);
    // The mark asks for a merge with the following block, so abc takes in def and becomes [0, 6).
    first.flags |= kTxBlockMergeNext;
    first.bounds = {0, 0, 10, 100};
    TxSetTextBlock(fDoc, 0, first);
    TxTextBlock last = TxGetTextBlock(fDoc, 3);
    last.flags |= kTxBlockMergeNext;  // the last block is never merged
    TxSetTextBlock(fDoc, 3, last);

    EXPECT_TRUE(TxBalanceTextBlocks(fDoc));
    using Extent = std::pair<int32_t, int32_t>;
    ASSERT_EQ(Extents(), (std::vector<Extent>{{0, 6}, {6, 9}}));
    EXPECT_EQ(BlockText(0), "abcdef");
    EXPECT_EQ(BlockText(1), "ghi");
    // The merged block is back to the flags of a new block, so the mark is used up and does not
    // cause a second merge.
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).flags, 0x4001);

    SetBlocks({""});
    EXPECT_FALSE(TxBalanceTextBlocks(fDoc)) << "the only block stays, empty or not";
    EXPECT_EQ(TxGetTextBlockCount(fDoc), 1);
}

// Balancing passes over the blocks that need nothing and acts on those past
// them: a merge that makes its block oversized splits it in the same pass,
// and blocks after every change are still reached.
TEST_F(TxBlockTest, BalancingReachesEveryBlockPastTheBalancedOnes) {
    fEngine.globals.textBlockLimit = 40;
    const std::string oversized = std::string(30, 'y') + "\r" + std::string(20, 'z');
    // Two short blocks come first and must be passed over. The marked pair of 25 characters each
    // merges to 50, over the limit of 40, and so has to be split again. After it come an empty
    // block, a short one, an oversized one of 51 characters and a last short one.
    SetBlocks({"abc", "def", std::string(25, 'm'), std::string(25, 'n'), "", "ghi", oversized, "jkl"});
    TxTextBlock merging = TxGetTextBlock(fDoc, 2);
    merging.flags |= kTxBlockMergeNext;
    TxSetTextBlock(fDoc, 2, merging);

    EXPECT_TRUE(TxBalanceTextBlocks(fDoc));
    std::string joined;
    for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
        const TxTextBlock block = TxGetTextBlock(fDoc, i);
        // The exact splits are left open. What must hold for each block is that it fits the limit,
        // is not empty and carries no merge mark.
        EXPECT_LE(block.end - block.start, 40) << "block " << i;
        EXPECT_LT(block.start, block.end) << "block " << i;
        EXPECT_EQ(block.flags & kTxBlockMergeNext, 0) << "block " << i;
        joined += BlockText(i);
    }
    EXPECT_EQ(joined, "abcdef" + std::string(25, 'm') + std::string(25, 'n') + "ghi" + oversized + "jkl");
    EXPECT_EQ(BlockText(0), "abc");
    EXPECT_EQ(BlockText(1), "def");
    EXPECT_EQ(BlockText(TxGetTextBlockCount(fDoc) - 1), "jkl");
    // A second pass finds nothing to do, so the first one has settled the whole list.
    EXPECT_FALSE(TxBalanceTextBlocks(fDoc)) << "a balanced list is left alone";
}

TEST_F(TxBlockTest, LinesAndParagraphsAreCountedFromLaidOutPieces) {
    SetBlocks({"one\rtwo\r", "three\rfour"});
    // Not laid out yet: paragraph ends count for both.
    TxCountBlockLines(fDoc, 0);
    TxTextBlock first = TxGetTextBlock(fDoc, 0);
    EXPECT_EQ(first.lineCount, 2);
    EXPECT_EQ(first.paragraphCount, 2);
    EXPECT_FALSE(first.flags & kTxBlockNeedsLayout);

    // Laid out: a wrapped line, a paragraph, and a line of hidden pieces.
    TxTextBlock second = TxGetTextBlock(fDoc, 1);
    // Four line records and the terminator.
    TxSetBlockCount(second.lines, 5);
    {
        TxBlockLock lock(second.lines);
        auto* lines = lock.As<TxLineRecord>();
        // The first and last lines start paragraphs, the one at 3 is a wrapped continuation, and
        // the one at 6 is hidden. Hidden pieces count for neither total, which leaves three lines
        // and two paragraphs.
        lines[0] = {0, 0, 0, kTxPieceLineStart | kTxPieceParagraphStart | kTxPieceLineEnd, 0, {}};
        lines[1] = {3, 0, 0, kTxPieceLineStart | kTxPieceLineEnd, 0, {}};
        lines[2] = {6, 0, 0, kTxPieceLineStart | kTxPieceParagraphStart | kTxPieceHidden | kTxPieceLineEnd, 0, {}};
        lines[3] = {8, 0, 0, kTxPieceLineStart | kTxPieceParagraphStart | kTxPieceLineEnd, 0, {}};
        // The terminator's offset is 10, the length of the block's text.
        lines[4] = {10, 0, 0, kTxPieceTerminator, 0, {}};
    }
    // The flags are replaced, not or-ed, so nothing that SetBlocks left there remains, and the
    // count is taken from the line records.
    second.flags = kTxBlockValid;
    TxSetTextBlock(fDoc, 1, second);
    TxCountBlockLines(fDoc, 1);
    second = TxGetTextBlock(fDoc, 1);
    // Numbers start at 0, so the first line here is 2, after the two lines counted in block 0.
    // Paragraphs work the same way.
    EXPECT_EQ(second.firstLineNumber, 2);
    EXPECT_EQ(second.firstParagraphNumber, 2);
    EXPECT_EQ(second.lineCount, 3);
    EXPECT_EQ(second.paragraphCount, 2);
}

TEST_F(TxBlockTest, ThePageAreasLastRectangleFollowsTheTextUnlessFixed) {
    TxBlockRef pageArea;
    {
        // The document is locked just long enough to read the reference, and the lock ends with
        // the scope before any other call is made.
        TxDocLock d(fDoc);
        pageArea = d->pageArea;
    }
    TxRect page{0, 0, 700, 500};
    TxSetShapeToRect(pageArea, &page);
    SetBlocks({"abc", "def"});
    TxTextBlock first = TxGetTextBlock(fDoc, 0), second = TxGetTextBlock(fDoc, 1);
    // Rectangles are given as top, left, bottom, right, so the text reaches from 10 down to 95.
    first.bounds = {10, 0, 40, 500};
    second.bounds = {40, 0, 95, 500};
    TxSetTextBlock(fDoc, 0, first);
    TxSetTextBlock(fDoc, 1, second);

    TxUpdateDocumentBounds(fDoc, false);
    // The page area started with its bottom at 700 and is pulled up to the bottom of the last
    // block.
    EXPECT_EQ(TxGetShapeBounds(pageArea).bottom, 95);
    {
        TxDocLock d(fDoc);
        EXPECT_EQ(d->textBounds.top, 10);
        EXPECT_EQ(d->textBottom, 95);
        d->info.flags |= kTxInfoFixedPageArea;
    }
    // Moving the text's bottom to 300 would change an area that follows the text, so a bottom
    // still at 95 shows the effect of the flag.
    second.bounds.bottom = 300;
    TxSetTextBlock(fDoc, 1, second);
    TxUpdateDocumentBounds(fDoc, false);
    EXPECT_EQ(TxGetShapeBounds(pageArea).bottom, 95) << "a fixed page area keeps its size";

    // Text above the page area's top still leaves it one unit tall.
    {
        TxDocLock d(fDoc);
        d->info.flags &= ~kTxInfoFixedPageArea;
    }
    TxRect low{200, 0, 700, 500};
    TxSetShapeToRect(pageArea, &low);
    // The text now ends at 50, above the page area's top of 200, so the bottom becomes 200 + 1 =
    // 201 and the rectangle does not turn inside out.
    second.bounds.bottom = 50;
    TxSetTextBlock(fDoc, 1, second);
    TxUpdateDocumentBounds(fDoc, false);
    EXPECT_EQ(TxGetShapeBounds(pageArea).bottom, 201);
}

TEST(TxTextFormClassTest, MapsTheTextFormWord) {
    struct Case {
        uint32_t word;
        // 0xF00000FF gives the same form as 0, so the bits set in it do not count. Either 0x100 or
        // 0x200 is enough for form 2, and 0x100000 gives form 3.
        uint32_t form;
    } cases[] = {{0x00, 1}, {0xF00000FF, 1}, {0x101, 2}, {0x100000, 3}, {0x200, 2}};
    for (const Case& c : cases) EXPECT_EQ(TxTextFormClass(c.word), c.form) << std::hex << c.word;
}

}  // namespace
