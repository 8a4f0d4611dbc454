// Scraps: copying ranges with their formatting, the text of a range through
// the copy filters, and the progress long copies and pastes report.

#include <string>
#include <vector>

#include "TxEdit.h"
#include "TxFileFormatFixture.h"
#include "TxFormat.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxScrap.h"
#include "TxUndo.h"

namespace {

class TxScrapTest : public TxFileFormatTest {
protected:
    void SetText(TxDocRef document, const std::string& text) {
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
    }
    void SetStyle(TxDocRef document, TxRange range, const TxStyleInfo& style, const TxStyleInfo& mask) {
        TxSetStyleInfo(document, &range, style, mask, 0);
    }
    std::string CopiedText(TxRange range, TxCopyFilter filter) {
        TxBlockRef block = TxCopyRangeText(fDoc, &range, filter);
        std::string text;
        {
            TxBlockLock lock(block);
            text.assign(lock.As<char>(), size_t(TxGetBlockCount(block)));
        }
        TxDisposeBlock(block);
        return text;
    }
};

// Each filter keeps or leaves out whole pieces: text of two-byte units,
// collapsed hidden text, or both.
TEST_F(TxScrapTest, CopyFiltersKeepWholePieces) {
    SetText(fDoc, "ab[WIDE]cd[HID]ef");
    TxStyleInfo wide{}, wideMask{}, hidden{}, hiddenMask{};
    wide.unitSizeMinusOne = 1;
    wideMask.unitSizeMinusOne = 1;
    hidden.attributes[kTxAttrHidden] = 1;
    hiddenMask.attributes[kTxAttrHidden] = 1;
    SetStyle(fDoc, {2, 8}, wide, wideMask);
    SetStyle(fDoc, {10, 15}, hidden, hiddenMask);
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    const struct {
        TxCopyFilter filter;
        const char* expected;
    } cases[] = {
        {TxCopyFilter::All, "ab[WIDE]cd[HID]ef"},
        {TxCopyFilter::SingleByte, "abcd[HID]ef"},
        {TxCopyFilter::NoMultiByte, "abcd[HID]ef"},
        {TxCopyFilter::Visible, "ab[WIDE]cdef"},
        {TxCopyFilter::VisibleSingleByte, "abcdef"},
        {TxCopyFilter::VisibleNoMultiByte, "abcdef"},
    };
    for (const auto& c : cases) EXPECT_EQ(CopiedText({0, 17}, c.filter), c.expected) << int(c.filter);
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) & ~kTxAttrHiddenCollapsed);
    EXPECT_EQ(CopiedText({0, 17}, TxCopyFilter::Visible), "ab[WIDE]cd[HID]ef") << "hidden text that shows is kept";
}

// Two ranges copy into one scrap one after the other; pasting the scrap
// over a selection and undoing the paste restores the text it replaced.
TEST_F(TxScrapTest, UndoingAPasteOfTwoRangesRestoresTheOldText) {
    SetText(fDoc, "JOHN: Hi. MARY: Bye.");
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    SetStyle(fDoc, {10, 14}, bold, mask);
    const std::vector<int16_t> keys = {2, 4, 5, 6, 7, 8};
    const std::string before = Save(fDoc, &keys);

    const TxRange ranges[] = {{0, 4}, {10, 14}};
    TxDocRef scrap = TxCopyRangeList(fDoc, ranges, 2);
    ASSERT_NE(scrap, 0u);
    EXPECT_EQ(Text(scrap), "JOHNMARY");
    EXPECT_EQ(TxGetCopiedRanges(scrap), (std::vector<TxRange>{{0, 4}, {4, 8}}));
    EXPECT_EQ(TxGetStyleRecord(scrap, TxStyleIndexAt(scrap, 5)).attributes[kTxAttrBold], 1);

    const TxRange replaced{6, 9};
    TxSetSelectionRange(fDoc, replaced);
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoPaste, reinterpret_cast<void*>(uintptr_t(scrap)));
    TxPasteDocument(fDoc, scrap, -1, false, 0);
    ASSERT_EQ(Text(fDoc), "JOHN: JOHNMARY MARY: Bye.");
    TxBlockRef redo = TxPerformUndo(fDoc, undo, true, 0);
    EXPECT_EQ(Text(fDoc), "JOHN: Hi. MARY: Bye.");
    EXPECT_EQ(TxGetSelectionRange(fDoc), replaced) << "the restored text is selected";
    TxSetSelectionRange(fDoc, {0, 0});
    EXPECT_EQ(Difference(Save(fDoc, &keys), before), "");
    TxDisposeUndo(undo);
    TxDisposeUndo(redo);
    TxDisposeDocument(scrap);
}

