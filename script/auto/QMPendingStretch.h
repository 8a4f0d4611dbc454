#pragma once

// One stretch of a text that waits for a background pass: it grows to take
// in every range added, and follows the text as it changes until a pass
// takes it.

#include <algorithm>
#include <cstdint>

#include "QMGenericRange.h"

class QMPendingStretch {
public:
    bool IsPending() const { return fStart >= 0; }

    void Add(QMGenericRange<int> range) {
        if (fStart < 0) {
            fStart = range.GetStart();
            fEnd = range.GetEnd();
            return;
        }
        fStart = std::min(fStart, range.GetStart());
        fEnd = std::max(fEnd, range.GetEnd());
    }

    // The text changed at `first` by `delta` characters: the stretch moves
    // with the text after the change and takes the edited stretch in.
    void TextChanged(int32_t first, int32_t delta) {
        if (fStart >= 0) {
            if (fEnd > first) fEnd = std::max(first, fEnd + delta);
            if (fStart > first) fStart = std::max(first, fStart + delta);
        }
        Add({first, first + std::max(delta, 0)});
    }

    // The stretch, no longer pending.
    QMGenericRange<int> Take() {
        const QMGenericRange<int> stretch(fStart, fEnd);
        fStart = fEnd = -1;
        return stretch;
    }

private:
    // -1 when nothing is pending.
    int32_t fStart = -1;
    int32_t fEnd = -1;
};
