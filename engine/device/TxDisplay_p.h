#pragma once

// Private to the engine: the device layer's shared state (the memory
// context, the font cache entries, the current drawing device and the
// offscreen state), made by TxCreateDisplayDC and held by the globals.

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "TxDevice.h"
#include "TxGraphicsPlatform.h"
#include "TxTypes.h"

struct TxGlobals;

// Font cache entry flags: every width known; measured again for each use
// (page devices); some widths known, the rest kTxWidthUnmeasured.
inline constexpr uint16_t kTxWidthsKnown = 0x1;
inline constexpr uint16_t kTxWidthsRemeasure = 0x2;
inline constexpr uint16_t kTxWidthsPartial = 0x4;

// The width of a byte not measured yet (no advance is that wide).
inline constexpr TxFixed kTxWidthUnmeasured = INT32_MIN;

// One entry of the font cache block. Widths are 16.16 fixed-point device
// units of the bytes 0 to 255.
struct TxFontCacheEntry {
    TxFontHandle font;
    int32_t pointSize;
    TxLogFont logFont;
    uint16_t flags;
    uint16_t reserved;
    TxFixed widths[256];
};
static_assert(sizeof(TxFontCacheEntry) == 1096);

struct TxDisplay {
    TxGraphicsPlatform* platform = nullptr;
    std::unique_ptr<TxGraphicsContext> memoryContext;
    // The device drawing procedures draw into. Drawing brackets keep the
    // document record locked, so the address stays valid while it is set.
    TxDevice* current = nullptr;
    int32_t offscreenNesting = 0;
    bool offscreenActive = false;
    TxRect offscreenFull{};
    TxRect offscreenBand{};
    std::unique_ptr<TxGraphicsContext> offscreenContext;
    TxGraphicsContext* offscreenDefaultContext = nullptr;  // the default device's context before offscreen
    TxDevice* offscreenPrevious = nullptr;                  // the drawing device current before offscreen
    TxScale offscreenDefaultScale = 0;                      // and its drawing scale
    TxPoint offscreenDefaultResolution;                     // and its resolution (vertical, horizontal)
    TxFontHandle specialSymbolFont = 0;
    int32_t specialSymbolHeight = 0;  // the logical height it was made for
    TxBlockRef scratchShape = 0;
    bool pageFontMode = false;
    bool pageFontSwitch = false;
    std::vector<TxFontHandle> fontList;  // fonts made for a page device
    TxLogFont pageLogFont{};             // what the one font of fontList was made from
};

// The display state of the globals; a TxCheckError when the engine has none.
TxDisplay& TxGetDisplay(TxGlobals* globals);
// The device record inside a document record. The address is valid while
// the record is locked (drawing brackets lock it).
TxDevice* TxDocumentDevice(TxDocRef document);
// The colour handed to the platform: packed, with the device's colour flags.
TxColorRef TxDeviceColor(const TxDevice& device, const TxColor& color);
