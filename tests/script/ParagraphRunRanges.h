#pragma once

// The ranges of a paragraph data manager's runs, for tests that follow the
// runs through edits.

#include <cstdint>
#include <vector>

#include "QMGenericRange.h"
#include "QMSPParagraphDataMgr.h"

// The runs' ranges in order; the manager's own check then holds, or throws.
inline std::vector<QMGenericRange<int>> CheckedRunRanges(QMSPParagraphDataMgr& mgr) {
    std::vector<QMGenericRange<int>> ranges;
    for (int32_t i = 0; i < mgr.GetRunCount(); ++i) ranges.push_back(mgr.GetRun(i)->GetRange());
    mgr.Check();
    return ranges;
}
