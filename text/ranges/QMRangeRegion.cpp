/*
 * Keeps a set of text ranges in step with edits to the text. Add and the two adjusting methods
 * change the list and then call Normalize, which drops empty ranges and joins those that meet.
 * Ranges are half-open, and the list is expected in ascending order, since Normalize compares each
 * range only with the last one kept.
 */
#include "QMRangeRegion.h"

#include <algorithm>

using Range = QMGenericRange<int>;

// Takes the list as given: nothing is sorted, joined or dropped here.
QMRangeRegion QMRangeRegion::QMRangeRegionFromRanges(std::vector<Range> ranges) {
    QMRangeRegion region;
    region.fRanges = std::move(ranges);
    return region;
}

void QMRangeRegion::Normalize() {
    std::erase_if(fRanges, [](const Range& r) { return r.IsEmpty(); });
    if (fRanges.empty()) return;
    size_t kept = 0;
    for (size_t i = 1; i < fRanges.size(); ++i) {
        Range& q = fRanges[kept];
        const Range& r = fRanges[i];
        // Ranges that merely touch are joined too: 2 to 5 and 5 to 8 become 2 to 8.
        if (r.GetEnd() < q.GetStart() || r.GetStart() > q.GetEnd()) {
            fRanges[++kept] = r;
        } else {
            q = Range(std::min(q.GetStart(), r.GetStart()), std::max(q.GetEnd(), r.GetEnd()));
        }
    }
    fRanges.resize(kept + 1);
}

void QMRangeRegion::Add(const Range& r) {
    // Inserting before the first later start keeps the order Normalize needs. An empty range is
    // inserted as well, but Normalize drops it.
    const auto at =
        std::find_if(fRanges.begin(), fRanges.end(), [&](const Range& p) { return p.GetStart() > r.GetStart(); });
    fRanges.insert(at, r);
    Normalize();
}

void QMRangeRegion::Remove(const Range& r) {
    // Without this, an empty range at 5 would split 0 to 10 into two touching pieces.
    if (r.IsEmpty()) return;
    std::vector<Range> kept;
    kept.reserve(fRanges.size() + 1);
    for (const Range& p : fRanges) {
        if (p.GetEnd() <= r.GetStart() || p.GetStart() >= r.GetEnd()) {
            kept.push_back(p);
            continue;
        }
        // Both pieces can remain: 0 to 10 without 3 to 5 leaves 0 to 3 and 5 to 10.
        if (p.GetStart() < r.GetStart()) kept.emplace_back(p.GetStart(), r.GetStart());
        if (p.GetEnd() > r.GetEnd()) kept.emplace_back(r.GetEnd(), p.GetEnd());
    }
    fRanges = std::move(kept);
}

void QMRangeRegion::AdjustForInsert(int32_t offset, int32_t length) {
    for (Range& p : fRanges) {
        if (p.GetEnd() < offset) continue;
        // Text inserted at either edge joins the range: three characters at 4 or at 8 turn 4 to 8
        // into 4 to 11, while at 3 they shift it to 7 to 11.
        if (p.GetStart() > offset) {
            p = Range(p.GetStart() + length, p.GetEnd() + length);
        } else if (fDropOnEdit) {
            // Made empty here so that Normalize removes it after the loop.
            p = Range(p.GetStart(), p.GetStart());
        } else {
            p = Range(p.GetStart(), p.GetEnd() + length);
        }
    }
    Normalize();
}

void QMRangeRegion::AdjustForDelete(const Range& r) {
    const int32_t a = r.GetStart();
    const int32_t b = r.GetEnd();
    const int32_t gone = b - a;
    if (gone <= 0) return;
    for (Range& p : fRanges) {
        if (p.GetEnd() < a) continue;
        if (p.GetStart() >= b) {
            p = Range(p.GetStart() - gone, p.GetEnd() - gone);
        } else if (fDropOnEdit && !(p.GetStart() >= a && p.GetEnd() <= b)) {
            p = Range(p.GetStart(), p.GetStart());
        } else {
            // What is left of the range before and after the deleted part.
            const int32_t before = std::max(0, std::min(p.GetEnd(), a) - p.GetStart());
            // Deleting 2 to 6 from a range 4 to 10 leaves 0 before and 4 after, so it becomes 2 to
            // 6. A range wholly inside the deletion gets length 0 and is dropped.
            const int32_t after = std::max(0, p.GetEnd() - std::max(p.GetStart(), b));
            const int32_t start = std::min(p.GetStart(), a);
            p = Range(start, start + before + after);
        }
    }
    // A deletion can bring two ranges together, which are then joined.
    Normalize();
}

// Touching edges do not overlap, but an empty range strictly inside a kept one does.
bool QMRangeRegion::Overlaps(const Range& r) const {
    return std::any_of(fRanges.begin(), fRanges.end(),
                       [&](const Range& p) { return p.GetStart() < r.GetEnd() && r.GetStart() < p.GetEnd(); });
}

QMRangeRegion QMRangeRegion::IntersectWith(const Range& r) const {
    QMRangeRegion result;
    for (const Range& p : fRanges) {
        if (p.GetStart() < r.GetEnd() && r.GetStart() < p.GetEnd())
            result.fRanges.emplace_back(std::max(p.GetStart(), r.GetStart()), std::min(p.GetEnd(), r.GetEnd()));
    }
    return result;
}
