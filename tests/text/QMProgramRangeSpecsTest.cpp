/*
 * Checks the program-wide range specs and text positions: when they exist, what they start with
 * and how they are nested. Selection, Document and Visible are leaf specs and exist from the
 * start. The composed specs and the positions need QMBuildProgramRangeSpecs first and are gone
 * after QMExitHandlers::RunAll, which the fixture calls around a test. The composed specs hold
 * inner specs of their own, so casts and pointer comparisons are used to check the nesting.
 */
#include "QMProgramRangeSpecs.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMRulerSizes.h"

namespace {

// An unresolved spec has the largest 32-bit value as its start and 0 as its end, so start lies
// past end, and it has no anchor.
void ExpectUnresolved(const QMRangeSpec& spec) {
    EXPECT_EQ(spec.GetStart(), 2147483647);
    EXPECT_EQ(spec.GetEnd(), 0);
    EXPECT_EQ(spec.GetAnchor(), nullptr);
}

// Gives null when the spec is null or of another kind, so a failed cast shows up as a null check.
template <class Kind>
const Kind* As(const QMRangeSpec* spec) {
    return dynamic_cast<const Kind*>(spec);
}

class QMProgramRangeSpecsTest : public testing::Test {
protected:
    void SetUp() override { QMBuildProgramRangeSpecs(); }
    void TearDown() override { QMExitHandlers::RunAll(); }
};

}  // namespace

// This test does without the fixture because it needs the state before the build. It runs the exit
// handlers itself, which leaves the specs unbuilt again for later tests.
TEST(QMProgramRangeSpecs, LeafSpecsExistFromTheStartTheOthersOnlyWhileRunning) {
    ExpectUnresolved(QMProgramRangeSpecs::Selection());
    ExpectUnresolved(QMProgramRangeSpecs::Document());
    ExpectUnresolved(QMProgramRangeSpecs::Visible());
    EXPECT_THROW(QMProgramRangeSpecs::DocumentEnd(), QMException);
    QMBuildProgramRangeSpecs();
    EXPECT_NO_THROW(QMProgramRangeSpecs::DocumentEnd());
    QMExitHandlers::RunAll();
    EXPECT_THROW(QMProgramRangeSpecs::SelectionStartPosition(), QMException);
}

TEST_F(QMProgramRangeSpecsTest, EverySpecHoldsTheUnresolvedOffsets) {
    using namespace QMProgramRangeSpecs;
    // The list type is spelled out because the addresses have different pointer types, from which
    // no common element type could be deduced.
    for (const QMRangeSpec* spec : std::initializer_list<const QMRangeSpec*>{
             &DocumentStart(), &DocumentEnd(), &SelectionParagraphs(), &SelectionParagraphsStart(),
             &SelectionParagraphsEnd(), &SelectionParagraphText(), &SelectionParagraphTextStart(),
             &SelectionParagraphTextEnd(), &SelectionSentence()}) {
        ExpectUnresolved(*spec);
        ASSERT_NE(As<QMNestedRangeSpec>(spec)->GetInner(), nullptr);
        ExpectUnresolved(*As<QMNestedRangeSpec>(spec)->GetInner());
    }
}

