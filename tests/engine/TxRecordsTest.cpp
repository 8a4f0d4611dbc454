/*
 * Exercises the document's shared style, paragraph and font records: adding a record returns the
 * index of an equal one if there is one, after the input has been normalised. The tests add or
 * apply a record, read it back by index and compare it with what went in. Small capitals, default
 * procedures, effective point size and the field masks used to gather and merge formats are
 * covered too.
 */
#include "TxRecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TxDocFixture.h"
#include "TxProcTable.h"

namespace {

using TxRecordsTest = TxDocTest;

TEST_F(TxRecordsTest, EqualStyleRecordsAreSharedWhateverTheirUseCounts) {
    TxStyleInfo bold = TxGetStyleRecord(fDoc, 0);
    bold.attributes[kTxAttrBold] = -1;
    int32_t a = TxAddStyleRecord(0, fDoc, bold, kTxAddFormatting);
    bold.useCount = 17;
    bold.gap = 5;  // never compared
    int32_t b = TxAddStyleRecord(0, fDoc, bold, kTxAddFormatting);
    EXPECT_EQ(a, b);
    // The two are record 0 and the bold record; the second add made none.
    EXPECT_EQ(TxCountStyleRecords(fDoc), 2);
    // Adding a record does not count as a use, and the caller's count is not stored.
    EXPECT_EQ(TxGetStyleRecord(fDoc, a).useCount, 0);
}

TEST_F(TxRecordsTest, ParagraphIndentsAreNormalisedBeforeSharing) {
    struct {
        int32_t left, right, first;
        // The left and right indents are raised to at least 0, then the first line's indent to at
        // least minus the left one: 10, -3, -20 is stored as 10, 0, -10. A positive first indent
        // stays.
        int32_t storedLeft, storedRight, storedFirst;
    } cases[] = {{-5, 0, -10, 0, 0, 0}, {10, -3, -20, 10, 0, -10}, {10, 4, -5, 10, 4, -5}, {0, 0, 7, 0, 0, 7}};
    for (auto c : cases) {
        TxParInfo par = TxGetParRecord(fDoc, 0);
        par.leftIndent = c.left;
        par.rightIndent = c.right;
        par.firstIndent = c.first;
        int32_t index = TxAddParRecord(0, fDoc, par, kTxAddFormatting);
        TxParInfo stored = TxGetParRecord(fDoc, index);
        EXPECT_EQ(stored.leftIndent, c.storedLeft) << c.left;
        EXPECT_EQ(stored.rightIndent, c.storedRight) << c.right;
        EXPECT_EQ(stored.firstIndent, c.storedFirst) << c.first;
        // The same raw record finds its normalised copy again.
        EXPECT_EQ(TxAddParRecord(0, fDoc, par, kTxAddFormatting), index);
    }
}

TEST_F(TxRecordsTest, FontRecordsAreSharedByName) {
    TxFontInfo font{};
    EXPECT_EQ(TxAddFontRecord(fDoc, font), -1);  // no name at all
    std::strcpy(reinterpret_cast<char*>(font.faceName), "Courier Prime");
    font.fontFlags = kTxFontNameUnconverted;
    int32_t index = TxAddFontRecord(fDoc, font);
    TxFontInfo stored = TxGetFontRecord(fDoc, index);
    EXPECT_EQ(stored.faceName[0], 13);  // converted to the length-prefixed form
    font.quality = 99;                  // other fields do not make another record
    EXPECT_EQ(TxAddFontRecord(fDoc, font), index);
}

TEST_F(TxRecordsTest, SmallCapitalsGetACompanionThatFollowsTheUseCount) {
    TxStyleInfo caps = TxGetStyleRecord(fDoc, 0);
    caps.attributes[kTxAttrSmallCaps] = -1;  // 75 percent
    Insert(0, 10);
    TxStyleInfo mask{};
    mask.attributes[kTxAttrSmallCaps] = -1;
    TxRange range{2, 5};
    // The mask limits the change to the small capitals field, both here and when the text goes
    // back to plain below.
    TxSetStyleInfo(fDoc, &range, caps, mask, 0);
    TxCheckRuns(fDoc);
    int32_t index = TxStyleIndexAt(fDoc, 3);
    TxStyleInfo stored = TxGetStyleRecord(fDoc, index);
    TxStyleInfo companion = TxGetStyleRecord(fDoc, stored.smallCapsCompanion);
    // 75 percent of the plain style's 12 points. The companion has small capitals off, so it is an
    // ordinary style at the reduced size.
    EXPECT_EQ(companion.pointSize, 9 * kTxFixedOne);
    EXPECT_EQ(companion.attributes[kTxAttrSmallCaps], 0);
    EXPECT_EQ(companion.useCount, stored.useCount);
    TxSetStyleInfo(fDoc, &range, TxGetStyleRecord(fDoc, 0), mask, 0);  // back to plain
    TxCheckRuns(fDoc);
    EXPECT_EQ(TxCountStyleRecords(fDoc), 1);  // both went at the tidy
}

TEST_F(TxRecordsTest, PointSizeInForce) {
    struct {
        TxFixed size;
        int16_t relative, inForce;
        // A size of 0 counts as 12 points. A nonzero relative size scales in twelfths, so 10
        // points with 18 gives 10 * 18 / 12 = 15; a relative size of 0 leaves the size alone.
        int32_t points;
    } cases[] = {{0, 0, 0, 12}, {10 * kTxFixedOne, 0, 0, 10}, {12 * kTxFixedOne, 6, 0, 6},
                 {12 * kTxFixedOne, 0, 1, 12}, {10 * kTxFixedOne, 18, 0, 15}};
    for (auto c : cases) {
        TxStyleInfo style{};
        style.pointSize = c.size;
        style.attributes[kTxAttrRelativeSize] = c.relative;
        style.attributes[kTxAttrRelativeSizeInForce] = c.inForce;
        EXPECT_EQ(TxPointSizeInForce(style), c.points);
    }
}

int gFontCalls = 0;
void CountingFontProc(TxDocRef, TxStyleInfo*, TxFontInfo*) { ++gFontCalls; }

TEST_F(TxRecordsTest, ARecordWithoutProceduresTakesTheGlobalsCurrentOnes) {
    // Set after the fixture made the document, so the new record has to read the globals at the
    // time it is added.
    fEngine.globals.defaultStyle.procs[kTxStyleProcFont] = TxRegisterProc(&CountingFontProc);
    gFontCalls = 0;
    TxStyleInfo bare{};
    bare.attributes[kTxAttrItalic] = -1;
    int32_t index = TxAddStyleRecord(0, fDoc, bare, kTxAddFormatting);
    EXPECT_EQ(TxGetStyleRecord(fDoc, index).procs[kTxStyleProcFont], TxRegisterProc(&CountingFontProc));
    EXPECT_EQ(gFontCalls, 1);
}

TEST_F(TxRecordsTest, MasksGatherAndMergeByField) {
    TxStyleInfo a{}, b{};
    b.attributes[kTxAttrBold] = -1;
    b.pointSize = 10 * kTxFixedOne;
    TxStyleInfo mask;
    TxClearStyleInfo(&mask, 0xFF);
    // The mask starts with all bits set, and the comparison clears the fields in which the two
    // styles differ; what stays set is what they have in common.
    TxMaskCompare(a, b, &mask);
    EXPECT_EQ(mask.attributes[kTxAttrBold], 0);
    EXPECT_EQ(mask.pointSize, 0);
    EXPECT_EQ(mask.attributes[kTxAttrItalic], -1);
    TxParInfo par{}, flags{}, parMask{};
    flags.parFlags = kTxParPageBreakBefore | kTxParKeepWithNext;
    parMask.parFlags = kTxParPageBreakBefore;  // a single bit
    // Flags merge bit by bit, so the keep-with-next bit outside the mask is not taken. The result
    // tells whether anything changed, hence false the second time.
    EXPECT_TRUE(TxMergeMasked(&par, flags, parMask));
    EXPECT_EQ(par.parFlags, kTxParPageBreakBefore);
    EXPECT_FALSE(TxMergeMasked(&par, flags, parMask));
}

}  // namespace
