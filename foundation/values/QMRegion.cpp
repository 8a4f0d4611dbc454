/*
 * Does exact set arithmetic on areas kept as lists of boxes that do not overlap. The public
 * operations first settle the case of a region without area, then turn rectangles into 64-bit
 * boxes and pass them to UniteBoxes, SubtractBoxes or IntersectBoxes. Uniting and subtracting both
 * rest on SubtractBox, which cuts one box into the parts outside another. Each of the three ends
 * in Coalesce, which joins and sorts what is left. Boxes return to 32-bit rectangles only in
 * GetBounds and GetRects.
 */
#include "QMRegion.h"

#include <algorithm>
#include <limits>

// fHasArea is still false here, so AddRect takes its first-operation path; even a rectangle
// without size gives a region that has an area, though an empty one.
QMRegion::QMRegion(const QMRect& rect) { AddRect(rect); }

QMRegion::QMRegion(const QMRegion& other) : fBoxes(other.fBoxes), fHasArea(true) {}

QMRegion& QMRegion::operator=(const QMRegion& other) {
    fBoxes = other.fBoxes;
    fHasArea = true;
    return *this;
}

QMRegion::Box QMRegion::ToBox(const QMRect& rect) { return {rect.Left(), rect.Top(), rect.Right(), rect.Bottom()}; }

QMRect QMRegion::ToRect(const Box& box) {
    // A region moved or widened past the 32-bit range is reported clamped
    // to it rather than wrapped around.
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    const int64_t left = std::clamp(box.left, lo, hi);
    const int64_t top = std::clamp(box.top, lo, hi);
    // The size is measured from the clamped edge: a box from 10 below the lowest value to 48 above
    // it comes out 48 wide. A box wholly below the range would give a negative size, which becomes
    // 0.
    const int64_t width = std::clamp(box.right - left, int64_t{0}, hi);
    const int64_t height = std::clamp(box.bottom - top, int64_t{0}, hi);
    return QMRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(width),
                  static_cast<int32_t>(height));
}

// Appends the parts of `from` that lie outside `cut`: a band above, a band
// below, and the pieces left and right of `cut` between them.
void QMRegion::SubtractBox(const Box& from, const Box& cut, std::vector<Box>& out) {
    // Boxes that only share an edge count as apart. This test must come first: for a cut lying
    // wholly above `from`, midBottom would be above from.top and the lower band would reach
    // outside `from`.
    if (cut.left >= from.right || cut.right <= from.left || cut.top >= from.bottom || cut.bottom <= from.top) {
        out.push_back(from);
        return;
    }
    const int64_t midTop = std::max(from.top, cut.top);
    const int64_t midBottom = std::min(from.bottom, cut.bottom);
    // The upper and lower bands take the full width and the side pieces only the height between
    // them, so no two pieces overlap. With edges given as left, top, right, bottom, cutting 5, 5,
    // 15, 15 out of 0, 0, 10, 10 leaves 0, 0, 10, 5 and 0, 5, 5, 10; the other two have no size
    // and are dropped.
    const Box pieces[] = {
        {from.left, from.top, from.right, midTop},
        {from.left, midTop, std::max(from.left, cut.left), midBottom},
        {std::min(from.right, cut.right), midTop, from.right, midBottom},
        {from.left, midBottom, from.right, from.bottom},
    };
    for (const auto& piece : pieces) {
        if (HasSize(piece)) out.push_back(piece);
    }
}

void QMRegion::UniteBoxes(const std::vector<Box>& boxes) {
    for (const auto& box : boxes) {
        // Add only what is not covered yet, so the boxes stay disjoint.
        std::vector<Box> rest{box};
        // Whatever survives one box is cut by the next, so `rest` ends as the part outside them
        // all. With 0, 0, 10, 10 held, adding 5, 0, 15, 10 leaves 10, 0, 15, 10, which Coalesce
        // then joins to the held box.
        for (const auto& mine : fBoxes) {
            std::vector<Box> next;
            for (const auto& piece : rest) SubtractBox(piece, mine, next);
            rest.swap(next);
            if (rest.empty()) break;
        }
        // Inserted only after the walk over fBoxes, as growing the vector during it would
        // invalidate the loop. Later boxes are cut against these pieces too.
        fBoxes.insert(fBoxes.end(), rest.begin(), rest.end());
    }
    Coalesce();
}

void QMRegion::SubtractBoxes(const std::vector<Box>& boxes) {
    for (const auto& cut : boxes) {
        std::vector<Box> next;
        for (const auto& mine : fBoxes) SubtractBox(mine, cut, next);
        fBoxes.swap(next);
    }
    Coalesce();
}

void QMRegion::IntersectBoxes(const std::vector<Box>& boxes) {
    // Intersections of two sets of disjoint boxes are disjoint themselves.
    std::vector<Box> result;
    for (const auto& mine : fBoxes) {
        for (const auto& theirs : boxes) {
            const Box common{std::max(mine.left, theirs.left), std::max(mine.top, theirs.top),
                             std::min(mine.right, theirs.right), std::min(mine.bottom, theirs.bottom)};
            if (HasSize(common)) result.push_back(common);
        }
    }
    fBoxes.swap(result);
    Coalesce();
}

