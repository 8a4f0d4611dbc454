/*
 * These tests check how a range spec turns into start and end offsets. Each one fills a fake text
 * with characters, line starts, a selection or an anchor, then has that text resolve a spec and
 * compares the result. Specs that wrap another spec are built from literal offsets in one
 * parameterised table and are resolved twice, directly and through a clone. The last test covers
 * lists of ranges, which are merged, tested for overlap and intersected without any text.
 */
#include <gtest/gtest.h>

#include "FakeAccessor.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeRegion.h"
#include "QMRangeSpec.h"

namespace {

using Range = QMGenericRange<int>;


Range Resolve(FakeAccessor& text, const QMRangeSpec& spec) { return text.ResolveRange(spec); }

TEST(QMRangeSpecResolve, PlainKinds) {
    FakeAccessor text("Hello world");
    text.fSelection = {3, 5};
    // A spec with no kind gives a start beyond its end, and the next check shows that such an
    // inverted range counts as empty.
    EXPECT_EQ(Resolve(text, QMRangeSpec()), Range(INT32_MAX, 0));
    EXPECT_TRUE(Resolve(text, QMRangeSpec()).IsEmpty());
    EXPECT_EQ(Resolve(text, QMRangeSpec::QMRangeSpecFromOffsets(1, 4)), Range(1, 4));
    EXPECT_EQ(Resolve(text, QMSelectionRangeSpec()), Range(3, 5));
    EXPECT_EQ(Resolve(text, QMDocumentRangeSpec()), Range(0, 11));
    EXPECT_EQ(Resolve(text, QMVisibleRangeSpec()), Range(2, 4));
    // The expected end of 100 lies beyond the 11 characters of the text, so a page's range is not
    // clipped to the text length.
    EXPECT_EQ(Resolve(text, QMPageRangeSpec(-4)), Range(0, 100));
    // The expected offsets fit x + 10 * y: the corner (3, 1) gives 13, and the opposite corner (5,
    // 2) of the 2 by 1 rectangle gives 25. A rectangle without size gives a caret.
    EXPECT_EQ(Resolve(text, QMRectangleRangeSpec(QMRect(3, 1, 0, 0))), Range(13, 13));
    EXPECT_EQ(Resolve(text, QMRectangleRangeSpec(QMRect(3, 1, 2, 1))), Range(13, 25));
    EXPECT_EQ(Resolve(text, QMCharacterRangeSpec()), Range(3, 4));
    // The argument 1 picks the end, so the selection 3 to 5 collapses to a caret at 5.
    EXPECT_EQ(Resolve(text, QMRangeSpecStartOrEnd(QMSelectionRangeSpec(), 1)), Range(5, 5));

    const QMTextPosition position(7);
    EXPECT_EQ(Resolve(text, QMRangeSpec::QMRangeSpecForObject(position)), Range(7, 7));
}

// A literal caret at `caret` resolved by each nested kind; the table holds
// the edge cases of each kind.
struct NestedCase {
    const char* name;
    std::string text;
    // Offsets at which the lines start; left empty for the kinds whose cases do not depend on line
    // breaks.
    std::vector<int32_t> lines;
    // Equal start and end make a caret. The smart extend cases use a real stretch instead.
    int32_t start;
    int32_t end;
    int kind;  // 0 paragraph, 1 paragraph text, 2 line, 3 word, 4 word inside-only, 5 sentence,
               // 6 smart extend (spacing), 7 smart extend (whole paragraphs)
    Range expected;
};

std::unique_ptr<QMRangeSpec> MakeNested(int kind, const QMRangeSpec& inner) {
    switch (kind) {
        case 0: return std::make_unique<QMParagraphRangeSpec>(QMParagraphRangeSpec::InitWholeParagraph(inner));
        case 1: return std::make_unique<QMParagraphRangeSpec>(QMParagraphRangeSpec::QMParagraphRangeSpecOfRange(inner));
        case 2: return std::make_unique<QMLineRangeSpec>(inner);
        case 3: return std::make_unique<QMWordRangeSpec>(QMWordRangeSpec::InitAround(inner));
        case 4: return std::make_unique<QMWordRangeSpec>(inner, true);
        case 5: return std::make_unique<QMSentenceRangeSpec>(inner);
        case 6: return std::make_unique<QMSmartExtendRangeSpec>(inner, QMSmartExtendRangeSpec::kSpacing);
        // Kind 7 comes here, and so would any number outside the list on NestedCase.
        default:
            return std::make_unique<QMSmartExtendRangeSpec>(
                QMSmartExtendRangeSpec::Init(inner, QMSmartExtendRangeSpec::kWholeParagraphs));
    }
}

class NestedResolve : public testing::TestWithParam<NestedCase> {};

TEST_P(NestedResolve, GivesTheExpectedStretch) {
    const NestedCase& c = GetParam();
    FakeAccessor text(c.text);
    text.fLineStarts = c.lines;
    // The inner spec is a temporary that is gone after this statement, while the nested spec is
    // resolved below, so a nested kind has to hold its own copy.
    const auto spec = MakeNested(c.kind, QMRangeSpec::QMRangeSpecFromOffsets(c.start, c.end));
    EXPECT_EQ(Resolve(text, *spec), c.expected) << c.name;
    // A clone keeps its own flag or mode and resolves like its source.
    EXPECT_EQ(Resolve(text, *spec->Clone()), c.expected) << c.name << " (clone)";
}

// The sentences start at 0, 9 and 21, the return is at 30, and the second paragraph runs from 31
// to 35.
const std::string kThree = "One two. Three four. Five six.\rNext";

// A line before the last loses its final character: with starts 0, 5, 10, a caret at 6 gives 5 to
// 10 less one, so 5 to 9. Smart spacing adds one space at most: "two" at 4 to 7 grows to 8, but
// before a comma it grows backwards to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, NestedResolve,
    testing::Values(
        NestedCase{"paragraph with its return", "ab\rcd\r", {}, 1, 1, 0, {0, 3}},
        NestedCase{"paragraph text leaves the return out", "ab\rcd\r", {}, 1, 1, 1, {0, 2}},
        NestedCase{"last paragraph without a return keeps its end", "ab\rcd", {}, 4, 4, 1, {3, 5}},
        NestedCase{"last paragraph ending in a return loses it", "ab\rcd\r", {}, 4, 4, 1, {3, 5}},
        NestedCase{"empty last paragraph", "ab\r", {}, 3, 3, 1, {3, 3}},
        NestedCase{"line in the middle leaves its break out", "aaaa bbbb cc\r", {0, 5, 10}, 6, 6, 2, {5, 9}},
        NestedCase{"caret at the text end is the last line", "aaaa bbbb", {0, 5}, 9, 9, 2, {5, 9}},
        NestedCase{"last line of a text ending in a return", "aaaa bb\r", {0, 5}, 6, 6, 2, {5, 7}},
        NestedCase{"line of an empty last paragraph", "ab\r\r", {0, 3}, 3, 3, 2, {3, 3}},
        NestedCase{"word around a caret", "say hello now", {}, 6, 6, 3, {4, 9}},
        NestedCase{"inside-only caret at a word start stays", "say hello now", {}, 4, 4, 4, {4, 4}},
        NestedCase{"inside-only caret at a word end stays", "say hello now", {}, 9, 9, 4, {9, 9}},
        NestedCase{"inside-only caret inside takes the word", "say hello now", {}, 6, 6, 4, {4, 9}},
        NestedCase{"second sentence runs to the third's first letter", kThree, {}, 16, 16, 5, {9, 21}},
        NestedCase{"first sentence starts at the paragraph", kThree, {}, 2, 2, 5, {0, 9}},
        NestedCase{"last sentence keeps the return out", kThree, {}, 23, 23, 5, {21, 30}},
        NestedCase{"?! ends no sentence at the question mark", "Why?! Yes sir. No", {}, 11, 11, 5, {0, 15}},
        NestedCase{"sentence of the last paragraph", kThree, {}, 33, 33, 5, {31, 35}},
        NestedCase{"smart: a word between spaces takes the following one", "one two three", {}, 4, 7, 6, {4, 8}},
        NestedCase{"smart: the last word takes the byte before", "one two three", {}, 8, 13, 6, {7, 13}},
        NestedCase{"smart: before punctuation takes the space before", "one two, three", {}, 4, 7, 6, {3, 7}},
        NestedCase{"smart: the whole text stays", "one two", {}, 0, 7, 6, {0, 7}},
        NestedCase{"smart: inside a word stays", "one two three", {}, 5, 6, 6, {5, 6}},
        NestedCase{"smart whole-paragraphs mode: whole paragraph takes its return", "ab\rcd\r", {}, 0, 2, 7, {0, 3}},
        NestedCase{"smart spacing mode: whole paragraph does not", "ab\rcd\r", {}, 0, 2, 6, {0, 2}},
        NestedCase{"smart: a stretch into the next paragraph ends at its text", "ab cd\ref gh\rij", {}, 3, 11, 6, {3, 11}}));

