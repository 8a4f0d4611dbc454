/*
 * Checks inserting, deleting and replacing text in a document that keeps it in several blocks,
 * together with all that has to follow the text: styles, selection, links, copied ranges, cached
 * widths and line records. Insert and Delete go through the public calls with the drawing mostly
 * off, then run CheckAll, so a broken block or run shows up at the edit that caused it. Later
 * tests cover buffered typing, editing keys and replacement in place, and the last one compares a
 * long random sequence with a plain string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxLineRecord.h"
#include "TxLinks.h"
#include "TxMeasureCache.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

// Offset and length change of each edit, as told to the edit hook. It is global because the hook
// is a plain function, and has to be cleared before use.
std::vector<std::pair<int32_t, int32_t>> gEdits;
void RecordEdit(TxDocRef, int32_t offset, int32_t delta) { gEdits.emplace_back(offset, delta); }
// Answering 1 asks for the typed characters to be held back.
int32_t AlwaysBuffer(TxDocRef, const uint8_t*, int32_t) { return 1; }

class TxEditTest : public TxBlockTest {
protected:
    // The answer is that of TxInsertText: 1 when the characters went in, 0 when they were refused,
    // ignored or held back. An offset of -1 means the selection.
    int32_t Insert(const std::string& chars, int32_t offset, int32_t kind = kTxInsertBulk, int32_t drawMode = 0) {
        int32_t answer = TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()),
                                      offset, kind, 0, drawMode);
        CheckAll();
        return answer;
    }
    void Delete(int32_t start, int32_t end) {
        TxRange range{start, end};
        TxDeleteText(fDoc, &range, 0);
        CheckAll();
    }
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    // Blocks cover the text without gaps, hold what they say and stay within
    // the largest size; runs and counts are consistent.
    void CheckAll() {
        TxCheckRuns(fDoc);
        int32_t at = 0;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
            TxTextBlock block = TxGetTextBlock(fDoc, i);
            ASSERT_EQ(block.start, at) << "block " << i;
            ASSERT_EQ(TxGetBlockCount(block.text), block.end - block.start) << "block " << i;
            ASSERT_LE(block.end - block.start, kTxMaxTextBlockLength);
            at = block.end;
        }
        // The last block has to end where the text ends. A failed ASSERT leaves only this helper,
        // so the test goes on after it.
        ASSERT_EQ(at, TxGetTextLength(fDoc));
    }
    // The widths are copied out before the measures are given back, as the pointer leads into the
    // cached block. The call fills the cache if needed, so tests also use it to put an entry
    // there.
    std::vector<int32_t> Positions(int32_t index) {
        TxBlockRef positions = 0, classes = 0;
        int32_t* at = TxGetBlockMeasures(fDoc, index, &positions, &classes);
        std::vector<int32_t> out(at, at + TxGetBlockCount(positions));
        TxUnuseMeasures(fDoc, positions);
        return out;
    }
    // Answers the code of the failure raised in the body, so a test can tell which refusal it met.
    int32_t Refused(const std::function<void()>& body) { return TxCatchFailure(&fEngine.memory, body); }
    template <int Slot, typename Proc>
    void SetHook(Proc proc) {
        TxTestSetHook(fDoc, Slot, TxRegisterProc(proc));
    }
    // Each append hands out the new element with the block locked, hence the unlock in every
    // round. The document then refers to the block itself, not to a copy.
    void SetCopiedRanges(const std::vector<TxRange>& ranges) {
        TxBlockRef block = TxNewBlock(&fEngine.memory, sizeof(TxRange), 0, 4, false);
        for (const TxRange& r : ranges) {
            *static_cast<TxRange*>(TxAppendElements(block, 1, false)) = r;
            TxUnlockBlock(block);
        }
        TxDocLock(fDoc)->copiedRanges = block;
    }
    std::vector<TxRange> CopiedRanges() {
        TxBlockRef block = TxDocLock(fDoc)->copiedRanges;
        TxBlockLock lock(block);
        return std::vector<TxRange>(lock.As<TxRange>(), lock.As<TxRange>() + TxGetBlockCount(block));
    }
};

TEST_F(TxEditTest, InsertsIntoOneBlockAndMovesWhatFollows) {
    SetBlocks({"hello world"});
    TxSetSelectionRange(fDoc, TxRange{6, 6});
    EXPECT_EQ(Insert("big ", 6), 1);
    EXPECT_EQ(Text(), "hello big world");
    EXPECT_EQ(TxGetTextLength(fDoc), 15);
    // placeholder
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{10, 10})) << "a caret at the insertion moves with the text";
    EXPECT_EQ(Insert("!", -1), 1) << "at the selection";
    EXPECT_EQ(Text(), "hello big !world");
}

// A long insert (a whole script read at once) is split into blocks of the
// largest size; each block keeps room for what it holds and a little more,
// not the storage of the part split off it.
TEST_F(TxEditTest, ALongInsertSplitsIntoBlocksThatKeepOnlyTheirOwnRoom) {
    // With 1002 characters and a limit of 40, 25 blocks hold only 1000, so there must be at least
    // 26.
    fEngine.globals.textBlockLimit = 40;
    SetBlocks({"ab"});
    std::string chars;
    for (int i = 0; i < 1000; ++i) chars += char('a' + i % 26);
    EXPECT_EQ(Insert(chars, 1), 1);
    EXPECT_EQ(Text(), "a" + chars + "b");
    ASSERT_GT(TxGetTextBlockCount(fDoc), 25);
    for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
        const TxBlockHeader header = TxGetBlockHeader(TxGetTextBlock(fDoc, i).text);
        EXPECT_LE(header.allocatedCount, header.count + 32) << "block " << i << " of " << header.count;
    }
}

TEST_F(TxEditTest, ReplacesTheSelectedRange) {
    SetBlocks({"one two three"});
    TxSetSelectionRange(fDoc, TxRange{4, 7});
    Insert("2", -1);
    EXPECT_EQ(Text(), "one 2 three");
    // The caret ends behind the replacement: 4 plus one character.
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{5, 5}));
}

TEST_F(TxEditTest, FollowingBlocksAndTheirCachedMeasuresMove) {
    SetBlocks({"abcd", "efgh"});
    // Measuring here puts the second block's widths in the cache before the edit. Without that,
    // the comparison below would only set one fresh measure against another.
    std::vector<int32_t> second = Positions(1);
    Insert("XY", 1);
    EXPECT_EQ(Extents(), (std::vector<std::pair<int32_t, int32_t>>{{0, 6}, {6, 10}}));
    EXPECT_EQ(Positions(1), second) << "the second block's cached entry moved with it";
    std::vector<int32_t> cached = Positions(0);
    // Emptying the cache forces the next call to measure anew, so a stale entry cannot be compared
    // with itself.
    TxForgetDocumentMeasures(fDoc);
    EXPECT_EQ(cached, Positions(0)) << "the edited block's entry equals a fresh measure";
}

TEST_F(TxEditTest, OffsetsOutsideTheTextAreRefused) {
    SetBlocks({"abc"});
    std::string text = "x";
    auto chars = reinterpret_cast<const uint8_t*>(text.data());
    // The value -1 is left out because it means the selection. With three characters the offset 3
    // is still valid, so 4 is the first one too far.
    for (int32_t offset : {-2, 4, 1 << 30}) {
        EXPECT_EQ(Refused([&] { TxInsertText(fDoc, chars, 1, offset, kTxInsertBulk, 0, 0); }), kTxErrBadArgument)
            << offset;
        EXPECT_EQ(Refused([&] { TxInsertCore(fDoc, chars, 1, offset, nullptr, kTxInsertBulk); }), kTxErrBadArgument)
            << offset;
    }
    // A start before the text, a reversed range and an end past the text, in that order.
    for (TxRange r : {TxRange{-1, 2}, TxRange{2, 1}, TxRange{1, 9}}) {
        EXPECT_EQ(Refused([&] { TxDeleteText(fDoc, &r, 0); }), kTxErrBadArgument) << r.start << "," << r.end;
    }
    int32_t end = 2;
    EXPECT_EQ(Refused([&] { TxDeleteCore(fDoc, 5, &end, nullptr); }), kTxErrBadArgument);
    EXPECT_EQ(Text(), "abc");
    CheckAll();
}

TEST_F(TxEditTest, TextStartingWithTheIgnoredCharacterIsRefusedWhole) {
    SetBlocks({"abc"});
    int32_t changes = TxGetChangeCount(fDoc);
    int32_t inserted = TxGetInsertedCount(fDoc);
    // The length is given because the string begins with a zero character.
    std::string text("\0xyz", 4);
    for (int32_t kind : {kTxInsertTyped, kTxInsertFlush, kTxInsertBulk}) {
        EXPECT_EQ(Insert(text, 1, kind), 0) << kind;
        // This 1 is no sign that the text went in; the checks after the loop find text, length and
        // counts unchanged.
        EXPECT_EQ(TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(text.data()), 4, 1, nullptr, kind), 1);
    }
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(TxGetTextLength(fDoc), 3);
    EXPECT_EQ(TxGetChangeCount(fDoc), changes);
    EXPECT_EQ(TxGetInsertedCount(fDoc), inserted) << "no count rises for characters that did not go in";
    EXPECT_EQ(Insert(std::string("\0\0", 2), 1, kTxInsertPlaceholder), 1) << "placeholders keep them";
    EXPECT_EQ(Text(), std::string("a\0\0bc", 5));

    // A typed run after an editing key is refused the same way: the
    // selection the key left and the counts stay.
    SetBlocks({"abc"});
    TxSetSelectionRange(fDoc, TxRange{1, 1});
    changes = TxGetChangeCount(fDoc);
    // The arrow is carried out first and moves the caret from 1 to 2. The rest, a zero character
    // and q, is one run that is refused as a whole, so the q is lost too.
    Insert(std::string("\x1d\0q", 3), -1, kTxInsertFlush, 1);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{2, 2}));
    EXPECT_EQ(TxGetChangeCount(fDoc), changes);
}

TEST_F(TxEditTest, ALongInsertionGoesInInBlockSizedChunks) {
    SetBlocks({"<>"});
    std::string text;
    // This gives words of 22 letters, a to v, with a blank after each.
    for (int i = 0; i < 10000; ++i) text += char('a' + i % 23 == 'a' + 22 ? ' ' : 'a' + i % 23);
    gEdits.clear();
    SetHook<kTxHookEdit>(&RecordEdit);
    Insert(text, 1);
    // The hook is called once per chunk: 4096 + 4096 + 1808 = 10000. Each chunk starts where the
    // one before ended, so the offsets are 1, 4097 and 8193.
    EXPECT_EQ(gEdits, (std::vector<std::pair<int32_t, int32_t>>{{1, 4096}, {4097, 4096}, {8193, 1808}}));
    EXPECT_EQ(Text(), "<" + text + ">");
    EXPECT_GE(TxGetTextBlockCount(fDoc), 3);
    for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
        TxTextBlock block = TxGetTextBlock(fDoc, i);
        EXPECT_LE(block.end - block.start, kTxDefaultTextBlockLimit) << "block " << i;
    }
}

TEST_F(TxEditTest, DeletesAcrossThreeBlocks) {
    SetBlocks({"aaaa", "bbbb", "cccc", "dddd"});
    TxSetSelectionRange(fDoc, TxRange{3, 13});
    // The range starts inside the first block, covers the second and third and ends inside the
    // fourth, so two letters remain at each side.
    Delete(2, 14);
    EXPECT_EQ(Text(), "aadd");
    EXPECT_EQ(TxGetTextLength(fDoc), 4);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{2, 2})) << "a selection inside the range goes to its start";
    Delete(0, 4);
    EXPECT_EQ(Text(), "");
    // An empty text still has one block.
    EXPECT_EQ(TxGetTextBlockCount(fDoc), 1);
}

TEST_F(TxEditTest, StyleRunsSurviveDeletionAcrossBlocks) {
    SetBlocks({"aaaa", "bbbb", "cccc"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.pointSize = 18 << 16;
    int32_t big = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    // The large size covers offsets 6 to 10, the last two b and the first two c. Deleting 2 to 7
    // takes one of these b, so the run becomes 2 to 5 and offset 5 is plain again.
    TxApplyToRuns(fDoc, TxRunKind::Style, 6, 10, [big](const TxStyleRun&) { return big; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    Delete(2, 7);
    EXPECT_EQ(Text(), "aabcccc");
    EXPECT_EQ(TxStyleIndexAt(fDoc, 1), 0);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 2), big) << "what follows the deletion keeps its style";
    EXPECT_EQ(TxStyleIndexAt(fDoc, 5), 0);
}

TEST_F(TxEditTest, TheTypingStyleGoesToTextTypedAtTheCaret) {
    SetBlocks({"abcd"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.pointSize = 18 << 16;
    int32_t big = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    TxSetSelectionRange(fDoc, TxRange{2, 2});
    // The style is set for the caret alone; no character has it until something is typed there.
    TxDocLock(fDoc)->currentStyle = int16_t(big);
    Insert("xy", -1, kTxInsertTyped, 1);
    EXPECT_EQ(Text(), "abxycd");
    EXPECT_EQ(TxStyleIndexAt(fDoc, 1), 0);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 2), big);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 3), big);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 4), 0);
    Insert("z", 0);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 0), 0) << "text put in away from the caret keeps its neighbour's style";
}

TEST_F(TxEditTest, CopiedRangesKeepToTheCopiedText) {
    SetBlocks({"0123456789"});
    SetCopiedRanges({{2, 4}, {6, 8}});
    Insert("xx", 2);
    EXPECT_EQ(CopiedRanges(), (std::vector<TxRange>{{4, 6}, {8, 10}})) << "both ends move past the insertion";
    Insert("y", 9);
    EXPECT_EQ(CopiedRanges(), (std::vector<TxRange>{{4, 6}, {8, 11}})) << "text inserted inside a range joins it";
    // The deletion covers 5 to 9. The first range's end at 6 stops at 5. The second range, 8 to
    // 11, has its start inside the deletion, which goes to 5, and its end after it, which moves
    // back 4 to 7.
    Delete(5, 9);
    EXPECT_EQ(CopiedRanges(), (std::vector<TxRange>{{4, 5}, {5, 7}})) << "ends inside a deletion stop at its start";
}

TEST_F(TxEditTest, BufferedTypingWaitsForTheNextEdit) {
    SetBlocks({"ab"});
    TxSetSelectionRange(fDoc, TxRange{1, 1});
    EXPECT_EQ(Insert("x", -1, kTxInsertTypedBuffer, 1), 0);
    EXPECT_EQ(Insert("y", -1, kTxInsertTypedBuffer, 2), 0);
    EXPECT_EQ(Text(), "ab") << "nothing goes in while buffered";
    EXPECT_EQ(TxGetPendingCount(fDoc), 2);
    // Here the field holds a draw mode and not a number of characters, which is what
    // TxGetPendingCount answered with 2. The two calls passed the modes 1 and 2.
    EXPECT_EQ(TxDocLock(fDoc)->pendingCount, 1) << "the first buffered call's draw mode is kept";
    // The offsets apply to the text after the pending characters are in: "axyb" has its y at 2.
    Delete(2, 3);
    EXPECT_EQ(Text(), "axb") << "the deletion inserted the pending characters first";
    EXPECT_EQ(TxGetPendingCount(fDoc), 0);
    // With nothing pending the flush answers 0.
    EXPECT_EQ(TxFlushPendingText(fDoc), 0);
}

TEST_F(TxEditTest, TypingBuffersWhenTheHookAsks) {
    SetBlocks({"ab"});
    TxSetSelectionRange(fDoc, TxRange{2, 2});
    EXPECT_EQ(Insert("c", -1, kTxInsertTyped, 1), 1) << "the default hook does not buffer";
    SetHook<kTxHookTypingBuffer>(&AlwaysBuffer);
    EXPECT_EQ(Insert("d", -1, kTxInsertTyped, 1), 0);
    // Holding back is for calls that draw, so mode 0 goes in at once even though the hook still
    // asks for it.
    EXPECT_EQ(Insert("e", -1, kTxInsertTyped, 0), 1) << "kTxDrawNothing inserts at once, pending ones first";
    EXPECT_EQ(Text(), "abcde");
}

TEST_F(TxEditTest, EditingKeysInTypedText) {
    struct Case {
        const char* typed;
        TxRange selection;
        const char* text;
        TxRange after;
    };
    // In the first case the text grows to "abxycd", loses the y and takes the z at 3. For the
    // range 1 to 3 the arrow goes to 3 and then 4, so the q is put at the end; for 1 to 4 it stops
    // at 4, with no step left to take.
    const Case cases[] = {
        {"xy\x08z", {2, 2}, "abxzcd", {4, 4}},   // backspace inside typed text
        {"\x08", {0, 0}, "abcd", {0, 0}},         // backspace at the start does nothing
        {"\x7f", {1, 3}, "ad", {1, 1}},           // forward delete takes the selected range
        {"\x7f", {4, 4}, "abcd", {4, 4}},         // forward delete at the end does nothing
        {"\x1c\x1cq", {2, 2}, "qabcd", {1, 1}},  // left arrows stop at the start
        {"\x1dq", {1, 3}, "abcdq", {5, 5}},       // right arrow collapses a range to its end, then steps
        {"\x1dq", {1, 4}, "abcdq", {5, 5}},       // at the text end a range only collapses
    };
    for (const Case& c : cases) {
        SetBlocks({"abcd"});
        TxSetSelectionRange(fDoc, c.selection);
        Insert(c.typed, -1, kTxInsertTyped, 1);
        EXPECT_EQ(Text(), c.text) << c.typed;
        EXPECT_EQ(TxGetSelectionRange(fDoc), c.after) << c.typed;
    }
}

TEST_F(TxEditTest, MouseTrackingIgnoresTypingButNotBulkText) {
    SetBlocks({"ab"});
    // The flag is set by hand, as if a mouse button were held over the text.
    TxDocLock(fDoc)->attributes2 |= kTxAttr2MouseTracking;
    EXPECT_EQ(Insert("x", 1, kTxInsertFlush, 1), 0);
    EXPECT_EQ(Insert("y", 1, kTxInsertBulk, 1), 1);
    EXPECT_EQ(Text(), "ayb");
}

// Characters put in place of as many where nothing but the characters
// changes: the text reads as a deletion and an insertion in their style
// would leave it, while blocks, runs and the selection stay and the
// block's widths are those of a fresh measure. Anything that another
// record follows is refused with nothing changed.
TEST_F(TxEditTest, CharactersOfTheSameCountArePutInPlaceWhereNothingElseChanges) {
    SetBlocks({"page 12 of ", "the\tscript"});
    // Styling the first word alone makes a second style run begin at 4, which one of the refused
    // cases needs.
    Restyle(0, 4, [](TxStyleInfo& s) { s.namedStyleId = 7; });
    TxSetSelectionRange(fDoc, TxRange{2, 2});
    const std::vector<TxStyleRun> runs = TxGetRuns(fDoc, TxRunKind::Style);
    const auto replace = [this](int32_t offset, const std::string& chars) {
        return TxReplaceCharsInPlace(fDoc, offset, reinterpret_cast<const uint8_t*>(chars.data()),
                                     int32_t(chars.size()), 0);
    };
    // Fills the cache before the replacement, so that the widths read afterwards are those the
    // replacement left there.
    Positions(0);
    EXPECT_TRUE(replace(5, "13"));
    CheckAll();
    EXPECT_EQ(Text(), "page 13 of the\tscript");
    EXPECT_EQ(Extents(), (std::vector<std::pair<int32_t, int32_t>>{{0, 11}, {11, 21}}));
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style), runs);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{2, 2}));
    const std::vector<int32_t> widths = Positions(0);
    TxForgetDocumentMeasures(fDoc);
    // The cache was emptied just before, so this is a fresh measure to hold the kept widths
    // against.
    EXPECT_EQ(Positions(0), widths);

    struct Case {
        const char* name;
        int32_t offset;
        std::string chars;
    };
    // The text has 21 characters, with the second block starting at 11 and the tab at 14. So two
    // characters at 10 cross the blocks, three at 3 cross the style runs, and two at 20 would end
    // at 22.
    const Case refused[] = {
        {"a paragraph break put in", 5, "1\r"},
        {"a character past ASCII put in", 5, "1\xe9"},
        {"a tab replaced", 14, "xx"},
        {"across two blocks", 10, "xx"},
        {"across two style runs", 3, "xxx"},
        {"past the text's end", 20, "xx"},
        {"before its start", -1, "xx"},
        {"nothing", 5, ""},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(replace(c.offset, c.chars)) << c.name;
        EXPECT_EQ(Text(), "page 13 of the\tscript") << c.name;
    }
    // The link lies well away from offset 5. Having one anywhere in the document is enough to
    // refuse the replacement.
    TxRange linked{15, 18};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &linked, "scene", nullptr, 0, 0, 0, 0));
    EXPECT_FALSE(replace(5, "14")) << "a document with links";
    EXPECT_EQ(Text(), "page 13 of the\tscript");
}

// Three one-piece lines over "aaaa bbbb cccc ", all valid. Characters
// advance 6 whole units, so an edit leaves the widths after it as they were.
class TxEditLinesTest : public TxEditTest {
protected:
    TxEditLinesTest() { fPlatform->metrics.advance = 0.5; }
    void SetUp() override {
        SetBlocks({"aaaa bbbb cccc "});
        // The records are written by hand and not laid out, so that a flag missing afterwards was
        // taken away by the edit.
        const uint16_t line = kTxPieceLineStart | kTxPieceLineEnd | kTxPieceValid;
        std::vector<TxLineRecord> records = {{0, 0, 0, uint16_t(line | kTxPieceParagraphStart), 0, {}},
                                             {5, 0, 0, line, 0, {}},
                                             {10, 0, 0, line, 0, {}},
                                             {15, 0, 0, kTxPieceTerminator, 0, {}}};
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        block.flags = kTxBlockValid;
        TxSetTextBlock(fDoc, 0, block);
        // The count is raised first, so that the block has room for the four records copied into
        // it.
        TxSetBlockCount(block.lines, int32_t(records.size()));
        TxBlockLock lock(block.lines);
        std::copy(records.begin(), records.end(), lock.As<TxLineRecord>());
    }
    // (offset, valid) of every piece before the terminator, and its offset.
    std::vector<std::pair<int, bool>> Lines() {
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        TxBlockLock lock(block.lines);
        std::vector<std::pair<int, bool>> out;
        for (int32_t i = 0; i < TxGetBlockCount(block.lines); ++i) {
            const TxLineRecord& r = lock.As<TxLineRecord>()[i];
            // The terminator is reported as not valid whatever its flags, so the last pair tells
            // only its offset.
            out.emplace_back(r.offset, r.flags != kTxPieceTerminator && (r.flags & kTxPieceValid));
        }
        return out;
    }
};

TEST_F(TxEditLinesTest, AnInsertionMovesLaterLinesAndInvalidatesItsOwn) {
    // Measured before, as laying the lines out measured them: the edit finds
    // the widths after it unchanged.
    Positions(0);
    // The insertion at 7 falls in the line that starts at 5, and that start is the answer. The
    // lines after it move by two, from 10 to 12 and from 15 to 17, and stay valid.
    EXPECT_EQ(TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>("XX"), 2, 7, nullptr, kTxInsertBulk), 5);
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, bool>>{{0, true}, {5, false}, {12, true}, {17, false}}));
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).flags & kTxBlockNew, kTxBlockNew) << "the block waits for layout";
}

TEST_F(TxEditLinesTest, ADeletionPullsLinesBackWithoutPassingTheirPredecessor) {
    int32_t end = 12;
    // Six characters go. The third line would move from 10 to 4, before the line ahead of it, so
    // it is held at 5; the terminator moves from 15 to 9.
    TxDeleteCore(fDoc, 6, &end, nullptr);
    EXPECT_EQ(end, 12);
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, bool>>{{0, true}, {5, false}, {5, false}, {9, false}}));
}

// A long random sequence of edits, many across blocks, against a plain
// string: the runs stay consistent, a link and the caret follow the text,
// and the cached measures always equal a fresh measure.
TEST_F(TxEditTest, RandomEditsKeepEverythingInStep) {
    // A limit this small spreads the text over many blocks, so edits often cross their borders.
    fEngine.globals.textBlockLimit = 64;
    SetBlocks({"start\r"});
    std::string model = "start\r";
    // Which characters of the model a link covers, and where the caret is:
    // a link grows by text put in strictly inside it, and a caret moves with
    // text put in at or before it.
    std::vector<bool> linked(model.size(), false);
    int32_t caret = 0;
    int32_t stepsWithALink = 0;
    // The fixed seed repeats the same sequence on every run, so a step number in a failure can be
    // found again.
    std::mt19937 random(11);
    // The paragraph break among the letters makes the edits create and remove paragraphs as well.
    const std::string alphabet = "abc de\rfg ";
    // Answers an empty range when the document has no link, just as modelLink does, so the two
    // compare equal once a deletion has removed the whole link.
    auto link = [&]() {
        TxLinkRecord record;
        return TxFindLinkSource(fDoc, 0, &record, true) ? TxRange{record.start, record.end} : TxRange{};
    };
    auto modelLink = [&]() {
        auto first = std::find(linked.begin(), linked.end(), true);
        if (first == linked.end()) return TxRange{};
        auto last = std::find(linked.rbegin(), linked.rend(), true);
        // Counting from the reverse end gives the offset after the last linked character: with 2,
        // 3 and 4 linked the answer is 2 to 5.
        return TxRange{int32_t(first - linked.begin()), int32_t(linked.rend() - last)};
    };
    for (int step = 0; step < 400; ++step) {
        int32_t length = int32_t(model.size());
        // There is at most one link at a time, as modelLink can describe only one range. The
        // length must be over 6 for the five characters to fit: at 7 the range is 2 to 7, at 6 it
        // would also end at 7, past the text.
        if (step % 50 == 0 && modelLink() == TxRange{} && length > 6) {
            // A new link, whose styles also split the style runs.
            TxRange range{length / 3, length / 3 + 5};
            ASSERT_TRUE(TxNewLinkSource(fDoc, &range, "scene", nullptr, 0, 0, 0, 0));
            std::fill(linked.begin() + range.start, linked.begin() + range.end, true);
        }
        if (step % 25 == 0) {
            caret = int32_t(random() % uint32_t(length + 1));
            TxSetSelectionRange(fDoc, {caret, caret});
        }
        // About two steps in three insert. A text under ten characters is not cut further, which
        // also keeps the remainder by its length below from dividing by zero.
        if (random() % 3 != 0 || length < 10) {
            // Up to 90 characters go in at once, more than a block's limit of 64, so one insertion
            // may need several blocks.
            std::string chars(size_t(1 + random() % 90), ' ');
            for (char& c : chars) c = alphabet[random() % alphabet.size()];
            int32_t at = int32_t(random() % uint32_t(length + 1));
            // The characters on both sides must be linked. Text put right before or right after
            // the link stays outside it.
            bool inside = at > 0 && at < length && linked[size_t(at - 1)] && linked[size_t(at)];
            Insert(chars, at, kTxInsertBulk, random() % 2 ? 1 : 0);
            model.insert(size_t(at), chars);
            linked.insert(linked.begin() + at, chars.size(), inside);
            if (caret >= at) caret += int32_t(chars.size());
        } else {
            int32_t a = int32_t(random() % uint32_t(length));
            // The range may be empty, which has to leave everything as it is, and it never passes
            // the end of the text.
            int32_t b = a + int32_t(random() % uint32_t(std::min(length - a, 150) + 1));
            Delete(a, b);
            model.erase(size_t(a), size_t(b - a));
            linked.erase(linked.begin() + a, linked.begin() + b);
            // A caret behind the range moves back by its length, one inside goes to its start: at
            // 12, deleting 10 to 20 gives 2, raised to 10.
            if (caret > a) caret = std::max(a, caret - (b - a));
        }
        ASSERT_EQ(Text(), model) << "step " << step;
        ASSERT_EQ(link(), modelLink()) << "step " << step;
        if (modelLink() != TxRange{}) ++stepsWithALink;
        ASSERT_EQ(TxGetSelectionRange(fDoc), (TxRange{caret, caret})) << "step " << step;
        if (step % 20 == 0) {
            int32_t index = int32_t(random() % uint32_t(TxGetTextBlockCount(fDoc)));
            // Read before the cache is emptied, so any widths kept through the last edits are the
            // ones compared.
            std::vector<int32_t> cached = Positions(index);
            TxForgetDocumentMeasures(fDoc);
            ASSERT_EQ(cached, Positions(index)) << "step " << step;
        }
    }
    // Deletions can remove the link, and two empty ranges compare equal. This makes sure that
    // enough steps had a real link to follow.
    EXPECT_GE(stepsWithALink, 100) << "the edits ran around a link";
}

}  // namespace
