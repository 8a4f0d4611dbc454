#pragma once

// A document's graphics device record: the window or context it draws into,
// its origin, clip region, saved drawing states, resolution and scale, and
// the use count of its context. The engine's default device (in the
// globals) draws into the engine's memory context. The record is a plain
// struct, copied as a whole by the document calls and moved with the
// document record; the contexts it names belong to the platform or to the
// program (TxDeviceLayer.h).

#include <cstdint>

#include "TxGraphicsContext.h"
#include "TxTypes.h"

inline constexpr int32_t kTxScreenResolution = 96;

// Colour flags or-ed into every colour handed to the platform while a
// palette is selected.
inline constexpr uint32_t kTxPaletteRelative = 0x2000000;

// Clip flags: -1 (every bit) forces the clip region to be rebuilt.
inline constexpr uint32_t kTxClipRebuild = 0xFFFFFFFF;
// Why the clip region is to be rebuilt: the page area, the visible area or
// the exclusions changed, an area stands in for one drawing, the text
// scrolled, the region held was made for a shape given to one drawing
// (the strip a scroll uncovered, say) rather than the visible area.
inline constexpr uint32_t kTxClipPageChanged = 0x01;
inline constexpr uint32_t kTxClipVisibleChanged = 0x02;
inline constexpr uint32_t kTxClipExclusionsChanged = 0x04;
inline constexpr uint32_t kTxClipAreaSubstituted = 0x08;
inline constexpr uint32_t kTxClipScrolled = 0x10;
inline constexpr uint32_t kTxClipOtherShape = 0x20;

inline constexpr int kTxClipCacheCount = 13;

struct TxDevice {
    uint32_t window = 0;       // 0: no window; the device draws into its stored context
    uint32_t palette = 0;      // 0: none
    TxColor background{};      // set as the context's background colour when drawing begins
    TxPoint origin;            // added to document coordinates on the way to the window
    TxBlockRef clipRegion = 0;     // TxPlatformRect elements in device units
    TxBlockRef pendingUpdate = 0;  // TxPlatformRect elements, or 0
    int32_t clipCache[kTxClipCacheCount] = {};
    uint32_t clipFlags = 0;    // non-zero: rebuild the clip region (kTxClipPageChanged and its siblings)
    uint32_t colorFlags = 0;
    TxFontHandle savedFont = 0;    // selected before the engine's first font; put back on release
    uint32_t savedPalette = 0;
    TxGraphicsContext* context = nullptr;        // the context in use
    TxGraphicsContext* storedContext = nullptr;  // used when the device has no window
    TxGraphicsContext* savedContext = nullptr;   // put aside while the borrowed context is in use
    int32_t caretHeight = 0;
    TxBlockRef stateStack = 0;     // TxDeviceSavedState elements, one per open drawing bracket
    TxBlockRef recording[2] = {};  // picture recording
    int32_t resolution = kTxScreenResolution;          // horizontal dots per inch
    int32_t verticalResolution = kTxScreenResolution;  // vertical dots per inch
    TxGraphicsContext* borrowedContext = nullptr;  // text is drawn here instead while set
    TxScale scale = 0;         // the drawing scale; non-zero gives anisotropic mapping
    uint32_t changed = 0;      // non-zero when the drawing state must be rebuilt
    int32_t useCount = 0;
};

// One entry of a device's saved-state stack.
struct TxDeviceSavedState {
    int32_t savedContextId;    // 0: none
    TxDevice* previousDevice;  // the drawing device current before the bracket
    TxPlatformRect clipBox;
};

// The device argument of TxNewDocument: 0 the screen, -1 the globals'
// default device (borrowed), any other value a window.
inline constexpr int32_t kTxScreenDevice = 0;
inline constexpr int32_t kTxDefaultDevice = -1;
