#include "QMRangeRegion.h"

#include <algorithm>

using Range = QMGenericRange<int>;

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
        if (r.GetEnd() < q.GetStart() || r.GetStart() > q.GetEnd()) {
            fRanges[++kept] = r;
        } else {
            q = Range(std::min(q.GetStart(), r.GetStart()), std::max(q.GetEnd(), r.GetEnd()));
        }
    }
    fRanges.resize(kept + 1);
}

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
