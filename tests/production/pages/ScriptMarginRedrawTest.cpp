// After its pages changed a script asks its window to redraw the margin
// areas of the pages on view: the header and the mark lines above the body
// (and the footer after a repagination), or the changed page's bottom
// mark line, each only as far as it lies inside the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QMPaintSurface.h"
#include "StandardScript.h"
#include "WindowSurfaceSupport.h"

namespace {

using RedrawRecorder = texttest::RecordingSurface;

using Rects = std::vector<QMRect>;

}  // namespace

// Rectangles in failure messages.
inline void PrintTo(const QMRect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

class ScriptMarginRedraw : public testing::Test {
protected:
    ScriptMarginRedraw() {
        QMMoreContinued& marks = s.script->GetMoreContinued();
        marks.SetDocumentDefaults();
        marks.SetSceneTopOfNext(true);  // "CONTINUED:" under the header
        s.Tx().ShowPages();
        Paragraphs actions;
        for (int i = 0; i < 100; ++i) actions.push_back({"He waits " + std::to_string(i) + ".", "Action"});
        s.Put(actions);
        s.Tx().SetPaintSurface(QMPaintSurface(window), QMForce::kYes);
        headerHeight = s.Tx().GetPageData().headerMgr.GetHeaderHeight(s.Tx().GetPageRect());
        pageStep = 792 + s.Tx().GetPageGap();
    }

    Rects Redrawn(QMMarginRedraw kind, int32_t position) {
        window->invalidated.clear();
        s.Tx().InvalidatePageMarginAreas(kind, position);
        return window->invalidated;
    }
    // The bottom of the page's last line, in the document.
    int32_t LastLineBottom(int32_t page) {
        int32_t bottom = 0;
        for (const StandardScript::Line& line : s.Lines())
            if (line.page == page) bottom = std::max(bottom, line.rect.bottom);
        return bottom;
    }
    int32_t FirstOffsetOnPage(int32_t page) { return s.PageStarts().at(size_t(page)); }

    StandardScript s;
    std::shared_ptr<RedrawRecorder> window = std::make_shared<RedrawRecorder>(7, QMRect(0, 0, 612, 1000));
    int32_t headerHeight = 0;
    int32_t pageStep = 0;
};

TEST_F(ScriptMarginRedraw, ARepaginationRedrawsHeadersMarkLinesAndFootersOfThePagesOnView) {
    ASSERT_GE(s.PageStarts().size(), 4u);
    ASSERT_GT(headerHeight, 0);
    ASSERT_LT(pageStep + 36, 1000) << "the second page's header is on view";
    const int32_t h = headerHeight;
    // The CONT'D line stands above the body, under the header and the
    // "CONTINUED:" line when those take more than the inch.
    const int32_t cont = std::max(72, 36 + 12 + h + 12) - 12;
    // Page 0 whole; page 1 down to the window's bottom, where its footer
    // is out of view, so page 2 is not reached.
    EXPECT_EQ(Redrawn(QMMarginRedraw::kRepaginated, 0),
              (Rects{{0, 36, 612, h},
                     {0, 36 + h, 612, 12},
                     {0, cont, 612, 12},
                     {0, 756, 612, 36},
                     {0, pageStep + 36, 612, h},
                     {0, pageStep + 36 + h, 612, 12},
                     {0, pageStep + cont, 612, 12}}));
    // A change from locked pages leaves the footers alone.
    EXPECT_EQ(Redrawn(QMMarginRedraw::kLocked, FirstOffsetOnPage(1)),
              (Rects{{0, 36, 612, h}, {0, 36 + h, 612, 12}, {0, cont, 612, 12},
                     {0, pageStep + 36, 612, h}, {0, pageStep + 36 + h, 612, 12}, {0, pageStep + cont, 612, 12}}));
}

TEST_F(ScriptMarginRedraw, TheBottomLineOfTheChangedPageIsRedrawnWhereTheWindowShowsIt) {
    const int32_t bottom0 = LastLineBottom(0);
    ASSERT_LT(bottom0, 756);
    EXPECT_EQ(Redrawn(QMMarginRedraw::kBottomLine, FirstOffsetOnPage(0) + 3),
              (Rects{{0, bottom0, 612, 756 - bottom0}}));
    // The second page's bottom line lies below the window.
    EXPECT_TRUE(Redrawn(QMMarginRedraw::kBottomLine, FirstOffsetOnPage(1) + 3).empty());

    // Scrolled down to the second page, its line stands higher by the scroll.
    const int32_t scroll = pageStep + 100;
    s.Tx().SetScrollPosition(QMPoint(0, scroll));
    ASSERT_EQ(s.Tx().GetScrollPosition().y, scroll);
    const int32_t bottom1 = LastLineBottom(1);
    EXPECT_EQ(Redrawn(QMMarginRedraw::kBottomLine, FirstOffsetOnPage(1) + 3),
              (Rects{{0, bottom1 - scroll, 612, pageStep + 756 - bottom1}}));
    // The first page is out of view: its header is not redrawn; the second
    // page's header is above the window too, and its footer is on view.
    const Rects redrawn = Redrawn(QMMarginRedraw::kRepaginated, 0);
    ASSERT_FALSE(redrawn.empty());
    EXPECT_EQ(redrawn.front(), QMRect(0, pageStep + 756 - scroll, 612, 36));
    for (const QMRect& rect : redrawn) EXPECT_GE(rect.y, 0);
}

TEST_F(ScriptMarginRedraw, NothingIsRedrawnForAChangeBelowTheViewOrWithoutPages) {
    EXPECT_TRUE(Redrawn(QMMarginRedraw::kRepaginated, FirstOffsetOnPage(3)).empty());
    EXPECT_FALSE(Redrawn(QMMarginRedraw::kRepaginated, 0).empty());
    s.Tx().HidePages();
    EXPECT_TRUE(Redrawn(QMMarginRedraw::kRepaginated, 0).empty());
}

TEST_F(ScriptMarginRedraw, AtHalfSizeTheAreasStandWhereTheWindowShowsThem) {
    s.Tx().SetZoom(50);
    const Rects redrawn = Redrawn(QMMarginRedraw::kRepaginated, 0);
    ASSERT_GE(redrawn.size(), 4u);
    EXPECT_EQ(redrawn[0], QMRect(0, 18, 306, headerHeight / 2));
    EXPECT_EQ(redrawn[3], QMRect(0, 378, 306, 18));  // the first footer
}

TEST(ScriptMarginRedrawEmpty, AnEmptyScriptRedrawsNothing) {
    StandardScript s;
    s.Tx().ShowPages();
    auto window = std::make_shared<RedrawRecorder>(7, QMRect(0, 0, 612, 1000));
    s.Tx().SetPaintSurface(QMPaintSurface(window), QMForce::kYes);
    window->invalidated.clear();
    s.Tx().InvalidatePageMarginAreas(QMMarginRedraw::kRepaginated, 0);
    EXPECT_TRUE(window->invalidated.empty());
}

}  // namespace
