/*
 * Checks two things about the pages of a laid-out script: the labels that locked pages carry as
 * text grows, and the marks at a break inside a speech. The first test locks an existing layout,
 * inserts text and looks up labels by the new page starts. The second works out margins and areas
 * as page drawing needs them, then collects the marks of two neighbouring pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawnPageMarks.h"
#include "PageScript.h"
#include "QMLockedPageMgr.h"
#include "StandardScript.h"

namespace {

Paragraphs Actions(int n, const std::string& word = "He waits ") {
    Paragraphs out;
    for (int i = 0; i < n; ++i) out.push_back({word + std::to_string(i) + ".", "Action"});
    return out;
}

}  // namespace

TEST(ScriptPages, LockingTheLaidOutPagesLabelsThemAndGrowthMakesAPages) {
    PageScript s;
    s.Put(Actions(25), 10);
    QMLockedPageMgr& locked = s.Text().GetTextData().GetLockedPageMgr();
    locked.LockPages();
    // At ten lines a page, 25 one-line paragraphs make pages of 10, 10 and 5, and each becomes one
    // run.
    EXPECT_EQ(locked.GetRuns().size(), 3u);
    EXPECT_EQ(locked.GetPageLabel(s.starts[0]), "1");
    EXPECT_EQ(locked.GetPageLabel(s.starts[10]), "2");
    EXPECT_EQ(locked.GetPageLabel(s.starts[20]), "3");

    // Ten more lines on page 2 push its end onto a page of its own.
    std::string added;
    for (int i = 0; i < 10; ++i) added += "More here.\r";
    s.Tx().InsertText(added, QMRangeSpec(s.starts[12], s.starts[12]), QMKeepFormat::kYes, QMRedraw::kNo);
    // Ten paragraphs of 11 characters, return included, give 110. `starts` still holds the offsets
    // from before the insertion, so positions below it need this added.
    const int32_t shift = static_cast<int32_t>(added.size());
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[3], s.starts[20] + shift);
    EXPECT_EQ(locked.GetPageLabel(pages[2]), "2A");
    EXPECT_EQ(locked.GetPageLabel(pages[3]), "3");
}

TEST(ScriptPages, SplitSpeechIsMarkedAtTheCharacterIndent) {
    StandardScript s;
    std::string speech;
    for (int i = 0; i < 60 * 7; ++i) speech += "abcd ";
    speech.pop_back();
    s.Text().SetBreakDialogueAndActionAtSentences(false);
    s.Put({{"He waits.", "Action"}, {"ANNA (V.O.)", "Character"}, {speech, "Dialogue"}});
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_GE(pages.size(), 2u);
    // Were the two equal, the whole speech would have moved to the second page and there would be
    // no split to mark.
    ASSERT_GT(pages[1], s.starts[2]);  // the speech goes on over the break

    QMMoreContinued& settings = s.script->GetMoreContinued();
    settings.SetDocumentDefaults();
    const QMPageMarkContext context{s.Text().GetPages(), settings, {}, 12};
    const QMPageValues data;
    const QMPageMargins margins = ComputePageMargins(data, settings, {0, 0, 12});
    const QMRect paper(0, 0, StandardScript::kPaperWidth, StandardScript::kPaperHeight);
    // The body ends at 720: 72 points of top margin and 648 of text.
    const QMPageAreas areas = GetPageAreas(margins, data, paper, 72 + 648);
    const auto first = DrawnPageMarks(context, 0, paper, areas);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, "(MORE)");
    // 3.5 inches at 72 points each, the indent of the Character element and not that of the
    // speech.
    EXPECT_EQ(first[0].box.x, 252);
    const auto second = DrawnPageMarks(context, 1, paper, areas);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "ANNA (V.O.) (CONT'D)");
    EXPECT_EQ(second[0].box.x, 252);
}
