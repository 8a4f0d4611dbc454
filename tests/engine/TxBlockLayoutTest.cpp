#include "TxBlockLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxFormat.h"
#include "TxLineBuilder.h"
#include "TxPageLayout.h"

namespace {

std::vector<int32_t> gVerbs;
void RecordVerb(TxDocRef, TxLineBuilderState*, int32_t verb) { gVerbs.push_back(verb); }

std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> gPageCalls;
int32_t RecordPageHook(TxDocRef, int32_t block, TxLayoutChange*, int32_t start, int32_t end, int32_t mode) {
    gPageCalls.emplace_back(block, start, end, mode);
    return 0;
}

std::vector<std::pair<int32_t, int32_t>> gProgress;
void RecordProgress(TxDocRef, int32_t, int32_t step, int32_t steps) { gProgress.emplace_back(step, steps); }

int32_t NeverAccept(TxDocRef, TxLineBuilderState*, TxLineRecord*) { return 0; }

class TxBlockLayoutTextTest : public TxBlockLayoutTest {
protected:
    // The text, one block per piece, with its paragraphs known to kTxHookParagraphBounds.
    void SetText(const std::vector<std::string>& blocks) {
        fText.clear();
        for (const std::string& b : blocks) fText += b;
        SetBlocks(blocks);
        UseParagraphsOf(&fText);
    }
    void SetPar(int32_t start, int32_t end, uint16_t flags, int32_t spaceBefore) {
        TxParInfo par{}, mask{};
        par.parFlags = flags;
        mask.parFlags = 0xFFFF;
        par.spaceBefore = spaceBefore;
        mask.spaceBefore = -1;
        TxRange range{start, end};
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    // The height of a line of the default style.
    int32_t LineHeight() {
        std::vector<TxLineRecord> r = Records(0);
        return r[0].rect.bottom - r[0].rect.top;
    }
    int32_t InsertAt(int32_t offset, const std::string& chars, TxChangeReport* report) {
        fText.insert(size_t(offset), chars);
        return TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), offset,
                            report, kTxInsertBulk);
    }

    // Collapses the characters [start, end) as hidden text.
    void Hide(int32_t start, int32_t end) {
        TxStyleInfo style{}, mask{};
        style.attributes[kTxAttrHidden] = 1;
        mask.attributes[kTxAttrHidden] = -1;
        TxRange range{start, end};
        TxSetStyleInfo(fDoc, &range, style, mask, 0);
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    }

    std::string fText;
};

TEST_F(TxBlockLayoutTextTest, LaysABlockOutIntoItsOwnLineRecords) {
    SetPages({{10, 20, 1000, 80}}, false);
    SetText({"aaaa bbbb cccc dddd\r"});
    TxLayoutChange report;
    EXPECT_EQ(TxLayoutTextBlock(fDoc, 0, &report), kTxLayoutFull);
    std::vector<TxLineRecord> r = Records(0);
    // Two lines, then the empty line after the text's final paragraph break.
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 10, 20}));
    const int32_t h = LineHeight();
    EXPECT_EQ(r[0].rect.top, 10);
    EXPECT_EQ(r[0].rect.left, 20);
    EXPECT_EQ(r[1].rect.top, 10 + h);
    EXPECT_EQ(r[2].rect.top, 10 + 2 * h);
    EXPECT_EQ(r[2].flags & (kTxPieceParagraphStart | kTxPieceLineEnd), kTxPieceParagraphStart | kTxPieceLineEnd);
    const TxLineRecord& terminator = r.back();
    EXPECT_EQ(terminator.flags, kTxPieceTerminator);
    EXPECT_EQ(terminator.offset, 20);
    EXPECT_EQ(terminator.rect, (TxRect{r[2].rect.bottom, r[2].rect.right, r[2].rect.bottom, r[2].rect.right}));
    TxTextBlock block = TxGetTextBlock(fDoc, 0);
    EXPECT_EQ(block.flags & (kTxBlockValid | kTxBlockTextChanged), kTxBlockValid);
    EXPECT_EQ(block.endState.rect, r[2].rect);
    EXPECT_EQ(block.bounds.top, 10);
    EXPECT_EQ(block.bounds.bottom, 10 + 3 * h);
    EXPECT_EQ(report.first, 0);
    EXPECT_EQ(report.end, 20);
}

