#pragma once

// A style-sheet entry (68 bytes): a name of up to 63 characters with one
// named style and one named paragraph style. Entries are numbered from 1.

#include <cstdint>

inline constexpr int kTxStyleSheetNameBytes = 64;

struct TxStyleSheet {
    char name[kTxStyleSheetNameBytes];  // zero-terminated
    int16_t styleId;                    // 0 none
    int16_t parStyleId;                 // 0 none
};
static_assert(sizeof(TxStyleSheet) == 68);
