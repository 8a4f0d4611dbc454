// A run of inserts leaves the shift of the runs after it owed
// (TxOwedShift): these tests hold that every reader, the ones that read the
// owed form and the ones that see the block paid, sees exactly the runs the
// eager shift gave.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TxDocFixture.h"
#include "TxDocumentRecord_p.h"
#include "TxMemory.h"
#include "TxMemoryState_p.h"
#include "TxStyleWalker.h"

namespace {

// ---------------------------------------------------------------------------
// The memory block: what is owed is paid before any other access sees the
// elements, and paying keeps the change stamp.

class TxOwedBlockTest : public ::testing::Test {
protected:
    void SetUp() override { TxInitMemory(&fManager, 0); }
    void TearDown() override {
        TxDisposeMemory(&fManager);
        if (fScratch) std::fclose(fScratch);
    }

    static constexpr int32_t kCount = 40;
    // Elements (offset, tag) with offsets 0, 10, 20, ... owing 5 from
    // element 3 on, as a run list stores a shift owed to its tail.
    TxBlockRef Owing() {
        std::vector<TxStyleRun> runs;
        for (int32_t i = 0; i < kCount; ++i) runs.push_back(TxStyleRun{10 * i, uint16_t(i), 0});
        TxBlockRef block = TxNewBlockFromData(&fManager, runs.data(), sizeof(TxStyleRun), int32_t(runs.size()));
        TxSetOwedShift(block, TxOwedShift{3, 5});
        return block;
    }
    static std::vector<int32_t> Stored() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < kCount; ++i) out.push_back(10 * i);
        return out;
    }
    static std::vector<int32_t> Paid() {
        std::vector<int32_t> out = Stored();
        for (size_t i = 3; i < out.size(); ++i) out[i] += 5;
        return out;
    }
    static std::vector<int32_t> Offsets(const void* data, int32_t count) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<const TxStyleRun*>(data)[i].offset);
        return out;
    }

    TxMemoryGlobals fManager;
    std::FILE* fScratch = nullptr;
};