std::vector<std::vector<int32_t>> gScrapProgress;
void RecordScrapProgress(TxDocRef, int32_t verb, int32_t done, int32_t total) { gScrapProgress.push_back({verb, done, total}); }

// Copies and pastes of more than 24,000 characters report their progress,
// ending with the whole count; shorter ones report nothing.
TEST_F(TxScrapTest, LongCopiesAndPastesReportProgress) {
    TxTestSetHook(fDoc, kTxHookWait, TxRegisterProc(&RecordScrapProgress));
    SetText(fDoc, std::string(24001, 'x'));
    for (int32_t length : {24000, 24001}) {
        SCOPED_TRACE(length);
        gScrapProgress.clear();
        const TxRange range{0, length};
        TxDocRef scrap = TxCopyRange(fDoc, &range);
        if (length == 24000) {
            EXPECT_TRUE(gScrapProgress.empty());
        } else {
            ASSERT_FALSE(gScrapProgress.empty());
            EXPECT_EQ(gScrapProgress.front(), (std::vector<int32_t>{1, 0, length}));
            EXPECT_EQ(gScrapProgress.back(), (std::vector<int32_t>{1, length, length}));
        }
        gScrapProgress.clear();
        TxPasteDocument(fDoc, scrap, 0, false, 0);
        if (length == 24000) {
            EXPECT_TRUE(gScrapProgress.empty());
        } else {
            ASSERT_GE(gScrapProgress.size(), 3u);
            EXPECT_EQ(gScrapProgress.front(), (std::vector<int32_t>{2, 0, length}));
            EXPECT_EQ(gScrapProgress[gScrapProgress.size() - 2], (std::vector<int32_t>{2, length - 1, length}));
            EXPECT_EQ(gScrapProgress.back(), (std::vector<int32_t>{2, length, length}));
        }
        TxDisposeDocument(scrap);
    }
}

// Text in a named style brings the named style into the scrap, and from the
// scrap into the document it is pasted into.
TEST_F(TxScrapTest, CopiedTextBringsItsNamedStyle) {
    SetText(fDoc, "CUT TO:");
    TxStyleInfo transition = TxGetStyleRecord(fDoc, 0);
    transition.attributes[kTxAttrAllCaps] = 1;
    const int32_t id = TxAddNamedStyle(fDoc, transition, nullptr);
    ASSERT_GT(id, 0);
    const TxRange all{0, 7};
    TxApplyNamedStyle(fDoc, &all, id, 0);
    TxDocRef scrap = TxCopyRange(fDoc, &all);
    ASSERT_EQ(TxCountNamedStyles(scrap), 1);
    int32_t copiedId = 0;
    EXPECT_TRUE(TxGetRangeNamedStyle(scrap, &all, &copiedId));
    TxStyleInfo definition;
    ASSERT_TRUE(TxGetNamedStyle(scrap, copiedId, &definition));
    EXPECT_EQ(definition.attributes[kTxAttrAllCaps], 1);

    TxDocRef other = NewDocument();
    TxPasteDocument(other, scrap, 0, false, 0);
    EXPECT_EQ(TxCountNamedStyles(other), 1);
    int32_t pastedId = 0;
    EXPECT_TRUE(TxGetRangeNamedStyle(other, &all, &pastedId));
    EXPECT_GT(pastedId, 0);
    TxDisposeDocument(scrap);
    scrap = TxCopyRange(fDoc, &all);
    TxPasteDocument(other, scrap, 7, false, 0);
    EXPECT_EQ(TxCountNamedStyles(other), 1) << "an equal named style is found, not added again";
    TxDisposeDocument(scrap);
}

}  // namespace
