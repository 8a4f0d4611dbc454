// Scrolling an offset into view, and the default of kTxHookAutoScroll that
// scrolls while a drag is outside the visible area.

#include <algorithm>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxScroll.h"
#include "TxScroll_p.h"
#include "TxSelectionPoints.h"

namespace {

constexpr int32_t kScrollDrawMode = kTxDrawIntoBitmapNoErase;
// Second attribute word: scrolling never moves horizontally, vertically.
constexpr uint32_t kNoHorizontalScroll = 0x80000;
constexpr uint32_t kNoVerticalScroll = 0x100000;

// Document information flag kTxInfoCaretKeepsPlace is off for the length of a scope.
class CaretPlaceOff {
public:
    explicit CaretPlaceOff(TxDocRef document) : fDocument(document) {
        TxDocLock d(document);
        fFlags = d->info.flags & kTxInfoCaretKeepsPlace;
        d->info.flags &= ~kTxInfoCaretKeepsPlace;
    }
    ~CaretPlaceOff() { TxDocLock(fDocument)->info.flags |= fFlags; }
    CaretPlaceOff(const CaretPlaceOff&) = delete;
    CaretPlaceOff& operator=(const CaretPlaceOff&) = delete;

private:
    TxDocRef fDocument;
    uint32_t fFlags = 0;
};

}  // namespace

int32_t TxScrollToOffset(TxDocRef document, int32_t offset, int32_t horizontalMargin, int32_t verticalMargin,
                         int32_t snap, int32_t drawMode) {
    CaretPlaceOff caretPlace(document);
    if (drawMode == kTxDrawBest) drawMode = kScrollDrawMode;
    {
        TxDocLock d(document);
        d->previousScroll = d->scroll;
    }
    TxRect caret;
    TxGetCaretRect(document, offset, &caret);
    caret.left -= 1;
    caret.right += 1;
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    uint32_t attributes2;
    {
        // The caret rectangle less the scroll position, and the visible
        // area, both in window coordinates without the device origin.
        TxDocLock d(document);
        attributes2 = d->attributes2;
    }
    TxRect visible = limits.visible;
    {
        const TxPoint origin = TxDocLock(document)->device.origin;
        TxOffsetRect(visible, -origin.h, -origin.v);
    }
    const int32_t visibleHeight = visible.bottom - visible.top;
    const int32_t caretHeight = caret.bottom - caret.top;
    if (visibleHeight < caretHeight) {
        // Only the caret's middle has to show.
        caret.top = caret.bottom = caret.top + caretHeight / 2;
        verticalMargin = 0;
        snap = 0;
    } else if (visibleHeight / 4 < caretHeight) {
        verticalMargin = 0;
        snap = 0;
    }
    if (verticalMargin > visibleHeight / 3) verticalMargin = 0;
    horizontalMargin = std::min(horizontalMargin, (visible.right - visible.left) / 2);
    TxPoint delta;
    const TxPoint before = TxGetScrollPosition(document);
    if (!(attributes2 & kNoVerticalScroll)) {
        if (caret.bottom > visible.bottom) delta.v = visible.bottom - caret.bottom - verticalMargin;
        else if (caret.top < visible.top) delta.v = visible.top + verticalMargin - caret.top;
        // Going up to a caret that the text's top shows along with it (the
        // start of the text, its first lines): the view goes to the top,
        // so that the top of the first page shows and not only its line.
        if (delta.v > 0 && caret.bottom + before.v <= visible.bottom) delta.v = before.v;
    }
    if (!(attributes2 & kNoHorizontalScroll)) {
        if (caret.right > visible.right) delta.h = visible.right - caret.right - horizontalMargin;
        else if (caret.left < visible.left) delta.h = visible.left + horizontalMargin - caret.left;
    }
    if (delta.v == 0 && delta.h == 0) return 0;
    TxScrollRounding rounding;
    if (before.v - delta.v >= limits.max.v) rounding.skip |= kTxSkipRoundingV;
    if (before.h - delta.h >= limits.max.h) rounding.skip |= kTxSkipRoundingH;
    const TxPoint applied = TxClampScrollBy(document, delta, rounding, TxScrollNotify::Yes, drawMode);
    TxDocLock(document)->caretPoint = TxPoint{};
    if (applied.v == 0 && applied.h == 0) return 0;
    if (snap && applied.v != 0) TxSnapToLineEdge(document, applied.v < 0, drawMode);
    return 1;
}

void TxDefaultAutoScrollProc(TxDocRef document, int32_t horizontal, int32_t vertical, TxPoint* point,
                             int32_t drawMode) {
    TxSetScrollValues(document, horizontal, vertical, drawMode);
    if (!(TxGetAttributes(document) & kTxAttrSelfScrolling) || point == nullptr) return;
    // The drawing offset stayed: the drag point follows the text instead.
    int32_t dh = 0, dv = 0;
    TxGetLastScrollDistance(document, &dh, &dv);
    point->h += dh;
    point->v += dv;
}
