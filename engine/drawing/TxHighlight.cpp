// The selection on the screen: the highlight of the selected ranges as a
// shape of rectangles inverted on the device (during a drag only what
// changed is inverted), and the caret through the platform's caret.

#include "TxHighlight.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxGraphicsPlatform.h"
#include "TxLineLookup.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"
#include "TxUtilities.h"

namespace {

// Document attribute flags of the selection's display.
constexpr uint32_t kNoCaretHook = 0x8;
constexpr uint32_t kSelectionInactive = 0x10000;
constexpr uint32_t kCaretInactive = 0x20000;
constexpr uint32_t kCaretShown = 0x40000;
// Kept apart from kCaretShown because a caret that exists can be moved without being made again.
constexpr uint32_t kCaretCreated = 0x8000000;
// Makes verbs 7 and 8 destroy an existing caret; cleared when ShowCaret makes a new one.
constexpr uint32_t kChanged = 0x80000000;
constexpr uint32_t kNoCaretHook2 = 0x2000000;
constexpr int32_t kVisibleMargin = 8;

bool HasRange(TxDocRef document) { return TxGetSelectionCount(document) > 0; }

// Where the caret of the point stands on the device, and how tall it is.
struct CaretPlace {
    TxPoint at;
    int32_t height = 0;
};

// The horizontal place comes from the point's caret rectangle, the vertical one from the line's
// baseline less the ascent. With baseline 100, ascent 12 and descent 4 the caret starts at 88 and
// is 16 tall, before the scroll position and scaling are applied.
CaretPlace PlaceCaret(TxDocRef document, TxSelectPoint point) {
    // Taken from the point as the caller gave it, before TxLocateSelectPoint works on the local
    // copy.
    const TxRect rect = TxGetPointCaretRect(document, point);
    TxLocateSelectPoint(document, &point);
    // The style of the character before the caret sets its height.
    TxStyleWalker walker;
    // At offset 0 there is no character before the caret, so the walker starts at 0 itself.
    TxInitStyleWalker(document, std::max(point.offset - 1, 0), &walker, false);
    const int32_t height = walker.style.ascent + walker.style.descent;
    TxTextBlock block;
    const int32_t b = TxCopyTextBlockRecord(document, point.offset, &block);
    int32_t baseline = 0;
    TxSelectPointX(document, b, point, nullptr, &baseline);
    CaretPlace place;
    place.at = {baseline - walker.style.ascent, rect.left - 1};  // the baseline is a document y
    place.height = height;
    TxDocLock d(document);
    place.at.v = TxClampCoordinate(place.at.v + d->device.origin.v - d->drawOffset.v);
    place.at.h = TxClampCoordinate(place.at.h + d->device.origin.h - d->drawOffset.h);
    // Scaling comes after the origin and scroll are applied, and covers the height too, so that
    // the caret matches text drawn zoomed. A scale of 0 means unscaled.
    if (d->scaling.scale != 0) {
        TxScalePoint(d->scaling, nullptr, &place.at);
        TxScaleValue(d->scaling.scale, 0, &place.height);
    }
    return place;
}

void DestroyCaret(TxDocRef document, uint32_t window) {
    TxGetGraphicsPlatform().DestroyCaret(window);
    // Clearing both flags makes the next ShowCaret create a new caret instead of moving one that
    // is gone.
    TxDocLock(document)->attributes &= ~(kCaretShown | kCaretCreated);
}

void ShowCaret(TxDocRef document, uint32_t window) {
    const CaretPlace place = PlaceCaret(document, TxGetCaretPoint(document));
    TxGraphicsPlatform& platform = TxGetGraphicsPlatform();
    bool create;
    int32_t width;
    {
        TxDocLock d(document);
        // A platform caret keeps the size it was created with, so a new height, such as after
        // moving into larger text, needs a new caret.
        create = !(d->attributes & kCaretCreated) || d->device.caretHeight != place.height;
        width = d->info.caretWidthLessOne + 1;
    }
    if (create) {
        platform.DestroyCaret(window);
        platform.CreateCaret(window, width, place.height);
        TxDocLock d(document);
        d->attributes = (d->attributes | kCaretCreated) & ~kChanged;
        d->device.caretHeight = place.height;
    }
    // Position comes before showing, so the caret does not appear at its former place first.
    platform.SetCaretPosition(window, place.at.h, place.at.v);
    platform.ShowCaret(window, true);
    TxDocLock(document)->attributes |= kCaretShown;
}

// Inverts the highlight as it stands (rebuilt first).
void InvertHighlight(TxDocRef document) {
    TxRebuildHighlight(document, TxKeepPrevious::No);
    const TxBlockRef highlight = TxDocLock(document)->highlight;
    if (highlight != 0 && !TxIsShapeEmpty(highlight)) TxCallHook<kTxHookHighlightDraw>(document, highlight);
}

}  // namespace

