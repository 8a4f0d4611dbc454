// Pages: the backgrounds behind them, the walk over the page areas, one
// page drawn into a rectangle, and counting pages by walking them without
// drawing.

#include "TxPageCount.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDeferredLayout.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxDrawLines_p.h"
#include "TxGeometry.h"
#include "TxOffscreen.h"
#include "TxPageAreaHook.h"
#include "TxScroll.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

bool Repeats(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    return (info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight)) != 0;
}

int32_t PerPage(TxDocRef document) { return std::max(TxGetShapeRectCount(TxGetPageArea(document)), 1); }

// The offset of page `page` from the first page.
TxPoint PageOffset(TxDocRef document, int32_t page) {
    TxPoint offset;
    TxGetPageOffset(document, page * PerPage(document), &offset);
    return offset;
}

// Whether two rectangles share some area; an empty rectangle meets none.
bool Overlap(const TxRect& a, const TxRect& b) {
    return std::max(a.top, b.top) < std::min(a.bottom, b.bottom) &&
           std::max(a.left, b.left) < std::min(a.right, b.right);
}

// The most repeats of the page area `bounds` that can meet `clip`: its
// extent along the repeat over the step from one page to the next, plus the
// partial pages at both ends. At least 1 (the first page is always drawn).
int32_t PagesMeetingAtMost(TxDocRef document, const TxRect& bounds, const TxRect& clip) {
    if (!Overlap(clip, clip)) return 1;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    const bool down = (info.flags & kTxInfoRepeatDown) != 0;
    const int64_t step = down ? int64_t(bounds.bottom) - bounds.top + info.verticalGap
                              : int64_t(bounds.right) - bounds.left + info.horizontalGap;
    const int64_t extent = down ? int64_t(clip.bottom) - clip.top : int64_t(clip.right) - clip.left;
    if (step <= 0) return 1;
    return int32_t(std::min<int64_t>(extent / step + 2, 0x7FFF));
}

// The line record of the first piece of the line holding `offset`, and the
// line before it (from the previous block's end state at a block's start).
struct LineAt {
    TxLineRecord line{};
    TxLineRecord piece{};
    TxLineRecord previous{};
    bool hasPrevious = false;
};

LineAt FindLineAt(TxDocRef document, int32_t offset) {
    LineAt out;
    const int32_t b = TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate);
    TxUpdateTextBlock(document, b, nullptr, true);
    const TxTextBlock block = TxGetTextBlock(document, b);
    TxBlockLock lock(block.lines);
    const auto* lines = lock.As<TxLineRecord>();
    const int32_t count = TxGetBlockCount(block.lines);
    int32_t first = 0, piece = 0, previousEnd = -1;
    for (int32_t i = 0; i < count && lines[i].flags != kTxPieceTerminator; ++i) {
        if (block.start + lines[i].offset > offset) break;
        if (lines[i].flags & kTxPieceLineStart) {
            previousEnd = i > 0 ? i - 1 : -1;
            first = i;
        }
        piece = i;
    }
    out.line = lines[first];
    out.piece = lines[piece];
    if (previousEnd >= 0) {
        out.previous = lines[previousEnd];
        out.hasPrevious = true;
    } else if (b > 0) {
        out.previous = TxGetTextBlock(document, b - 1).endState;
        out.hasPrevious = true;
    }
    return out;
}

// Attribute 0x200000 (a page is being imaged) for one scope.
class ImagingPage {
public:
    explicit ImagingPage(TxDocRef document) : fDocument(document) {
        TxDocLock(document)->attributes |= kTxAttrImagingPage;
    }
    ~ImagingPage() { TxDocLock(fDocument)->attributes &= ~kTxAttrImagingPage; }
    ImagingPage(const ImagingPage&) = delete;
    ImagingPage& operator=(const ImagingPage&) = delete;

private:
    TxDocRef fDocument;
};

