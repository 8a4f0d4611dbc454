#include "TxFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "TxDocFixture.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

using TxFormatTest = TxDocTest;

// Two paragraphs: [0, 10) and [10, 20), as the paragraph-bounds hook says.
void TwoParagraphs(TxDocRef, int32_t offset, int32_t* start, int32_t* end) {
    *start = offset < 10 ? 0 : 10;
    *end = offset < 10 ? 10 : 20;
}

class TxRangeTabsTest : public TxFormatTest {
protected:
    void SetUp() override {
        TxFormatTest::SetUp();
        Insert(0, 20);
        TxDocumentHooks hooks;
        TxGetDocumentHooks(fDoc, &hooks);
        hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&TwoParagraphs);
        TxSetDocumentHooks(fDoc, hooks, false);
        // Paragraph runs at the two paragraph starts.
        TxParInfo par{}, mask{};
        par.spaceAfter = 6;
        mask.spaceAfter = -1;
        TxRange second{10, 20};
        TxSetParInfo(fDoc, &second, par, mask, 0);
        TxCheckRuns(fDoc);
    }
    std::vector<int32_t> Positions(int32_t offset) {
        TxParInfo par = TxGetParInfoAt(fDoc, offset);
        std::vector<int32_t> out;
        for (int i = 0; i < par.tabCount; ++i) out.push_back(par.tabs[i].position);
        return out;
    }
    TxRange fFirst{0, 5}, fBoth{0, 20};
};

TEST_F(TxRangeTabsTest, TabsAreSetReplacedAndDeletedByPosition) {
    TxSetTab(fDoc, &fFirst, {1, 0, 72, 0}, 0);
    TxSetTab(fDoc, &fFirst, {3, 0, 36, 0}, 0);
    EXPECT_EQ(Positions(0), (std::vector<int32_t>{72, 36}));
    TxSetTab(fDoc, &fFirst, {2, '.', 72, 0}, 0);  // replaced in place
    EXPECT_EQ(TxGetParInfoAt(fDoc, 0).tabs[0].kind, 2);
    TxSetTab(fDoc, &fFirst, {0, 0, 72, 0}, 0);  // kind 0 deletes, the gap closes
    EXPECT_EQ(Positions(0), (std::vector<int32_t>{36}));
    EXPECT_EQ(TxGetParInfoAt(fDoc, 0).tabs[1], TxTab{});
    TxSetTab(fDoc, &fFirst, {0, 0, 500, 0}, 0);  // kind 0 at a new position: nothing
    EXPECT_EQ(Positions(0), (std::vector<int32_t>{36}));
    EXPECT_TRUE(Positions(15).empty());  // the other paragraph untouched
    TxCheckRuns(fDoc);
}

TEST_F(TxRangeTabsTest, AFullParagraphRefusesOnlyANewTab) {
    std::vector<TxTab> tabs;
    for (int i = 0; i < kTxMaxTabs; ++i) tabs.push_back({1, 0, 10 * (i + 1), 0});
    TxSetTabs(fDoc, &fFirst, tabs, nullptr, 0);
    ASSERT_EQ(Positions(0).size(), size_t(kTxMaxTabs));
    TxSetTab(fDoc, &fFirst, {1, 0, 999, 0}, 0);
    EXPECT_EQ(Positions(0).size(), size_t(kTxMaxTabs));  // no room
    TxSetTab(fDoc, &fFirst, {3, 0, 20, 0}, 0);           // replaced
    EXPECT_EQ(TxGetParInfoAt(fDoc, 0).tabs[1].kind, 3);
    TxSetTab(fDoc, &fFirst, {0, 0, 20, 0}, 0);           // removed
    EXPECT_EQ(Positions(0).size(), size_t(kTxMaxTabs - 1));
    TxSetTab(fDoc, &fFirst, {1, 0, 999, 0}, 0);          // and now there is room
    EXPECT_EQ(Positions(0).back(), 999);
    TxCheckRuns(fDoc);
}

TEST_F(TxRangeTabsTest, GetTabsGivesTheUnionAndMarksTabsCommonToAll) {
    TxSetTab(fDoc, &fBoth, {1, 0, 36, 0}, 0);
    TxSetTab(fDoc, &fFirst, {1, 0, 72, 0}, 0);
    TxRange second{12, 13};
    TxSetTab(fDoc, &second, {2, 0, 100, 0}, 0);
    std::vector<int32_t> flags;
    std::vector<TxTab> tabs = TxGetTabs(fDoc, &fBoth, &flags);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].position, 36);
    EXPECT_EQ(tabs[1].position, 72);
    EXPECT_EQ(tabs[2].position, 100);
    EXPECT_EQ(flags, (std::vector<int32_t>{-1, 0, 0}));
    // Selectors skip paragraphs: only the second gets this one.
    std::vector<int32_t> selectors{0, 1};
    TxSetTabs(fDoc, &fBoth, {{1, 0, 200, 0}}, &selectors, 0);
    EXPECT_EQ(Positions(0), (std::vector<int32_t>{36, 72}));
    EXPECT_EQ(Positions(15), (std::vector<int32_t>{36, 100, 200}));
    TxSetTabFlags(fDoc, &fFirst, {0x1000}, false, 0);
    EXPECT_EQ(TxGetParInfoAt(fDoc, 0).tabs[0].kind, 0x1001);
    TxClearTabFlags(fDoc, &fFirst, false, 0);
    EXPECT_EQ(TxGetParInfoAt(fDoc, 0).tabs[0].kind, 1);
    TxCheckRuns(fDoc);
}