TEST(QMRangeSpecResolve, AnchoredEndsFollowTheFixedEnd) {
    QMBuildProgramRangeSpecs();
    FakeAccessor text("0123456789abcdef");
    text.fSelection = {5, 9};
    struct Case {
        int32_t anchor;
        int32_t moving;
        int32_t fixed;
    };
    // An anchor on one end of the selection makes the other end the moving one. With -1, meaning
    // no anchor here, the start counts as fixed, just as with an anchor of 5.
    for (const Case c : {Case{5, 9, 5}, Case{9, 5, 9}, Case{-1, 9, 5}}) {
        text.fAnchor = c.anchor;
        EXPECT_EQ(QMProgramRangeSpecs::SelectionMovingEndPosition().Resolve(text), c.moving) << c.anchor;
        EXPECT_EQ(QMProgramRangeSpecs::SelectionFixedEndPosition().Resolve(text), c.fixed) << c.anchor;
    }
    EXPECT_EQ(QMProgramRangeSpecs::SelectionEndPosition().Resolve(text), 9);
    EXPECT_EQ(Resolve(text, QMProgramRangeSpecs::DocumentEnd()), Range(16, 16));
    EXPECT_EQ(Resolve(text, QMProgramRangeSpecs::SelectionParagraphText()), Range(0, 16));
    // The checks above are all EXPECTs, so this is reached even when one of them fails.
    QMExitHandlers::RunAll();
}