TEST_F(TxOwedBlockTest, TheOwedFormIsReadOnlyWhereAskedForAndEveryOtherAccessPaysFirst) {
    {
        TxBlockRef block = Owing();
        int32_t count = 0;
        TxOwedShift owed;
        const void* stored = TxPeekOwedBlock(block, &count, &owed);
        EXPECT_EQ(Offsets(stored, count), Stored());
        EXPECT_EQ(owed, (TxOwedShift{3, 5}));
        EXPECT_EQ(owed.At(2), 0);
        EXPECT_EQ(owed.At(3), 5);
        TxDisposeBlock(block);
    }
    // Each way in, on a block of its own: the elements it finds.
    using Access = std::function<std::vector<int32_t>(TxMemoryGlobals&, TxBlockRef)>;
    const std::vector<std::pair<const char*, Access>> ways = {
        {"peek", [](TxMemoryGlobals&, TxBlockRef b) { int32_t n; const void* d = TxPeekBlock(b, &n); return Offsets(d, n); }},
        {"read lock", [](TxMemoryGlobals&, TxBlockRef b) { TxBlockReadLock l(b); return Offsets(l.As<void>(), l.Count()); }},
        {"write lock", [](TxMemoryGlobals&, TxBlockRef b) { TxBlockLock l(b); return Offsets(l.Data(), TxGetBlockCount(b)); }},
        {"element", [](TxMemoryGlobals&, TxBlockRef b) {
             std::vector<int32_t> out;
             for (int32_t i = 0; i < TxGetBlockCount(b); ++i) {
                 TxStyleRun run;
                 TxGetElement(b, i, &run);
                 out.push_back(run.offset);
             }
             return out;
         }},
        {"duplicate", [](TxMemoryGlobals&, TxBlockRef b) {
             TxBlockRef copy = TxDuplicateBlock(b);
             std::vector<int32_t> out;
             {
                 TxBlockReadLock l(copy);
                 out = Offsets(l.As<void>(), l.Count());
             }
             TxDisposeBlock(copy);
             return out;
         }},
        {"copy contents", [](TxMemoryGlobals& m, TxBlockRef b) {
             TxBlockRef copy = TxNewBlock(&m, sizeof(TxStyleRun), 0, 0, false);
             TxCopyBlockContents(b, copy);
             // The source as well as the copy.
             int32_t n;
             TxOwedShift owed;
             const void* source = TxPeekOwedBlock(b, &n, &owed);
             std::vector<int32_t> out = Offsets(source, n);
             EXPECT_FALSE(owed.Owed());
             TxBlockReadLock l(copy);
             EXPECT_EQ(Offsets(l.As<void>(), l.Count()), out);
             return out;
         }},
        {"grown", [](TxMemoryGlobals&, TxBlockRef b) {
             TxSetBlockCount(b, kCount + 1);
             TxStyleRun* runs = static_cast<TxStyleRun*>(TxLockBlock(b));
             runs[kCount] = TxStyleRun{1000, 0, 0};
             TxUnlockBlock(b);
             std::vector<int32_t> out = Offsets(TxPeekBlock(b), kCount + 1);
             EXPECT_EQ(out.back(), 1000);  // the new element owes nothing
             out.pop_back();
             return out;
         }},
        {"an element inserted", [](TxMemoryGlobals&, TxBlockRef b) {
             TxStyleRun* at = static_cast<TxStyleRun*>(TxInsertElements(b, 4, 1));
             *at = TxStyleRun{36, 99, 0};
             TxUnlockBlock(b);
             std::vector<int32_t> out = Offsets(TxPeekBlock(b), TxGetBlockCount(b));
             EXPECT_EQ(out[4], 36);
             out.erase(out.begin() + 4);
             return out;
         }},
        {"purged and reloaded", [this](TxMemoryGlobals& m, TxBlockRef b) {
             if (!fScratch) fScratch = std::tmpfile();
             TxSetPurgeProc(&m, nullptr, fileno(fScratch));
             EXPECT_EQ(TxPurgeBlocksById(&m, TxGetBlockId(b)), 0);
             EXPECT_TRUE(TxGetBlockFlags(b) & kTxBlockPurged);
             TxOwedShift owed;
             int32_t n;
             // Saved as the elements read: nothing is owed any more.
             const void* reloaded = TxPeekOwedBlock(b, &n, &owed);
             std::vector<int32_t> out = Offsets(reloaded, n);
             EXPECT_FALSE(owed.Owed());
             return out;
         }},
    };
    for (const auto& [name, access] : ways) {
        TxBlockRef block = Owing();
        const uint64_t stamp = TxGetChangeStamp(block);
        EXPECT_EQ(access(fManager, block), Paid()) << name;
        EXPECT_FALSE(TxGetOwedShift(block).Owed()) << name;
        if (std::string(name) == "peek" || std::string(name) == "read lock") {
            EXPECT_EQ(TxGetChangeStamp(block), stamp) << name << ": paying changed nothing the block holds";
        }
        TxDisposeBlock(block);
    }
}

TEST_F(TxOwedBlockTest, SettingWhatIsOwedRenewsTheStampAndResettingForgetsIt) {
    TxBlockRef block = Owing();
    const uint64_t stamp = TxGetChangeStamp(block);
    TxSetOwedShift(block, TxOwedShift{2, 7});
    EXPECT_NE(TxGetChangeStamp(block), stamp);
    TxResetBlock(block, sizeof(TxStyleRun), 0);
    EXPECT_FALSE(TxGetOwedShift(block).Owed());
    EXPECT_EQ(TxGetBlockCount(block), 0);
    // Bytes cannot owe an int32, nor can elements past the block.
    TxBlockRef bytes = TxNewBlock(&fManager, 1, 8, 0, true);
    EXPECT_THROW(TxSetOwedShift(bytes, TxOwedShift{0, 1}), TxCheckError);
    EXPECT_THROW(TxSetOwedShift(block, TxOwedShift{1, 1}), TxCheckError);
    TxDisposeBlock(bytes);
    TxDisposeBlock(block);
}

// ---------------------------------------------------------------------------
// The run lists: a document whose runs keep what a series of inserts owes
// against its twin, whose runs are paid after every step (the eager shift),
// through inserts in every order, deletions, formatting and reads.

class TxOwedRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fOwing = TxNewEmptyDocument(&fEngine.globals);
        fEager = TxNewEmptyDocument(&fEngine.globals);
        Both([](TxDocRef d) {
            TxShiftForInsertion(d, 0, 3000, -1);
            for (int32_t at = 7; at < 2990; at += 23) {
                TxRange range{at, at + 9};
                TxStyleInfo bold{}, mask{};
                bold.attributes[kTxAttrBold] = -1;
                mask.attributes[kTxAttrBold] = -1;
                TxSetStyleInfo(d, &range, bold, mask, 0);
            }
            for (int32_t at = 0; at < 3000; at += 41) SpaceBefore(d, TxRange{at, at + 17}, (at / 41) % 3 * 6);
        });
    }
    void TearDown() override {
        TxDisposeDocument(fOwing);
        TxDisposeDocument(fEager);
    }

    static void SpaceBefore(TxDocRef d, const TxRange& range, int32_t points) {
        TxParInfo par{}, mask{};
        par.spaceBefore = points;
        mask.spaceBefore = -1;
        TxSetParInfo(d, &range, par, mask, 0);
    }
    // Both documents take the step; the eager one's runs are paid at once.
    void Both(const std::function<void(TxDocRef)>& step) {
        step(fOwing);
        step(fEager);
        const TxDocumentRecord& d = TxDocPeek(fEager);
        TxPeekBlock(d.styleRuns);
        TxPeekBlock(d.parRuns);
    }
    bool Owes() const {
        const TxDocumentRecord& d = TxDocPeek(fOwing);
        return TxGetOwedShift(d.styleRuns).Owed() || TxGetOwedShift(d.parRuns).Owed();
    }
    // What readers of both kinds find, the same in both documents; looking
    // runs up in the owing one must leave its shift owed.
    void ExpectTheSame(const std::string& step) {
        const int32_t length = TxGetTextLength(fOwing);
        ASSERT_EQ(length, TxGetTextLength(fEager)) << step;
        const bool owed = Owes();
        for (int32_t o = 0; o <= length; o += 7) {
            ASSERT_EQ(TxStyleIndexAt(fOwing, o), TxStyleIndexAt(fEager, o)) << step << " at " << o;
            ASSERT_EQ(TxParIndexAt(fOwing, o), TxParIndexAt(fEager, o)) << step << " at " << o;
            ASSERT_EQ(TxFindRun(fOwing, TxRunKind::Style, o), TxFindRun(fEager, TxRunKind::Style, o)) << step;
            ASSERT_EQ(TxRunsUniform(fOwing, TxRunKind::Style, o, o + 11), TxRunsUniform(fEager, TxRunKind::Style, o, o + 11))
                << step << " at " << o;
        }
        EXPECT_EQ(Owes(), owed) << step << ": a lookup paid the shift";
        // A walker over the text, run by run (a walker reading the list
        // afresh pays the shift, as it copies the list whole anyway).
        TxStyleWalker a, b;
        TxInitStyleWalker(fOwing, 0, &a, true);
        TxInitStyleWalker(fEager, 0, &b, true);
        ASSERT_EQ(a.styleRuns.size(), b.styleRuns.size()) << step;
        for (size_t i = 0; i < a.styleRuns.size(); ++i) ASSERT_EQ(a.styleRuns[i], b.styleRuns[i]) << step << " run " << i;
        for (size_t i = 0; i < a.parRuns.size(); ++i) ASSERT_EQ(a.parRuns[i], b.parRuns[i]) << step << " run " << i;
        do {
            ASSERT_EQ(a.offset, b.offset) << step;
            ASSERT_EQ(a.styleIndex, b.styleIndex) << step << " at " << a.offset;
            ASSERT_EQ(a.StyleRunEnd(), b.StyleRunEnd()) << step << " at " << a.offset;
            ASSERT_EQ(a.ParRunEnd(), b.ParRunEnd()) << step << " at " << a.offset;
            TxWalkerNextRun(&b);
        } while (TxWalkerNextRun(&a));
        // Then the whole lists, which the checker reads paid.
        ASSERT_EQ(TxGetRuns(fOwing, TxRunKind::Style), TxGetRuns(fEager, TxRunKind::Style)) << step;
        ASSERT_EQ(TxGetRuns(fOwing, TxRunKind::Paragraph), TxGetRuns(fEager, TxRunKind::Paragraph)) << step;
        ASSERT_NO_THROW(TxCheckRuns(fOwing)) << step;
    }

    TxEngineFixture fEngine;
    TxDocRef fOwing = 0;
    TxDocRef fEager = 0;
};

TEST_F(TxOwedRunsTest, InsertsFromTheEndBackAsTheMarksGoInOweTheShiftAndReadAsTheEagerShift) {
    for (int32_t at = 2950, k = 0; at > 0; at -= 37, ++k) {
        Both([&](TxDocRef d) { TxShiftForInsertion(d, at, 9, -1); });
        if (k % 10 == 0) ExpectTheSame("marks back to " + std::to_string(at));
    }
    EXPECT_TRUE(Owes());
    ExpectTheSame("after the marks");
}