// Blocks that end at paragraph ends place their lines exactly where the
// stretch layout places the whole text: one way of walking containers.
TEST_F(TxBlockLayoutTextTest, BlocksContinueWhereThePreviousBlockEnded) {
    const std::vector<std::string> blocks = {"aaaa bbbb cccc\r", "dd\x0C" "ee ffff gggg\r", "hhhh iiii jjjj kkkk\r"};
    SetPages({{0, 0, 40, 60}, {0, 100, 40, 160}}, true);
    SetText(blocks);
    LayOutAll();
    TxPageCursor cursor = TxOpenPageCursor(fDoc);
    TxPageLines whole =
        TxLayoutPageLines(fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, int32_t(fText.size()), &cursor);
    std::vector<TxPlacedPiece> expected;
    for (size_t i = 0; i + 1 < whole.pieces.size(); ++i) {
        const TxLineRecord& p = whole.pieces[i];
        expected.push_back({p.offset, p.flags, p.container, p.rect});
    }
    std::vector<TxPlacedPiece> got = AllPieces();
    got.pop_back();  // the empty line after the final break
    EXPECT_EQ(got, expected);
    EXPECT_GT(got.back().container, 2) << "the text ran over several pages";
}

TEST_F(TxBlockLayoutTextTest, ALineRunningAcrossBlocksContinuesAfterItsFirstPart) {
    SetPages({{0, 0, 1000, 600}}, false);
    SetText({"aaaa bb", "bb cccc\r"});
    LayOutAll();
    TxTextBlock first = TxGetTextBlock(fDoc, 0);
    EXPECT_TRUE(first.flags & kTxBlockEndsInLine);
    EXPECT_TRUE(first.endState.flags & kTxPieceContinues);
    std::vector<TxLineRecord> second = Records(1);
    EXPECT_EQ(second[0].rect.top, first.endState.rect.top);
    EXPECT_EQ(second[0].rect.left, first.endState.rect.right);
    EXPECT_FALSE(second[0].flags & kTxPieceParagraphStart);
}

// Where a block boundary falls between words, the lines break as they
// would in one block: a line running on across the boundary ends there
// when the next block's first word does not fit, and takes the next
// block's text again once it does.
TEST_F(TxBlockLayoutTextTest, LinesBreakTheSameWhereverABlockBoundaryFallsBetweenWords) {
    SetPages({{0, 0, 70, 60}, {0, 100, 70, 160}}, true);
    // A line holds 10 characters of 6 units.
    const std::string text = "hdfc l ed mbglcda  \rjdehmcib\rkh jbb\rae gfeacg mcg  i  jlkb adh kkjfekeic iedhcid  "
                             "fill em hlkhffhif jhmc leed jcbh  de\rd";
    SetText({text});
    LayOutAll();
    const std::vector<int32_t> whole = LineStarts();
    for (size_t cut = 1; cut < text.size(); ++cut) {
        const bool between = text[cut - 1] == ' ' || text[cut] == ' ' || text[cut - 1] == '\r';
        if (!between) continue;
        SCOPED_TRACE("boundary at " + std::to_string(cut));
        SetText({text.substr(0, cut), text.substr(cut)});
        LayOutAll();
        // The second block's first record is a piece of a line when that
        // line started in the first block.
        std::vector<int32_t> lines = LineStarts();
        if (TxGetTextBlock(fDoc, 0).endState.flags & kTxPieceContinues)
            lines.erase(std::find(lines.begin(), lines.end(), int32_t(cut)));
        EXPECT_EQ(lines, whole);
    }
    // A container line holds 10 characters: "efghijk" does not fit after
    // "ab cd ", whose line ends at the boundary. Deleting makes room, and
    // the line runs on into the second block again.
    SetText({"ab cd ", "efghijk \r"});
    LayOutAll();
    EXPECT_FALSE(TxGetTextBlock(fDoc, 0).endState.flags & kTxPieceContinues);
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 6, 15}));
    TxChangeReport report;
    int32_t end = 10;
    fText.erase(6, 4);
    TxDeleteCore(fDoc, 6, &end, &report);
    ASSERT_EQ(TxGetTextLength(fDoc), int32_t(fText.size()));
    LayOutAll();
    EXPECT_TRUE(TxGetTextBlock(fDoc, 0).endState.flags & kTxPieceContinues);
    EXPECT_EQ(Records(1)[0].rect.top, Records(0)[0].rect.top);
}

