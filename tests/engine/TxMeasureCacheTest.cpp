#include "TxMeasureCache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxMeasure.h"
#include "TxNamedStyles.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

class TxMeasureCacheTest : public TxBlockTest {
protected:
    struct Copy {
        std::vector<int32_t> positions;
        std::vector<uint16_t> classes;
        friend bool operator==(const Copy&, const Copy&) = default;
    };

    // The block's measures as TxGetBlockMeasures answers them, released again.
    Copy Measures(int32_t index) {
        TxBlockRef positions = 0, classes = 0;
        int32_t* at = TxGetBlockMeasures(fDoc, index, &positions, &classes);
        Copy out;
        out.positions.assign(at, at + TxGetBlockCount(positions));
        TxBlockLock lock(classes);
        out.classes.assign(lock.As<uint16_t>(), lock.As<uint16_t>() + TxGetBlockCount(classes));
        TxUnuseMeasures(fDoc, positions);
        return out;
    }

    // Gives [start, end) a style of the given size.
    void SetSize(int32_t start, int32_t end, int points) {
        Restyle(start, end, [points](TxStyleInfo& s) { s.pointSize = points << 16; });
    }

    // Edits the single block's text as the editing code does: characters,
    // block extent and runs first, then the cache follows.
    void Insert(int32_t offset, const std::string& chars, int32_t style) {
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        std::memcpy(TxInsertElements(block.text, offset, int32_t(chars.size())), chars.data(), chars.size());
        TxUnlockBlock(block.text);
        block.end += int32_t(chars.size());
        TxSetTextBlock(fDoc, 0, block);
        TxShiftForInsertion(fDoc, offset, int32_t(chars.size()), style);
        TxMeasureInsertion(fDoc, 0, offset, int32_t(chars.size()));
    }
    void Delete(int32_t offset, int32_t count) {
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        TxDeleteElements(block.text, offset, count);
        block.end -= count;
        TxSetTextBlock(fDoc, 0, block);
        TxShiftForDeletion(fDoc, offset, offset + count);
        TxMeasureDeletion(fDoc, 0, offset, count);
    }
};

TEST_F(TxMeasureCacheTest, PositionsCarryFractionsAndClassesMarkBreaks) {
    SetBlocks({"ab c\r"});
    Copy m = Measures(0);
    EXPECT_EQ(m.positions, (std::vector<int32_t>{0, 7, 14, 21, 28, 28}))
        << "7.2 units a character at 12 points; the paragraph mark takes no room";
    ASSERT_EQ(m.classes.size(), 5u);
    EXPECT_TRUE(m.classes[2] & kTxClassBlank) << "blank";
    EXPECT_TRUE(m.classes[4] & kTxClassParagraphEnd) << "paragraph end";
    EXPECT_FALSE(m.classes[0] & (kTxClassBlank | kTxClassParagraphEnd));
}

// One sum goes through a paragraph's style runs: a word made bold in the
// middle of a line moves none of the letters after it, which stand where
// the same line in one style puts them (a sum that started again at each
// run would lose the fraction of a unit at every change of style, and the
// letters drawn at their exact places would leave the layout's behind).
TEST_F(TxMeasureCacheTest, AChangeOfStyleMovesNothingAfterIt) {
    SetBlocks({"long long long\rlong"});
    const Copy plain = Measures(0);
    EXPECT_EQ(plain.positions[5], 36);
    EXPECT_EQ(plain.positions[14], 100) << "14 characters: 100.8 units";
    Restyle(5, 9, [](TxStyleInfo& s) { s.attributes[kTxAttrBold] = 1; });
    Restyle(9, 10, [](TxStyleInfo& s) { s.attributes[kTxAttrUnderline] = 1; });
    TxForgetBlockMeasures(fDoc, 0);
    const Copy styled = Measures(0);
    EXPECT_EQ(styled.positions, plain.positions);
    // The sum starts again after the paragraph break: the second
    // paragraph's first word measures as it would alone.
    EXPECT_EQ(styled.positions[19] - styled.positions[15], 28);

    SetSize(2, 5, 10);  // 6 units a character: 14.4, then 20.4, 26.4, 32.4
    TxForgetBlockMeasures(fDoc, 0);
    const Copy sized = Measures(0);
    EXPECT_EQ(std::vector<int32_t>(sized.positions.begin(), sized.positions.begin() + 6),
              (std::vector<int32_t>{0, 7, 14, 20, 26, 32}));
}

