/*
 * These tests cover named character styles and the style sheet entries that refer to them.
 * Applying a name to a range gives the runs records that point back to it, and changing the
 * definition later rewrites those records while keeping properties set locally. A style sheet
 * entry joins a character style and a paragraph style under a text name. TxCheckRuns follows many
 * of the edits to verify the run and use-count rules, since a wrong count may not show in the
 * text's looks.
 */
#include "TxNamedStyles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TxDocFixture.h"
#include "TxProcTable.h"

namespace {

// Starts from 30 characters and one named style, a copy of record 0 at 14 points. Sizes in records
// are fixed-point, so whole points are multiplied by kTxFixedOne.
class TxNamedStylesTest : public TxDocTest {
protected:
    void SetUp() override {
        TxDocTest::SetUp();
        Insert(0, 30);
        TxStyleInfo heading = TxGetStyleRecord(fDoc, 0);
        heading.pointSize = 14 * kTxFixedOne;
        fId = TxAddNamedStyle(fDoc, heading, nullptr);
    }
    // Returns a copy of the record, so a value read before a change does not follow it and has to
    // be fetched again.
    TxStyleInfo StyleAt(int32_t offset) { return TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, offset)); }
    // Changes the name's definition by `change`; the runs' rules then hold.
    template <typename Change>
    void ChangeNamed(Change change) {
        TxStyleInfo changed;
        ASSERT_TRUE(TxGetNamedStyle(fDoc, fId, &changed));
        change(changed);
        TxChangeNamedStyle(fDoc, fId, changed, nullptr, 0);
        TxCheckRuns(fDoc);
    }
    int32_t fId = 0;
};

TEST_F(TxNamedStylesTest, AChangeReachesOnlyRunsWithoutLocalChanges) {
    TxRange all{0, 30}, local{10, 20};
    TxApplyNamedStyle(fDoc, &all, fId, 0);
    // A run's record stores the name's id negated, so the sign has to be turned when going from a
    // run back to the definition.
    EXPECT_EQ(StyleAt(5).namedStyleId, -fId);
    // This call takes whole points, while the record read below holds the fixed-point value.
    TxSetPointSize(fDoc, 20, &local, 0);  // a local change of the size
    TxCheckRuns(fDoc);

    // The merge works property by property. The middle run has its own size, so 16 points passes
    // it by, but italic was not set locally and arrives there too.
    ChangeNamed([](TxStyleInfo& s) {
        s.pointSize = 16 * kTxFixedOne;
        s.attributes[kTxAttrItalic] = -1;
    });
    EXPECT_EQ(StyleAt(5).pointSize, 16 * kTxFixedOne);
    EXPECT_EQ(StyleAt(15).pointSize, 20 * kTxFixedOne);  // kept its own size
    EXPECT_EQ(StyleAt(15).attributes[kTxAttrItalic], -1);  // but follows the rest
    EXPECT_EQ(StyleAt(25).pointSize, 16 * kTxFixedOne);
}

// Text that follows a name turned into small capitals gets a companion
// record for its lower-case letters, 75 per cent of the size by default.
TEST_F(TxNamedStylesTest, AChangeToSmallCapsGivesTheRunsACompanion) {
    TxRange all{0, 30};
    TxApplyNamedStyle(fDoc, &all, fId, 0);
    ChangeNamed([](TxStyleInfo& s) {
        s.pointSize = 20 * kTxFixedOne;
        s.attributes[kTxAttrSmallCaps] = -1;
    });
    const TxStyleInfo record = StyleAt(5);
    ASSERT_EQ(record.attributes[kTxAttrSmallCaps], -1);
    // The companion is referred to by record index, and 0 means there is none.
    ASSERT_GT(record.smallCapsCompanion, 0);
    const TxStyleInfo companion = TxGetStyleRecord(fDoc, record.smallCapsCompanion);
    EXPECT_EQ(companion.pointSize, 15 * kTxFixedOne);
    // The companion must be a plain record: with small capitals or a companion of its own it would
    // need yet another record, and with a name it would be restyled separately.
    EXPECT_EQ(companion.attributes[kTxAttrSmallCaps], 0);
    EXPECT_EQ(companion.namedStyleId, 0);
    EXPECT_EQ(companion.smallCapsCompanion, 0);

    // And back: the companion loses the uses it had.
    ChangeNamed([](TxStyleInfo& s) { s.attributes[kTxAttrSmallCaps] = 0; });
    EXPECT_EQ(StyleAt(5).attributes[kTxAttrSmallCaps], 0);
}

