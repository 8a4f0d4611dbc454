/*
 * Checks that a locked page starts exactly at its bound, whatever the line count, the break rules,
 * the line wrapping or later typing would give. Most tests lay a script out unlocked, pass the
 * chosen bounds to Lock, which replaces the page runs and lays out again, and compare the page
 * starts. Bounds come from offsets of the first layout, so they have to be worked out before Lock
 * is called.
 */
#include <gtest/gtest.h>

#include "PageScript.h"
#include "QMLockedPageMgr.h"

namespace {

constexpr int32_t kPage = 10;  // lines a page

Paragraphs Actions(int n) {
    Paragraphs out;
    for (int i = 0; i < n; ++i) out.push_back({"He waits " + std::to_string(i) + ".", "Action"});
    return out;
}

// Locks pages starting at the offsets (the first page at 0) and lays the
// text out again.
void Lock(PageScript& s, const std::vector<int32_t>& bounds) {
    std::vector<QMPageRun> runs;
    int32_t number = 1;
    // Runs are labelled "1", "2" and so on in the order given, so the bounds should be passed in
    // ascending order.
    for (const int32_t bound : bounds) runs.emplace_back(bound, 0, 1, std::to_string(number++));
    s.Text().GetTextData().GetLockedPageMgr().SetRuns(runs);
    s.SetPages(kPage);
}

}  // namespace

TEST(LockedPageBreaks, EveryLockedBoundStartsAPage) {
    PageScript s;
    s.Put(Actions(15), kPage);
    // The bounds cut 15 lines into pages of 3, 5 and 7. None reaches ten, so no break comes from a
    // full page.
    Lock(s, {0, s.starts[3], s.starts[8]});
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[3], s.starts[8]}));
    EXPECT_GE(s.Text().GetLockRelayoutFrom(), 0);
}

TEST(LockedPageBreaks, NoRuleMovesAPageTopOnALockedBound) {
    PageScript s;
    Paragraphs paragraphs = Actions(3);
    // A heading would normally move along with the action after it; here it is the fourth and last
    // line before the bound.
    paragraphs.push_back({"INT. HALL - DAY", "Scene Heading"});
    for (const auto& p : Actions(4)) paragraphs.push_back(p);
    s.Put(paragraphs, kPage);
    // The heading ends the locked page: it stays there.
    Lock(s, {0, s.starts[4]});
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[4]}));
}

TEST(LockedPageBreaks, BoundInsideALineEndsTheLineThere) {
    PageScript s;
    std::string words;
    for (int i = 0; i < 300; ++i) words += "abcd ";
    words.pop_back();
    s.Put({{words, "Action"}}, kPage);
    const int32_t width = s.Lines().at(1).offset;  // characters a line
    // Words are five characters long, so line starts are multiples of five and 7 more falls two
    // characters into a word, where wrapping alone would not end a line.
    const int32_t bound = 3 * width + 7;
    Lock(s, {0, bound});
    std::vector<int32_t> starts;
    for (const PageScript::Line& line : s.Lines()) starts.push_back(line.offset);
    ASSERT_GE(starts.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(starts.begin(), starts.begin() + 5),
              (std::vector<int32_t>{0, width, 2 * width, 3 * width, bound}));
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1], bound);
}

TEST(LockedPageBreaks, LockedBoundFollowsTextTypedAboveIt) {
    PageScript s;
    s.Put(Actions(8), kPage);
    Lock(s, {0, s.starts[5]});
    std::string added;
    for (int i = 0; i < 8; ++i) added += "New line.\r";
    s.Tx().InsertText(added, QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    const int32_t bound = s.starts[5] + static_cast<int32_t>(added.size());
    EXPECT_EQ(s.Text().GetTextData().GetLockedPageMgr().GetRuns().at(1).GetPosition(), bound);
    // The grown locked page runs onto a page of its own; the bound still
    // starts the next locked page.
    const int32_t grown = s.starts[2] + static_cast<int32_t>(added.size());  // the eleventh line
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, grown, bound}));
}

TEST(LockedPageBreaks, BoundWhereTheStyleChangesInsideALineEndsTheLine) {
    PageScript s;
    std::string words;
    for (int i = 0; i < 300; ++i) words += "abcd ";
    words.pop_back();
    s.Put({{words, "Action"}}, kPage);
    const int32_t width = s.Lines().at(1).offset;
    // Ten characters are two whole words, so this bound stands at a word start in the fourth line,
    // unlike a bound within a word.
    const int32_t bound = 3 * width + 10;
    // A new style run starts exactly at the bound.
    s.Tx().SetCharFormat(QMFontDesc::QMFontDescAddingStyles(1), QMRangeSpec(bound, bound + 20), QMPrepareUndo::kNo);
    Lock(s, {0, bound});
    const std::vector<int32_t> pages = s.PageStarts();
    // Where later pages start depends on how the remaining text fills them, so only the second
    // page's start is compared.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[1], bound);
}
