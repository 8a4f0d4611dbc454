/*
 * Turns text offsets into positions on the laid-out lines, and window points back into offsets.
 * Towards the screen, TxLocateSelectPoint brings the offset's block up to date, picks a line piece
 * and stores an x measured from that piece's left edge; TxGetPointCaretRect makes a document
 * rectangle of it, and the range and character rectangles are built from such caret rectangles.
 * The other way, TxWindowToDocumentPoint undoes the scaling before it applies scroll and origin,
 * and kTxHookPointToOffset does the hit test. Rectangles stay in document coordinates until the
 * end, where the scroll comes off first and the scaling follows.
 */
#include "TxSelectionPoints.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxCharClassAt.h"
#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxLineLookup.h"
#include "TxLinePieces_p.h"
#include "TxLinks.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelectionList.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

constexpr uint32_t kInsideMultiByte = 0x3000;

bool Hidden(TxDocRef document, int32_t offset) { return TxIsCollapsedHiddenAt(document, offset); }

bool InsideCharacter(TxDocRef document, int32_t offset) {
    return TxCharClassAt(document, offset, kInsideMultiByte) != 0;
}

// The block holding the offset, brought up to date, with its pieces.
TxBlockPieces PiecesAt(TxDocRef document, int32_t offset) {
    const int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate);
    return TxReadBlockPieces(document, index);
}

TxRect Unite(const TxRect& a, const TxRect& b) {
    TxRect out;
    TxUnionRect(a, b, &out);
    return out;
}

TxScaling ScalingOf(TxDocRef document) {
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    return scaling;
}

}  // namespace

int32_t TxResolveOffset(TxDocRef document, int32_t offset) {
    if (offset == -1) return std::clamp(TxGetCaretPoint(document).offset, 0, TxGetTextLength(document));
    return std::clamp(offset, 0, TxGetTextLength(document));
}

int32_t TxValidCaretOffset(TxDocRef document, int32_t offset) {
    const int32_t length = TxGetTextLength(document);
    offset = std::clamp(offset, 0, length);
    // Both neighbours must be hidden, so an offset at the front edge of a hidden run stays put.
    // With characters 3 to 6 hidden, offset 3 is kept and offset 4 moves to 7.
    if ((TxGetAttributes(document) & kTxAttrHiddenCollapsed) && offset > 0 && Hidden(document, offset - 1) &&
        Hidden(document, offset)) {
        while (offset < length && Hidden(document, offset)) ++offset;
    }
    // Checked after the hidden text is skipped, because the skip changes the offset under test.
    // The two ends of the text count as character edges and are not asked about.
    if (offset > 0 && offset < length && InsideCharacter(document, offset)) {
        int32_t before = offset, after = offset;
        while (before > 0 && InsideCharacter(document, before)) --before;
        while (after < length && InsideCharacter(document, after)) ++after;
        // A tie goes to the earlier edge: for a character spanning 4 to 6, offset 5 is one away
        // from both and becomes 4.
        offset = offset - before <= after - offset ? before : after;
    }
    return offset;
}

void TxLocateSelectPoint(TxDocRef document, TxSelectPoint* point) {
    const int32_t length = TxGetTextLength(document);
    point->offset = std::clamp(point->offset, 0, length);
    // Read before the mask below is applied, since the mask may drop the flag. It is set again
    // further down when the point really moves to the piece before.
    const bool trailing = (point->flags & kTxPointTrailing) != 0;
    point->flags &= kTxPointKeptByLocating;
    const TxBlockPieces pieces = PiecesAt(document, point->offset);
    const int32_t relative = point->offset - pieces.block.start;
    // A block without pieces has no record to index, so the point gets the block's start and x 0,
    // and the direction adjustment is skipped.
    if (pieces.PieceCount() <= 0) {
        point->linePiece = 0;
        point->lineStart = pieces.block.start;
        point->caretX = point->preferredX = 0;
        return;
    }
    int32_t i = pieces.PieceAt(relative);
    // At a line break one offset has two positions. If piece 1 starts at 10, a trailing point at
    // 10 is measured at the end of piece 0, a plain one at the start of piece 1.
    if (trailing && i > 0 && relative == pieces.lines[size_t(i)].offset) {
        --i;
        point->flags |= kTxPointTrailing;
    }
    const TxLineRecord& piece = pieces.lines[size_t(i)];
    int32_t x;
    // The block's first position needs no measuring: it is the left edge, or the right edge when
    // the piece runs right to left.
    if (relative == 0) x = pieces.RightToLeft(i) ? pieces.Width(i) : 0;
    else if (length == 0 || ((piece.flags & kTxPieceEndsWithTab) && point->offset == length)) x = pieces.Width(i);
    else {
        const std::vector<int32_t> bounds = TxPieceBoundaryX(document, pieces, i);
        // The boundaries are indexed from the piece's own start. A piece from 4 to 10 has 7 of
        // them, and a trailing point at 10 takes index 6, the last; the clamp keeps any other
        // offset inside the vector.
        x = bounds[size_t(std::clamp<int32_t>(relative - piece.offset, 0, int32_t(bounds.size()) - 1))];
    }
    point->linePiece = uint16_t(i);
    point->lineStart = pieces.PieceStart(i);
    point->caretX = point->preferredX = x;
    // Runs last because it works on a point whose piece and x are already filled in.
    TxAdjustCaretForDirection(document, pieces.index, point);
}