TEST_F(TxMeasureCacheTest, AHitIsCountedAndEveryUseReleased) {
    SetBlocks({"abc", "defg"});
    TxBlockRef p1 = 0, c1 = 0, p2 = 0, c2 = 0;
    TxGetBlockMeasures(fDoc, 1, &p1, &c1);
    TxGetBlockMeasures(fDoc, 1, &p2, &c2);
    EXPECT_EQ(p1, p2) << "the second call hits the cache";
    EXPECT_EQ(TxGetLockCount(p1), 2);
    TxUnuseMeasures(fDoc, p1);
    TxUnuseMeasures(fDoc, p2);
    EXPECT_EQ(TxGetLockCount(p1), 0);
    for (const TxMeasureCacheEntry& entry : fEngine.globals.measureCaches) EXPECT_EQ(entry.useCount, 0);
}

TEST_F(TxMeasureCacheTest, WithEveryEntryInUseABlockIsMeasuredIntoAPairOfItsOwn) {
    // One block of one to n characters for each entry, and one more.
    constexpr int32_t kHeld = kTxMeasureCacheCount;
    std::vector<std::string> pieces;
    for (int32_t i = 0; i <= kHeld; ++i) pieces.emplace_back(size_t(i + 1), char('a' + i));
    SetBlocks(pieces);
    TxBlockRef held[kHeld], classes = 0;
    for (int32_t i = 0; i < kHeld; ++i) TxGetBlockMeasures(fDoc, i, &held[i], &classes);
    TxBlockRef own = 0;
    int32_t* at = TxGetBlockMeasures(fDoc, kHeld, &own, &classes);
    for (TxBlockRef h : held) EXPECT_NE(own, h);
    EXPECT_EQ(at[4], 28);
    // The entries in use still hold their own blocks' positions.
    EXPECT_EQ(static_cast<int32_t*>(TxGetElementPtr(held[2], 0, 0, false))[3], 21);
    TxUnuseMeasures(fDoc, own);
    EXPECT_FALSE(TxIsValidBlock(own)) << "the pair of its own goes at release";
    for (TxBlockRef h : held) TxUnuseMeasures(fDoc, h);
}

TEST_F(TxMeasureCacheTest, AfterEditsTheCacheEqualsAFreshMeasure) {
    SetBlocks({"The quick brown fox\rjumps over the lazy dog."});
    SetSize(4, 9, 10);
    SetSize(20, 25, 14);
    std::mt19937 random(1234);
    Measures(0);
    for (int step = 0; step < 300; ++step) {
        int32_t length = TxGetTextLength(fDoc);
        bool insert = length < 4 || random() % 3 != 0;
        if (insert) {
            std::string chars(size_t(1 + random() % 6), 'x');
            for (char& c : chars) c = " a\rWi."[random() % 6];
            int32_t offset = int32_t(random() % uint32_t(length + 1));
            int32_t style = random() % 2 ? -1 : TxStyleIndexAt(fDoc, int32_t(random() % uint32_t(length)));
            Insert(offset, chars, style);
        } else {
            int32_t offset = int32_t(random() % uint32_t(length));
            Delete(offset, std::min<int32_t>(int32_t(1 + random() % 5), length - offset));
        }
        Copy followed = Measures(0);
        TxForgetBlockMeasures(fDoc, 0);
        Copy fresh = Measures(0);
        ASSERT_EQ(followed, fresh) << "step " << step;
    }
}