TEST_F(TxBlockLayoutTextTest, AnEmptyTextHasOneEmptyLine) {
    SetPages({{5, 5, 1000, 600}}, false);
    SetText({""});
    TxLayoutChange report;
    EXPECT_EQ(TxLayoutTextBlock(fDoc, 0, &report), kTxLayoutEmpty);
    std::vector<TxLineRecord> r = Records(0);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].flags, 0x8E00);
    EXPECT_EQ(r[0].rect.top, 5);
    EXPECT_GT(r[0].rect.bottom, 5);
    EXPECT_EQ(r[1].flags, kTxPieceTerminator);
    EXPECT_EQ(r[1].offset, 0);
}

TEST_F(TxBlockLayoutTextTest, AWhollyHiddenBlockTakesNoRoom) {
    SetPages({{0, 0, 1000, 600}}, false);
    SetText({"aaaa\r", "hidden\r", "bbbb\r"});
    Hide(5, 12);
    LayOutAll();
    TxTextBlock block = TxGetTextBlock(fDoc, 1);
    std::vector<TxLineRecord> r = Records(1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].flags, 0x0E02);
    EXPECT_EQ(r[1].offset, 7);
    EXPECT_TRUE(block.flags & kTxBlockNoVisibleLine);
    EXPECT_EQ(block.bounds.top, block.bounds.bottom);
    EXPECT_EQ(block.bounds.left, block.bounds.right);
    // The next block continues from the block before the hidden one.
    TxTextBlock before = TxGetTextBlock(fDoc, 0);
    EXPECT_EQ(Records(2)[0].rect.top, before.endState.rect.bottom);
}