// The point is taken by value, so locating it here leaves the caller's copy as it was.
TxRect TxGetPointCaretRect(TxDocRef document, TxSelectPoint point) {
    TxLocateSelectPoint(document, &point);
    const TxBlockPieces pieces = PiecesAt(document, point.offset);
    if (pieces.PieceCount() <= 0) return TxRect{};
    // The pieces were read afresh after locating, so the stored piece number is limited to the
    // ones now present.
    const TxRect& piece = pieces.lines[std::min<size_t>(point.linePiece, size_t(pieces.PieceCount()) - 1)].rect;
    const int32_t left = piece.left + point.caretX;
    return TxRect{piece.top, left, piece.bottom, left + 1};
}

int32_t TxGetCaretRect(TxDocRef document, int32_t offset, TxRect* out) {
    // The caret's point is taken whole for -1, so its own trailing flag decides which side of a
    // line break it is shown on.
    TxSelectPoint point = offset == -1 ? TxGetCaretPoint(document) : TxMakeSelectPoint(offset);
    point.offset = TxResolveOffset(document, offset);
    TxRect rect = TxGetPointCaretRect(document, point);
    // The lock is a temporary that ends with this statement; the scroll offset is copied out of
    // it.
    const TxPoint scroll = TxDocLock(document)->drawOffset;
    rect = TxRect{rect.top - scroll.v, rect.left - scroll.h, rect.bottom - scroll.v, rect.right - scroll.h};
    if (out != nullptr) *out = rect;
    return TxGetSelectionCount(document) == 0 ? 1 : 0;
}

void TxGetRangeBounds(TxDocRef document, const TxRange* range, TxCoords coords, TxScaled scaled, TxRect* out) {
    std::vector<TxRange> ranges;
    if (range != nullptr) ranges.push_back(*range);
    else {
        const std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
        // Selection points come in pairs, start at 2r and end at 2r + 1. At least one pair is
        // read, so a selection without ranges gives the bounds of its caret.
        const int32_t count = std::max<int32_t>(TxGetSelectionCount(document), 1);
        for (int32_t r = 0; r < count; ++r) ranges.push_back({points[size_t(2 * r)].offset, points[size_t(2 * r + 1)].offset});
    }
    TxRect bounds{};
    bool any = false;
    for (TxRange r : ranges) {
        r.start = TxResolveOffset(document, r.start);
        r.end = TxResolveOffset(document, r.end);
        if (r.start > r.end) std::swap(r.start, r.end);
        const TxRect first = TxGetPointCaretRect(document, TxMakeSelectPoint(r.start));
        // The end is taken as trailing so that it stays on the line of the last character. With
        // pieces 0 to 10 and 10 to 20, the range 2 to 10 does not reach down to the second piece.
        const TxRect last = TxGetPointCaretRect(document, TxMakeSelectPoint(r.end, kTxPointNeedsLocating | kTxPointTrailing));
        TxRect covered = Unite(first, last);
        // Lines between the two ends are covered in full, and a piece the
        // range starts in from the start's caret on.
        for (int32_t b = TxFindTextBlock(document, r.start, TxBlockFetch::Find); b < TxGetTextBlockCount(document); ++b) {
            const TxBlockPieces pieces = TxReadBlockPieces(document, b);
            // A block starting exactly at the end of a non-empty range holds none of its text, so
            // the walk stops there too.
            if (pieces.block.start > r.end || (pieces.block.start == r.end && b > 0 && r.end > r.start)) break;
            for (int32_t i = 0; i < pieces.PieceCount(); ++i) {
                TxRect piece = pieces.lines[size_t(i)].rect;
                if (pieces.PieceStart(i) > r.start && pieces.PieceStart(i) < r.end) {
                    covered = Unite(covered, piece);
                } else if (pieces.PieceStart(i) <= r.start && pieces.PieceEnd(i) > r.start && pieces.PieceEnd(i) < r.end &&
                           piece.top == first.top) {
                    // In a right-to-left piece the text after the start lies to the left of its
                    // caret, so the right edge is the one cut back.
                    if (pieces.RightToLeft(i)) piece.right = std::min(piece.right, first.right);
                    else piece.left = std::max(piece.left, first.left);
                    covered = Unite(covered, piece);
                }
            }
        }
        // The first range replaces the all-zero rectangle instead of being united with it, which
        // keeps the document's origin out of the bounds.
        bounds = any ? Unite(bounds, covered) : covered;
        any = true;
    }
    const TxPoint scroll = TxDocLock(document)->drawOffset;
    if (coords == TxCoords::Scrolled) bounds = {bounds.top - scroll.v, bounds.left - scroll.h, bounds.bottom - scroll.v, bounds.right - scroll.h};
    if (scaled == TxScaled::Yes) {
        // Once the scroll is subtracted, the document's origin lies at minus the scroll, and the
        // scaling has to be done about that point.
        const TxPoint about{-scroll.v, -scroll.h};
        TxScaleRect(ScalingOf(document), coords == TxCoords::Scrolled ? &about : nullptr, &bounds);
    }
    if (out != nullptr) *out = any ? bounds : TxRect{};
}