// A layout that builds lines from part way down a block again asks for the
// measures from there only: the characters before the paragraph it starts
// in are left unmeasured, and every width from that paragraph on is the one
// a whole measure gives, fractions carried included (each paragraph's sum
// starts again at its start). A later ask that reads from earlier, or a
// whole ask, measures again; an edit after it does not follow the part.
TEST_F(TxMeasureCacheTest, AMeasureFromAParagraphGivesTheWholeMeasuresWidthsFromThere) {
    SetBlocks({"The quick brown\rfox jumps over\rthe lazy dog.\rAnd so on."});
    SetSize(4, 9, 10);
    SetSize(20, 26, 14);
    const Copy whole = Measures(0);
    TxForgetBlockMeasures(fDoc, 0);
    struct Case {
        int32_t from;       // the first character the layout reads
        int32_t sumStart;   // where its paragraph starts
    };
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{16, 16}, Case{20, 16}, Case{31, 31}, Case{45, 45}}) {
        TxBlockRef positions = 0, classes = 0;
        const int32_t* at = TxGetBlockMeasuresFrom(fDoc, 0, c.from, &positions, &classes);
        const int32_t count = TxGetBlockCount(positions) - 1;
        ASSERT_EQ(count + 1, int32_t(whole.positions.size()));
        {
            TxBlockLock lock(classes);
            for (int32_t k = c.sumStart; k < count; ++k) {
                EXPECT_EQ(at[k + 1] - at[k], whole.positions[k + 1] - whole.positions[k]) << c.from << ": " << k;
                EXPECT_EQ(lock.As<uint16_t>()[k], whole.classes[k]) << c.from << ": " << k;
            }
            if (c.sumStart > 0) {
                EXPECT_NE(at[0], 0) << "nothing before the paragraph is measured";
            }
        }
        TxUnuseMeasures(fDoc, positions);
        // A whole ask after it gets the whole measure.
        EXPECT_EQ(Measures(0), whole) << c.from;
        TxForgetBlockMeasures(fDoc, 0);
    }
    // From the third paragraph, then from the second: measured again from
    // the second's start.
    TxBlockRef positions = 0, classes = 0;
    TxGetBlockMeasuresFrom(fDoc, 0, 33, &positions, &classes);
    TxUnuseMeasures(fDoc, positions);
    const int32_t* at = TxGetBlockMeasuresFrom(fDoc, 0, 18, &positions, &classes);
    for (int32_t k = 16; k < int32_t(whole.classes.size()); ++k)
        EXPECT_EQ(at[k + 1] - at[k], whole.positions[k + 1] - whole.positions[k]) << k;
    TxUnuseMeasures(fDoc, positions);
    // An edit into the part: the next ask measures afresh.
    Insert(40, "xyz", -1);
    const Copy followed = Measures(0);
    TxForgetBlockMeasures(fDoc, 0);
    EXPECT_EQ(followed, Measures(0));

    // Turned off, an ask from part way measures the block whole.
    TxForgetBlockMeasures(fDoc, 0);
    TxMeasureFromSumStarts(false);
    at = TxGetBlockMeasuresFrom(fDoc, 0, 33, &positions, &classes);
    EXPECT_EQ(at[0], 0);
    TxUnuseMeasures(fDoc, positions);
    TxMeasureFromSumStarts(true);
}

// Edits through the editing code over several blocks (at their starts and
// ends, across style runs, emptying and merging blocks): every cached block,
// the edited one followed in place and the others moved, equals a fresh
// measure.
TEST_F(TxMeasureCacheTest, AfterEditsAcrossBlocksEveryCachedBlockEqualsAFreshMeasure) {
    SetBlocks({"Ext. house - day\r", "Anna walks in.\r", "ANNA\r", "Hello there. Who is it?\r"});
    SetSize(0, 4, 10);
    SetSize(22, 30, 14);
    SetSize(36, 40, 10);
    std::mt19937 random(77);
    auto measureAll = [this] {
        std::vector<Copy> all;
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) all.push_back(Measures(b));
        return all;
    };
    measureAll();
    for (int step = 0; step < 200; ++step) {
        const int32_t length = TxGetTextLength(fDoc);
        const int32_t blocks = TxGetTextBlockCount(fDoc);
        const TxTextBlock block = TxGetTextBlock(fDoc, int32_t(random() % uint32_t(blocks)));
        // Mostly at a block's start or end, else anywhere.
        const uint32_t where = random() % 4;
        int32_t offset = where == 0 ? block.start : where == 1 ? block.end : int32_t(random() % uint32_t(length + 1));
        if (length < 8 || random() % 3 != 0) {
            std::string chars(size_t(1 + random() % 4), 'x');
            for (char& c : chars) c = " aW.\r"[random() % 5];
            TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), offset, nullptr,
                         0);
        } else {
            offset = std::min(offset, length - 1);
            int32_t end = offset + 1 + int32_t(random() % 6);
            TxDeleteCore(fDoc, offset, &end, nullptr);
        }
        const std::vector<Copy> followed = measureAll();
        TxForgetDocumentMeasures(fDoc);
        const std::vector<Copy> fresh = measureAll();
        for (size_t b = 0; b < fresh.size(); ++b) ASSERT_EQ(followed[b], fresh[b]) << "step " << step << " block " << b;
    }
}

