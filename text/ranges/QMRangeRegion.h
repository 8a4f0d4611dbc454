#pragma once

// A set of text ranges that Normalize tidies: empty ranges go and
// neighbours (in stored order) that overlap or touch merge. Ranges are not
// sorted first, so ranges apart in the stored order stay apart.

#include <vector>

#include "QMGenericRange.h"
#include "QMSmartRanges.h"

class QMRangeRegion : public QMSmartRanges<QMGenericRange<int>> {
public:
    QMRangeRegion() = default;
    static QMRangeRegion QMRangeRegionFromRanges(std::vector<QMGenericRange<int>> ranges);

    virtual void Normalize();
    // Some range shares at least one offset with r (touching is no overlap).
    bool Overlaps(const QMGenericRange<int>& r) const;
    // The overlapping parts, in stored order.
    QMRangeRegion IntersectWith(const QMGenericRange<int>& r) const;
};
