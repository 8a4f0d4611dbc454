// Scraps: copying ranges with their formatting, the text of a range through
// the copy filters, and the progress long copies and pastes report.

#include <functional>
#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxEdit.h"
#include "TxFileFormatFixture.h"
#include "TxFormat.h"
#include "TxLineMeasure.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxScrap.h"
#include "TxSelection.h"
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

// A selection of several ranges is copied, deleted, cut, formatted, pasted
// and typed over range by range: the text between the ranges stays.
TEST_F(TxScrapTest, ASelectionOfSeveralRangesIsTakenRangeByRange) {
    const int32_t pairs[] = {0, 4, 10, 14};
    auto selected = [&] {
        TxDocRef d = NewDocument();
        SetText(d, "aaaa bbbb cccc dddd");
        TxSetSelectionList(d, pairs, 2, 0, TxRedraw::No);
        return d;
    };
    TxDocRef x = NewDocument();
    SetText(x, "XY");
    const TxRange all{0, 2};
    TxDocRef pasted = TxCopyRange(x, &all);
    const uint8_t typed = 'Z';
    // Each operation answers the scrap it made, if any.
    const struct {
        const char* name;
        std::function<TxDocRef(TxDocRef)> operation;
        const char* text;
        const char* scrap;
    } cases[] = {
        {"copy", [](TxDocRef d) { return TxCopyRange(d, nullptr); }, "aaaa bbbb cccc dddd", "aaaacccc"},
        {"cut", [](TxDocRef d) { return TxCutRange(d, nullptr, 0); }, " bbbb  dddd", "aaaacccc"},
        {"delete", [](TxDocRef d) { return TxDeleteText(d, nullptr, 0), TxDocRef(0); }, " bbbb  dddd", nullptr},
        {"paste", [&](TxDocRef d) { return TxPasteDocument(d, pasted, -1, false, 0), TxDocRef(0); }, "XY bbbb  dddd",
         nullptr},
        {"typing", [&](TxDocRef d) { return TxInsertText(d, &typed, 1, -1, kTxInsertFlush, 0, 0), TxDocRef(0); },
         "Z bbbb  dddd", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TxDocRef d = selected();
        TxDocRef scrap = c.operation(d);
        EXPECT_EQ(Text(d), c.text);
        TxCheckRuns(d);
        if (c.scrap == nullptr) continue;
        ASSERT_NE(scrap, 0u);
        EXPECT_EQ(Text(scrap), c.scrap);
        EXPECT_EQ(TxGetCopiedRanges(scrap), (std::vector<TxRange>{{0, 4}, {4, 8}}));
        TxDisposeDocument(scrap);
    }
    TxDocRef d = selected();
    TxBlockRef chars = TxCopyRangeText(d, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(TxLockBlock(chars)), size_t(TxGetBlockCount(chars))), "aaaacccc");
    TxUnlockAndDisposeBlock(chars);
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    TxSetStyleInfo(d, nullptr, bold, mask, 0);
    std::string shown;
    for (int32_t at = 0; at < TxGetTextLength(d); ++at)
        shown += TxGetStyleRecord(d, TxStyleIndexAt(d, at)).attributes[kTxAttrBold] ? 'B' : '.';
    EXPECT_EQ(shown, "BBBB......BBBB.....") << "formatting takes the ranges only";
    TxDisposeDocument(pasted);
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

// A copy takes the formats of the runs its range reaches into and no
// others, wherever the range starts and ends in a text of many runs: each
// copied character has the style and paragraph format it had.
TEST_F(TxScrapTest, ACopyOutOfManyRunsHasEachCharactersFormats) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + (i % 4 == 3 ? "\r" : " ");
    SetText(fDoc, text);
    const auto length = int32_t(text.size());
    TxStyleInfo mask{};
    mask.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrItalic] = 1;
    for (int32_t at = 0, i = 0; at < length; at += 7, ++i) {
        TxStyleInfo style{};
        style.attributes[kTxAttrBold] = int16_t(i % 2);
        style.attributes[kTxAttrItalic] = int16_t(i % 3 == 0);
        SetStyle(fDoc, {at, std::min(at + 7, length)}, style, mask);
    }
    for (int32_t at = 0, i = 0; at < length; at += 30, ++i) {
        TxParInfo par{}, parMask{};
        par.leftIndent = 10 * (i % 3);
        parMask.leftIndent = -1;
        const TxRange range{at, at + 1};
        TxSetParInfo(fDoc, &range, par, parMask, 0);
    }
    ASSERT_GT(TxGetRuns(fDoc, TxRunKind::Style).size(), 30u) << "premise: many runs";
    const TxRange ranges[] = {{0, length}, {3, 10}, {7, 14}, {50, 51}, {100, 171}, {length - 9, length}, {22, 23}};
    for (const TxRange& range : ranges) {
        SCOPED_TRACE(std::to_string(range.start) + ".." + std::to_string(range.end));
        TxDocRef scrap = TxCopyRange(fDoc, &range);
        ASSERT_NE(scrap, 0u);
        ASSERT_EQ(TxGetTextLength(scrap), range.end - range.start);
        for (int32_t i = 0; i < range.end - range.start; ++i) {
            const TxStyleInfo copied = TxGetStyleRecord(scrap, TxStyleIndexAt(scrap, i));
            const TxStyleInfo source = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, range.start + i));
            EXPECT_EQ(copied.attributes[kTxAttrBold], source.attributes[kTxAttrBold]) << "at " << i;
            EXPECT_EQ(copied.attributes[kTxAttrItalic], source.attributes[kTxAttrItalic]) << "at " << i;
            EXPECT_EQ(TxGetParRecord(scrap, TxParIndexAt(scrap, i)).leftIndent,
                      TxGetParRecord(fDoc, TxParIndexAt(fDoc, range.start + i)).leftIndent)
                << "at " << i;
        }
        TxCheckRuns(scrap);
        TxDisposeDocument(scrap);
    }
}