// A style of two-byte units (an embedded object's) counts its units from
// its run's start wherever the run stands in the block, so that a
// character typed before it leaves its classes as a fresh measure makes them.
TEST_F(TxMeasureCacheTest, UnitsCountFromTheirRunsStart) {
    SetBlocks({"abc[]{}."});
    Restyle(3, 7, [](TxStyleInfo& s) { s.unitSizeMinusOne = 1; });
    const Copy before = Measures(0);
    for (int32_t k : {3, 5}) EXPECT_EQ(before.classes[size_t(k)] & 0xFFFF, kTxClassUnitFirst & 0xFFFF) << k;
    for (int32_t k : {4, 6}) EXPECT_TRUE(before.classes[size_t(k)] & kTxClassJoinsPrevious) << k;
    Insert(1, "x", -1);  // the units now start at an even offset
    const Copy followed = Measures(0);
    TxForgetBlockMeasures(fDoc, 0);
    EXPECT_EQ(followed, Measures(0));
    for (int32_t k : {4, 6}) EXPECT_EQ(followed.classes[size_t(k)] & 0xFFFF, kTxClassUnitFirst & 0xFFFF) << k;
}

TEST_F(TxMeasureCacheTest, AnEditToABlockInUseWithdrawsItsEntry) {
    SetBlocks({"abcdef"});
    TxBlockRef positions = 0, classes = 0;
    int32_t* at = TxGetBlockMeasures(fDoc, 0, &positions, &classes);
    Insert(3, "zz", -1);
    EXPECT_EQ(at[6], 43) << "the user's positions stay as they were while it holds them";
    TxUnuseMeasures(fDoc, positions);
    EXPECT_EQ(Measures(0).positions.back(), 57) << "the next use measures the edited text";
}

TEST_F(TxMeasureCacheTest, DisposingADocumentFreesItsEntries) {
    SetBlocks({"abc"});
    Measures(0);
    TxDisposeDocument(fDoc);
    fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    for (const TxMeasureCacheEntry& entry : fEngine.globals.measureCaches) EXPECT_EQ(entry.blockStart, -1);
}

}  // namespace

namespace {

TEST_F(TxMeasureCacheTest, APieceLeavesTrailingBlanksOutOnlyWhereThePartSays) {
    SetBlocks({"ab  cd"});
    struct Case {
        const char* what;
        uint16_t flags;
        uint16_t nextFlags;
        int32_t width;
    } cases[] = {
        {"left-aligned line end keeps its blanks", kTxPieceLineEnd, 0, 28},
        {"right-to-left line end drops them", kTxPieceLineEnd | kTxPieceRightToLeft, 0, 14},
        {"a paragraph end keeps them", kTxPieceLineEnd | kTxPieceRightToLeft | kTxPieceParagraphEnd, 0, 28},
        {"the block's last line keeps them", kTxPieceLineEnd | kTxPieceRightToLeft, kTxPieceTerminator, 28},
        {"not the line's last piece", kTxPieceRightToLeft, 0, 28},
    };
    for (const Case& c : cases) {
        TxLineRecord lines[2] = {{0, 0, 0, c.flags, 0, {}}, {4, 0, 0, c.nextFlags, 0, {}}};
        TxBlockRef positions = TxMeasurePiece(fDoc, 0, lines, 4, 0);
        ASSERT_EQ(TxGetBlockCount(positions), 5) << c.what;
        auto* at = static_cast<int32_t*>(TxGetElementPtr(positions, 0, 0, false));
        EXPECT_EQ(at[4], c.width) << c.what;
        EXPECT_EQ(at[2], 14) << c.what;
        TxDisposeBlock(positions);
    }
}

}  // namespace

