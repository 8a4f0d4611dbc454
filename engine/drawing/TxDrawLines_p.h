#pragma once

// Private to the engine: the pieces of a drawing pass that the range pass,
// the page drawing and scrolling share.

#include <cstdint>
#include <optional>

#include "TxDocumentRecord_p.h"
#include "TxDrawState.h"
#include "TxPageLayout.h"
#include "TxTypes.h"

// Puts a device in place of the document's own for one pass and back.
class TxDeviceSwap {
public:
    TxDeviceSwap(TxDocRef document, TxDevice* device) : fDocument(document), fDevice(device) {
        if (fDevice == nullptr) return;
        TxDocLock d(document);
        fSaved = d->device;
        d->device = *device;
    }
    ~TxDeviceSwap() {
        if (fDevice == nullptr) return;
        TxDocLock d(fDocument);
        *fDevice = d->device;
        d->device = fSaved;
    }
    TxDeviceSwap(const TxDeviceSwap&) = delete;
    TxDeviceSwap& operator=(const TxDeviceSwap&) = delete;

private:
    TxDocRef fDocument;
    TxDevice* fDevice;
    TxDevice fSaved;
};

// What a range pass needs to know about the device it draws on.
struct TxDrawPass {
    TxDocRef document = 0;
    TxPoint offset;              // added to document coordinates: device origin less the scroll position
    TxScaling scaling;           // the document's; scale 0 draws unscaled
    TxRect clip{};               // the clip's bounds on the device
    int32_t drawMode = 0;
    bool imagingPage = false;    // a page is imaged into another device
    int32_t lastContainer = -1;  // the container of the line drawn last
    int32_t pageHookState = 0;   // handed to every call of kTxHookPageArea in the pass
    int32_t fontStyle = -1;      // the style whose font is selected, -1 none
    TxDrawState state;
    // The page area as the pass's first line found it: the sides of every
    // container its lines are drawn across. Layout within the pass only
    // moves the last rectangle's bottom (TxUpdateDocumentBounds).
    std::optional<TxPageCursor> pageCursor;
};

// The sides of a container on its page, in document coordinates, from the
// page area the pass read once (its top and bottom as they were then).
TxRect TxPassContainerSides(TxDrawPass& pass, int32_t container);

// A document rectangle as it lands on the device: moved by the pass's
// offset, then scaled.
TxRect TxPassRect(const TxDrawPass& pass, const TxRect& rect);

// Whether a line of a block whose pieces stand in order, lines[first]
// its first piece, lies further outside the clip than the margin a line
// is drawn within: above it, or below it for a line that starts no
// paragraph. TxDrawLine passes such a line over without drawing it.
bool TxLineOutsideClip(const TxDrawPass& pass, const TxLineRecord& first);

// Draws one line whose first piece is lines[first] of block `blockIndex`
// (whose text is `text`); answers the line's piece count and leaves the
// line's rectangle on the device in *lineRect.
int32_t TxDrawLine(TxDrawPass& pass, const uint8_t* text, int32_t blockIndex, const TxLineRecord* lines,
                   int32_t first, TxRect* lineRect);

// The page index of a container (0 when the page area does not repeat) and
// the container's rectangle on its page, in document coordinates.
int32_t TxPageOfContainer(TxDocRef document, int32_t container);
TxRect TxContainerOnPage(TxDocRef document, int32_t container);

// kTxHookPageArea over the page areas from `start` to `end` (page index and
// vertical value each; null: from the first page, to the last page of the
// area), each rectangle painted (kTxPageAreaPaint) between a kTxPageAreaBegin
// and, at the end, a kTxPageAreaEnd. The visible area's bounds stand in for the pages when the
// document information asks for the background to be filled.
void TxWalkPageAreas(TxDocRef document, const TxPageMark* start, const TxPageMark* end, const TxPoint& offset);