TEST_F(TxNamedStylesTest, ApplyingAnotherNamedStyleKeepsLocalChanges) {
    TxStyleInfo body = TxGetStyleRecord(fDoc, 0);
    body.pointSize = 10 * kTxFixedOne;
    int32_t other = TxAddNamedStyle(fDoc, body, nullptr);
    TxRange all{0, 30}, local{0, 5};
    TxApplyNamedStyle(fDoc, &all, fId, 0);
    // The first argument selects the attributes to touch and the second gives their new state, so
    // this turns bold on for the first five characters only.
    TxToggleStyleBits(fDoc, 1u << kTxAttrBold, 1u << kTxAttrBold, &local, 0);
    TxApplyNamedStyle(fDoc, &all, other, 0);
    TxCheckRuns(fDoc);
    // The new name and its size replace the old ones even in the run with a local change; only the
    // bold is carried over.
    EXPECT_EQ(StyleAt(2).namedStyleId, -other);
    EXPECT_EQ(StyleAt(2).pointSize, 10 * kTxFixedOne);
    EXPECT_EQ(StyleAt(2).attributes[kTxAttrBold], -1);  // the local change stayed
    EXPECT_EQ(StyleAt(20).attributes[kTxAttrBold], 0);
    EXPECT_FALSE(TxGetAttributes2(fDoc) & kTxAttr2KeepLocalChanges);  // restored
}

TEST_F(TxNamedStylesTest, UnknownIdsAndEntriesChangeNothing) {
    TxRange all{0, 30};
    // Taken after the fixture's own edits, so equality at the end means that none of the refused
    // calls counted as a change.
    int32_t changes = TxGetChangeCount(fDoc);
    auto runs = StyleRuns();
    TxApplyNamedStyle(fDoc, &all, 999, 0);
    TxChangeNamedStyle(fDoc, 999, TxStyleInfo{}, nullptr, 0);
    TxRemoveNamedStyle(fDoc, -3);
    EXPECT_FALSE(TxApplyStyleSheet(fDoc, &all, 1, 0));
    // Entries are numbered from 1, so 0 is refused just like a number past the end.
    EXPECT_FALSE(TxApplyStyleSheet(fDoc, &all, 0, 0));
    EXPECT_FALSE(TxDeleteStyleSheet(fDoc, 5));
    EXPECT_FALSE(TxGetNamedStyle(fDoc, 999, nullptr));
    TxStyleSheet entry;
    EXPECT_FALSE(TxGetStyleSheet(fDoc, 1, &entry));
    EXPECT_EQ(TxGetChangeCount(fDoc), changes);
    EXPECT_EQ(StyleRuns(), runs);
    TxCheckRuns(fDoc);
}

TEST_F(TxNamedStylesTest, StyleSheetsByNameAndNumber) {
    std::string longName(100, 'n');
    int32_t n = TxAddStyleSheet(fDoc, longName.c_str(), fId, 0);
    EXPECT_EQ(n, 1);
    TxStyleSheet entry;
    ASSERT_TRUE(TxGetStyleSheet(fDoc, 1, &entry));
    EXPECT_EQ(std::string(entry.name), std::string(63, 'n'));  // cut, zero-terminated
    EXPECT_EQ(TxFindStyleSheet(fDoc, std::string(63, 'n').c_str()), 1);
    EXPECT_EQ(TxAddStyleSheet(fDoc, "Scene", fId, 0), 2);
    EXPECT_EQ(TxFindStyleSheet(fDoc, "scene"), 0);  // names match exactly
    TxStyleInfo named;
    TxGetNamedStyle(fDoc, fId, &named);
    // The style remembers one entry, and the one added last wins: 2 replaces 1.
    EXPECT_EQ(named.styleSheetEntry, 2);
    TxCheckRuns(fDoc);  // each entry holds one use of the named style

    TxParInfo par{};
    par.leftIndent = 72;
    int32_t parId = TxAddNamedParStyle(fDoc, par);
    // A zero id leaves that half of the entry as it was. The character style set earlier is still
    // there, which is why applying the entry below sets both the indent and the name.
    EXPECT_EQ(TxAddStyleSheet(fDoc, "Scene", 0, parId), 2);  // the same entry, new ids
    ASSERT_TRUE(TxGetStyleSheet(fDoc, 2, &entry));
    EXPECT_EQ(entry.parStyleId, parId);
    TxRange all{0, 30};
    EXPECT_TRUE(TxApplyStyleSheetByName(fDoc, &all, "Scene", 0));
    EXPECT_EQ(TxGetParInfoAt(fDoc, 3).leftIndent, 72);
    EXPECT_EQ(StyleAt(3).namedStyleId, -fId);
    std::string found;
    EXPECT_TRUE(TxGetRangeStyleSheetName(fDoc, &all, &found));
    EXPECT_EQ(found, "Scene");
    // Entries after the deleted one move down, so "Scene" goes from 2 to 1. Numbers kept from
    // before a deletion must be looked up again.
    EXPECT_TRUE(TxDeleteStyleSheet(fDoc, 1));
    EXPECT_EQ(TxFindStyleSheet(fDoc, "Scene"), 1);
    TxGetNamedStyle(fDoc, fId, &named);
    EXPECT_EQ(named.styleSheetEntry, 1);  // renumbered
    TxCheckRuns(fDoc);
}

