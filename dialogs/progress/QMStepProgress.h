#pragma once

// The arithmetic of a determinate progress bar: steps counted from the
// start of a range, shown as a percentage of it. An empty range (low equal
// to high, or reversed) leaves the bar at its start, and the percentage
// stays within 0 to 100 whatever is counted.

#include <cstdint>

class QMStepProgress {
public:
    void SetStepRange(int32_t low, int32_t high);
    // Counts the steps and answers the percentage to show.
    int32_t AddSteps(int32_t count);
    // The percentage of that many steps from the start.
    int32_t PercentOf(int64_t steps) const;

    int64_t GetSteps() const { return fSteps; }
    int32_t GetLow() const { return fLow; }

private:
    int32_t fLow = 0;
    int64_t fRange = 0;
    int64_t fSteps = 0;
};