// Pastes into laid-out text: 6-unit characters at 12 points, a 60-unit
// column of 10 characters.
class TxPasteLayoutTest : public TxBlockLayoutTest {
protected:
    TxPasteLayoutTest() { SetPages({{0, 0, 1000, 60}}, false); }
    ~TxPasteLayoutTest() override {
        if (fSource != 0) TxDisposeDocument(fSource);
    }
    // A scrap of `range` of `text`, in `points` and (when asked) centred.
    TxDocRef Scrap(const std::string& text, TxRange range, int32_t points, bool centred) {
        if (fSource != 0) TxDisposeDocument(fSource);
        fSource = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        TxInsertText(fSource, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
        const TxRange all{0, int32_t(text.size())};
        TxSetPointSize(fSource, points, &all, 0);
        if (centred) SetJustification(fSource, all, kTxJustifyCentre);
        return TxCopyRange(fSource, &range);
    }
    static void SetJustification(TxDocRef document, TxRange range, int16_t justification) {
        TxParInfo par{}, mask{};
        par.justification = justification;
        mask.justification = -1;
        TxSetParInfo(document, &range, par, mask, 0);
    }
    // Pastes the scrap at `offset` into the laid-out text and lays it out.
    void Paste(TxDocRef scrap, int32_t offset) {
        LayOutAll();
        TxPasteDocument(fDoc, scrap, offset, false, 0);
        TxDisposeDocument(scrap);
        TxCheckRuns(fDoc);
        LayOutAll();
    }

    TxDocRef fSource = 0;
};

// A word pasted with its own size lays out as the text would from scratch:
// its widths are not those of the text it went into.
TEST_F(TxPasteLayoutTest, APastedWordInItsOwnSizeLaysOutAsAFreshLayout) {
    SetBlocks({"aaaa bbbb cccc dddd"});
    Paste(Scrap("WORD ", {0, 5}, 24, false), 5);
    const std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(incremental, FreshLayout());
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 5, 10, 20})) << "the 24-point word takes a line of its own";
}

// Only whole paragraphs bring their paragraph format: part of a centred
// paragraph pasted into another paragraph leaves that paragraph as it was;
// a whole one pasted at a paragraph start stays centred.
TEST_F(TxPasteLayoutTest, OnlyWholeParagraphsBringTheirFormat) {
    const std::string centred = "centred\r";
    const struct {
        const char* name;
        TxRange copied;
        int32_t at;
        std::vector<int16_t> justification;  // of each character of the text after the paste
    } cases[] = {
        // "abcentr\rdef"
        {"part of a paragraph", {1, 5}, 3, std::vector<int16_t>(11, 0)},
        // "abcred\r\rdef"
        {"part with its break", {4, 8}, 3, std::vector<int16_t>(11, 0)},
        // "abc\rcentred\rdef"
        {"a whole paragraph", {0, 8}, 4, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBlocks({"abc\rdef"});
        Paste(Scrap(centred, c.copied, 12, true), c.at);
        std::vector<int16_t> justification;
        for (int32_t at = 0; at < TxGetTextLength(fDoc); ++at)
            justification.push_back(TxGetParInfoAt(fDoc, at).justification);
        EXPECT_EQ(justification, c.justification);
        const std::vector<TxPlacedPiece> incremental = AllPieces();
        EXPECT_EQ(incremental, FreshLayout());
    }
}

}  // namespace
