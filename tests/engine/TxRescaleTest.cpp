/*
 * Checks that rescaling a document multiplies its stored lengths by numerator over denominator and
 * leaves everything else alone. The fixture builds a two-paragraph document with known style,
 * paragraph and area values, then clears the change marks. Each test calls TxRescaleDocument and
 * reads the records, area shapes and flags back. The tests cover enlarging, leaving the page area
 * out, ratios that must do nothing, and records that become equal when scaled down.
 */
#include "TxRescale.h"

#include <gtest/gtest.h>

#include "TxBlockFixture.h"
#include "TxDocumentAreas.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxShape.h"

namespace {

// Every length set here is a multiple of 3, so scaling by 96/72, which is 4/3, gives whole numbers
// and the expected values don't depend on rounding.
class TxRescaleTest : public TxBlockTest {
protected:
    TxRescaleTest() {
        SetBlocks({"INT. HOUSE\r", "John enters.\r"});
        TxRect page{0, 0, 720, 432};
        TxSetAreaRects(fDoc, &page, nullptr);
        TxRect exclusion{90, 30, 120, 60};
        TxSetShapeToRect(Record().exclusionArea, &exclusion);

        TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
        style.resolutionLength = 9;
        style.extraAbove = 3;
        style.extraBelow = -3;
        fStyle = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
        // The first paragraph is 11 characters with its return, so 0 to 11 covers exactly that
        // paragraph. The procedure ignores the run it is given, so all runs in the range get the
        // one new record.
        TxApplyToRuns(fDoc, TxRunKind::Style, 0, 11, [this](const TxStyleRun&) { return fStyle; });

        TxParInfo par = TxGetParRecord(fDoc, 0);
        par.leftIndent = 36;
        par.rightIndent = 72;
        par.firstIndent = -18;
        par.tabCount = 2;
        par.tabs[0] = {1, 0, 72, 0};
        par.tabs[1] = {3, 0, 144, 0};
        par.defaultTabSpacing = 24;
        par.minHeights[0] = 12;
        par.minHeights[1] = 15;
        par.spaceBefore = 12;
        par.spaceAfter = 6;
        par.extraLeading = 3;
        par.leftMargin = 9;
        par.rightMargin = 18;
        par.lineSpacing = kTxFixedOne;  // a factor, not a length
        fPar = TxAddParRecord(0, fDoc, par, kTxAddFormatting);
        TxApplyToRuns(fDoc, TxRunKind::Paragraph, 0, 11, [this](const TxStyleRun&) { return fPar; });
        TxTidyRuns(fDoc, TxTidy::Both);

        // Blocks start with the valid flag alone, so a text-changed flag seen after a rescale must
        // come from the rescale.
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
            TxTextBlock block = TxGetTextBlock(fDoc, i);
            block.flags = kTxBlockValid;
            TxSetTextBlock(fDoc, i, block);
        }
        TxDocLock(fDoc)->attributes &= ~kTxAttrAreasChanged;
    }

    // Returns a copy, so the lock lasts only for this call. Fetch it again after a rescale to see
    // new attributes.
    TxDocumentRecord Record() { return *TxDocLock(fDoc); }

    int32_t fStyle = 0;
    int32_t fPar = 0;
};

