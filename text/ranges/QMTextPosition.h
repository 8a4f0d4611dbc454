#pragma once

// A place in a text, given either as an offset or as one end of a range
// spec (resolved when used).

#include <cstdint>

#include "QMNestedRangeSpec.h"

class QMRangeSpecAccessor;

class QMTextPosition {
public:
    // At an offset; the spec (the start of the selection) is not used.
    explicit QMTextPosition(int32_t offset) : fOffset(offset) {}
    // At one end of a spec: a clone of the given spec's inner spec with the
    // same choice of end; the offset is not used.
    static QMTextPosition QMTextPositionFromSpec(const QMRangeSpecStartOrEnd& spec);

    bool UsesSpec() const { return fUseSpec; }
    const QMRangeSpecStartOrEnd& GetSpec() const { return fSpec; }
    int32_t GetOffset() const { return fOffset; }

    // The start of the spec's resolution, or the stored offset.
    int32_t Resolve(QMRangeSpecAccessor& accessor) const;

private:
    QMTextPosition() = default;

    bool fUseSpec = false;
    QMRangeSpecStartOrEnd fSpec;
    int32_t fOffset = 0;
};