TEST_F(TxOwedRunsTest, InsertsInTextOrderAndOutOfOrderReadAsTheEagerShift) {
    std::mt19937 random(110);
    for (int32_t at = 13, k = 0; at < 3200; at += 29, ++k) {
        Both([&](TxDocRef d) { TxShiftForInsertion(d, at, 1 + k % 4, -1); });
        if (k % 12 == 0) ExpectTheSame("in order at " + std::to_string(at));
    }
    for (int k = 0; k < 60; ++k) {
        const int32_t at = int32_t(random() % uint32_t(TxGetTextLength(fOwing) + 1));
        Both([&](TxDocRef d) { TxShiftForInsertion(d, at, 1 + k % 5, -1); });
        if (k % 6 == 0) ExpectTheSame("out of order at " + std::to_string(at));
    }
    ExpectTheSame("after the inserts");
}

// Between the inserts the text is formatted in windows next to them (the
// inserted mark's style, a paragraph's format), deleted from, and inserted
// into with the typing style: all as the eager shift had them.
TEST_F(TxOwedRunsTest, InsertsMixedWithDeletionsAndFormattingReadAsTheEagerShift) {
    std::mt19937 random(92);
    TxStyleInfo italic{}, mask{};
    italic.attributes[kTxAttrItalic] = -1;
    mask.attributes[kTxAttrItalic] = -1;
    for (int step = 0; step < 240; ++step) {
        const int32_t length = TxGetTextLength(fOwing);
        const int32_t at = std::max(0, length - 11 * step - int32_t(random() % 40));
        const int32_t pick = int32_t(random() % 8);
        const int32_t style = TxStyleIndexAt(fOwing, std::max(at - 1, 0));
        Both([&](TxDocRef d) {
            switch (pick) {
            case 0:
            case 1:
            case 2: TxShiftForInsertion(d, at, 1 + step % 7, -1); break;
            case 3: TxShiftForInsertion(d, at, 3, style == TxStyleIndexAt(d, at) ? style : -1); break;
            case 4: {
                TxShiftForInsertion(d, at, 6, -1);
                TxRange mark{at, at + 6};
                TxSetStyleInfo(d, &mark, italic, mask, 0);
                break;
            }
            case 5: SpaceBefore(d, TxRange{at, std::min(at + 30, TxGetTextLength(d))}, step % 4 * 6); break;
            case 6: TxShiftForDeletion(d, at, std::min(at + 1 + step % 9, TxGetTextLength(d))); break;
            case 7: {
                // Far from the series: a change at the text start.
                TxRange start{0, 5 + step % 20};
                TxToggleStyleBits(d, 1u << kTxAttrBold, 1u << kTxAttrBold, &start, 0);
                break;
            }
            }
        });
        if (step % 8 == 0) ExpectTheSame("step " + std::to_string(step));
    }
    ExpectTheSame("after the steps");
}

// A walker opened before an insert keeps reading the runs as they stood;
// the next one reads them as they stand, owed or paid.
TEST_F(TxOwedRunsTest, AWalkerHeldAcrossInsertsReadsTheRunsAsTheyStoodWhenOpened) {
    Both([](TxDocRef d) { TxShiftForInsertion(d, 2000, 4, -1); });
    TxStyleWalker held;
    TxInitStyleWalker(fOwing, 0, &held, true);
    std::vector<TxStyleRun> before;
    for (size_t i = 0; i < held.styleRuns.size(); ++i) before.push_back(held.styleRuns[i]);
    ASSERT_EQ(before, TxGetRuns(fEager, TxRunKind::Style));
    for (int32_t at = 1900; at > 100; at -= 300) Both([&](TxDocRef d) { TxShiftForInsertion(d, at, 5, -1); });
    for (size_t i = 0; i < held.styleRuns.size(); ++i) ASSERT_EQ(held.styleRuns[i], before[i]) << "run " << i;
    ExpectTheSame("after the held walker");
    // And a list shared as it reads, taken while the shift is owed.
    Both([](TxDocRef d) { TxShiftForInsertion(d, 50, 2, -1); });
    EXPECT_TRUE(Owes());
    const auto shared = TxShareRuns(fOwing, TxRunKind::Style);
    EXPECT_EQ(*shared, TxGetRuns(fEager, TxRunKind::Style));
}

}  // namespace
