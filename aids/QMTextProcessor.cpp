#include "QMTextProcessor.h"

#include <algorithm>

void QMTextProcessor::AddPendingRange(const QMGenericRange<int>& range, bool secondSet) {
    if (fSuspended) return;
    std::vector<QMGenericRange<int>>& set = secondSet ? fSecond : fFirst;
    // Kept ordered by start; a range already pending is not added twice.
    const auto at = std::lower_bound(set.begin(), set.end(), range, [](const auto& a, const auto& b) {
        return a.GetStart() < b.GetStart() || (a.GetStart() == b.GetStart() && a.GetEnd() < b.GetEnd());
    });
    if (at != set.end() && at->GetStart() == range.GetStart() && at->GetEnd() == range.GetEnd()) return;
    set.insert(at, range);
}