TxPoint TxWindowToDocumentPoint(TxDocRef document, const TxPoint& window, const TxPoint* extra) {
    TxScaling inverse = ScalingOf(document);
    // Negating the scale of this local copy makes the scaling its own inverse; the document's
    // scaling is not touched.
    inverse.scale = -inverse.scale;
    TxPoint p = window;
    TxScalePoint(inverse, nullptr, &p);
    TxPoint scroll, origin;
    {
        // Scroll and origin are copied under one lock, so the two belong to the same state.
        TxDocLock d(document);
        scroll = d->drawOffset;
        origin = d->device.origin;
    }
    // These are added after the scaling is undone, as they are in unscaled units: an unscaled v of
    // 30 with scroll 100 and origin 20 gives 110.
    p.v += scroll.v - origin.v;
    p.h += scroll.h - origin.h;
    if (extra != nullptr) {
        p.v += extra->v;
        p.h += extra->h;
    }
    return p;
}

int32_t TxPointToOffset(TxDocRef document, const TxPoint& window, const TxPoint* extra) {
    // The window point's conversion takes the device origin off; it is put
    // back here, so that only `extra` moves the point.
    TxPoint shift = TxGetDeviceOrigin(document);
    if (extra != nullptr) {
        shift.v += extra->v;
        shift.h += extra->h;
    }
    // With scroll 100, origin 20 and no extra, an unscaled v of 30 becomes 30 + 100 - 20 + 20 =
    // 130.
    const TxPoint at = TxWindowToDocumentPoint(document, window, &shift);
    TxSelectPoint hit = TxMakeSelectPoint(0);
    TxCallHook<kTxHookPointToOffset>(document, &at, 0, &hit);
    return hit.offset;
}

int32_t TxPointToOffsetEx(TxDocRef document, const TxPoint& window, int32_t mode, TxStyleInfo* style, TxRange* run) {
    const TxDrawingBracket device(document);
    const TxPoint shift = TxGetDeviceOrigin(document);
    const TxPoint at = TxWindowToDocumentPoint(document, window, &shift);
    int32_t offset = 0;
    if (TxContainerAtPoint(document, at, nullptr, nullptr)) {
        TxSelectPoint hit = TxMakeSelectPoint(0);
        TxCallHook<kTxHookPointToOffset>(document, &at, mode, &hit);
        offset = hit.offset;
    } else if (at.v > TxGetTextBounds(document, false).bottom) {
        offset = TxGetTextLength(document);
    }
    if (style != nullptr) *style = TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
    if (run != nullptr) {
        const auto runs = TxShareRuns(document, TxRunKind::Style);
        const size_t i = size_t(TxFindRun(document, TxRunKind::Style, offset));
        // A run ends where the next entry starts, so the table must hold an entry after the run
        // found. Both ends are cut to the text length.
        const int32_t length = TxGetTextLength(document);
        *run = {std::min((*runs)[i].offset, length), std::min((*runs)[i + 1].offset, length)};
    }
    return offset;
}