namespace {

void KeepCachedMetrics(TxDocRef, TxStyleInfo*, TxFontInfo*) {}

TEST_F(TxMeasureCacheTest, ALinesHeightIsItsTallestStyle) {
    SetBlocks({"aaaa bbbb cccc"});
    auto give = [this](int32_t start, int32_t end, int16_t ascent, int16_t descent) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
        style.ascent = ascent;
        style.descent = descent;
        // Metrics as given, in place of a font's.
        style.procs[kTxStyleProcFont] = TxRegisterProc(&KeepCachedMetrics);
        int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
        TxApplyToRuns(fDoc, TxRunKind::Style, start, end, [index](const TxStyleRun&) { return index; });
        TxTidyRuns(fDoc, TxTidy::Styles);
    };
    give(0, 5, 11, 3);
    give(5, 9, 20, 8);
    give(9, 14, 12, 4);
    TxStyleInfo plain = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 0));
    TxStyleInfo large = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 5));
    ASSERT_EQ(large.ascent + large.descent, 28) << "premise";
    TxLineRecord lines[] = {
        {0, 0, 0, kTxPieceLineStart | kTxPieceLineEnd, 0, {}},        // "aaaa "
        {5, 0, 0, kTxPieceLineStart, 0, {}},                          // "bbbb " and
        {10, 0, 0, kTxPieceLineEnd, 0, {}},                           // "cccc"
        {14, 0, 0, kTxPieceTerminator, 0, {}},
    };
    EXPECT_EQ(TxGetLineMaxHeight(fDoc, 0, &lines[0]), plain.ascent + plain.descent);
    EXPECT_EQ(TxGetLineMaxHeight(fDoc, 0, &lines[1]), large.ascent + large.descent);
    EXPECT_EQ(TxGetLineMaxHeight(fDoc, 0, &lines[2]), 16) << "from the line's first piece on";
}

}  // namespace

namespace {

// Edits through the editing code, which moves the blocks after the edited
// one: the cache must follow them, so that a block that comes to stand at a
// cached block's old extent never gets that block's measures.
TEST_F(TxMeasureCacheTest, EntriesFollowTheBlocksThatAnEditMoves) {
    SetBlocks({"aaaaaaaaaa", "bbbbbbbbbb"});
    Measures(1);  // cached for [10, 20)
    auto insert = [this](int32_t offset, const std::string& chars) {
        TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), offset, nullptr,
                     kTxInsertBulk);
    };
    int32_t end = 2;
    TxDeleteCore(fDoc, 0, &end, nullptr);  // the second block moves to [8, 18)
    end = 14;
    TxDeleteCore(fDoc, 12, &end, nullptr);
    insert(12, "  ");  // its middle becomes blanks
    insert(0, "xx");   // and it moves back to [10, 20)
    ASSERT_EQ(Extents(), (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {10, 20}}));
    ASSERT_EQ(BlockText(1), "bbbb  bbbb");
    Copy cached = Measures(1);
    TxForgetDocumentMeasures(fDoc);
    EXPECT_EQ(cached, Measures(1));
    EXPECT_TRUE(cached.classes[4] & kTxClassBlank) << "the blank at the block's fifth character";
}

// A style change leaves the text alone but changes its widths.
TEST_F(TxMeasureCacheTest, AStyleChangeIsMeasuredAgain) {
    SetBlocks({"abcdef"});
    EXPECT_EQ(Measures(0).positions.back(), 43);
    TxRange range{0, 3};
    TxSetPointSize(fDoc, 10, &range, 0);  // 6 units a character
    EXPECT_EQ(Measures(0).positions, (std::vector<int32_t>{0, 6, 12, 18, 25, 32, 39}));
}

// A style's own procedure that adds each width to the position before it,
// as the zeroed buffer it is handed allows.
int32_t SummingMeasure(TxDocRef, const TxStyleInfo*, const uint8_t*, int32_t count, int32_t* positions) {
    for (int32_t i = 0; i < count; ++i) positions[i + 1] = positions[i] + 5;
    return positions[count];
}

