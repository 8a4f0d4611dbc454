#pragma once

// Private to the engine: the document record. It lives in a memory block of
// one element (the document's reference is that block's reference); it is a
// plain struct so that the block may move it. Fields that belong to layout,
// selection, scrolling and files are kept here for those parts of the engine.

#include <cstdint>

#include "TxDevice.h"
#include "TxDocInfo.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxTypes.h"

struct TxGlobals;

// A place on the pages: a page index and a vertical position.
struct TxPageMark {
    int32_t page = 0;
    int32_t v = 0;
    friend bool operator==(const TxPageMark&, const TxPageMark&) = default;
};

inline constexpr uint32_t kTxFormatVersion = 0x00020001;
inline constexpr int32_t kTxNormalTextForm = 0x101;
inline constexpr int kTxSubDocumentCount = 8;
inline constexpr int32_t kTxFirstDocValueIndex = -16;

struct TxDocumentRecord {
    TxGlobals* globals;
    uint32_t formatVersion;
    int32_t textForm;
    int32_t referenceValue;
    uint32_t attributes;
    uint32_t attributes2;
    uint32_t sharingFlags;
    int32_t documentValue;
    uint32_t saveExclusions;
    TxDocRef sharedWith;
    TxDocRef self;
    int32_t textLength;
    // Selection and scrolling.
    int32_t anchorStart;
    int32_t anchorEnd;
    TxPoint drawOffset;
    TxPoint previousScroll;
    TxPoint scroll;
    TxPoint caretPoint;
    int32_t caretFromVisible;
    int32_t anchorOffset;
    int32_t userData;
    TxRect textBounds;
    int32_t layoutTop;
    int32_t textBottom;
    int32_t layoutValue;
    TxScaling scaling;
    TxScale drawingScale;
    TxColor background;
    int32_t layoutResolution;
    int16_t scrollUnits[2];  // line units (horizontal, vertical); 0 automatic
    int16_t scrollExtra[2];  // room past the text's right and bottom edges
    int16_t currentStyle;
    int16_t selectionRangeCount;
    int16_t pendingCount;
    int16_t autoScrollDrawMode;
    int16_t defaultStyleIndex;
    int32_t nextEmbedNumber;
    // The horizontal (low 16 bits) and vertical quantum masks, each a
    // sign-extended 16-bit mask; 0 stands for -1 (quantum 1).
    uint32_t scrollQuantumMasks;
    TxDevice device;
    TxBlockRef selectionList;
    TxBlockRef visibleArea;
    TxBlockRef exclusionArea;
    TxBlockRef pageArea;
    TxBlockRef highlight;
    TxBlockRef previousHighlight;
    TxPoint pageAreaOrigin;
    TxBlockRef textBlocks;
    TxBlockRef walkedTextBlocks;
    TxBlockRef styleList;
    TxBlockRef parList;
    TxBlockRef fontList;
    TxBlockRef linkSources;
    TxBlockRef linkTargets;
    TxBlockRef styleRuns;
    TxBlockRef parRuns;
    TxBlockRef styleSheets;
    TxBlockRef exclusionAnchors;
    TxDocumentHooks hooks;
    int32_t lastTick;  // low 32 bits of the seconds counter at the last idle tick
    uint32_t layoutState;  // kTxLayoutRepeatsStale and the layout's own bits
    TxDocRef nestedDocument;
    int32_t changeCount;
    uint32_t blockId;
    TxBlockRef pendingChars;
    TxBlockRef copiedRanges;
    TxBlockRef spare1;
    TxDocInfo info;
    TxBlockRef spare2;
    int32_t direction;
    int32_t claim;
    int32_t uniqueCounter;
    int32_t reserved[2];
    TxDocRef subDocuments[kTxSubDocumentCount];
    TxBlockRef readBuffer;
    int32_t readInProgress;
    TxBlockRef docValues;   // 32-bit values from index -16
    TxBlockRef caseBuffer;
    // Loading text on demand: non-zero textSource while text blocks may be
    // left unloaded; the I/O procedure and the store it reads from.
    int32_t textSource;
    TxProcId textLoadProc;
    TxBlockRef textLoadRef;
    // 128 bytes mapping the stored bytes 0x80.. of text from a file, or 0.
    TxBlockRef highCharMap;
    // The document that owns this one (unique numbers come from the
    // outermost), or 0.
    TxDocRef parentDocument;
    void* owner;            // the program object that owns the document
    // 1 + the offset of the embedded object that has the mouse, 0 none.
    int32_t embedHoldsMouse;
    // The unit under the mouse at the previous drag step (start, end).
    int32_t lastUnitStart;
    int32_t lastUnitEnd;
    // The current style-sheet entry, 0-based.
    int32_t currentStyleSheet;
    // Characters inserted since the text blocks were last balanced.
    int32_t insertedCount;
    // The page hook's forced-break offset: 0 none, -1 consumed by the line
    // that started there.
    int32_t forcedBreak;
    // Characters that do not fit a fixed page area (-1: the text ends
    // exactly at its bottom), counted by the default page hook.
    int32_t overflowCount;
    // The embedded object read last: a chained item (identifier -1) hangs
    // on it. Cleared when the read ends.
    TxBlockRef lastEmbedRead;
    // Set while the style records read from a file still hold the stored
    // identifiers of their embedded objects instead of live references.
    int32_t embedIdsFromFile;
    // Where the text drawn last started and ended (page index and top,
    // page index and bottom), so that the next pass erases exactly what the
    // text no longer covers; `drawnExtentKnown` is 0 before the first pass.
    TxPageMark drawnStart;
    TxPageMark drawnEnd;
    int32_t drawnExtentKnown;
    // The scroll-bar values reported last: horizontal, vertical and their
    // maxima.
    int16_t reportedScroll[4];
    // The document's point list (TxPoint elements) saved as kTxKeyPointList, or 0.
    TxBlockRef pointList;
};

// layoutState bits known to the core.
inline constexpr uint32_t kTxLayoutRepeatsStale = 0x2;
// An edit's page shift is laid out only past the window; the rest waits
// for TxContinuePendingLayout (TxDeferredLayout.h).
inline constexpr uint32_t kTxLayoutDeferPastView = 0x4;
// Some block past the laid-out part is still marked from a shift left for
// later.
inline constexpr uint32_t kTxLayoutShiftPending = 0x8;

// Locks a document's record for one scope.
class TxDocLock {
public:
    explicit TxDocLock(TxDocRef document) : fLock(document) {}
    TxDocumentRecord* operator->() const { return fLock.As<TxDocumentRecord>(); }
    TxDocumentRecord& operator*() const { return *fLock.As<TxDocumentRecord>(); }

private:
    TxBlockLock fLock;
};

// The document record for copying a field out on the spot (see
// TxPeekBlock): no lock, as nothing runs between finding and reading it.
inline const TxDocumentRecord& TxDocPeek(TxDocRef document) {
    return *static_cast<const TxDocumentRecord*>(TxPeekBlock(document));
}

// Reads the document record without writing it: the document keeps its
// change stamp. Layout asks for hooks, attributes and lengths thousands of
// times a page.
class TxDocReadLock {
public:
    explicit TxDocReadLock(TxDocRef document) : fLock(document) {}
    const TxDocumentRecord* operator->() const { return fLock.As<TxDocumentRecord>(); }
    const TxDocumentRecord& operator*() const { return *fLock.As<TxDocumentRecord>(); }

private:
    TxBlockReadLock fLock;
};
