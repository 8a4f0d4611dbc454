/*
 * Set operations on regions held as plain lists of rectangles. Subtraction does the splitting,
 * union is built on subtraction, and insetting combines shifted copies of the region by
 * intersection or union. Neighbouring pieces are not merged, so lists can grow from step to step
 * and the same area may be listed in different ways.
 */
#include "TxRegion.h"

#include <algorithm>

namespace {

// Rectangles that do not meet give an inverted result, so callers test it with
// TxIsPlatformRectEmpty before using it.
TxPlatformRect Intersection(const TxPlatformRect& a, const TxPlatformRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The parts of r outside cutter: the band above, the left and right parts
// beside it, the band below. None of them overlap.
void SubtractRect(const TxPlatformRect& r, const TxPlatformRect& cutter, TxRegion& out) {
    // Cutting with the overlap instead of the whole cutter keeps the pieces inside r. For r
    // 0,0,10,10 and cutter 4,4,20,6 the overlap is 4,4,10,6, leaving 0,0,10,4, then 0,4,4,6 and
    // 0,6,10,10; the right piece is empty and dropped.
    TxPlatformRect cut = Intersection(r, cutter);
    if (TxIsPlatformRectEmpty(cut)) {
        out.push_back(r);
        return;
    }
    const TxPlatformRect pieces[4] = {{r.left, r.top, r.right, cut.top},
                                      {r.left, cut.top, cut.left, cut.bottom},
                                      {cut.right, cut.top, r.right, cut.bottom},
                                      {r.left, cut.bottom, r.right, r.bottom}};
    for (const TxPlatformRect& piece : pieces)
        if (!TxIsPlatformRectEmpty(piece)) out.push_back(piece);
}

}  // namespace

bool TxIsPlatformRectEmpty(const TxPlatformRect& r) { return r.right <= r.left || r.bottom <= r.top; }

void TxSetRectRgn(TxRegion& region, const TxPlatformRect& r) {
    region.clear();
    if (!TxIsPlatformRectEmpty(r)) region.push_back(r);
}

bool TxRegionIsEmpty(const TxRegion& region) {
    return std::all_of(region.begin(), region.end(), [](const TxPlatformRect& r) { return TxIsPlatformRectEmpty(r); });
}

void TxInsetRegion(TxRegion& region, int32_t dh, int32_t dv) {
    auto moved = [&](int32_t dx, int32_t dy) {
        TxRegion copy = region;
        TxOffsetRegion(copy, dx, dy);
        return copy;
    };
    // One axis at a time: the copies moved either way along it.
    auto along = [&](int32_t dx, int32_t dy, bool shrink) {
        // With a span of 0 to 10 and a distance of 2 the copies are 2 to 12 and -2 to 8: shrinking
        // keeps 2 to 8. With -2 the same copies are united to -2 to 12.
        const TxRegion plus = moved(dx, dy), minus = moved(-dx, -dy);
        region = shrink ? TxIntersectRegions(plus, minus) : TxUnionRegions(plus, minus);
    };
    if (dh != 0) along(dh, 0, dh > 0);
    if (dv != 0) along(0, dv, dv > 0);
}

TxRegion TxIntersectRegions(const TxRegion& a, const TxRegion& b) {
    TxRegion out;
    for (const TxPlatformRect& ra : a)
        for (const TxPlatformRect& rb : b) {
            TxPlatformRect cut = Intersection(ra, rb);
            if (!TxIsPlatformRectEmpty(cut)) out.push_back(cut);
        }
    return out;
}

TxRegion TxSubtractRegions(const TxRegion& a, const TxRegion& b) {
    TxRegion current = a;
    for (const TxPlatformRect& cutter : b) {
        TxRegion next;
        // Each cutter works on what the earlier ones left, so the result lies outside all of b.
        for (const TxPlatformRect& r : current) SubtractRect(r, cutter, next);
        current.swap(next);
    }
    return current;
}

TxRegion TxUnionRegions(const TxRegion& a, const TxRegion& b) {
    TxRegion out = a;
    // Appending only the part of b outside a keeps the rectangles from overlapping.
    TxRegion rest = TxSubtractRegions(b, a);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void TxOffsetRegion(TxRegion& region, int32_t dx, int32_t dy) {
    for (TxPlatformRect& r : region) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TxPlatformRect TxRegionBounds(const TxRegion& region) {
    if (region.empty()) return {};
    TxPlatformRect bounds = region.front();
    for (const TxPlatformRect& r : region)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    return bounds;
}
