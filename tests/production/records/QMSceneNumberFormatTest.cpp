#include "QMSceneNumberFormat.h"

#include <gtest/gtest.h>

TEST(QMSceneNumberFormat, TheNumberAfterAPreviousOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"12", "13"}, {"12A", "12A1"}, {"A", "A1"}, {"", "1"},     {"A7", "A8"},
        {"12A3", "12A4"}, {"A9", "A10"}, {"A07", "A8"},
    };
    for (const auto& [previous, next] : cases) EXPECT_EQ(QMSceneNumberAfter(previous), next) << previous;
}

TEST(QMSceneNumberFormat, TheNumberBetweenKeptNumbers) {
    const struct {
        const char *previous, *next, *between;
    } cases[] = {
        {"5", "6", "5A"},    {"5A", "6", "5B"},     {"5", "5A", "5aA"},  {"5A", "5B", "5AA"},
        {"5AA", "5B", "5AB"}, {"5A", "5AA", "5AaA"}, {"5A", "7B", "5AA"}, {"5", "", "6"},
        {"", "5", "1"},      {"5Z", "6", "5ZA"},    {"5AZ", "6", "5AZA"}, {"5aA", "5A", "5aB"},
    };
    for (const auto& c : cases) EXPECT_EQ(QMSceneNumberBetween(c.previous, c.next), c.between) << c.previous << " " << c.next;
}

// A letter past Z gains a place after it instead of carrying into the
// letters before: "5AA" is the number between 5A and 5B, never the one after
// 5Z.
TEST(QMSceneNumberFormat, SuffixesGrowPastTheirLastLetterAndDigitsCarry) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "B"}, {"Z", "ZA"}, {"AB", "AC"}, {"AZ", "AZA"}, {"ZZ", "ZZA"}, {"y", "z"}, {"z", "zA"},
        {"9", "10"}, {"A9", "A10"}, {"99", "100"},
    };
    for (const auto& [suffix, raised] : cases) EXPECT_EQ(QMIncrementSceneSuffix(suffix), raised) << suffix;
}