TEST_F(TxMeasureCacheTest, AStylesOwnMeasureStartsFromZeroAfterOtherText) {
    SetBlocks({"abcdef"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.procs[kTxStyleProcMeasure] = TxRegisterProc(&SummingMeasure);
    const int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    TxApplyToRuns(fDoc, TxRunKind::Style, 3, 6, [index](const TxStyleRun&) { return index; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    TxForgetDocumentMeasures(fDoc);
    EXPECT_EQ(Measures(0).positions, (std::vector<int32_t>{0, 7, 14, 21, 26, 31, 36}));
}

TEST_F(TxMeasureCacheTest, AStyleWithoutAMeasuringProcedureMeasuresAsTheDefault) {
    SetBlocks({"abcdef"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.procs[kTxStyleProcMeasure] = 0;
    int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    TxApplyToRuns(fDoc, TxRunKind::Style, 0, 6, [index](const TxStyleRun&) { return index; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    EXPECT_EQ(Measures(0).positions.back(), 43);
}

TEST_F(TxMeasureCacheTest, ANamedStylesNewDefinitionIsMeasuredAgain) {
    SetBlocks({"abcdef"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    int32_t id = TxAddNamedStyle(fDoc, style, nullptr);
    TxRange all{0, 6};
    TxApplyNamedStyle(fDoc, &all, id, 0);
    EXPECT_EQ(Measures(0).positions.back(), 43);
    style.pointSize = 10 << 16;
    TxChangeNamedStyle(fDoc, id, style, nullptr, 0);
    EXPECT_EQ(Measures(0).positions.back(), 36);
}

}  // namespace

namespace {

int gMeasuredRuns = 0;

int32_t CountingMeasure(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                        int32_t* positions) {
    ++gMeasuredRuns;
    return TxDefaultMeasureProc(document, style, text, count, positions);
}

// The blocks a keystroke keeps coming back to (the edited one, the next one
// the page rules read, those the page count walks) keep their measures: a
// new block takes the entry that was asked for longest ago.
TEST_F(TxMeasureCacheTest, ANewBlockTakesTheEntryAskedForLongestAgo) {
    constexpr int32_t kEntries = kTxMeasureCacheCount;
    SetBlocks(std::vector<std::string>(size_t(kEntries + 1), "abc"));
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.procs[kTxStyleProcMeasure] = TxRegisterProc(&CountingMeasure);
    const int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    TxApplyToRuns(fDoc, TxRunKind::Style, 0, TxGetTextLength(fDoc), [index](const TxStyleRun&) { return index; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    TxForgetDocumentMeasures(fDoc);

    for (int32_t i = 0; i < kEntries; ++i) Measures(i);  // every entry taken
    Measures(0);                                         // the first block asked for again
    gMeasuredRuns = 0;
    const Copy last = Measures(kEntries);
    EXPECT_EQ(gMeasuredRuns, 1) << "the new block is measured";
    EXPECT_EQ(last.positions.back(), 21);
    Measures(0);
    EXPECT_EQ(gMeasuredRuns, 1) << "the block asked for again kept its entry";
    Measures(1);
    EXPECT_EQ(gMeasuredRuns, 2) << "the block asked for longest ago gave its entry up";
}

// Runs of a wide style are measured in chunks; the narrow style between
// them is not: each style keeps its own limit within one measuring pass.
// The sum goes on through chunks and runs alike.
TEST_F(TxMeasureCacheTest, EachStyleRunIsChunkedByItsOwnWidth) {
    const std::string narrow(10, 'x'), wide(800, 'x');
    SetBlocks({narrow + wide + narrow + wide});
    SetSize(10, 810, 71);  // 42.6 units a character; "W" 42: chunks of 32500 / 42 = 773
    SetSize(820, 1620, 71);
    const Copy m = Measures(0);
    // 10 narrow characters take 72 units; a wide run 773 characters in one
    // chunk (32929.8) and 27 in the next (1150.2), 34080 in all: one sum.
    EXPECT_EQ(m.positions[10], 72);
    EXPECT_EQ(m.positions[10 + 773], 72 + 32929);
    EXPECT_EQ(m.positions[810], 72 + 34080);
    EXPECT_EQ(m.positions[820], 72 + 34080 + 72);
    EXPECT_EQ(m.positions[1620], 2 * (72 + 34080));
}

// A cached block's widths change with its style however long ago it was
// measured; the style change measures it again, even with every entry full.
TEST_F(TxMeasureCacheTest, AStyleChangeReachesEveryCachedBlock) {
    constexpr int32_t kBlocks = kTxMeasureCacheCount;
    SetBlocks(std::vector<std::string>(size_t(kBlocks), "abcdef"));
    for (int32_t i = 0; i < kBlocks; ++i) Measures(i);
    TxRange range{0, 6 * kBlocks};
    TxSetPointSize(fDoc, 10, &range, 0);  // 6 units a character
    for (int32_t i = 0; i < kBlocks; ++i) EXPECT_EQ(Measures(i).positions.back(), 36) << "block " << i;
}

}  // namespace