TEST_F(TxFormatTest, GetStyleInfoMasksTheFieldsThatDiffer) {
    Insert(0, 10);
    TxRange bold{0, 4}, all{0, 10};
    TxToggleStyleBits(fDoc, 1u << kTxAttrBold, 1u << kTxAttrBold, &bold, 0);
    TxStyleInfo style{}, mask{};
    EXPECT_EQ(TxGetStyleInfo(fDoc, &all, false, &style, &mask), 0);
    EXPECT_EQ(style.attributes[kTxAttrBold], -1);  // the first run's record
    EXPECT_EQ(mask.attributes[kTxAttrBold], 0);
    EXPECT_EQ(mask.pointSize, -1);
    TxStyleInfo probe{};
    probe.attributes[kTxAttrBold] = -1;
    TxGetStyleInfo(fDoc, &all, true, &probe, &mask);  // compare: some run agrees
    EXPECT_EQ(mask.attributes[kTxAttrBold], -1);

    // Toggling a uniformly bold range turns it off.
    TxToggleStyleBits(fDoc, 1u << kTxAttrBold, 1u << kTxAttrBold, &bold, 0);
    TxGetStyleInfo(fDoc, &all, false, &style, &mask);
    EXPECT_EQ(mask.attributes[kTxAttrBold], -1);
    EXPECT_EQ(style.attributes[kTxAttrBold], 0);
    TxCheckRuns(fDoc);
}

TEST_F(TxFormatTest, ACaretChangesTheTypingStyleOnly) {
    Insert(0, 10);
    TxSetSelectionRange(fDoc, {3, 3});
    TxSetPointSize(fDoc, 18, nullptr, 0);
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxGetCurrentStyleIndex(fDoc)).pointSize, 18 * kTxFixedOne);
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style).size(), 2u);  // the text is untouched
    int32_t points = 0;
    EXPECT_TRUE(TxGetPointSize(fDoc, &points));
    EXPECT_EQ(points, 18);
    TxCheckRuns(fDoc);  // the typing style survives the tidy unused
}

TEST_F(TxFormatTest, ColoursAndFlags) {
    Insert(0, 10);
    TxSetSelectionRange(fDoc, {0, 10});
    TxSetTextColor(fDoc, 0, 0, 0xFF, nullptr, 0);
    TxColorRef color = 0;
    EXPECT_TRUE(TxGetTextColor(fDoc, &color));
    EXPECT_EQ(color, TxMakeColorRef(0, 0, 0xFF));
    TxSetStyleFlags(fDoc, nullptr, ~0u, kTxStyleUnit, 0);
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 5)).styleFlags, kTxStyleUnit);
    TxCheckRuns(fDoc);
}

}  // namespace

namespace {

// Paragraphs of ten characters each.
void TenCharacterParagraphs(TxDocRef, int32_t offset, int32_t* start, int32_t* end) {
    *start = offset / 10 * 10;
    *end = *start + 10;
}

}  // namespace

// A long text formatted a paragraph at a time, as a reader builds it, in
// order and then again out of order with values that repeat their
// neighbours' (so that runs must merge): the run lists stay tidy after
// every change and every paragraph holds its own value.
TEST_F(TxFormatTest, ParagraphsFormattedOneAtATimeKeepTidyRuns) {
    constexpr int32_t kParagraphs = 120;
    Insert(0, kParagraphs * 10);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(fDoc, &hooks);
    hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&TenCharacterParagraphs);
    TxSetDocumentHooks(fDoc, hooks, false);

    std::vector<int32_t> spaces(kParagraphs, 0);
    std::vector<TxFixed> sizes(kParagraphs, 0);
    const auto format = [&](int32_t p, int32_t space, int32_t points) {
        const TxFixed size = points << 16;
        const TxRange range{p * 10, p * 10 + 10};
        TxParInfo par{}, parMask{};
        par.spaceAfter = space;
        parMask.spaceAfter = -1;
        TxSetParInfo(fDoc, &range, par, parMask, 0);
        TxStyleInfo style{}, styleMask{};
        style.pointSize = size;
        styleMask.pointSize = -1;
        TxSetStyleInfo(fDoc, &range, style, styleMask, 0);
        spaces[size_t(p)] = space;
        sizes[size_t(p)] = size;
        TxCheckRuns(fDoc);
    };
    for (int32_t p = 0; p < kParagraphs; ++p) format(p, p / 3 % 2 * 6, p % 5 < 2 ? 10 : 12);
    for (int32_t k = 0; k < kParagraphs; ++k) {
        const int32_t p = k * 7 % kParagraphs;  // every paragraph once, out of order
        format(p, p % 2 * 6, p % 4 == 0 ? 14 : 12);
    }

    size_t parChanges = 1, styleChanges = 1;
    for (int32_t p = 0; p < kParagraphs; ++p) {
        EXPECT_EQ(TxGetParInfoAt(fDoc, p * 10 + 5).spaceAfter, spaces[size_t(p)]) << p;
        EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, p * 10 + 5)).pointSize, sizes[size_t(p)]) << p;
        if (p > 0 && spaces[size_t(p)] != spaces[size_t(p - 1)]) ++parChanges;
        if (p > 0 && sizes[size_t(p)] != sizes[size_t(p - 1)]) ++styleChanges;
    }
    // One run for each stretch of equal values, and the terminator.
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Paragraph).size(), parChanges + 1);
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style).size(), styleChanges + 1);
}