// Sorts the boxes top to bottom, left to right, and joins neighbours that
// share a whole edge, so repeated edits do not fragment the region without end.
void QMRegion::Coalesce() {
    // Every join removes one box, so the loop ends. The joins are greedy: the same area built in
    // another order may end up as different rectangles.
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < fBoxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < fBoxes.size() && !joined; ++j) {
                Box& a = fBoxes[i];
                const Box& b = fBoxes[j];
                const bool sameColumn = a.left == b.left && a.right == b.right;
                const bool sameRow = a.top == b.top && a.bottom == b.bottom;
                if (sameColumn && (a.bottom == b.top || b.bottom == a.top)) {
                    a.top = std::min(a.top, b.top);
                    a.bottom = std::max(a.bottom, b.bottom);
                    joined = true;
                } else if (sameRow && (a.right == b.left || b.right == a.left)) {
                    a.left = std::min(a.left, b.left);
                    a.right = std::max(a.right, b.right);
                    joined = true;
                }
                // `b` and the indexes are stale after the erase, so `joined` stops both loops and
                // the scan starts again. As j is above i, the widened box `a` is the one that
                // stays.
                if (joined) fBoxes.erase(fBoxes.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }
    // Two disjoint boxes cannot share both top and left, so this order has no ties.
    std::sort(fBoxes.begin(), fBoxes.end(), [](const Box& a, const Box& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
}

void QMRegion::Union(const QMRegion& other) {
    if (!fHasArea) {
        fBoxes = other.fBoxes;
        fHasArea = true;
        return;
    }
    UniteBoxes(other.fBoxes);
}

void QMRegion::Subtract(const QMRegion& other) {
    if (!fHasArea) {
        fBoxes.clear();
        fHasArea = true;
        return;
    }
    SubtractBoxes(other.fBoxes);
}

void QMRegion::Intersect(const QMRegion& other) {
    if (!fHasArea) {
        fBoxes.clear();
        fHasArea = true;
        return;
    }
    IntersectBoxes(other.fBoxes);
}

void QMRegion::AddRect(const QMRect& rect) {
    const Box box = ToBox(rect);
    if (!fHasArea) {
        fBoxes.clear();
        if (HasSize(box)) fBoxes.push_back(box);
        fHasArea = true;
        return;
    }
    // Once there is an area, a rectangle without size adds nothing; in the first operation above
    // it still marks the region as having one.
    if (HasSize(box)) UniteBoxes({box});
}

void QMRegion::SubtractRect(const QMRect& rect) {
    if (!fHasArea) {
        fBoxes.clear();
        fHasArea = true;
        return;
    }
    const Box box = ToBox(rect);
    if (HasSize(box)) SubtractBoxes({box});
}

void QMRegion::IntersectRect(const QMRect& rect) {
    if (!fHasArea) {
        fBoxes.clear();
        fHasArea = true;
        return;
    }
    const Box box = ToBox(rect);
    // Unlike in AddRect and SubtractRect, a rectangle without size is not ignored: intersecting
    // with nothing must leave nothing.
    IntersectBoxes(HasSize(box) ? std::vector<Box>{box} : std::vector<Box>{});
}

void QMRegion::Offset(int32_t dx, int32_t dy) { OffsetBoxes(dx, dy); }

void QMRegion::OffsetBoxes(int64_t dx, int64_t dy) {
    // Moving all boxes by the same amount keeps them disjoint, sorted and joined, so Coalesce is
    // not needed.
    for (auto& box : fBoxes) {
        box.left += dx;
        box.right += dx;
        box.top += dy;
        box.bottom += dy;
    }
}

void QMRegion::Inflate(int32_t dx, int32_t dy) {
    // A copy is needed because the steps change this region while they still shift the area it
    // began with.
    const QMRegion start(*this);
    auto step = [&](int64_t ox, int64_t oy) {
        // Each step moves the starting area, not the result of the last step.
        if (ox == 0 && oy == 0) return;
        QMRegion forward(start);
        forward.OffsetBoxes(ox, oy);
        QMRegion backward(start);
        backward.OffsetBoxes(-ox, -oy);
        // For a box from 0 to 10, a step of 2 unites it with 2 to 12 and -2 to 8, giving -2 to 12.
        // A step of -2 intersects it with the same two, leaving 2 to 8.
        const bool widen = ox > 0 || oy > 0;
        if (widen) {
            Union(forward);
            Union(backward);
        } else {
            Intersect(forward);
            Intersect(backward);
        }
    };
    step(dx, 0);
    step(0, dy);
}

QMRect QMRegion::GetBounds() const {
    if (fBoxes.empty()) return QMRect();
    Box bounds = fBoxes.front();
    for (const auto& box : fBoxes) {
        bounds.left = std::min(bounds.left, box.left);
        bounds.top = std::min(bounds.top, box.top);
        bounds.right = std::max(bounds.right, box.right);
        bounds.bottom = std::max(bounds.bottom, box.bottom);
    }
    return ToRect(bounds);
}

std::vector<QMRect> QMRegion::GetRects() const {
    std::vector<QMRect> rects;
    rects.reserve(fBoxes.size());
    for (const auto& box : fBoxes) rects.push_back(ToRect(box));
    return rects;
}