// A font procedure that changes another named style from inside a change:
// the outer change must still come out exactly as asked.
TxDocRef gDoc = 0;
// The procedure receives no context of its own, so the test passes it the target through these
// globals. A zero document or id keeps it inactive.
int32_t gOtherId = 0;
bool gInside = false;
void ReenteringFontProc(TxDocRef document, TxStyleInfo*, TxFontInfo*) {
    // The inner change may ask for fonts again, and without this guard the procedure could call
    // itself without end.
    if (gInside || document != gDoc || gOtherId == 0) return;
    gInside = true;
    TxStyleInfo other;
    TxGetNamedStyle(document, gOtherId, &other);
    other.pointSize = 30 * kTxFixedOne;
    TxChangeNamedStyle(document, gOtherId, other, nullptr, 0);
    gInside = false;
}

TEST_F(TxNamedStylesTest, AProcedureThatReentersCannotDisturbAChange) {
    TxStyleInfo body = TxGetStyleRecord(fDoc, 0);
    body.pointSize = 10 * kTxFixedOne;
    gOtherId = TxAddNamedStyle(fDoc, body, nullptr);
    TxRange first{0, 10}, second{20, 30};
    TxApplyNamedStyle(fDoc, &first, fId, 0);
    TxApplyNamedStyle(fDoc, &second, gOtherId, 0);
    // Set only after both styles are applied, so the procedure acts during the change under test
    // and not during the setup.
    gDoc = fDoc;
    TxStyleInfo changed;
    TxGetNamedStyle(fDoc, fId, &changed);
    changed.pointSize = 18 * kTxFixedOne;
    changed.procs[kTxStyleProcFont] = TxRegisterProc(&ReenteringFontProc);
    TxChangeNamedStyle(fDoc, fId, changed, nullptr, 0);
    // The procedure stays registered in the style, so it is made inactive before the later checks
    // and the fixture's teardown can reach it.
    gDoc = 0;
    TxCheckRuns(fDoc);
    EXPECT_EQ(StyleAt(5).pointSize, 18 * kTxFixedOne);
    // The nested change must take effect as well: characters 20 to 30 go from 10 to 30 points
    // while the outer change sets characters 0 to 10 to 18.
    EXPECT_EQ(StyleAt(25).pointSize, 30 * kTxFixedOne);
    TxStyleInfo named;
    TxGetNamedStyle(fDoc, fId, &named);
    EXPECT_EQ(named.pointSize, 18 * kTxFixedOne);
}

TEST_F(TxNamedStylesTest, CountingFindingAndRemovingNames) {
    EXPECT_EQ(TxCountNamedStyles(fDoc), 1);
    EXPECT_EQ(TxGetMaxNamedStyleId(fDoc), fId);
    TxStyleInfo probe = TxGetStyleRecord(fDoc, 0);
    probe.pointSize = 14 * kTxFixedOne;
    // The search compares properties, not names, so a record built by hand matches at 14 points
    // and gives 0 at 15.
    EXPECT_EQ(TxFindNamedStyle(fDoc, probe, nullptr), fId);
    probe.pointSize = 15 * kTxFixedOne;
    EXPECT_EQ(TxFindNamedStyle(fDoc, probe, nullptr), 0);
    TxRange all{0, 30};
    TxApplyNamedStyle(fDoc, &all, fId, 0);
    int32_t id = 0;
    EXPECT_TRUE(TxGetRangeNamedStyle(fDoc, &all, &id));
    EXPECT_EQ(id, fId);
    // The style is still in use by all 30 characters. Removing it must leave their runs with valid
    // records, which the check below confirms.
    TxRemoveNamedStyle(fDoc, fId);
    EXPECT_EQ(TxCountNamedStyles(fDoc), 0);
    TxCheckRuns(fDoc);
}

}  // namespace
