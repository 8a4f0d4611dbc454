#pragma once

// A run: from its offset up to the next run's offset, the text carries the
// style (or paragraph) record of its index. A run list ends with a
// terminator run beyond the text that carries the same index as the run
// before it.

#include <cstdint>

struct TxStyleRun {
    int32_t offset;
    uint16_t index;
    uint16_t spare;
    friend bool operator==(const TxStyleRun&, const TxStyleRun&) = default;
};
static_assert(sizeof(TxStyleRun) == 8);

// The offset of the terminator in an empty document.
inline constexpr int32_t kTxEmptyTerminatorOffset = 2;
