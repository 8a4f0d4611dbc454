#include "QMStepProgress.h"

#include <algorithm>

void QMStepProgress::SetStepRange(int32_t low, int32_t high) {
    fLow = low;
    fRange = int64_t{high} - low;
}

int32_t QMStepProgress::AddSteps(int32_t count) {
    fSteps += count;
    return PercentOf(fSteps);
}

int32_t QMStepProgress::PercentOf(int64_t steps) const {
    if (fRange <= 0) return 0;
    // Whole per cent, truncated toward zero, as the bar moves in whole
    // steps; 64 bits hold steps times 100 for any 32-bit count.
    const int64_t percent = steps * 100 / fRange;
    return static_cast<int32_t>(std::clamp<int64_t>(percent, 0, 100));
}