// A nested spec built without an inner one can be constructed; the exception comes only when it is
// resolved.
TEST(QMRangeSpecResolve, ResolvingANestedSpecWithoutInnerFailsCleanly) {
    FakeAccessor text("abc");
    EXPECT_THROW(Resolve(text, QMParagraphRangeSpec()), QMException);
    EXPECT_THROW(Resolve(text, QMWordRangeSpec()), QMException);
}

TEST(QMRangeRegion, NormalizeMergesNeighboursInStoredOrderOnly) {
    // {0, 5} and {5, 8} touch and become {0, 8}, and the empty {4, 4} is dropped. {2, 3} stays
    // although {0, 8} covers it, because {20, 30} stands between them in the list.
    auto region = QMRangeRegion::QMRangeRegionFromRanges({{0, 5}, {5, 8}, {20, 30}, {2, 3}, {4, 4}});
    region.Normalize();
    EXPECT_EQ(region.GetRanges(), (std::vector<Range>{{0, 8}, {20, 30}, {2, 3}}));
    EXPECT_TRUE(region.Overlaps({7, 9}));
    // Ends are exclusive: 8 to 20 only touches {0, 8} and {20, 30}, which is no overlap.
    EXPECT_FALSE(region.Overlaps({8, 20}));
    EXPECT_EQ(region.IntersectWith({6, 25}).GetRanges(), (std::vector<Range>{{6, 8}, {20, 25}}));
    QMRangeRegion empty;
    empty.Normalize();
    EXPECT_TRUE(empty.GetRanges().empty());
}

}  // namespace
