#pragma once

// The one engine-globals record: limits and special characters, the default
// font, style and paragraph records from which every document starts, the
// default procedures those records carry, the 33 default document hooks,
// shared caches and the list of documents. TxInitEngine fills it;
// TxShutdown releases it before the memory manager is disposed.

#include <cstdint>

#include "TxDevice.h"
#include "TxFontInfo.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

inline constexpr int kTxSpecialCharCount = 13;
inline constexpr int kTxSpecialStringCount = 17;
// The special string that holds the hyphen (the first).
inline constexpr int kTxSpecialStringHyphen = 0;
// Enough entries that the blocks one keystroke lays out (the edited block,
// the next one the page rules read ahead into, and those the page count
// walks) stay measured from key to key.
inline constexpr int kTxMeasureCacheCount = 8;

// Indices into TxGlobals::specialChars.
enum TxSpecialChar : int {
    kTxCharParagraph = 0,  // 13
    kTxCharLineEnd = 1,    // 10
    kTxCharTab = 2,        // 9
    kTxCharBackspace = 4,  // 8
    kTxCharForwardDelete = 11,
    kTxCharEscape = 12,
};

// One entry of the measure cache (character positions of a text block).
struct TxDisplay;

struct TxMeasureCacheEntry {
    TxBlockRef positions = 0;  // 4-byte elements
    TxBlockRef classes = 0;    // 2-byte elements
    int32_t blockStart = -1;   // -1: free
    int32_t blockEnd = 0;
    uint32_t documentBlockId = 0;
    int32_t useCount = 0;
    uint32_t lastUse = 0;  // when it was last asked for: the oldest idle entry is claimed first
    int32_t measuredFrom = 0;  // > 0: only the characters from there (a sum start) are measured
};

// Called with (globals, 0, 0) when the default hooks are installed, (globals,
// document, 1) when a document is created and (globals, document, 2) before
// one is disposed.
using TxNotifyProc = void (*)(TxGlobals* globals, TxDocRef document, int32_t verb);

struct TxGlobals {
    TxMemoryGlobals* memory = nullptr;
    int32_t offscreenByteLimit = 0;
    int32_t textBlockLimit = 0;
    int32_t minContainerWidth = 0;
    int32_t defaultTabSpacing = 0;
    int16_t specialChars[kTxSpecialCharCount] = {};
    uint8_t specialStrings[kTxSpecialStringCount][4] = {};  // length byte and up to 3 characters
    TxProcId embedProc = 0;
    TxProcId embedPostReadProc = 0;  // called after each embedded object is read
    TxFontInfo defaultFont{};
    TxStyleInfo defaultStyle{};
    TxParInfo defaultPar{};
    TxColor defaultBackground{};
    int32_t furtherValues[2] = {};
    TxDocumentHooks defaultHooks;
    TxBlockRef fileHandlers = 0;  // built on first use by the file format
    TxBlockRef standardShape = 0;
    TxDevice defaultDevice;
    int32_t platformVersion = 0;
    int16_t platformFlag = 0;
    int16_t firstLineSpacingOff = 0;  // no line spacing on a paragraph's first line
    TxBlockRef fontCache = 0;
    TxBlockRef positionScratch = 0;
    TxMeasureCacheEntry measureCaches[kTxMeasureCacheCount];
    TxBlockRef looseMeasures = 0;  // position and class pairs measured while every entry was in use
    TxBlockRef documentList = 0;  // TxDocRef elements
    TxNotifyProc notifyProc = nullptr;
    TxDisplay* display = nullptr;  // the device layer's state (TxDeviceLayer.h)
};

void TxInitEngine(TxGlobals* globals, TxMemoryGlobals* memory);
void TxInstallDefaultHooks(TxGlobals* globals);
void TxShutdown(TxGlobals* globals);
