#pragma once

// Engine documents: one body of styled text with its formatting lists, its
// areas, scaling, device, selection, hooks and document information. A
// document is named by the reference of the memory block that holds its
// record; every call locks the record for its own duration only, so a hook
// may call back into the engine.

#include <cstdint>

#include "TxDevice.h"
#include "TxDocInfo.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxTypes.h"

struct TxGlobals;
struct TxMemoryGlobals;

// Attribute flags (the first word).
inline constexpr uint32_t kTxAttrNoWrap = 0x1;
inline constexpr uint32_t kTxAttrBreakPairIsOne = 0x2;
inline constexpr uint32_t kTxAttrNoExternalLeading = 0x4;
inline constexpr uint32_t kTxAttrNoCaret = 0x8;
inline constexpr uint32_t kTxAttrSelfScrolling = 0x10;
inline constexpr uint32_t kTxAttrLineNumbers = 0x20;
inline constexpr uint32_t kTxAttrHiddenCollapsed = 0x40;
inline constexpr uint32_t kTxAttrShowInvisibles = 0x80;
inline constexpr uint32_t kTxAttrBoundsTakeExclusions = 0x100;
inline constexpr uint32_t kTxAttrFormatChanged = 0x400;
inline constexpr uint32_t kTxAttrSmartQuotes = 0x800;
inline constexpr uint32_t kTxAttrWordsWithoutBlanks = 0x1000;
inline constexpr uint32_t kTxAttrNoLineRecords = 0x8000;  // saved without line records
inline constexpr uint32_t kTxAttrSelectionInactive = 0x10000;
inline constexpr uint32_t kTxAttrCaretInactive = 0x20000;
inline constexpr uint32_t kTxAttrCaretShown = 0x40000;
inline constexpr uint32_t kTxAttrAreasScaled = 0x80000;  // scaling applies to the areas
inline constexpr uint32_t kTxAttrDeviceBorrowed = 0x800000;
inline constexpr uint32_t kTxAttrEndsWithParagraph = 0x1000000;
inline constexpr uint32_t kTxAttrAreasChanged = 0x2000000;
inline constexpr uint32_t kTxAttrReading = 0x20000000;  // a file is being read into the document
inline constexpr uint32_t kTxAttrLazyLayout = 0x40000000;
inline constexpr uint32_t kTxAttrSelectionChanged = 0x80000000;

// Second attribute word.
inline constexpr uint32_t kTxAttr2KeepLocalChanges = 0x100;
inline constexpr uint32_t kTxAttr2KeepUnusedRecords = 0x1000;
inline constexpr uint32_t kTxAttr2WideNames = 0x4000;  // names and object text kept as 16-bit text
inline constexpr uint32_t kTxAttr2UndoRunning = 0x200000;
inline constexpr uint32_t kTxAttr2SixteenBitText = 0x800000;
inline constexpr uint32_t kTxAttr2LinksKeepDisplay = 0x1000000;

// Sharing flags (TxShareDocumentParts).
inline constexpr uint32_t kTxShareLists = 0x1;
inline constexpr uint32_t kTxShareDevice = 0x2;
inline constexpr uint32_t kTxShareVisible = 0x4;
inline constexpr uint32_t kTxSharePage = 0x8;
inline constexpr uint32_t kTxShareExclusion = 0x10;

// Creation and disposal. Creation answers 0 when memory runs out and leaves
// nothing allocated. Areas are shapes (copied) or 0 for empty ones.
TxDocRef TxNewDocument(TxGlobals* globals, int32_t device, TxBlockRef visible, TxBlockRef page,
                       TxBlockRef exclusion, uint32_t attributes);
TxDocRef TxNewEmptyDocument(TxGlobals* globals);
// Takes over the existing document's device (when device is 0) and each
// area that is not given.
TxDocRef TxNewDocumentLike(TxDocRef document, int32_t device, TxBlockRef visible, TxBlockRef page,
                           TxBlockRef exclusion, uint32_t attributes);
void TxShareDocumentParts(TxDocRef document, TxDocRef source, uint32_t flags);
TxDocRef TxDuplicateDocument(TxDocRef document);
void TxDisposeDocument(TxDocRef document);

// Accessors.
TxGlobals* TxGetGlobals(TxDocRef document);
// The memory manager of the document's globals.
TxMemoryGlobals* TxGetDocumentMemory(TxDocRef document);
int32_t TxGetTextLength(TxDocRef document);
uint32_t TxGetAttributes(TxDocRef document);
bool TxSetAttributes(TxDocRef document, uint32_t attributes);
uint32_t TxGetAttributes2(TxDocRef document);
bool TxSetAttributes2(TxDocRef document, uint32_t attributes);
void TxGetDocInfo(TxDocRef document, TxDocInfo* info);
void TxSetDocInfo(TxDocRef document, const TxDocInfo& info, bool invalidate, int32_t drawMode);
int32_t TxGetChangeCount(TxDocRef document);
void TxSetChangeCount(TxDocRef document, int32_t count);
int32_t TxGetDocReference(TxDocRef document);
void TxSetDocReference(TxDocRef document, int32_t value);
int32_t TxGetUserData(TxDocRef document);
void TxSetUserData(TxDocRef document, int32_t value);
int32_t TxGetDocumentValue(TxDocRef document);
void TxSetDocumentValue(TxDocRef document, int32_t value);
bool TxClaimDocument(TxDocRef document, int32_t value);
void TxGetDevice(TxDocRef document, TxDevice* device);
void TxSetDevice(TxDocRef document, const TxDevice& device);
uint32_t TxGetDevicePalette(TxDocRef document);
void TxSetDevicePalette(TxDocRef document, uint32_t palette);
TxPoint TxGetDeviceOrigin(TxDocRef document);
void TxSetDeviceOrigin(TxDocRef document, const TxPoint& origin);
void TxGetDocumentHooks(TxDocRef document, TxDocumentHooks* hooks);
void TxSetDocumentHooks(TxDocRef document, const TxDocumentHooks& hooks, bool invalidate);
TxColor TxGetBackgroundColor(TxDocRef document);
void TxSetBackgroundColor(TxDocRef document, const TxColor& color);
void TxGetScaling(TxDocRef document, TxScaling* scaling);
void TxSetScaling(TxDocRef document, const TxScaling& scaling, int32_t drawMode);
// The program object that owns the document; its hooks read it back.
void* TxGetOwner(TxDocRef document);
void TxSetOwner(TxDocRef document, void* owner);
// Extra values for indices -16 upward; get answers 0 outside the block and
// set ignores indices below -16.
void TxSetDocValue(TxDocRef document, int32_t value, int32_t index);
int32_t TxGetDocValue(TxDocRef document, int32_t index);
int32_t TxCountDocValues(TxDocRef document);
// Whether a change makes the page areas' repeats to be worked out again.
enum class TxRecompute : uint8_t { No, Yes };

// Raises the change counter and marks all text for layout when `recompute`
// is Yes or differs from `previous`.
void TxInvalidateAll(TxDocRef document, TxRecompute recompute, TxRecompute previous);

// Calls hook `Slot` of the document. The record is not locked during the
// call, so the hook may re-enter the engine.
TxProcId TxGetHookId(TxDocRef document, int slot);
template <int Slot, class... Args>
auto TxCallHook(TxDocRef document, Args... args) {
    auto proc = TxLookupProc<typename TxHookTraits<Slot>::Proc>(TxGetHookId(document, Slot));
    return proc(document, args...);
}