// A page device prepared for one scope.
class PageDevice {
public:
    PageDevice(TxDocRef document, TxDevice* device, int32_t start, const TxRect& rect)
        : fDocument(document), fDevice(device) {
        if (device != nullptr) TxBeginPageDevice(document, device, start, rect);
    }
    ~PageDevice() {
        if (fDevice != nullptr) TxEndPageDevice(fDocument, fDevice);
    }
    PageDevice(const PageDevice&) = delete;
    PageDevice& operator=(const PageDevice&) = delete;

private:
    TxDocRef fDocument;
    TxDevice* fDevice;
};

int32_t DrawPageCore(TxDocRef document, TxDevice* device, int32_t start, const TxRect& pageRect, int32_t drawMode) {
    const int32_t length = TxGetTextLength(document);
    start = std::clamp(start, 0, length);
    const int32_t top = TxGetPageTop(start, document);
    const LineAt at = FindLineAt(document, start);
    const TxRect container = TxContainerOnPage(document, at.line.container);
    TxPoint offset;
    {
        TxDocLock d(document);
        // The pass adds the device origin less the scroll position; the
        // offset takes that back out and maps the page's top-left onto the
        // rectangle's.
        offset.v = pageRect.top - top - (d->device.origin.v - d->drawOffset.v);
        offset.h = pageRect.left - container.left - (d->device.origin.h - d->drawOffset.h);
    }
    ImagingPage imaging(document);
    if (drawMode == kTxDrawBest) drawMode = kTxDrawDirectNoErase;
    TxBlockOwner clip(TxNewShape(TxGetGlobals(document), &pageRect));
    const int32_t stopped = TxDraw(document, device, start, -1, clip.Get(), &offset, drawMode, 0);
    TxDrawPageBackgrounds(document, device, &offset, clip.Get(), drawMode);
    return stopped >= length ? 0 : stopped;
}

// The page area's rectangles placed at `at` handed to kTxHookPageArea, as
// TxPaintPageAreas has pages painted.
void PaintPageArea(TxDocRef document, std::vector<TxRect> rects, const TxPoint& at, const TxPoint& drawOffset,
                   const TxRect& clip) {
    for (TxRect& r : rects) TxOffsetRect(r, at.h, at.v);
    struct ShapeOwner {
        TxBlockRef shape;
        ~ShapeOwner() { TxDisposeShape(shape); }
    } page{TxNewShape(TxGetGlobals(document), nullptr)};
    TxSetShapeRects(page.shape, rects);
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    TxDrawShapeAreas(document, page.shape, &scaling, &drawOffset, clip);
}

}  // namespace

void TxPaintPageAreas(TxDocRef document, TxBlockRef shape) {
    TxDrawPageBackgrounds(document, nullptr, nullptr, shape, kTxPaintPageAreasMode);
}

void TxWalkPageAreas(TxDocRef document, const TxPageMark* start, const TxPageMark* end, const TxPoint& offset) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    const std::vector<TxRect> rects = TxGetShapeRects(TxGetPageArea(document));
    const int32_t n = std::max(int32_t(rects.size()), 1);
    const bool repeats = Repeats(document);
    int32_t limit = repeats ? n : 1;
    if (start != nullptr && (info.flags & kTxInfoRepeatDown)) limit = start->page + n + 1;
    if (end != nullptr) limit = std::max(limit, end->page + 1);
    int32_t state = 0;
    bool reported = false;
    TxRect last{};
    int32_t page = start != nullptr ? start->page : 0;
    for (; page < limit && !rects.empty(); ++page) {
        if (end != nullptr && page > end->page) break;
        TxRect r = rects[size_t(page % int32_t(rects.size()))];
        if (info.flags & kTxInfoFillBackground) {
            r = TxGetShapeBounds(TxGetVisibleArea(document));
        } else {
            const TxPoint at = repeats ? PageOffset(document, page) : TxPoint{};
            TxOffsetRect(r, at.h, at.v);
        }
        if (start != nullptr && page == start->page) r.top = std::max(r.top, start->v);
        if (end != nullptr && page == end->page) r.bottom = std::min(r.bottom, end->v);
        if (r.bottom <= r.top) continue;
        TxCallHook<kTxHookPageArea>(document, page + 1, static_cast<const TxRect*>(&r),
                                    static_cast<const TxScaling*>(&scaling), &offset, kTxPageAreaBegin, state);
        TxCallHook<kTxHookPageArea>(document, page + 1, static_cast<const TxRect*>(&r),
                                    static_cast<const TxScaling*>(&scaling), &offset, kTxPageAreaPaint, state);
        reported = true;
        last = r;
    }
    if (reported)
        TxCallHook<kTxHookPageArea>(document, page, static_cast<const TxRect*>(&last),
                                    static_cast<const TxScaling*>(&scaling), &offset, kTxPageAreaEnd, state);
}