TEST_F(TxRescaleTest, LengthsScaleFromTheSavedToTheNewResolution) {
    TxRescaleDocument(fDoc, 96, 72, true);
    TxCheckRuns(fDoc);

    // The record is found through the run at offset 0, not through fStyle, because a rescale may
    // merge records and so renumber them.
    TxStyleInfo style = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 0));
    EXPECT_EQ(style.resolutionLength, 12);
    EXPECT_EQ(style.extraAbove, 4);
    EXPECT_EQ(style.extraBelow, -4);

    TxParInfo par = TxGetParRecord(fDoc, TxParIndexAt(fDoc, 0));
    EXPECT_EQ(par.leftIndent, 48);
    EXPECT_EQ(par.rightIndent, 96);
    EXPECT_EQ(par.firstIndent, -24);
    EXPECT_EQ(par.tabs[0].position, 96);
    EXPECT_EQ(par.tabs[1].position, 192);
    EXPECT_EQ(par.defaultTabSpacing, 32);
    EXPECT_EQ(par.minHeights[0], 16);
    EXPECT_EQ(par.minHeights[1], 20);
    EXPECT_EQ(par.spaceBefore, 16);
    EXPECT_EQ(par.spaceAfter, 8);
    EXPECT_EQ(par.extraLeading, 4);
    EXPECT_EQ(par.leftMargin, 12);
    EXPECT_EQ(par.rightMargin, 24);
    EXPECT_EQ(par.lineSpacing, kTxFixedOne);

    EXPECT_EQ(TxGetShapeBounds(Record().pageArea), (TxRect{0, 0, 960, 576}));
    EXPECT_EQ(TxGetShapeBounds(Record().exclusionArea), (TxRect{120, 40, 160, 80}));
    for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i)
        EXPECT_TRUE(TxGetTextBlock(fDoc, i).flags & kTxBlockTextChanged) << i;
    EXPECT_TRUE(Record().attributes & kTxAttrAreasChanged);
}

// The last argument governs the page area only: with false the exclusion area still grows by 4/3.
TEST_F(TxRescaleTest, ThePageAreaScalesOnlyWhenAsked) {
    TxRescaleDocument(fDoc, 96, 72, false);
    EXPECT_EQ(TxGetShapeBounds(Record().pageArea), (TxRect{0, 0, 720, 432}));
    EXPECT_EQ(TxGetShapeBounds(Record().exclusionArea), (TxRect{120, 40, 160, 80}));
}

TEST_F(TxRescaleTest, EqualOrMissingScalesChangeNothing) {
    struct Case {
        int32_t numerator, denominator;
    } cases[] = {{72, 72}, {0, 72}, {72, 0}, {0, 0}, {-96, 72}};
    // The cases share one document, so a case that changed anything would also upset those after
    // it.
    for (const Case& c : cases) {
        TxRescaleDocument(fDoc, c.numerator, c.denominator, true);
        EXPECT_EQ(TxGetStyleRecord(fDoc, fStyle).extraAbove, 3) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(TxGetParRecord(fDoc, fPar).leftIndent, 36);
        EXPECT_EQ(TxGetShapeBounds(Record().pageArea), (TxRect{0, 0, 720, 432}));
        EXPECT_EQ(TxGetTextBlock(fDoc, 0).flags, kTxBlockValid);
        EXPECT_FALSE(Record().attributes & kTxAttrAreasChanged);
    }
}

// Scaled down to a third, extra-above values of 3 and 4 both become 1: the
// two records are one record again and the runs share it.
TEST_F(TxRescaleTest, RecordsThatBecomeEqualAreMerged) {
    // A copy that differs in extraAbove alone, so nothing else can keep the two records apart
    // after scaling.
    TxStyleInfo other = TxGetStyleRecord(fDoc, fStyle);
    other.extraAbove = 4;
    int32_t second = TxAddStyleRecord(0, fDoc, other, kTxAddFormatting);
    // The second paragraph's 13 characters run from 11 to 24.
    TxApplyToRuns(fDoc, TxRunKind::Style, 11, 24, [second](const TxStyleRun&) { return second; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    // Without two distinct records beforehand, the equality checked after the rescale would prove
    // nothing.
    ASSERT_NE(TxStyleIndexAt(fDoc, 0), TxStyleIndexAt(fDoc, 12));

    TxRescaleDocument(fDoc, 24, 72, true);
    TxCheckRuns(fDoc);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 0), TxStyleIndexAt(fDoc, 12));
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style).size(), 2u) << "one run and the terminator";
}

}  // namespace
