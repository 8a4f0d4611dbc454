#pragma once

// A hypertext link (88 bytes), kept sorted by start in the document's
// source or target list. Each list ends with a marker record that starts at
// or after the text end.

#include <cstddef>
#include <cstdint>

#include "TxTypes.h"

inline constexpr int kTxLinkInlineName = 64;

struct TxLinkRecord {
    int32_t start;
    int32_t end;
    char name[kTxLinkInlineName];  // zero-terminated when shorter than 64 characters
    TxBlockRef nameBlock;          // a longer name (the inline name is then ignored)
    TxProcId proc;                 // called (document, link, verb, link start, name)
    int16_t currentStyle;          // named style merged into the display now, 0 none
    int16_t styles[3];
};
static_assert(sizeof(TxLinkRecord) == 88);