TEST_F(QMProgramRangeSpecsTest, CompositionAsDesigned) {
    using namespace QMProgramRangeSpecs;
    struct Case {
        const QMRangeSpecStartOrEnd& spec;
        int32_t whichEnd;
    };
    // End 0 is the start of the inner range and end 1 its end.
    for (const Case& c : {Case{DocumentStart(), 0}, Case{DocumentEnd(), 1}}) {
        EXPECT_EQ(c.spec.GetWhichEnd(), c.whichEnd);
        EXPECT_NE(As<QMDocumentRangeSpec>(c.spec.GetInner()), nullptr);
        EXPECT_NE(c.spec.GetInner(), &Document());  // its own copy
    }
    EXPECT_EQ(SelectionParagraphs().GetExcludeReturn(), 0);
    // The text variant differs from the paragraphs variant in this flag, which leaves out the
    // closing return.
    EXPECT_EQ(SelectionParagraphText().GetExcludeReturn(), 1);
    EXPECT_NE(As<QMSelectionRangeSpec>(SelectionParagraphs().GetInner()), nullptr);
    EXPECT_NE(As<QMSelectionRangeSpec>(SelectionSentence().GetInner()), nullptr);
    for (const Case& c : {Case{SelectionParagraphsStart(), 0}, Case{SelectionParagraphsEnd(), 1}}) {
        EXPECT_EQ(c.spec.GetWhichEnd(), c.whichEnd);
        // Three levels are checked here: an end, of the paragraphs, of the selection.
        const auto* paragraphs = As<QMParagraphRangeSpec>(c.spec.GetInner());
        ASSERT_NE(paragraphs, nullptr);
        EXPECT_EQ(paragraphs->GetExcludeReturn(), 0);
        EXPECT_NE(As<QMSelectionRangeSpec>(paragraphs->GetInner()), nullptr);
    }
    for (const Case& c : {Case{SelectionParagraphTextStart(), 0}, Case{SelectionParagraphTextEnd(), 1}}) {
        EXPECT_EQ(c.spec.GetWhichEnd(), c.whichEnd);
        EXPECT_EQ(As<QMParagraphRangeSpec>(c.spec.GetInner())->GetExcludeReturn(), 1);
    }
}

TEST_F(QMProgramRangeSpecsTest, PositionsUseTheSelectionsEnds) {
    using namespace QMProgramRangeSpecs;
    const QMTextPosition& start = SelectionStartPosition();
    const QMTextPosition& end = SelectionEndPosition();
    const QMTextPosition& moving = SelectionMovingEndPosition();
    for (const QMTextPosition* p : {&start, &end, &moving}) {
        EXPECT_TRUE(p->UsesSpec());
        EXPECT_EQ(p->GetOffset(), 0);
    }
    EXPECT_EQ(start.GetSpec().GetWhichEnd(), 0);
    EXPECT_EQ(end.GetSpec().GetWhichEnd(), 1);
    EXPECT_NE(As<QMSelectionRangeSpec>(start.GetSpec().GetInner()), nullptr);
    // The moving end has one more layer: an anchored spec lies between the position and the
    // selection's offsets. It has no anchor yet and names end 1 as moving, while the position
    // itself takes end 0 of it.
    const auto* anchored = As<QMAnchoredRangeSpec>(moving.GetSpec().GetInner());
    ASSERT_NE(anchored, nullptr);
    EXPECT_EQ(anchored->GetMovingEnd(), 1);
    EXPECT_EQ(anchored->GetAnchor(), nullptr);
    EXPECT_EQ(moving.GetSpec().GetWhichEnd(), 0);
}

TEST_F(QMProgramRangeSpecsTest, ACopyOwnsItsInnerSpec) {
    // Remembered before cloning, so that the program-wide spec can be compared after the copy is
    // destroyed.
    const QMRangeSpec* programInner = QMProgramRangeSpecs::DocumentEnd().GetInner();
    {
        auto copy = QMProgramRangeSpecs::DocumentEnd().Clone();
        const auto* ends = As<QMRangeSpecStartOrEnd>(copy.get());
        ASSERT_NE(ends, nullptr);
        EXPECT_EQ(ends->GetWhichEnd(), 1);
        // The clone must have its own inner spec; with a shared one, destroying the copy would
        // affect the program-wide spec.
        EXPECT_NE(ends->GetInner(), programInner);
    }
    // The program-wide spec and its inner spec are untouched.
    EXPECT_EQ(QMProgramRangeSpecs::DocumentEnd().GetInner(), programInner);
    // The cast reads the inner spec itself, not just its address, after the copy has gone.
    EXPECT_NE(As<QMDocumentRangeSpec>(programInner), nullptr);
    ExpectUnresolved(QMProgramRangeSpecs::Document());
}

TEST(QMRulerSizes, TabWellIsTheMarkerWithRoom) {
    // The well is 6 larger each way: 8 + 6 = 14 and 6 + 6 = 12.
    EXPECT_EQ(kQMTabMarkerSize, QMPoint(8, 6));
    EXPECT_EQ(kQMTabWellSize, QMPoint(14, 12));
}
