#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DrawnPageMarks.h"
#include "PageScript.h"
#include "QMGraphicsImp.h"
#include "QMLockedPageMgr.h"
#include "QMTxFactory.h"
#include "StandardScript.h"

namespace {

Paragraphs PageActions(int n, const std::string& word = "He waits ") {
    Paragraphs out;
    for (int i = 0; i < n; ++i) out.push_back({word + std::to_string(i) + ".", "Action"});
    return out;
}

}  // namespace

TEST(ScriptPages, LockingTheLaidOutPagesLabelsThemAndGrowthMakesAPages) {
    PageScript s;
    s.Put(PageActions(25), 10);
    QMLockedPageMgr& locked = s.Text().GetTextData().GetLockedPageMgr();
    locked.LockPages();
    EXPECT_EQ(locked.GetRuns().size(), 3u);
    EXPECT_EQ(locked.GetPageLabel(s.starts[0]), "1");
    EXPECT_EQ(locked.GetPageLabel(s.starts[10]), "2");
    EXPECT_EQ(locked.GetPageLabel(s.starts[20]), "3");

    // Ten more lines on page 2 push its end onto a page of its own.
    std::string added;
    for (int i = 0; i < 10; ++i) added += "More here.\r";
    s.Tx().InsertText(added, QMRangeSpec(s.starts[12], s.starts[12]), QMKeepFormat::kYes, QMRedraw::kNo);
    const int32_t shift = static_cast<int32_t>(added.size());
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[3], s.starts[20] + shift);
    EXPECT_EQ(locked.GetPageLabel(pages[2]), "2A");
    EXPECT_EQ(locked.GetPageLabel(pages[3]), "3");
}

// The script on its own Letter pages with a new script document's marks.
void OnLetterPages(StandardScript& s) {
    s.script->GetMoreContinued().SetDocumentDefaults();
    s.Tx().ShowPages();
}

TEST(ScriptPages, SplitSpeechIsMarkedAtTheCharacterIndent) {
    StandardScript s;
    OnLetterPages(s);
    std::string speech;
    for (int i = 0; i < 60 * 7; ++i) speech += "abcd ";
    speech.pop_back();
    s.Text().SetBreakDialogueAndActionAtSentences(false);
    s.Put({{"He waits.", "Action"}, {"ANNA (V.O.)", "Character"}, {speech, "Dialogue"}});
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_GE(pages.size(), 2u);
    ASSERT_GT(pages[1], s.starts[2]);  // the speech goes on over the break

    // Both pages as the engine draws them on the desk.
    RecordedPageMarks marks;
    s.Tx().SetVisibleRect(QMRect(0, 0, StandardScript::kPaperWidth, 2 * StandardScript::kPaperHeight + 100));
    s.Tx().Redraw();
    int32_t lastLine = 0;
    for (const StandardScript::Line& line : s.Lines())
        if (line.page == 0) lastLine = std::max(lastLine, line.rect.bottom);
    const DrawnText* more = marks.Find("(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->box.x, 252);
    EXPECT_EQ(more->box.y, lastLine);  // right under the speech's last line
    const DrawnText* cue = marks.Find("ANNA (V.O.) (CONT'D)");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->box.x, 252);
    EXPECT_EQ(cue->box.y, s.Tx().GetPageAreas(1).dialogueContinued.y);  // above the second page's body
    EXPECT_EQ(marks.recorder->drawn.size(), 2u);
}


// A surface that measures every text as high as the face it is set in
// (16 points for 12-point Courier Prime), or nothing at all.
class FaceHighTexts : public QMGraphicsImp {
public:
    explicit FaceHighTexts(int32_t height) : fHeight(height) {}
    QMPoint MeasureText(const std::string& text, const QMFontSpec&) override {
        return {static_cast<int32_t>(text.size() * 72 / 10), fHeight};
    }
    void FillRect(const QMRect&, const QMColor&) override {}
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}

private:
    int32_t fHeight;
};

class FaceHighFactory : public QMTxFactory {
public:
    explicit FaceHighFactory(int32_t height) : fHeight(height) {}
    std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef) override {
        return std::make_shared<FaceHighTexts>(fHeight);
    }

private:
    int32_t fHeight;
};

