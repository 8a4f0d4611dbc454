// How a script's text is cut into paragraph and word elements, and the
// common subsequence of two sequences.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CompareSupport.h"
#include "QMSequenceComparison.h"

using namespace comparetest;

namespace {

// Checks how a script's text is cut into elements and how two sequences are matched. The cutting
// tests build sequences from a real script and compare the element texts, with "<last>" added to
// an element that ends the document. The matching tests need no script: they turn each letter of a
// string into an element, run FindCommonSubsequence, and join the matches back into a string.
template <class Element>
std::vector<std::string> Texts(Script& script, int32_t start, int32_t end) {
    QMSequence<Element> sequence;
    BuildSequence(script.script(), sequence, start, end, QMSequenceSource::kFirst);
    std::vector<std::string> texts;
    for (const Element& element : sequence)
        texts.push_back(element.GetText() + (element.IsLastInDocument() ? "<last>" : ""));
    return texts;
}

// An element with a text alone, numbered by its place.
struct Item : QMSequenceElement {
    // Sets the inherited fields directly. The place serves as a one-character range, whatever the
    // text's length, so tests can tell equal texts apart by their start.
    Item(const std::string& text, int32_t place) {
        fText = text;
        fStart = place;
        fEnd = place + 1;
    }
};

QMSequence<Item> Items(const std::string& letters) {
    QMSequence<Item> items;
    // The size is read before the element is added, so places count from 0: "xyx" gives starts 0,
    // 1 and 2.
    for (char c : letters) items.emplace_back(std::string(1, c), int32_t(items.size()));
    return items;
}

std::string Letters(const QMSequence<Item>& items) {
    std::string out;
    for (const Item& item : items) out += item.GetText();
    return out;
}

// The length of a longest common subsequence, by the textbook table.
size_t LcsLength(const std::string& a, const std::string& b) {
    // Cell [i][j] is for the first i letters of a and the first j of b. The extra row and column
    // of zeros stand for empty prefixes and keep i - 1 and j - 1 in range.
    std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// Takes the earliest possible match for each letter of s, which is enough to decide. An empty s is
// a subsequence of anything.
bool IsSubsequence(const std::string& s, const std::string& of) {
    size_t at = 0;
    for (char c : of)
        if (at < s.size() && s[at] == c) ++at;
    return at == s.size();
}

}  // namespace

TEST(QMSequenceElement, WordsCarryTheirBlanksAndParagraphsLeaveTheirReturnsOut) {
    Engine engine;
    Script script(Actions({"Hi there, Bob.  Go\tnow", "Go", "", "x"}));
    // The text has 28 characters. The first paragraph and its return take 23, "Go" and its return
    // end at 26, the empty paragraph's return is the 27th, and "x" is the last. The shorter range
    // below therefore stops right after the second return.
    const int32_t length = QMScriptTextObject(script.script()).GetTextLength();
    // The text between words is an element of its own; a tab is no blank;
    // a return is an element of its own.
    EXPECT_EQ(Texts<QMWordElement>(script, 0, length),
              (std::vector<std::string>{"Hi ", "there", ", ", "Bob", ".  ", "Go", "\t", "now", "\r", "Go", "\r", "\r",
                                        "x<last>"}));
    EXPECT_EQ(Texts<QMParagraphElement>(script, 0, length),
              (std::vector<std::string>{"Hi there, Bob.  Go\tnow", "Go", "", "x<last>"}));
    // A range that ends before the text's end marks no last element.
    EXPECT_EQ(Texts<QMParagraphElement>(script, 0, 26), (std::vector<std::string>{"Hi there, Bob.  Go\tnow", "Go"}));
    // Start equal to end gives an empty sequence, even in the middle of a word.
    EXPECT_TRUE(Texts<QMWordElement>(script, 5, 5).empty());
}

TEST(QMSequenceElement, EqualityIsByTextAlone) {
    EXPECT_TRUE(Item("go", 0) == Item("go", 7));
    EXPECT_FALSE(Item("go", 0) == Item("go ", 0));
    EXPECT_FALSE(Item("Go", 0) == Item("go", 0));
    // A text sorts before a longer one that begins with it.
    EXPECT_TRUE(Item("go", 0) < Item("go ", 0));
    EXPECT_TRUE(Item("\xE9", 0) < Item("\xE9z", 0));
    EXPECT_TRUE(Item("z", 0) < Item("\xE9", 0));  // bytes compare unsigned
}

TEST(QMSequenceComparison, FindsTheCommonSubsequenceOfSmallCases) {
    struct Row {
        const char* a;
        const char* b;
        const char* matches;
    };
    // Some rows have several longest answers and fix which one is chosen: "ab" and "ba" could give
    // "a" but must give "b", and "abcd" with "acbd" gives "acd", not "abd".
    const Row rows[] = {
        {"", "abc", ""},       {"abc", "", ""},        {"abc", "abc", "abc"}, {"abc", "xyz", ""},
        {"xyx", "yx", "yx"},   {"abcd", "acbd", "acd"}, {"aaa", "aa", "aa"},  {"abcabba", "cbabac", "caba"},
        {"ab", "ba", "b"},
    };
    for (const Row& row : rows) {
        QMSequence<Item> matches;
        FindCommonSubsequence(Items(row.a), Items(row.b), matches);
        EXPECT_EQ(Letters(matches), row.matches) << row.a << " / " << row.b;
    }
}

TEST(QMSequenceComparison, TheMatchesComeFromTheFirstSequenceAndAlignWithTheFirstEqualElement) {
    const QMSequence<Item> a = Items("xyx");
    QMSequence<Item> matches;
    FindCommonSubsequence(a, Items("yx"), matches);
    ASSERT_EQ(Letters(matches), "yx");
    // Starts 1 and 2 are places in "xyx"; in "yx" the same letters stand at 0 and 1.
    EXPECT_EQ(matches[0].GetStart(), 1);
    EXPECT_EQ(matches[1].GetStart(), 2);
    MarkMatched(matches);
    EXPECT_EQ(matches[0].GetSource(), QMSequenceSource::kMatched);
    auto p = a.cbegin();
    EXPECT_EQ(AdvanceToMatch(p, a, matches.cbegin(), matches), 1);  // skips the first x
    EXPECT_EQ(p->GetStart(), 1);
    // The iterator moves from place 1 to the end at 3, so two elements are passed.
    EXPECT_EQ(AdvanceToMatch(p, a, matches.cend(), matches), 2);  // past the last match: to the end
    EXPECT_TRUE(p == a.cend());
}

TEST(QMSequenceComparison, AlwaysFindsALongestCommonSubsequence) {
    // The fixed seed repeats the same strings in each run, so a failure can be reproduced.
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        std::string a, b;
        // Two to six letters. Small alphabets repeat letters often, which gives many competing
        // matches. The strings below have 0 to 13 letters, so empty input can occur.
        const int alphabet = 2 + round % 5;
        for (int i = int(random() % 14); i > 0; --i) a += char('a' + random() % alphabet);
        for (int i = int(random() % 14); i > 0; --i) b += char('a' + random() % alphabet);
        QMSequence<Item> matches;
        FindCommonSubsequence(Items(a), Items(b), matches);
        const std::string found = Letters(matches);
        // Lengths are compared, not letters, because several longest subsequences can exist. The
        // next check shows that the one found really lies in both strings.
        EXPECT_EQ(found.size(), LcsLength(a, b)) << a << " / " << b;
        EXPECT_TRUE(IsSubsequence(found, a) && IsSubsequence(found, b)) << a << " / " << b << " -> " << found;
    }
}
