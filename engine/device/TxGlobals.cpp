/*
 * Sets up the engine's shared record and tears it down. TxInitEngine resets the record, installs
 * hooks and defaults, then allocates the shared blocks under a failure catch and creates the
 * display context last. TxShutdown gives the blocks back and is also the cleanup when an
 * allocation fails, so it has to cope with a half-filled record.
 */
#include "TxGlobals.h"

#include <cstring>

#include "TxDefaultProcs_p.h"
#include "TxDeviceLayer.h"
#include "TxProcTable.h"
#include "TxShape.h"

namespace {

constexpr int16_t kSpecialChars[kTxSpecialCharCount] = {13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27};
// Hyphen, period, the symbols shown for invisible characters, the straight
// and the curly quotes, ellipsis and the function sign.
constexpr uint8_t kSpecialStrings[kTxSpecialStringCount] = {45,  46,  182, 181, 149, 181, 165, 165, 46,
                                                            39,  34,  145, 146, 147, 148, 133, 131};
constexpr int32_t kFontCacheEntryBytes = 1096;
constexpr int kMeasureCachePurgeLevel = 224;

void NotifyNothing(TxGlobals*, TxDocRef, int32_t) {}

// Releases memory on request of the memory manager by dropping the character
// storage of text blocks that can be reloaded from their text source.
// FIXME: text blocks with a text source come with the text-block layer;
// until then no document has storage that can be dropped.
int32_t FreeMemory(TxGlobals*, TxMemoryGlobals*, TxBlockRef, int32_t) { return 0; }

void FillDefaultFont(TxFontInfo& font) {
    std::memset(&font, 0, sizeof font);
    // The display's fixed-pitch face; the device layer maps it to an
    // installed font.
    const char face[] = "Courier New";
    // A length-prefixed string: sizeof counts the closing zero, so 12 - 1 = 11 goes into byte 0
    // and the 11 characters follow from byte 1.
    font.faceName[0] = uint8_t(sizeof face - 1);
    std::memcpy(font.faceName + 1, face, sizeof face - 1);
    font.languageSelector = 0x101;
    font.outputPrecision = 7;
    font.clipPrecision = 0;
    font.quality = 1;
    font.charSet = 1;
}

}  // namespace

// Needs notifyProc set beforehand, since it is called at the end without a null test.
void TxInstallDefaultHooks(TxGlobals* globals) {
    globals->defaultHooks = TxDefaultProcs::DocumentHooks();
    TxDefaultProcs::FillStyleProcs(globals->defaultStyle.procs);
    TxDefaultProcs::FillParProcs(globals->defaultPar.procs);
    globals->notifyProc(globals, 0, 0);
}

void TxInitEngine(TxGlobals* globals, TxMemoryGlobals* memory) {
    *globals = TxGlobals();
    globals->memory = memory;
    // Has to come before the hooks are installed, because TxInstallDefaultHooks calls it.
    globals->notifyProc = &NotifyNothing;
    TxInstallDefaultHooks(globals);
    // Captures the globals pointer, so the record must stay at this address until TxShutdown
    // clears the callback.
    memory->freeMemoryProc = [globals](TxMemoryGlobals* manager, TxBlockRef excluded, int32_t amount) {
        return FreeMemory(globals, manager, excluded, amount);
    };
    globals->offscreenByteLimit = 0x1000000;
    globals->textBlockLimit = 4096;
    globals->minContainerWidth = 16;
    globals->defaultTabSpacing = 24;
    std::memcpy(globals->specialChars, kSpecialChars, sizeof kSpecialChars);
    for (int i = 0; i < kTxSpecialStringCount; ++i) {
        // Byte 0 is the length and byte 1 the character. Text measuring picks entries by index, so
        // the table's order matters: entry 9 is 39, the straight single quote.
        globals->specialStrings[i][0] = 1;
        globals->specialStrings[i][1] = kSpecialStrings[i];
    }
    globals->platformVersion = 0x0A00;
    globals->platformFlag = 1;

    FillDefaultFont(globals->defaultFont);
    globals->defaultStyle.pointSize = 12 * kTxFixedOne;
    globals->defaultStyle.backColor = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    globals->defaultPar.defaultTabSpacing = globals->defaultTabSpacing;
    globals->defaultBackground = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    globals->furtherValues[0] = -1;
    std::memcpy(&globals->furtherValues[1], reinterpret_cast<const char*>(&globals->defaultBackground) + 4, 4);

    // A failure in one of these allocations skips the rest and comes back as a non-zero code.
    int32_t code = TxCatchFailure(memory, [&] {
        for (TxMeasureCacheEntry& cache : globals->measureCaches) {
            cache.positions = TxNewBlock(memory, 4, 0, 16, false);
            cache.classes = TxNewBlock(memory, 2, 0, 16, false);
            TxSetPurgeLevel(cache.positions, kMeasureCachePurgeLevel, false);
            TxSetPurgeLevel(cache.classes, kMeasureCachePurgeLevel, false);
        }
        globals->fontCache = TxNewBlock(memory, kFontCacheEntryBytes, 0, 4, false);
        globals->positionScratch = TxNewBlock(memory, 4, 0, 128, false);
        globals->documentList = TxNewBlock(memory, sizeof(TxDocRef), 0, 8, false);
        TxSetPurgeLevel(globals->documentList, 255, false);
        globals->standardShape = TxNewShape(globals, nullptr);
    });
    if (code != 0) {
        TxShutdown(globals);
        // The memory manager's own error is preferred; the caught code is used only when that is
        // 0.
        TxRaiseFailure(memory, memory->lastError ? memory->lastError : code, 0);
    }
    TxCreateDisplayDC(globals);
}

void TxShutdown(TxGlobals* globals) {
    // A record without a memory manager, or with one that is not started, is left untouched.
    if (globals->memory == nullptr || !globals->memory->IsStarted()) return;
    TxDisposeDisplay(globals);
    for (TxMeasureCacheEntry& cache : globals->measureCaches) {
        TxUnlockCompletelyAndDisposeIfAny(cache.positions);
        TxUnlockCompletelyAndDisposeIfAny(cache.classes);
        cache = TxMeasureCacheEntry();
    }
    for (TxBlockRef* block : {&globals->fontCache, &globals->positionScratch, &globals->documentList,
                              &globals->standardShape, &globals->fileHandlers, &globals->looseMeasures}) {
        // Zeroing the ref afterwards keeps a second shutdown from disposing of the same block
        // again.
        TxUnlockCompletelyAndDisposeIfAny(*block);
        *block = 0;
    }
    // The callback holds the globals pointer and must not outlive the record.
    globals->memory->freeMemoryProc = nullptr;
}