uint16_t TxGetCharRect(TxDocRef document, int32_t offset, TxCoords coords, TxScaled scaled, TxRect* out) {
    const TxDrawingBracket device(document);
    TxSelectPoint point = offset == -1 ? TxGetCaretPoint(document) : TxMakeSelectPoint(offset);
    point.offset = TxResolveOffset(document, offset);
    // TxGetPointCaretRect locates its own copy, but the piece number is needed here as well, to
    // pick the extra answered at the end.
    TxLocateSelectPoint(document, &point);
    const TxRect caret = TxGetPointCaretRect(document, point);
    // Starts without width, which is what remains at the end of the text, where no character
    // follows.
    TxRect rect{caret.top, caret.left, caret.bottom, caret.left};
    // The next caret position on the same line ends the character; taken
    // as trailing, a line's last character reaches the end of its piece.
    if (point.offset < TxGetTextLength(document)) {
        const TxRect next =
            TxGetPointCaretRect(document, TxMakeSelectPoint(point.offset + 1, kTxPointNeedsLocating | kTxPointTrailing));
        if (next.top == caret.top && next.left > caret.left) rect.right = next.left;
    }
    const TxBlockPieces pieces = PiecesAt(document, point.offset);
    const uint16_t extra =
        pieces.PieceCount() > 0 ? pieces.lines[std::min<size_t>(point.linePiece, size_t(pieces.PieceCount()) - 1)].extra : 0;
    if (coords == TxCoords::Scrolled) {
        const TxPoint scroll = TxDocLock(document)->drawOffset;
        TxOffsetRect(rect, -scroll.h, -scroll.v);
    }
    if (scaled == TxScaled::Yes) TxScaleRect(ScalingOf(document), nullptr, &rect);
    if (out != nullptr) *out = rect;
    return extra;
}

namespace {

// The start of the link of the list holding the offset under a window point.
int32_t LinkAtPoint(TxDocRef document, const TxPoint& window,
                    bool (*find)(TxDocRef, int32_t, TxLinkRecord*, bool)) {
    TxLinkRecord link;
    // The link record is read just when the search succeeds; otherwise its start means nothing.
    return find(document, TxPointToOffset(document, window, nullptr), &link, false) ? link.start : -1;
}

}  // namespace

int32_t TxLinkSourceAtPoint(TxDocRef document, const TxPoint& window) {
    return LinkAtPoint(document, window, &TxFindLinkSource);
}

int32_t TxLinkTargetAtPoint(TxDocRef document, const TxPoint& window) {
    return LinkAtPoint(document, window, &TxFindLinkTarget);
}

uint16_t TxWindowToDocPoint(TxDocRef document, const TxPoint& window, const TxPoint* extra) {
    uint16_t bits = 0;
    const TxScaling scaling = ScalingOf(document);
    const bool scaleArea = (TxGetAttributes(document) & 0x80000) != 0;
    // The visible area is tested with the window point as given, before any conversion; the later
    // tests use the document point.
    if (TxShapeContainsPoint(TxGetVisibleArea(document), window, nullptr, nullptr, scaleArea ? &scaling : nullptr))
        bits |= kTxPointInVisible;
    const TxPoint p = TxWindowToDocumentPoint(document, window, extra);
    const TxRect text = TxGetTextBounds(document, false);
    if (TxContainerAtPoint(document, p, nullptr, nullptr)) {
        bits |= kTxPointInPage;
        if (p.v <= text.bottom) {
            bits |= kTxPointInText;
            TxSelectPoint hit;
            TxCallHook<kTxHookPointToOffset>(document, &p, kTxHitAtOrBefore, &hit);
            if (TxIsLinkSourceAt(document, hit.offset)) bits |= kTxPointOnLinkSource;
            if (TxIsLinkTargetAt(document, hit.offset)) bits |= kTxPointOnLinkTarget;
        }
    }
    // These bits do not depend on the page test and can combine, such as above and left. A point
    // exactly on an edge sets none: with a left edge of 50, 49 counts as left and 50 does not.
    if (p.v < text.top) bits |= kTxPointAboveText;
    if (p.v > text.bottom) bits |= kTxPointBelowText;
    if (p.h < text.left) bits |= kTxPointLeftOfText;
    if (p.h > text.right) bits |= kTxPointRightOfText;
    if (TxShapeContainsPoint(TxGetExclusionArea(document), p, nullptr, nullptr, nullptr)) bits |= kTxPointInExclusion;
    return bits;
}
