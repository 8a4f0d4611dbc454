/*
 * Checks the delayed redraw of page margins after text changes. The first relevant change starts a
 * quarter-second wait, later calls only lower the offsets to redraw from, and RunDue then reports
 * them to the target if it is active. A fake clock moves the time by hand, so nothing really
 * waits.
 */
#include "QMHeaderFooterTimeHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "QMFakeClock.h"

namespace {

// Records the redraw requests in the order they arrive, because the tests compare that order too.
class Target : public QMMarginRedrawTarget {
public:
    bool active = true;
    std::vector<std::pair<QMMarginRedraw, int32_t>> redraws;
    bool IsActive() const override { return active; }
    void InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position) override {
        redraws.emplace_back(kind, position);
    }
};

using Redraws = std::vector<std::pair<QMMarginRedraw, int32_t>>;

}  // namespace

TEST(QMHeaderFooterTimeHandler, RedrawsTheMarginsOnceAQuarterSecondAfterTheFirstChange) {
    QMFakeClock clock{5000};
    Target target;
    QMHeaderFooterTimeHandler handler(target);
    handler.NotifyChanged(2);  // not a change that moves pages
    EXPECT_FALSE(handler.IsPending());
    handler.NotifyChanged(1);
    handler.LowerRepaginatedFrom(300);
    clock.Advance(200);
    handler.NotifyChanged(4);  // does not move the time
    handler.LowerRepaginatedFrom(120);
    handler.LowerLockRelayoutFrom(40);
    // The time is now 249 after the first change, one short of due. Had the second change
    // restarted the wait, the step after this one would not be enough either.
    clock.Advance(49);
    QMTimeHandler::RunDue();
    EXPECT_TRUE(target.redraws.empty());
    clock.Advance(1);
    QMTimeHandler::RunDue();
    // The lowest offset counts, 120 and not 300, and it serves both the repaginated and the
    // bottom-line redraw.
    EXPECT_EQ(target.redraws, (Redraws{{QMMarginRedraw::kLocked, 40},
                                        {QMMarginRedraw::kRepaginated, 120},
                                        {QMMarginRedraw::kBottomLine, 120}}));
    EXPECT_FALSE(handler.IsPending());
    EXPECT_EQ(handler.GetRepaginatedFrom(), -1);
}

TEST(QMHeaderFooterTimeHandler, AnInactiveTextKeepsTheOffsetsForTheNextRefresh) {
    QMFakeClock clock{5000};
    Target target;
    target.active = false;
    QMHeaderFooterTimeHandler handler(target);
    handler.NotifyChanged(1);
    handler.LowerRepaginatedFrom(500);
    clock.Advance(250);
    QMTimeHandler::RunDue();
    EXPECT_TRUE(target.redraws.empty());
    // The wait has run out without a redraw, but the offset remains, so the area is not forgotten.
    EXPECT_EQ(handler.GetRepaginatedFrom(), 500);

    target.active = true;
    handler.NotifyChanged(1);
    handler.LowerRepaginatedFrom(90);
    clock.Advance(250);
    QMTimeHandler::RunDue();
    // The new 90 is below the kept 500 and replaces it. No locked redraw appears because no lock
    // offset was given.
    EXPECT_EQ(target.redraws,
              (Redraws{{QMMarginRedraw::kRepaginated, 90}, {QMMarginRedraw::kBottomLine, 90}}));
}