TEST_F(TxBlockLayoutTextTest, ALineEndingInHiddenTextRunsOnIntoTheNextBlock) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aa bb", "cc\rdd\r"});
    Hide(3, 5);
    LayOutAll();
    // "aa cc" is one line: the hidden end of the first block does not end it.
    EXPECT_TRUE(TxGetTextBlock(fDoc, 0).endState.flags & kTxPieceContinues);
    EXPECT_EQ(Records(1)[0].rect.top, Records(0)[0].rect.top);
    // Typing into the first block lays it out again; the line still runs
    // on, as a fresh layout has it.
    TxChangeReport report;
    InsertAt(0, "x", &report);
    LayOutAll();
    EXPECT_EQ(Records(1)[0].rect.top, Records(0)[0].rect.top);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, ALineRunsOnPastAWhollyHiddenBlock) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aa bb ", "hid", "cc\rdd\r"});
    Hide(6, 9);
    LayOutAll();
    EXPECT_EQ(Records(2)[0].rect.top, Records(0)[0].rect.top);
    // The line of the first block changes: the third block's part of it is
    // built again, not only moved.
    TxChangeReport report;
    InsertAt(0, "x", &report);
    LayOutAll();
    EXPECT_EQ(Records(2)[0].rect.top, Records(0)[0].rect.top);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, TheLineAfterAHiddenContinuationStartsBelowTheLine) {
    SetPages({{0, 0, 1000, 60}}, false);
    // The first block fills its line; the second goes on with it by two
    // hidden characters, then "E" needs a line of its own.
    SetText({"abcdefghij", "CUE abcdefghij\r"});
    Hide(10, 12);
    LayOutAll();
    const int32_t height = LineHeight();
    std::vector<TxLineRecord> r = Records(1);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].offset, 2);
    EXPECT_EQ(r[1].rect.top, height);
    EXPECT_EQ(r[1].rect.left, 0);
    // Typing in the line after builds the line of "E" again from the
    // hidden line before it, which ended: "E" stays where it was.
    TxChangeReport report;
    InsertAt(20, "x", &report);
    LayOutAll();
    r = Records(1);
    EXPECT_EQ(r[1].rect.top, height);
    EXPECT_EQ(r[1].rect.left, 0);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, ALineRunOnIntoABlockKeepsTheDepthOfItsFirstPart) {
    SetPages({{0, 0, 1000, 60}}, false);
    // "action tha" fills its line, with space before; the block boundary
    // cuts the word, so "t" goes on with that line in the next block.
    SetText({"aa\raction tha", "tre\rxx\r"});
    SetPar(0, 20, 0, 5);
    LayOutAll();
    const std::vector<TxLineRecord> first = Records(0);
    const int32_t bottom = first[1].rect.bottom;
    std::vector<TxLineRecord> r = Records(1);
    EXPECT_EQ(r[0].rect.bottom, bottom);
    EXPECT_EQ(r[1].offset, 1);
    EXPECT_EQ(r[1].rect.top, bottom);
    // Typing in the last paragraph builds the line of "re" again from the
    // part of the line before it: it stays below the whole line.
    TxChangeReport report;
    InsertAt(17, "y", &report);
    LayOutAll();
    EXPECT_EQ(Records(1)[1].rect.top, bottom);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, ABlockPastTheEndOfAFixedAreaGetsTheOverflowLine) {
    SetPages({{0, 0, 10, 60}}, false);
    SetText({"aaaa\r", "bbbb\r", "cccc\r"});
    LayOutAll();
    TxTextBlock last = TxGetTextBlock(fDoc, 2);
    EXPECT_TRUE(last.flags & kTxBlockOverflow);
    std::vector<TxLineRecord> r = Records(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].flags, 0x8C00);
    EXPECT_EQ(r[0].rect, (TxRect{11, 0, 12, 60}));
    EXPECT_EQ(last.bounds, r[0].rect);
    EXPECT_FALSE(TxGetTextBlock(fDoc, 0).flags & kTxBlockOverflow);
}

TEST_F(TxBlockLayoutTextTest, HooksHearTheBlockItsLinesAndItsChange) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa bbbb cccc\r", "dddd\r"});
    SetHook(kTxHookLineBracket, TxRegisterProc(&RecordVerb));
    SetHook(kTxHookPageBreak, TxRegisterProc(&RecordPageHook));
    SetHook(kTxHookWait, TxRegisterProc(&RecordProgress));
    gVerbs.clear();
    gPageCalls.clear();
    gProgress.clear();
    // Asking for the last block lays out the changed one before it first.
    TxUpdateTextBlock(fDoc, 1, nullptr, true);
    // Block 0: two lines (the final empty line is not announced); block 1:
    // one line.
    EXPECT_EQ(gVerbs, (std::vector<int32_t>{0, 1, 1, 2, 0, 1, 2}));
    EXPECT_EQ(gPageCalls, (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{
                              {0, 0, 15, kTxLayoutFull}, {1, 15, 20, kTxLayoutFull}}));
    EXPECT_EQ(gProgress, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(TxBlockLayoutTextTest, AFittingHookThatNeverAcceptsFailsAndKeepsTheOldLines) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa bbbb cccc\r"});
    LayOutAll();
    std::vector<TxLineRecord> before = Records(0);
    TxTextBlock block = TxGetTextBlock(fDoc, 0);
    block.flags = kTxBlockNew;
    TxSetTextBlock(fDoc, 0, block);
    SetHook(kTxHookLinePiece, TxRegisterProc(&NeverAccept));
    int32_t code = TxCatchFailure(&fEngine.memory, [&] { LayOutAll(); });
    EXPECT_EQ(code, kTxErrLayoutStuck);
    EXPECT_EQ(Records(0), before);
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).stateFlags & kTxBlockLayoutRunning, 0);
}

