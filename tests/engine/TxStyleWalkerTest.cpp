/*
 * Moves a style walker through a small document and checks the style, paragraph format and display
 * style it holds at each offset. The fixture gives the three kinds of run different bounds, so
 * each can be seen to change on its own. The walker is opened with TxInitStyleWalker and then
 * moved by distance, to an offset or run by run; the last test compares such a walker with newly
 * opened ones.
 */
#include "TxStyleWalker.h"

#include <gtest/gtest.h>

#include "TxDocFixture.h"
#include "TxLinks.h"
#include "TxProcTable.h"

namespace {

void WalkerTwoParagraphs(TxDocRef, int32_t offset, int32_t* start, int32_t* end) {
    *start = offset < 10 ? 0 : 10;
    *end = offset < 10 ? 10 : 20;
}

// 20 characters: a red style over [5, 9), a paragraph format with a space
// after over [10, 20), and a link source over [12, 15) showing named style 7.
class TxStyleWalkerTest : public TxDocTest {
protected:
    void SetUp() override {
        TxDocTest::SetUp();
        Insert(0, 20);
        TxDocumentHooks hooks;
        TxGetDocumentHooks(fDoc, &hooks);
        // Installed before the paragraph format is set, so that the document already has a
        // paragraph boundary at 10.
        hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&WalkerTwoParagraphs);
        TxSetDocumentHooks(fDoc, hooks, false);
        TxRange red{5, 9};
        TxSetTextColor(fDoc, 0xFF, 0, 0, &red, 0);
        TxParInfo par{}, mask{};
        par.spaceAfter = 6;
        // All bits set in a mask field select that field, and the zero fields leave the rest of
        // the format alone.
        mask.spaceAfter = -1;
        TxRange second{10, 20};
        TxSetParInfo(fDoc, &second, par, mask, 0);
        TxRange link{12, 15};
        ASSERT_TRUE(TxNewLinkSource(fDoc, &link, "scene", nullptr, 7, 0, 0, 0));
        TxCheckRuns(fDoc);
    }
};

TEST_F(TxStyleWalkerTest, RecordsFollowTheOffset) {
    TxStyleWalker w;
    TxInitStyleWalker(fDoc, 0, &w, true);
    EXPECT_EQ(w.StyleRunEnd(), 5);
    EXPECT_EQ(w.paragraph.spaceAfter, 0);
    // The result is 1 for a move that took place, not the distance of 6.
    EXPECT_EQ(TxWalkerMove(&w, 6), 1);
    EXPECT_EQ(w.offset, 6);
    EXPECT_EQ(w.styleIndex, TxStyleIndexAt(fDoc, 6));
    EXPECT_EQ(w.style.textColor, TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 6)).textColor);
    EXPECT_EQ(w.StyleRunEnd(), 9);
    TxWalkerSetOffset(&w, 11);
    EXPECT_EQ(w.paragraph.spaceAfter, 6);
    EXPECT_EQ(w.ParRunEnd(), 20);
    // And back again.
    TxWalkerSetOffset(&w, 2);
    EXPECT_EQ(w.styleIndex, TxStyleIndexAt(fDoc, 2));
    EXPECT_EQ(w.paragraph.spaceAfter, 0);
}

TEST_F(TxStyleWalkerTest, MovesAreClampedToTheText) {
    TxStyleWalker w;
    // An opening offset past the text is pulled back to its end in the same way as a later move.
    TxInitStyleWalker(fDoc, 50, &w, false);
    EXPECT_EQ(w.offset, 20);
    TxWalkerMove(&w, -100);
    EXPECT_EQ(w.offset, 0);
    TxWalkerMove(&w, INT32_MAX);
    EXPECT_EQ(w.offset, 20);
}

TEST_F(TxStyleWalkerTest, RunSteps) {
    TxStyleWalker w;
    TxInitStyleWalker(fDoc, 0, &w, true);
    std::vector<int32_t> starts{w.offset};
    while (TxWalkerNextRun(&w)) starts.push_back(w.offset);
    // The link over [12, 15) adds no start here, since it does not split style runs.
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 5, 9}));
    EXPECT_EQ(TxWalkerPrevRun(&w), 1);
    // Stepping back lands on the last character of the previous run, not on its start: from 9 to
    // 8, then from 8 to 4. In the first run the step returns 0 and the offset stays.
    EXPECT_EQ(w.offset, 8);
    EXPECT_EQ(TxWalkerPrevRun(&w), 1);
    EXPECT_EQ(w.offset, 4);
    EXPECT_EQ(TxWalkerPrevRun(&w), 0);
    EXPECT_EQ(w.offset, 4);
    TxWalkerSetOffset(&w, 0);
    EXPECT_EQ(TxWalkerNextParRun(&w), 1);
    EXPECT_EQ(w.offset, 10);
    EXPECT_EQ(TxWalkerNextParRun(&w), 0);
}

TEST_F(TxStyleWalkerTest, LinksGiveTheDisplayStyleAndSplitSpecialRuns) {
    TxStyleWalker w;
    TxInitStyleWalker(fDoc, 10, &w, false);
    EXPECT_EQ(w.displayStyleId, 0);
    // Style and paragraph runs both go on to 20, so the end at 12 comes from the link alone.
    EXPECT_EQ(w.SpecialRunEnd(), 12);
    TxWalkerSetOffset(&w, 12);
    EXPECT_EQ(w.displayStyleId, 7);
    EXPECT_EQ(w.SpecialRunEnd(), 15);
    TxWalkerSetOffset(&w, 15);
    EXPECT_EQ(w.displayStyleId, 0);
    EXPECT_EQ(w.SpecialRunEnd(), 20);

    TxSetAttributes2(fDoc, TxGetAttributes2(fDoc) | kTxAttr2NoLinkStyles);
    // The walker is opened again after the attribute changes, and offset 13 inside the link now
    // shows no display style.
    TxInitStyleWalker(fDoc, 13, &w, false);
    EXPECT_EQ(w.displayStyleId, 0);
}

// A walker stepped one character at a time, forwards and back, holds what
// a walker opened at each offset holds: moves inside a run keep records
// and display style only where nothing changed.
TEST_F(TxStyleWalkerTest, SteppedWalkerMatchesAFreshOne) {
    TxStyleWalker stepped;
    TxInitStyleWalker(fDoc, 0, &stepped, true);
    std::vector<int32_t> offsets;
    // Offset 20 is the text end, so the walk also covers the position after the last character.
    for (int32_t o = 1; o <= 20; ++o) offsets.push_back(o);
    for (int32_t o = 19; o >= 0; --o) offsets.push_back(o);
    for (const int32_t o : offsets) {
        TxWalkerSetOffset(&stepped, o);
        TxStyleWalker fresh;
        TxInitStyleWalker(fDoc, o, &fresh, true);
        EXPECT_EQ(stepped.styleIndex, fresh.styleIndex) << o;
        EXPECT_EQ(stepped.style.textColor, fresh.style.textColor) << o;
        EXPECT_EQ(stepped.paragraph.spaceAfter, fresh.paragraph.spaceAfter) << o;
        EXPECT_EQ(stepped.displayStyleId, fresh.displayStyleId) << o;
    }
}

}  // namespace
