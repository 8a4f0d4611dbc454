/*
 * Checks which pages a range text takes, how its labels are resolved, what error it leaves and in
 * which order the taken pages are walked. A navigator gets its page count, direction and text when
 * it is built; the tests then read the result as a set through PagesOf, or as a walk from
 * GetCurrent by MoveToNext. Indices count from 0 while range texts count from 1, so the page lists
 * add 1.
 */
#include "QMPageNavigator.h"

#include <gtest/gtest.h>

#include <vector>

#include "ShippedStrings.h"

namespace {

// The pages (numbered from 1) a range text takes of ten pages.
std::vector<int32_t> PagesOf(const QMPageNavigator& navigator) {
    std::vector<int32_t> pages;
    for (int32_t page = 0; page < navigator.GetPageCount(); ++page)
        if (navigator.IsSelected(page)) pages.push_back(page + 1);
    return pages;
}

struct RangeCase {
    const char* text;
    std::vector<int32_t> pages;
};

class QMPageNavigatorRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(QMPageNavigatorRangeTest, TheRangeTextTakesItsPages) {
    const QMPageNavigator navigator(10, QMPrintDirection::kForwards, GetParam().text);
    EXPECT_EQ(PagesOf(navigator), GetParam().pages);
    EXPECT_EQ(navigator.GetError(), "");
}

// A dash after a comma still joins on to the page before it: "3, -5" gives 3 to 5, not 1 to 5.
// Only with no page before it does a dash start at page 1, as in "-5". Reversed bounds are
// swapped, and "2 9,4" comes out ascending because PagesOf asks by index.
INSTANTIATE_TEST_SUITE_P(Texts, QMPageNavigatorRangeTest,
                         testing::Values(RangeCase{"3-1", {1, 2, 3}}, RangeCase{"5-", {5, 6, 7, 8, 9, 10}},
                                         RangeCase{"-5", {1, 2, 3, 4, 5}}, RangeCase{"1-3-5", {1, 2, 3, 4, 5}},
                                         RangeCase{"3, -5", {3, 4, 5}}, RangeCase{"2 9,4", {2, 4, 9}},
                                         RangeCase{"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));

TEST(QMPageNavigatorTest, LabelsAreLookedUpInTheText) {
    // Page 3 is the locked page "2A".
    const std::vector<std::string> labels = {"1", "2", "2A", "3"};
    const auto lookup = [&labels](const std::string& label) {
        for (size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return int32_t(i);
        return int32_t(-1);
    };
    // The lookup returns an index from 0, so "2A" is index 2, page 3. Going backwards, the walk
    // begins at the last taken page, index 3.
    const QMPageNavigator navigator(4, QMPrintDirection::kBackwards, "2A-", lookup);
    EXPECT_EQ(PagesOf(navigator), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(navigator.GetCurrent(), 3);
}

TEST(QMPageNavigatorTest, AnUnknownLabelOrABadCharacterGivesItsErrorText) {
    const ShippedStrings strings;
    const QMPageNavigator unknown(10, QMPrintDirection::kForwards, "2, 12A-14");
    EXPECT_EQ(unknown.GetError(), "There is no page \"12A\" in this document.");
    // What was read before the error stays taken; the printout refuses
    // anyway.
    EXPECT_EQ(PagesOf(unknown), (std::vector<int32_t>{2}));
    const QMPageNavigator bad(10, QMPrintDirection::kForwards, "1-3; 5");
    EXPECT_EQ(bad.GetError(), "This character is not allowed in a page range: ';'");
}

TEST(QMPageNavigatorTest, WalksTheTakenPagesEitherWay) {
    QMPageNavigator backwards(10, QMPrintDirection::kBackwards, "2, 4-5");
    std::vector<int32_t> walked;
    for (; backwards.HasCurrent(); backwards.MoveToNext()) walked.push_back(backwards.GetCurrent() + 1);
    EXPECT_EQ(walked, (std::vector<int32_t>{5, 4, 2}));
    // No pages: nothing to walk at once.
    EXPECT_FALSE(QMPageNavigator(0, QMPrintDirection::kForwards, "").HasCurrent());
}

}  // namespace
