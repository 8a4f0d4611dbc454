/*
 * Reads and rewrites the stored selection, a block of points plus a range count in the document
 * record. Changes work on a copy of the points and store the whole list through TxSetSelectPoints,
 * which keeps its size in step with the count; the caret and the covering range are read straight
 * from the block. A selection set to new offsets gets fresh points marked for locating, and the
 * cached caret point is cleared with them.
 */
#include "TxSelectionList.h"

#include <algorithm>

#include "TxDocumentRecord_p.h"
#include "TxMemory.h"
#include "TxRuns.h"

namespace {

TxBlockRef ListOf(TxDocRef document) { return TxDocLock(document)->selectionList; }

}  // namespace

int32_t TxGetSelectionCount(TxDocRef document) { return TxDocLock(document)->selectionRangeCount; }

std::vector<TxSelectPoint> TxGetSelectPoints(TxDocRef document) {
    const TxBlockRef list = ListOf(document);
    const int32_t count = TxGetBlockCount(list);
    // An empty list thus answers two default points at offset 0, and callers may use points[0]
    // without a check.
    std::vector<TxSelectPoint> points(size_t(std::max(count, 2)));
    if (count > 0) {
        TxBlockLock lock(list);
        std::copy_n(lock.As<TxSelectPoint>(), count, points.begin());
    }
    if (count < 2) points[1] = points[0];
    return points;
}

void TxSetSelectPoints(TxDocRef document, std::vector<TxSelectPoint> points, int32_t rangeCount) {
    // The count is stored as an int16_t, so a larger one would turn negative.
    rangeCount = std::clamp(rangeCount, 0, 0x7FFF);
    if (points.empty()) points.push_back(TxMakeSelectPoint(0));
    // Three ranges given with two points need six, so the last point is repeated four times.
    // Surplus points are kept.
    const size_t wanted = std::max<size_t>(2, size_t(rangeCount) * 2);
    while (points.size() < wanted) points.push_back(points.back());
    const TxBlockRef list = ListOf(document);
    TxSetBlockCount(list, int32_t(points.size()));
    {
        TxBlockLock lock(list);
        std::copy(points.begin(), points.end(), lock.As<TxSelectPoint>());
    }
    TxDocLock(document)->selectionRangeCount = int16_t(rangeCount);
}

void TxForEachSelectPoint(TxDocRef document, const std::function<void(TxSelectPoint&)>& change) {
    std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
    for (TxSelectPoint& p : points) change(p);
    TxSetSelectPoints(document, std::move(points), TxGetSelectionCount(document));
}

TxSelectPoint TxGetCaretPoint(TxDocRef document) {
    const TxBlockRef list = ListOf(document);
    if (TxGetBlockCount(list) == 0) return TxSelectPoint{};
    TxBlockReadLock lock(list);
    return lock.As<TxSelectPoint>()[0];
}

void TxCollapseSelection(TxDocRef document, int32_t offset) {
    const int32_t length = TxDocLock(document)->textLength;
    std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
    // An offset of -1 collapses to the first stored point, which is still clamped to the text
    // below.
    if (offset == -1) offset = points[0].offset;
    offset = std::clamp(offset, 0, length);
    TxSelectPoint caret = points[0];
    // A caret that stays where it was keeps its located line piece and its preferred x. Collapsing
    // a range makes a new point even when the offset is the same.
    if (caret.offset != offset || TxGetSelectionCount(document) != 0) {
        caret = TxMakeSelectPoint(offset);
        TxDocLock(document)->caretPoint = TxPoint{};
    }
    TxSetSelectPoints(document, {caret, caret}, 0);
    TxDocLock(document)->anchorOffset = offset;
}

void TxMarkSelectionToLocate(TxDocRef document, int32_t from) {
    TxForEachSelectPoint(document, [from](TxSelectPoint& p) {
        if (p.offset >= from) p.flags |= kTxPointNeedsLocating;
    });
}

// Read in place: every query of a range's format or style asks for the
// selection, to know whether it stands at the caret.
TxRange TxGetSelectionRange(TxDocRef document) {
    const TxBlockRef list = ListOf(document);
    const int32_t count = TxGetBlockCount(list);
    if (count == 0) return {0, 0};
    const int32_t ranges = TxGetSelectionCount(document);
    TxBlockReadLock lock(list);
    const TxSelectPoint* points = lock.As<TxSelectPoint>();
    // Starting from the first point makes a selection without ranges answer an empty range at the
    // caret.
    TxRange r{points[0].offset, points[0].offset};
    // As TxGetSelectPoints gives them: at least two points, the second the
    // first again when the list holds one.
    const size_t held = size_t(std::max(count, 2));
    // Several ranges are answered as the one span covering them: 5 to 8 and 20 to 25 give 5 to 25.
    // The second limit keeps a range count too large for the list from reading past its points.
    for (size_t i = 0; i < size_t(ranges) * 2 && i < held; ++i) {
        const int32_t offset = i < size_t(count) ? points[i].offset : points[0].offset;
        r.start = std::min(r.start, offset);
        r.end = std::max(r.end, offset);
    }
    return r;
}

void TxSetSelectionRange(TxDocRef document, TxRange range) {
    const int32_t length = TxDocLock(document)->textLength;
    // The ends may come in either order and lie outside the text: 9 to 4 in a text of length 6
    // selects 4 to 6.
    const int32_t start = std::clamp(std::min(range.start, range.end), 0, length);
    const int32_t end = std::clamp(std::max(range.start, range.end), 0, length);
    const TxRange old = TxGetSelectionRange(document);
    // The last test tells a caret from a stored range of zero length, which has the same offsets
    // but must still be rewritten with a count of 0.
    if (old.start == start && old.end == end && (start == end) == (TxGetSelectionCount(document) == 0)) return;
    TxSetSelectPoints(document, {TxMakeSelectPoint(start), TxMakeSelectPoint(end)}, start == end ? 0 : 1);
    TxDocLock(document)->caretPoint = TxPoint{};
}

std::vector<TxRange> TxGetSelectionList(TxDocRef document, bool withCarets) {
    std::vector<TxRange> ranges = TxGetRangeList(document, nullptr, false);
    if (ranges.empty() && withCarets) {
        // TxGetCaretPoint answers the offset as stored, so it is limited to the text here.
        const int32_t caret = std::clamp(TxGetCaretPoint(document).offset, 0, TxDocLock(document)->textLength);
        ranges.push_back({caret, caret});
    }
    return ranges;
}