void TxDefaultSelectionShapeProc(TxDocRef document, TxBlockRef, TxBlockRef shape) {
    // Clears what the shape held, since the ranges below are added to it.
    TxSetShapeToRect(shape, nullptr);
    const std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
    const int32_t ranges = TxGetSelectionCount(document);
    const TxRect bounds = TxGetShapeBounds(TxGetPageArea(document));
    // Range r is the pair of points 2r and 2r + 1, so range 1 uses points 2 and 3. The size test
    // stops at an incomplete pair.
    for (int32_t r = 0; r < ranges && size_t(2 * r + 1) < points.size(); ++r) {
        TxSelectPoint lo = points[size_t(2 * r)];
        TxSelectPoint hi = points[size_t(2 * r + 1)];
        // A selection made backwards has its points in reverse order, while the block walk needs
        // the lower one first.
        if (hi.offset < lo.offset) std::swap(lo, hi);
        if (lo.offset == hi.offset) continue;
        TxLocateSelectPoint(document, &lo);
        TxLocateSelectPoint(document, &hi);
        const int32_t first = TxFindTextBlock(document, lo.offset, TxBlockFetch::LoadAndUpdate);
        const int32_t last = TxFindTextBlock(document, hi.offset, TxBlockFetch::LoadAndUpdate);
        for (int32_t b = first; b <= last; ++b) {
            TxUpdateTextBlock(document, b, nullptr, true);
            // A null end means the range runs on past that side of the block. For blocks 3 to 5,
            // block 3 gets only lo, block 4 neither and block 5 only hi; a range within one block
            // gets both.
            TxAddRangeHighlight(document, b, shape, b == first ? &lo : nullptr, b == last ? &hi : nullptr, bounds);
        }
    }
}

void TxDefaultHighlightProc(TxDocRef document, TxBlockRef shape) {
    const std::vector<TxRect> rects = TxGetShapeRects(shape);
    TxPoint offset;
    TxScaling scaling;
    TxRect visible;
    {
        TxDocLock d(document);
        offset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
        scaling = d->scaling;
        visible = TxGetShapeBounds(d->visibleArea);
        // The rectangles below are compared after scaling, so the visible bounds must be brought
        // to the same units first.
        if ((d->attributes & kTxAttrAreasScaled) && scaling.scale != 0) TxScaleRect(scaling, nullptr, &visible);
    }
    TxInsetRect(visible, -kVisibleMargin, -kVisibleMargin);
    TxDrawingBracket bracket(document);
    TxSetDrawingClip(document, kTxClipNormal, 0);
    TxDevice* device = TxDocumentDevice(document);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        for (const TxRect& rect : rects) {
            TxRect r;
            TxScaleRectCopy(scaling.scale != 0 ? &scaling : nullptr, rect, &r, &offset);
            // Touching edges count as outside: with a visible right edge of 600, a rectangle
            // starting at 600 is skipped.
            if (r.right <= visible.left || r.left >= visible.right) continue;
            context->InvertRect(TxRectToPlatform(r, nullptr));
        }
    }
}

// Relies on inversion undoing itself: pixels highlighted both before and now are left alone, which
// avoids flicker. If the highlight grows from 0 to 100 into 0 to 140, only 100 to 140 is inverted.
void TxUpdateHighlightDifference(TxDocRef document) {
    TxBlockRef now, before;
    {
        TxDocLock d(document);
        now = d->highlight;
        before = d->previousHighlight;
    }
    if (now == 0 || before == 0) return;
    const bool nowEmpty = TxIsShapeEmpty(now), beforeEmpty = TxIsShapeEmpty(before);
    if (nowEmpty && beforeEmpty) return;
    if (beforeEmpty || nowEmpty) {
        // With one side empty the difference is the whole other shape, whether it is appearing or
        // going away.
        TxCallHook<kTxHookHighlightDraw>(document, nowEmpty ? before : now);
        return;
    }
    if (TxEqualShapes(now, before)) return;
    // One scratch shape serves both differences in turn. They share no area, so no pixel is
    // inverted twice.
    TxBlockOwner part(TxNewShape(TxGetGlobals(document), nullptr));
    TxDiffShapes(now, before, part.Get());  // what was highlighted and is no longer
    if (!TxIsShapeEmpty(part.Get())) TxCallHook<kTxHookHighlightDraw>(document, part.Get());
    TxDiffShapes(before, now, part.Get());  // what is highlighted newly
    if (!TxIsShapeEmpty(part.Get())) TxCallHook<kTxHookHighlightDraw>(document, part.Get());
}

