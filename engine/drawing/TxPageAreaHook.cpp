/*
 * Paints page areas, either by erasing directly or band by band through an offscreen bitmap.
 * TxDrawShapeAreas hands the rectangles of a shape that meet the clip to the page area hook,
 * between one begin and one end call carrying the shape's bounds. TxDefaultPageAreaProc acts on
 * the paint calls alone. TxClipToPageInsets stands apart from that path and cuts a rectangle to
 * what a page's insets leave.
 */
#include "TxPageAreaHook.h"

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxOffscreen.h"
#include "TxShape.h"

namespace {

// Document attribute: drawing goes through an offscreen bitmap.
constexpr uint32_t kDrawingOffscreen = 0x100000;

}  // namespace

void TxDefaultPageAreaProc(TxDocRef document, int32_t, const TxRect* rect, const TxScaling* scaling,
                           const TxPoint* offset, int32_t verb, int32_t) {
    if (verb != kTxPageAreaPaint || rect == nullptr || TxIsRectEmpty(*rect)) return;
    TxGlobals* globals = TxGetGlobals(document);
    // While a bitmap is already active the erase goes into it, so no second level is started.
    if (!(TxGetAttributes(document) & kDrawingOffscreen) || TxIsOffscreenActive(document)) {
        TxEraseRect(globals, *rect, scaling, offset);
        return;
    }
    TxRect target;
    TxScaleRectCopy(scaling, *rect, &target, offset);
    const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
    TxRect area;
    if (!TxSectRect(&target, &visible, &area)) return;
    // Beginning each band erases it in the bitmap; ending it copies it out.
    TxRect band;
    TxPoint bandOffset;
    TxBeginOffscreen(document, area, &band, &bandOffset, 0);
    while (!TxEndOffscreen(document, 0, &band, &bandOffset)) {
    }
}

TxRect TxClipToPageInsets(TxDocRef document, int32_t pageIndex, const TxRect& pageBounds, const TxRect& rect) {
    TxRect insets{};
    TxCallHook<kTxHookPageInsets>(document, pageIndex + 1, &insets);
    // Without insets the rectangle comes back whole, not even cut to the page.
    if (insets == TxRect{}) return rect;
    const TxRect page{pageBounds.top + insets.top, pageBounds.left + insets.left, pageBounds.bottom - insets.bottom,
                      pageBounds.right - insets.right};
    TxRect clipped;
    if (!TxSectRect(&rect, &page, &clipped)) return TxRect{};
    return clipped;
}

void TxDrawShapeAreas(TxDocRef document, TxBlockRef shape, const TxScaling* scaling, const TxPoint* offset,
                      const TxRect& clip) {
    if (TxIsShapeEmpty(shape)) return;
    // Takes a copy, so the hook still receives the rectangle without the offset, which is passed
    // to it separately.
    const auto meets = [&](TxRect r) {
        if (offset != nullptr) TxOffsetRect(r, offset->h, offset->v);
        TxRect common;
        return TxSectRect(&r, &clip, &common);
    };
    const TxRect bounds = TxGetShapeBounds(shape);
    if (!meets(bounds)) return;
    const TxDrawingBracket device(document);
    const auto call = [&](const TxRect& r, int32_t verb) {
        TxCallHook<kTxHookPageArea>(document, int32_t(1), &r, scaling, offset, verb, int32_t(0));
    };
    call(bounds, kTxPageAreaBegin);
    for (const TxRect& r : TxGetShapeRects(shape))
        if (meets(r)) call(r, kTxPageAreaPaint);
    call(bounds, kTxPageAreaEnd);
}
