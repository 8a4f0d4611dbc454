#pragma once

// A document's graphics device record: the window or context it draws into,
// its origin, scale and resolution. FIXME: the device layer (device
// contexts, clipping, offscreen bands, cached fonts) completes this record;
// the engine core only copies it, borrows it and reads its resolution.

#include <cstdint>

#include "TxTypes.h"

inline constexpr int32_t kTxScreenResolution = 96;

struct TxDevice {
    uint32_t window = 0;       // 0: the screen
    uint32_t palette = 0;
    TxPoint origin;            // added to window points before hit tests
    TxScale scale = 0;         // the drawing scale
    int32_t resolution = kTxScreenResolution;  // device units per inch
    uint32_t clipFlags = 0;    // 0x1 page area changed, 0x2 visible area changed
    uint32_t changed = 0;      // non-zero when the drawing state must be rebuilt
    int32_t useCount = 0;
};

// The device argument of TxNewDocument: 0 the screen, -1 the globals'
// default device (borrowed), any other value a window.
inline constexpr int32_t kTxScreenDevice = 0;
inline constexpr int32_t kTxDefaultDevice = -1;