void TxDrawPageBackgrounds(TxDocRef document, TxDevice* device, const TxPoint* offset, TxBlockRef clip,
                           int32_t drawMode) {
    if (drawMode == kTxDrawNothing) return;
    // The pages' backgrounds go where their lines went.
    const TxDeviceSwap swap(document, device);
    const int32_t pageCount = TxGetPageCount(document);
    TxPoint drawOffset;
    TxRect clipRect;
    std::vector<TxRect> rects;
    {
        TxDocLock d(document);
        d->info.drawnPageCount = int16_t(std::min(pageCount, 0x7FFF));
        drawOffset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
        if (offset != nullptr) {
            drawOffset.v += offset->v;
            drawOffset.h += offset->h;
        }
        clipRect = TxGetShapeBounds(clip != 0 ? clip : d->visibleArea);
        rects = TxGetShapeRects(d->pageArea);
    }
    // The clip is in drawn units and pages lie in the document's: a zoomed
    // document finds the pages it shows at the clip taken back to its own
    // scale (a unit wider each way for the rounding).
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    if (!TxIsIdentityScale(scaling.scale) && Overlap(clipRect, clipRect)) {
        scaling.scale = -scaling.scale;
        TxScaleRect(scaling, nullptr, &clipRect);
        clipRect = TxRect{clipRect.top - 1, clipRect.left - 1, clipRect.bottom + 1, clipRect.right + 1};
    }
    if (drawMode == kTxDrawBest) drawMode = kTxDrawOffscreen;
    const TxColor background = TxGetBackgroundColor(document);
    TxDrawingBracket bracket(document, &background);
    TxSetDrawingClip(document, kTxClipNormal, clip);
    const int32_t count = int32_t(rects.size());
    // Page `page`, placed at `at` from the first: its background, or with
    // the painting mode its page area through kTxHookPageArea.
    const auto pageBackground = [&](int32_t page, const TxPoint& at, int32_t sequence) {
        if (drawMode == kTxPaintPageAreasMode) {
            PaintPageArea(document, rects, at, drawOffset, clipRect);
            return;
        }
        const TxPoint pageOffset{drawOffset.v + at.v, drawOffset.h + at.h};
        TxCallHook<kTxHookPageBackground>(document, static_cast<const TxRect*>(rects.data()), count, page,
                                          &pageOffset, drawMode, sequence);
    };
    if (!Repeats(document)) {
        pageBackground(0, TxPoint{}, -1);
    } else {
        // From the page at the clip's top-left, every page that meets it. An
        // empty clip meets no page; only the first call is made then, so
        // the walk is bounded by the clip's extent over the page step.
        const TxPoint topLeft{clipRect.top - drawOffset.v, clipRect.left - drawOffset.h};
        int32_t page = TxFindPageAtPoint(document, topLeft, nullptr, nullptr, nullptr, nullptr, 0);
        const TxRect bounds = TxGetShapeBounds(TxGetPageArea(document));
        auto meets = [&](int32_t p) {
            TxRect r = bounds;
            const TxPoint at = PageOffset(document, p);
            TxOffsetRect(r, at.h + drawOffset.h, at.v + drawOffset.v);
            return Overlap(r, clipRect);
        };
        const int32_t most = PagesMeetingAtMost(document, bounds, clipRect);
        for (int32_t sequence = 0; sequence < most && (meets(page) || sequence == 0); ++page, ++sequence) {
            const bool last = sequence + 1 >= most || !meets(page + 1);
            pageBackground(page, PageOffset(document, page), last ? -1 : sequence);
            if (last) break;
        }
    }
    TxDocLock(document)->attributes2 &= ~kTxAttr2RedrawBackgrounds;
}