// Copies the state under a short lock and then acts without it, because the helpers lock the
// document themselves. Ranges are settled before the window and caret hook tests, so those tests
// govern only the caret.
void TxDefaultDrawSelectionProc(TxDocRef document, int32_t verb) {
    uint32_t window, attributes, attributes2;
    {
        TxDocLock d(document);
        window = d->device.window;
        attributes = d->attributes;
        attributes2 = d->attributes2;
    }
    if (HasRange(document)) {
        // With ranges the highlight is inverted instead of a caret shown.
        if (verb == 4 || verb == 5 || verb == 8) InvertHighlight(document);
        return;
    }
    if (window == 0 || (attributes & kNoCaretHook) || (attributes2 & kNoCaretHook2)) return;
    const bool shown = attributes & kCaretShown;
    const bool created = attributes & kCaretCreated;
    switch (verb) {
    case 1:
    case 2:
        // An existing caret is left as it is, even when it is not shown.
        if (!created) ShowCaret(document, window);
        break;
    case 3:
    case 6: ShowCaret(document, window); break;
    case 4:
    case 5:
        if (shown) DestroyCaret(document, window);
        break;
    case 7:
        // A changed caret is only destroyed here and waits for a later verb to show it. An
        // unchanged one that is shown is placed again at the current caret point.
        if ((attributes & kChanged) && created) DestroyCaret(document, window);
        else if (shown) ShowCaret(document, window);
        break;
    case 8:
        if ((attributes & kChanged) && created) DestroyCaret(document, window);
        // The attributes are read afresh because DestroyCaret may just have cleared the shown
        // flag, which the local copy would still have set.
        if (!(TxGetAttributes(document) & kCaretShown)) ShowCaret(document, window);
        break;
    case 9: {
        const CaretPlace place = PlaceCaret(document, TxGetCaretPoint(document));
        // A horizontal place of 0 is stored as 1, so a caret at v 20, h 0 is remembered as v 21, h
        // 1.
        TxDocLock(document)->caretPoint = {place.at.v + 1, place.at.h == 0 ? 1 : place.at.h};
        break;
    }
    default: break;
    }
}

void TxDrawSelection(TxDocRef document, int32_t verb) {
    const uint32_t attributes = TxGetAttributes(document);
    // With a range selected the hook is not called, so the highlight branch of
    // TxDefaultDrawSelectionProc is not reached from here.
    if ((attributes & (kSelectionInactive | kCaretInactive)) || HasRange(document)) return;
    const TxColor background = TxGetBackgroundColor(document);
    TxDrawingBracket bracket(document, &background);
    TxSetDrawingClip(document, kTxClipNormal, 0);
    TxCallHook<kTxHookDrawSelection>(document, verb);
}

int32_t TxIsCaretShown(TxDocRef document) { return (TxGetAttributes(document) & kCaretShown) ? 1 : 0; }

int32_t TxGetSelectionShape(TxDocRef document, const TxRange* range, TxBlockRef shape) {
    if (range != nullptr) {
        // The shape of the range alone, through the document's hook.
        const std::vector<TxSelectPoint> saved = TxGetSelectPoints(document);
        const int32_t count = TxGetSelectionCount(document);
        TxSetSelectPoints(document, {TxMakeSelectPoint(range->start), TxMakeSelectPoint(range->end)}, 1);
        TxCallHook<kTxHookSelectionShape>(document, TxDocLock(document)->selectionList, shape);
        TxSetSelectPoints(document, saved, count);
    } else {
        TxRebuildHighlight(document, TxKeepPrevious::No);
        TxSetShapeRects(shape, TxGetShapeRects(TxDocLock(document)->highlight));
    }
    const TxPoint scroll = TxDocLock(document)->drawOffset;
    // Only the scroll position is taken off, with no device origin or scaling: with a scroll of
    // 300 a top of 340 becomes 40.
    TxOffsetShape(shape, -scroll.h, -scroll.v);
    return TxIsShapeEmpty(shape) ? 0 : 1;
}