TEST_F(TxBlockLayoutTextTest, TheForcedBreakSendsItsLineOnOnce) {
    SetPages({{0, 0, 1000, 60}, {0, 100, 1000, 160}}, true);
    SetText({"aaaa bbbb cccc dddd\r"});
    TxSetForcedBreak(fDoc, 10);
    LayOutAll();
    std::vector<TxPlacedPiece> pieces = AllPieces();
    EXPECT_EQ(pieces[0].container, 0);
    EXPECT_EQ(pieces[1].offset, 10);
    EXPECT_EQ(pieces[1].container, 1);
    EXPECT_EQ(pieces[1].rect.top, 0);
    EXPECT_EQ(TxGetForcedBreak(fDoc), -1);
}

// A paragraph sent to the next container by the fitting hook loses its
// space before there; without the move it keeps it.
TEST_F(TxBlockLayoutTextTest, AParagraphMovedToAContainerTopLosesItsSpaceBefore) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa\r"});
    LayOutAll();
    const int32_t h = LineHeight();
    const int32_t space = 7;
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "stays");
        const int32_t pageHeight = 2 * h + space - (moved ? 1 : 0);
        SetPages({{0, 0, pageHeight, 60}}, true);
        SetText({"aaaa\r", "bbbb\r"});
        SetPar(5, 10, 0, space);
        LayOutAll();
        std::vector<TxLineRecord> r = Records(1);
        EXPECT_EQ(r[0].container, moved ? 1 : 0);
        EXPECT_EQ(r[0].rect.bottom - r[0].rect.top, moved ? h : h + space);
    }
}

TEST_F(TxBlockLayoutTextTest, DroppingSpaceBeforeSparesAParagraphThatStartsAPage) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa\rbbbb\r"});
    for (uint16_t flags : {uint16_t(0), kTxParPageBreakBefore}) {
        SetPar(5, 10, flags, 7);
        TxLineBuilderState state;
        TxStartLineBuilder(&state, fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, int32_t(fText.size()),
                           nullptr, nullptr, true);
        state.pieces.assign(2, TxLineRecord{});
        state.pieces[0].offset = 5;
        state.pieces[0].flags = kTxPieceParagraphStart | kTxPieceLineStart | kTxPieceLineEnd;
        state.pieces[0].rect = TxRect{0, 0, 20, 24};
        state.current = 1;
        state.lineBounds = state.pieces[0].rect;
        TxDropSpaceBefore(&state, fDoc, &state.pieces[0]);
        EXPECT_EQ(state.lineBounds.bottom, flags ? 20 : 13);
        EXPECT_EQ(state.pieces[0].rect.bottom, flags ? 20 : 13);
    }
}

}  // namespace

namespace {

// Typing into a line of a laid-out block rebuilds that line (and the one
// before it, to let text move up) and keeps the old lines from the first
// one that still starts where it did.
TEST_F(TxBlockLayoutTextTest, TypingRebuildsOnlyTheChangedLine) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa bbbb cccc dddd eeee ffff\r"});
    LayOutAll();
    SetHook(kTxHookPageBreak, TxRegisterProc(&RecordPageHook));
    gPageCalls.clear();
    TxChangeReport report;
    EXPECT_EQ(InsertAt(11, "x", &report), 10);
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 10, 21, 31}));
    EXPECT_EQ(report.first, 10);
    EXPECT_EQ(report.end, 21);
    EXPECT_EQ(report.lines, 1);
    EXPECT_EQ(report.flags, kTxChangeOneLine);
    ASSERT_EQ(gPageCalls.size(), 1u);
    EXPECT_EQ(gPageCalls[0], std::make_tuple(0, 10, 21, kTxLayoutPartial));
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, DeletingTheOnlyParagraphBreakMergesTheLines) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa\rbbbb cccc dddd eeee\r"});
    LayOutAll();
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 5, 15, 25}));
    int32_t end = 5;
    TxChangeReport report;
    fText.erase(4, 1);
    TxDeleteCore(fDoc, 4, &end, &report);
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 9, 19, 24}));
    EXPECT_EQ(report.first, 0);
    EXPECT_GE(report.end, 19);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