// The MORE and CONT'D lines are lines of the page's grid: their room, and
// so every page, never depends on what surface measured the mark's font or
// whether there was one.
TEST(ScriptPages, TheMarkLinesAreGridLinesWhateverMeasuresThem) {
    for (int32_t measured : {0, 16, 17}) {
        SCOPED_TRACE(measured);
        QMTxFactory::SetInstance(new FaceHighFactory(measured));
        StandardScript s;
        OnLetterPages(s);
        s.script->GetMoreContinued().SetSceneTopOfNext(true);
        s.Tx().GetPageData().headerOffset = 50;
        EXPECT_EQ(s.Tx().GetMoreLineHeight(), 12);
        const int32_t header = s.Tx().GetPageData().headerMgr.GetHeaderHeight(s.Tx().GetPageRect());
        EXPECT_EQ(header, 12) << "the header's line stands on the grid too";
        EXPECT_EQ(s.Tx().GetEffectiveTopMargin(), 50 + 12 + header + 12);
        QMTxFactory::DestroyInstance();
    }
}

TEST(ScriptPages, TheBodyLiesBetweenTheEffectiveMargins) {
    StandardScript s;
    OnLetterPages(s);
    QMSPTxText& tx = s.Tx();
    QMHeaderMgr& headers = tx.GetPageData().headerMgr;
    // The header (shown) and the CONT'D line fit within the inch.
    EXPECT_EQ(tx.GetEffectiveTopMargin(), 72);
    EXPECT_EQ(tx.GetEffectiveBottomMargin(), 72);
    // A scene mark at the top and a taller header take more than an inch.
    s.script->GetMoreContinued().SetSceneTopOfNext(true);
    tx.GetPageData().headerOffset = 50;
    const int32_t header = headers.GetHeaderHeight(tx.GetPageRect());
    EXPECT_EQ(tx.GetEffectiveTopMargin(), 50 + 12 + header + 12);
    headers.SetHeaderShown(QMShown::kHidden, QMOnFirstPage::kNo);
    EXPECT_EQ(tx.GetEffectiveTopMargin(), 74);
    // The engine lays the body out below it.
    s.Put(PageActions(3));
    tx.ShowPages();
    EXPECT_EQ(s.Lines()[0].rect.top, 74);
}

TEST(ScriptPages, PageAreasFollowTheLaidOutPages) {
    StandardScript s;
    OnLetterPages(s);
    s.Put(PageActions(40));
    const std::vector<int32_t> pages = s.PageStarts();
    ASSERT_EQ(pages.size(), 2u);
    const QMPageAreas first = s.Tx().GetPageAreas(0);
    const QMPageAreas second = s.Tx().GetPageAreas(1);
    EXPECT_EQ(first.dialogueContinued, QMRect(0, 60, 612, 12));
    EXPECT_EQ(second.header.y - first.header.y, second.body.y - first.body.y);
    EXPECT_GT(second.body.y, first.body.y + 792 - 1);
    // The bottom line starts under the page's last line.
    const std::vector<StandardScript::Line> lines = s.Lines();
    const StandardScript::Line* last = nullptr;
    for (const StandardScript::Line& line : lines)
        if (line.page == 0) last = &line;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first.bottomContinued.y, last->rect.bottom);
    EXPECT_EQ(s.Tx().GetPageAreas(2), QMPageAreas{});
}

TEST(ScriptPages, PageLabelsNameOnlyTheirPages) {
    StandardScript s;
    OnLetterPages(s);
    s.Put(PageActions(40));
    ASSERT_EQ(s.Tx().GetPageCount(QMLayout::kUpdate), 2);
    struct Case {
        const char* label;
        int32_t startingPage;
        int32_t index;
    };
    const Case cases[] = {{"1", 0, 0}, {"2", 0, 1}, {"3", 0, -1}, {"2A", 0, -1}, {"abc", 0, -1},
                          {"", 0, -1},  {"5", 4, 0}, {"6", 4, 1}, {"7", 4, -1}};
    for (const Case& c : cases) {
        s.Tx().GetPageData().headerMgr.SetPageNumberOffset(c.startingPage);
        EXPECT_EQ(s.Tx().GetPageIndexForLabel(c.label), c.index) << c.label << " from " << c.startingPage;
    }
    EXPECT_EQ(s.Tx().GetPageLabel(1), "6");
    EXPECT_EQ(s.Text().GetPages().GetFirstPageNumber(), 5);
}