int32_t TxDrawPage(TxDocRef document, TxDevice* device, int32_t start, const TxRect& pageRect, int32_t drawMode) {
    PageDevice prepared(document, device, start, pageRect);
    return DrawPageCore(document, device, start, pageRect, drawMode);
}

int32_t TxDrawPageHere(TxDocRef document, TxDevice* device, int32_t start, const TxRect& pageRect, int32_t drawMode) {
    return DrawPageCore(document, device, start, pageRect, drawMode);
}

int32_t TxCountPages(TxDocRef document, const TxRect& pageRect) {
    int32_t pages = 1;
    for (int32_t start = 0;; ++pages) {
        const int32_t next = DrawPageCore(document, nullptr, start, pageRect, kTxDrawNothing);
        // A page that takes no line (a line taller than the page) ends the
        // count rather than repeating forever.
        if (next <= start) break;
        start = next;
    }
    return pages;
}

int32_t TxFindPageStart(TxDocRef document, int32_t page, const TxRect& pageRect) {
    int32_t start = 0;
    for (int32_t p = 1; p < page; ++p) {
        const int32_t next = DrawPageCore(document, nullptr, start, pageRect, kTxDrawNothing);
        if (next <= start) return TxGetTextLength(document);
        start = next;
    }
    return start;
}

int32_t TxGetPageTop(int32_t offset, TxDocRef document) {
    const LineAt at = FindLineAt(document, std::clamp(offset, 0, TxGetTextLength(document)));
    int32_t top = TxContainerOnPage(document, at.line.container).top;
    if (at.hasPrevious && at.previous.container == at.line.container) top = at.previous.rect.bottom;
    return top + (at.piece.rect.top - at.line.rect.top);
}

int32_t TxGetPageCount(TxDocRef document) {
    if (!Repeats(document)) return 1;
    const int32_t b = TxGetTextBlockCount(document) - 1;
    TxUpdateTextBlock(document, b, nullptr, true);
    return TxPageOfContainer(document, TxGetTextBlock(document, b).endState.container) + 1;
}

void TxCheckPageCount(TxDocRef document, int32_t drawMode) {
    // A shift left for later counts its pages once it is finished: the
    // program checks the count again then.
    if (!Repeats(document) || drawMode == kTxDrawNothing || TxLayoutPending(document)) return;
    const int32_t count = TxGetPageCount(document);
    int32_t drawn;
    {
        TxDocLock d(document);
        drawn = d->info.drawnPageCount;
        if (count == drawn) return;
        d->device.clipFlags |= kTxClipPageChanged;
    }
    if (count < drawn) {
        // From the top of the first page no longer needed down to the
        // bottom of the visible area.
        TxRect gone = TxGetShapeBounds(TxGetPageArea(document));
        const TxPoint at = PageOffset(document, count);
        TxOffsetRect(gone, at.h, at.v);
        TxPoint drawOffset;
        TxRect visible;
        {
            TxDocLock d(document);
            drawOffset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
            visible = TxGetShapeBounds(d->visibleArea);
        }
        TxOffsetRect(gone, drawOffset.h, drawOffset.v);
        gone.bottom = std::max(gone.bottom, visible.bottom);
        const TxColor background = TxGetBackgroundColor(document);
        TxDrawingBracket bracket(document, &background);
        TxSetDrawingClip(document, kTxClipTemporary, 0);
        TxEraseRect(TxGetGlobals(document), gone, nullptr, nullptr);
    }
    TxDrawPageBackgrounds(document, nullptr, nullptr, 0, drawMode);
}