// A block that grows by a line moves the blocks after it down and marks
// them to be placed again; bringing them up to date places them as a
// fresh layout would.
TEST_F(TxBlockLayoutTextTest, ABlockThatGrowsMovesTheBlocksAfterIt) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa bbbb\r", "cccc\r", "dddd\r"});
    LayOutAll();
    const int32_t h = LineHeight();
    const TxRect lastBefore = TxGetTextBlock(fDoc, 2).bounds;
    TxChangeReport report;
    InsertAt(9, " zzzz", &report);
    EXPECT_EQ(report.end, int32_t(fText.size()));
    EXPECT_EQ(report.lines, -1);
    for (int32_t b : {1, 2}) EXPECT_TRUE(TxGetTextBlock(fDoc, b).flags & kTxBlockReplace) << b;
    EXPECT_EQ(TxGetTextBlock(fDoc, 2).bounds.top, lastBefore.top + h);
    LayOutAll();
    EXPECT_FALSE(TxGetTextBlock(fDoc, 2).flags & kTxBlockReplace);
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

}  // namespace

namespace {

TEST_F(TxBlockLayoutTextTest, AWordCutInANarrowContainerMovesUpWhenItFitsAgain) {
    // Two lines of 10 characters, then a container 5 characters wide.
    SetPages({{0, 0, 32, 60}, {0, 100, 1000, 130}}, false);
    SetText({"aaaa bbbb cc dddddddd\r"});
    LayOutAll();
    // The word does not fit after "cc " and is cut in the narrow container.
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 10, 13, 18, 22}));
    // Deleting in its last part makes it short enough for the line of "cc ".
    TxChangeReport report;
    int32_t end = 20;
    fText.erase(19, 1);
    TxDeleteCore(fDoc, 19, &end, &report);
    LayOutAll();
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 10, 21}));
    std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(FreshLayout(), incremental);
}

TEST_F(TxBlockLayoutTextTest, ATabInTheChangedLineIsReported) {
    SetPages({{0, 0, 1000, 300}}, false);
    SetText({"aa\tbb cc\rdd\r"});
    LayOutAll();
    TxChangeReport report;
    InsertAt(5, "x", &report);
    EXPECT_EQ(report.lines, 1);
    EXPECT_EQ(report.flags, kTxChangeOneLine | kTxChangeTabLine);
}

// Typing that draws lays the block out at once; without drawing it only
// marks it.
TEST_F(TxBlockLayoutTextTest, TypingThatDrawsLaysTheBlockOutAtOnce) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa bbbb\r"});
    LayOutAll();
    for (int32_t drawMode : {0, 1}) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("c"), 1, 2, kTxInsertBulk, 0, drawMode);
        const uint16_t flags = TxGetTextBlock(fDoc, 0).flags;
        EXPECT_EQ((flags & kTxBlockTextChanged) == 0, drawMode == 1) << "draw mode " << drawMode;
    }
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 7, 12}));
}

TEST_F(TxBlockLayoutTextTest, FindingABlockForUpdateBringsItUpToDate) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetText({"aaaa\r", "bbbb\r"});
    EXPECT_EQ(TxFindTextBlock(fDoc, 6, TxBlockFetch::LoadAndUpdate), 1);
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).flags & kTxBlockChangedMask, 0) << "the block before came first";
    EXPECT_EQ(TxGetTextBlock(fDoc, 1).flags & kTxBlockChangedMask, 0);
}

// Laying a paragraph out again rebuilds its block and the block whose last
// line runs into it, whatever their lines held.
TEST_F(TxBlockLayoutTextTest, RelayingAParagraphRebuildsItsBlocks) {
    SetPages({{0, 0, 1000, 600}}, false);
    SetText({"aaaa bb", "bb cccc\r", "dddd\r"});
    LayOutAll();
    const std::vector<TxPlacedPiece> laidOut = AllPieces();
    for (int32_t b : {0, 1}) {
        TxTextBlock block = TxGetTextBlock(fDoc, b);
        std::vector<TxLineRecord> lines = Records(b);
        lines[0].rect = TxRect{500, 500, 510, 510};
        TxBlockLock lock(block.lines);
        std::copy(lines.begin(), lines.end(), lock.As<TxLineRecord>());
    }
    TxRelayoutParagraphAt(fDoc, 9);
    EXPECT_EQ(AllPieces(), laidOut);
}

}  // namespace
