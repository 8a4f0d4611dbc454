// The redraw of a script page's margins after its pages changed: only the
// header, footer and MORE and CONTINUED lines of the pages on view, and of
// each only the part inside the visible rectangle.

#include <algorithm>

#include "QMSPTxTextBase.h"
#include "QMTextPosition.h"

QMPageAreas QMSPTxText::GetWindowPageAreas(int32_t pageIndex) {
    QMPageAreas areas = GetPageAreas(pageIndex);
    for (QMRect* rect : {&areas.body, &areas.header, &areas.footer, &areas.dialogueContinued, &areas.sceneContinued,
                         &areas.bottomContinued})
        *rect = DocumentRectToWindow(*rect);
    return areas;
}

void QMSPTxText::InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position) {
    if (!IsPageDisplayOn() || GetTextLength() == 0) return;
    const QMRect visible = GetVisibleWindowRect();
    const auto [first, last] = GetVisiblePages();
    const int32_t changed = GetPageIndexAt(QMTextPosition(std::clamp(position, 0, GetTextLength())), QMLayout::kAsIs);
    if (first < 0 || last < changed) return;
    auto invalidate = [&](const QMRect& area) {
        if (area.Intersects(visible)) InvalidateWindowRect(area.Intersection(visible));
    };
    // The bottom line shows what ends the changed page: that page's own
    // when it is on view.
    if (kind == QMMarginRedraw::kBottomLine) {
        invalidate(GetWindowPageAreas(std::max(first, changed)).bottomContinued);
        return;
    }
    for (int32_t page = first; page <= last; ++page) {
        const QMPageAreas areas = GetWindowPageAreas(page);
        invalidate(areas.header);
        invalidate(areas.sceneContinued);
        invalidate(areas.dialogueContinued);
        if (kind == QMMarginRedraw::kRepaginated) invalidate(areas.footer);
        if (!areas.footer.Intersects(visible)) break;
    }
}
