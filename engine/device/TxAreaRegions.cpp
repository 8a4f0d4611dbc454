// The regions of a document's page area and exclusion area, in the units
// the document draws in: what the drawing clip is built from.

#include <algorithm>
#include <climits>
#include <vector>

#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxGeometry.h"
#include "TxPageAreaHook.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxUtilities.h"

namespace {

// Repeats of the page area taken into a region at most; a region never
// spans more pages than this.
constexpr int32_t kMaxRepeats = 4096;

bool Scales(const TxScaling* scaling) { return scaling != nullptr && scaling->scale != 0; }

TxRegion RectRegion(const TxRect& r) {
    TxRegion region;
    TxSetRectRgn(region, TxRectToPlatform(r, nullptr));
    return region;
}

// The first page of a repeating page area whose bounds may meet the
// visible bounds: a window scrolled far down starts there, not at the
// first page.
int32_t FirstPageMeeting(TxDocRef document, TxBlockRef pageArea, int32_t perPage, const TxRect& visible) {
    TxPoint step;
    TxGetPageOffset(document, perPage, &step);
    const TxRect bounds = TxGetShapeBounds(pageArea);
    // Page p reaches down to bounds.bottom + p * step.v: it meets the
    // visible bounds once that passes their top (likewise to the right).
    auto firstPast = [](int32_t edge, int32_t end, int32_t distance) {
        const int32_t behind = edge - end;
        return behind < 0 ? 0 : behind / distance + 1;
    };
    int32_t first = INT32_MAX;
    if (step.v > 0) first = std::min(first, firstPast(visible.top, bounds.bottom, step.v));
    if (step.h > 0) first = std::min(first, firstPast(visible.left, bounds.right, step.h));
    return first == INT32_MAX ? 0 : first;
}

// The page area repeated page by page as far as the view reaches, each
// page's rectangles kept inside its page insets, so drawing never reaches
// a page's margins. The page area is in the document's units and the view
// at its drawing scale: the pages are found in the document's units and
// the region is at the drawing scale, as its text is drawn.
TxRegion RepeatRegion(TxDocRef document, TxBlockRef pageArea, const TxRect& view, const TxScaling* scaling,
                      const TxPoint& shift) {
    TxRegion region;
    const int32_t perPage = TxGetShapeRectCount(pageArea);
    if (perPage <= 0) return region;
    TxRect visible = view;
    if (Scales(scaling)) {
        TxScaling inverse = *scaling;
        inverse.scale = -inverse.scale;
        TxScaleRect(inverse, nullptr, &visible);
    }
    TxOffsetRect(visible, -shift.h, -shift.v);
    const std::vector<TxRect> rects = TxGetShapeRects(pageArea);
    const int32_t first = FirstPageMeeting(document, pageArea, perPage, visible);
    for (int32_t page = first; page - first < kMaxRepeats; ++page) {
        TxPoint offset;
        TxGetPageOffset(document, page * perPage, &offset);
        if (page > 0 && offset.v == 0 && offset.h == 0) break;  // the area does not repeat
        TxRect bounds = TxGetShapeBounds(pageArea);
        TxOffsetRect(bounds, offset.h, offset.v);
        if (bounds.top >= visible.bottom || bounds.left >= visible.right) break;
        for (TxRect r : rects) {
            TxOffsetRect(r, offset.h, offset.v);
            r = TxClipToPageInsets(document, page, bounds, r);
            if (TxIsRectEmpty(r)) continue;
            TxOffsetRect(r, shift.h, shift.v);
            if (Scales(scaling)) TxScaleRect(*scaling, nullptr, &r);
            region = TxUnionRegions(region, RectRegion(r));
        }
    }
    return region;
}

}  // namespace

void TxShapeToRegion(TxBlockRef shape, int32_t dv, int32_t dh, const TxScaling* scaling, int32_t inset,
                     TxPlatformRect* bounds, TxRegion& region) {
    region.clear();
    for (TxRect r : TxGetShapeRects(shape)) {
        TxOffsetRect(r, dh, dv);
        if (Scales(scaling)) TxScaleRect(*scaling, nullptr, &r);
        TxPlatformRect p = TxRectToPlatform(r, nullptr);
        p = {p.left + inset, p.top + inset, p.right - inset, p.bottom - inset};
        TxRegion one;
        TxSetRectRgn(one, p);
        region = TxUnionRegions(region, one);
    }
    if (bounds != nullptr) *bounds = TxRegionBounds(region);
}

void TxPageAreaRegion(TxDocRef document, const TxScaling* scaling, TxRegion& region, const TxRect* view,
                      const TxPoint* shift) {
    const TxBlockRef pageArea = TxGetPageArea(document);
    const TxPoint moved = shift != nullptr ? *shift : TxPoint{};
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (!(info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight))) {
        TxShapeToRegion(pageArea, 0, 0, scaling, 0, nullptr, region);
        return;
    }
    region = RepeatRegion(document, pageArea, view != nullptr ? *view : TxGetShapeBounds(TxGetVisibleArea(document)),
                          scaling, moved);
}

bool TxExclusionRegion(TxDocRef document, const TxScaling* scaling, TxRegion& region) {
    region.clear();
    const TxBlockRef exclusions = TxGetExclusionArea(document);
    const TxRect excluded = TxGetShapeBounds(exclusions);
    const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
    TxRect meeting;
    if (TxIsShapeEmpty(exclusions) || !TxSectRect(&excluded, &visible, &meeting)) return true;
    TxShapeToRegion(exclusions, 0, 0, scaling, 0, nullptr, region);
    return TxRegionIsEmpty(region);
}
