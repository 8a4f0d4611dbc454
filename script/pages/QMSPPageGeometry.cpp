/*
 * Computes a page's margins from its settings, places the header, footer and mark bands from those
 * margins, and turns page labels into page indexes. ComputePageMargins comes first, since
 * GetPageAreas takes its result together with the same page values. Hidden parts get height zero,
 * so the sums need no special cases.
 */
#include "QMSPPageGeometry.h"

#include <algorithm>
#include <cstdio>

#include "QMLockedPageMgr.h"
#include "QMMoreContinued.h"
#include "QMMultiPageData.h"

QMPageValues PageValuesOf(const QMMultiPageData& data) {
    // The values are matched to the fields of QMPageValues by position, so both must keep the same
    // order.
    return {data.topMargin,    data.bottomMargin, data.headerOffset, data.footerOffset, data.headerMgr.IsHeaderShown(),
            data.headerMgr.IsFooterShown()};
}

QMPageMargins ComputePageMargins(const QMPageValues& page, const QMMoreContinued& marks,
                                 const QMPageMarginInputs& inputs) {
    QMPageMargins m;
    m.headerHeight = page.headerShown ? inputs.headerHeight : 0;
    m.footerHeight = page.footerShown ? inputs.footerHeight : 0;
    m.topReserveA = marks.GetTopOfNext() ? inputs.moreLineHeight : 0;
    m.topReserveB = marks.GetSceneTopOfNext() ? inputs.moreLineHeight : 0;
    // The two bottom marks share one reserved line, while each top mark has its own.
    m.bottomReserve = marks.GetBottomOfPage() || marks.GetSceneBottomOfPage() ? inputs.moreLineHeight : 0;
    // The margin grows only when the stacked parts need more: offset 36, header 24 and two lines
    // of 12 make 84, which replaces a top margin of 72.
    m.effectiveTop = std::max(page.topMargin, page.headerOffset + m.topReserveA + m.headerHeight + m.topReserveB);
    m.effectiveBottom = std::max(page.bottomMargin, page.footerOffset + m.bottomReserve + m.footerHeight);
    return m;
}

QMPageAreas GetPageAreas(const QMPageMargins& m, const QMPageValues& data, const QMRect& page,
                         int32_t lastLineBottom) {
    const int32_t top = page.y;
    const int32_t h = page.height;
    auto band = [&page](int32_t y, int32_t height) { return QMRect(page.x, y, page.width, height); };
    QMPageAreas a;
    a.header = band(top + data.headerOffset, m.headerHeight);
    a.sceneContinued = band(top + data.headerOffset + m.headerHeight, m.topReserveB);
    a.dialogueContinued = band(top + m.effectiveTop - m.topReserveA, m.topReserveA);
    const int32_t bodyTop = m.topReserveB + m.headerHeight + m.topReserveA;
    a.body = band(top + bodyTop, h - (bodyTop + m.footerHeight));
    // The footer band reaches down to the paper's edge: on a page 792 high with offset 36 and
    // height 12 it starts at 744 and is 48 high.
    a.footer = band(top + h - data.footerOffset - m.footerHeight, data.footerOffset + m.footerHeight);
    a.bottomContinued = band(lastLineBottom, std::max(0, a.footer.y - lastLineBottom));
    return a;
}

QMRect OffsetForLineSpacing(const QMRect& container, const QMRect& rect, int32_t lineHeight, int32_t spacing) {
    // The product is taken in 64 bits before the shift. A height of 12 at 0x18000 gives 18, so 6
    // extra; a spacing of 0 gives a negative extra, which moves nothing.
    const int64_t scaled = (static_cast<int64_t>(lineHeight) * spacing) >> 16;
    const int32_t extra = static_cast<int32_t>(scaled) - lineHeight;
    QMRect moved = rect;
    moved.y += std::max(0, extra);
    const int32_t bottom = container.y + container.height;
    if (moved.y + moved.height > bottom) moved.y = bottom - moved.height;
    return moved;
}

int32_t GetPageIndexForLabel(const std::string& label, int32_t pageCount, int32_t pageNumberOffset,
                             const QMLockedPageMgr* locked,
                             const std::function<int32_t(int32_t)>& pageIndexAt) {
    if (locked != nullptr && locked->HasLockedPages()) {
        const int32_t start = locked->FindPageByLabel(label);
        return start < 0 ? -1 : pageIndexAt(start);
    }
    int number = 0;
    char suffix[2] = {};
    // A second field read means something follows the number, so "12A" is refused, as is a label
    // without a leading number.
    const int fields = std::sscanf(label.c_str(), "%d%1s", &number, suffix);
    if (fields != 1) return -1;
    // With an offset of 2, label "5" gives index 2, and "1" would give -2 and is raised to 0.
    const int64_t index = std::max<int64_t>(0, static_cast<int64_t>(number) - 1 - pageNumberOffset);
    return index < pageCount ? static_cast<int32_t>(index) : -1;
}
