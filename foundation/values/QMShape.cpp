/*
 * Keeps a list of rectangles together with their bounds, which are stored rather than worked out
 * on request. Changes to the list therefore end in ComputeBounds, except that Clear resets the
 * bounds and Offset shifts them along. Other code that edits fRects must do likewise.
 */
#include "QMShape.h"

#include <algorithm>

#include "QMRectFunctions.h"
#include "QMRegion.h"

void QMShape::Clear() {
    fRects.clear();
    fBounds = QMRect();
}

void QMShape::AddRect(const QMRect& rect) {
    fRects.push_back(rect);
    // The new rectangle must already be in the list, since its top sets the height of the one
    // before it.
    if (fStacking && fRects.size() >= 2) CloseGaps();
    ComputeBounds();
}

void QMShape::AddShape(const QMShape& other) {
    // Copied first: adding a shape to itself must not walk a growing list.
    const auto rects = other.fRects;
    for (const auto& rect : rects) AddRect(rect);
}

std::unique_ptr<QMRegion> QMShape::CreateRegion() const {
    auto region = std::make_unique<QMRegion>();
    // Overlaps are counted once, as the region adds only what it does not cover yet.
    for (const auto& rect : fRects) region->AddRect(rect);
    return region;
}

void QMShape::CloseGaps() {
    // The last rectangle keeps its own height. Tops at 0 and 30 make the first 30 high, whether it
    // was 20 or 40. Writing i + 1 avoids the wrap of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < fRects.size(); ++i) fRects[i].height = fRects[i + 1].y - fRects[i].y;
}

void QMShape::ComputeBounds() {
    // A rectangle without size starts the bounds over; once the bounds have a
    // size, even an empty rectangle widens them.
    QMRect bounds;
    for (const auto& rect : fRects) QMUnionRect(bounds, rect);
    fBounds = bounds;
}

void QMShape::Offset(int32_t dx, int32_t dy) {
    for (auto& rect : fRects) {
        rect.x += dx;
        rect.y += dy;
    }
    fBounds.x += dx;
    fBounds.y += dy;
}

void QMShape::SetHeight(int32_t h) {
    const QMRect b = fBounds;
    if (b.height < h) {
        if (!fRects.empty()) fRects.back().height = h;
    } else if (h < b.height) {
        // With bounds starting at 10 and h = 30 the cut is at 40: a rectangle from 20 to 70
        // becomes 20 high, one starting at 60 gets -20 and is dropped, and one starting at 40
        // stays with height 0.
        const int64_t cut = int64_t{b.y} + h;
        for (auto& rect : fRects) rect.height = static_cast<int32_t>(std::min(cut, rect.Bottom()) - rect.y);
        std::erase_if(fRects, [](const QMRect& rect) { return rect.width < 0 || rect.height < 0; });
    }
    ComputeBounds();
}

void QMShape::Outset(int32_t dx, int32_t dy) {
    const QMRect b = fBounds;
    for (auto& rect : fRects) {
        // A rectangle touching both bounds grows twice: 0 to 10 with dy = 2 becomes -2 to 12.
        if (rect.Bottom() == b.Bottom()) rect.height += dy;
        if (rect.y == b.y) {
            rect.height += dy;
            rect.y -= dy;
        }
        if (rect.Right() == b.Right()) rect.width += dx;
        if (rect.x == b.x) {
            rect.width += dx;
            rect.x -= dx;
        }
    }
    ComputeBounds();
}

bool QMShape::Intersects(const QMRect& rect) const {
    return std::any_of(fRects.begin(), fRects.end(), [&](const QMRect& mine) { return mine.Intersects(rect); });
}

bool QMShape::ContainsPoint(int32_t x, int32_t y) const {
    return std::any_of(fRects.begin(), fRects.end(), [&](const QMRect& r) {
        // Right and bottom edges are outside, so a point on the border of two adjoining rectangles
        // belongs to one only.
        return r.Left() <= x && x < r.Right() && r.Top() <= y && y < r.Bottom();
    });
}
