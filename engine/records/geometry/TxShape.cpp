/*
 * Keeps an area as a memory block of rectangles: element 0 holds the bounds and the elements from
 * 1 on hold the parts. Operations copy the parts into a vector with Read or ReadSolid, work on the
 * copy and store it with Write, which also renews the bounds. The emptiness test and the quick
 * rejections in the set operations trust the stored bounds, so these must follow any change to the
 * parts. Lookups answer the element number of a part, counted from 1, with 0 for no match.
 */
#include "TxShape.h"

#include <algorithm>
#include <cstring>

#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"

namespace {

constexpr int32_t kShapeGrowQuantum = 8;

using Rects = std::vector<TxRect>;

// The rectangles of a shape without its bounds.
Rects Read(TxBlockRef shape) {
    // The result is a copy, so the lock ends on return and the caller may resize the block. Fewer
    // than two elements means there are bounds at most, and the list is empty.
    int32_t count = TxGetBlockCount(shape);
    Rects rects;
    if (count < 2) return rects;
    TxBlockLock lock(shape);
    const TxRect* all = lock.As<TxRect>();
    rects.assign(all + 1, all + count);
    return rects;
}

// The rectangles that cover something: an empty shape's zero rectangle and
// any other empty one take no part in set operations.
Rects ReadSolid(TxBlockRef shape) {
    Rects rects = Read(shape);
    std::erase_if(rects, [](const TxRect& r) { return TxIsRectEmpty(r); });
    return rects;
}

// Starts from a null rectangle, which TxUnionRect replaces with the first part; a zero start would
// otherwise pull the bounds to the origin.
TxRect BoundsOf(const Rects& rects) {
    TxRect bounds{};
    for (const TxRect& r : rects) TxUnionRect(bounds, r, &bounds);
    return bounds;
}

// Replaces the shape's contents: the bounds, then the rectangles (two zero
// rectangles when there are none).
void Write(TxBlockRef shape, const Rects& rects) {
    // An empty shape still gets two elements, so element 1 exists in whatever this function
    // writes.
    int32_t count = rects.empty() ? 2 : int32_t(rects.size()) + 1;
    // The block is resized before it is locked, so the pointer used below belongs to the block at
    // its new size.
    TxSetBlockCount(shape, count);
    TxBlockLock lock(shape);
    TxRect* all = lock.As<TxRect>();
    if (rects.empty()) {
        all[0] = all[1] = TxRect{};
        return;
    }
    all[0] = BoundsOf(rects);
    std::copy(rects.begin(), rects.end(), all + 1);
}

// Whether `b` can be merged into `a` without changing the covered area:
// one contains the other, or they share a full edge.
bool Mergeable(const TxRect& a, const TxRect& b) {
    // In top, left, bottom, right order, {0, 0, 10, 50} and {10, 0, 20, 50} share a full edge and
    // become {0, 0, 20, 50}. Two of equal width that overlap only partly, such as rows 0..10 and
    // 5..15, are left apart.
    if (TxRectContainsRect(a, b) || TxRectContainsRect(b, a)) return true;
    if (a.left == b.left && a.right == b.right)
        return a.top == b.bottom || a.bottom == b.top || a.top == b.top || a.bottom == b.bottom;
    if (a.top == b.top && a.bottom == b.bottom)
        return a.left == b.right || a.right == b.left || a.left == b.left || a.right == b.right;
    return false;
}

TxRect Merged(const TxRect& a, const TxRect& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// Adds a rectangle that overlaps none of the list, merging it into the first
// rectangle that can take it.
void AddToList(Rects& rects, const TxRect& r) {
    // A rectangle that grows here may now fit another one in the list. That is not followed up at
    // once; callers run Normalize after their last addition.
    if (TxIsRectEmpty(r)) return;
    for (TxRect& existing : rects) {
        if (Mergeable(existing, r)) {
            existing = Merged(existing, r);
            return;
        }
    }
    rects.push_back(r);
}

// Merges what can be merged, from the last rectangle backwards, until
// nothing changes; then sorts by top (and left, to be deterministic).
void Normalize(Rects& rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        // A merge removes an element and makes the indexes stale, so both loops stop and the scan
        // starts again from the end. Each merge shortens the list by one, which guarantees an end.
        for (size_t i = rects.size(); i-- > 0 && !merged;) {
            for (size_t j = 0; j < rects.size(); ++j) {
                if (j != i && Mergeable(rects[j], rects[i])) {
                    rects[j] = Merged(rects[j], rects[i]);
                    rects.erase(rects.begin() + ptrdiff_t(i));
                    merged = true;
                    break;
                }
            }
        }
    }
    // The order is part of the result: TxFitInFlowArea looks for the continuation of a part in the
    // very next one, and TxGetShapeFlags compares neighbours.
    std::stable_sort(rects.begin(), rects.end(),
                     [](const TxRect& a, const TxRect& b) { return a.top < b.top || (a.top == b.top && a.left < b.left); });
}

// The parts of r outside every rectangle of `cutters`.
Rects Subtract(const TxRect& r, const Rects& cutters) {
    // Each cutter is applied to what the earlier ones left over, so a piece may be split several
    // times.
    Rects pieces{r};
    for (const TxRect& cutter : cutters) {
        Rects next;
        for (const TxRect& piece : pieces) {
            TxRect parts[4];
            int32_t n = TxSubtractRect(piece, cutter, parts);
            // An answer of 0 means the cutter misses the piece, which is kept whole. At -1 the
            // piece is fully covered, and it vanishes because neither this line nor the loop below
            // adds anything.
            if (n == 0) next.push_back(piece);
            for (int32_t i = 0; i < n; ++i) next.push_back(parts[i]);
        }
        pieces.swap(next);
    }
    return pieces;
}

// TxSectRect takes a null rectangle for everything, so null ones are ruled out here.
bool Overlap(const TxRect& a, const TxRect& b) { return TxSectRect(&a, &b, nullptr) && !TxIsRectNull(a) && !TxIsRectNull(b); }

}  // namespace

TxBlockRef TxNewShape(TxGlobals* globals, const TxRect* rect) {
    // Two elements are requested from the start, for the bounds and one part; a null rect gives an
    // empty shape.
    TxBlockRef shape = TxNewBlock(globals->memory, sizeof(TxRect), 2, kShapeGrowQuantum, true);
    TxSetShapeToRect(shape, rect);
    return shape;
}

void TxDisposeShape(TxBlockRef shape) { TxDisposeBlockIfAny(shape); }

void TxSetShapeToRect(TxBlockRef shape, const TxRect* rect) {
    TxSetBlockCount(shape, 2);
    TxBlockLock lock(shape);
    TxRect* all = lock.As<TxRect>();
    all[0] = all[1] = rect ? *rect : TxRect{};
}

// Reading and writing back is enough, since Write derives the bounds from the parts.
void TxRecomputeShapeBounds(TxBlockRef shape) { Write(shape, Read(shape)); }

// Looks at the stored bounds and not at the parts.
bool TxIsShapeEmpty(TxBlockRef shape) {
    return TxGetBlockCount(shape) < 2 || TxIsRectEmpty(TxGetShapeBounds(shape));
}

bool TxEqualShapes(TxBlockRef a, TxBlockRef b) { return TxBlocksEqual(a, b); }

TxRect TxGetShapeBounds(TxBlockRef shape) {
    if (TxGetBlockCount(shape) < 1) return {};
    TxRect bounds;
    TxGetElement(shape, 0, &bounds);
    return bounds;
}

// A shape emptied by Write counts 1, for its zero rectangle.
int32_t TxGetShapeRectCount(TxBlockRef shape) { return TxGetBlockCount(shape) - 1; }

std::vector<TxRect> TxGetShapeRects(TxBlockRef shape) { return Read(shape); }

void TxSetShapeRects(TxBlockRef shape, const std::vector<TxRect>& rects) { Write(shape, rects); }

uint32_t TxGetShapeFlags(TxBlockRef shape) {
    Rects rects = Read(shape);
    if (rects.size() < 2) return 0;
    uint32_t flags = kTxShapeSeveral;
    // Only neighbours in list order are compared, so an overlap between the first and the third
    // part alone sets no flag.
    for (size_t i = 1; i < rects.size(); ++i) {
        const TxRect& a = rects[i - 1];
        const TxRect& b = rects[i];
        if (a.right - a.left != b.right - b.left) flags |= kTxShapeWidthsDiffer;
        if (b.top < a.bottom) flags |= kTxShapeStartsAbovePrevious;
        if (Overlap(a, b)) flags |= kTxShapeOverlaps;
        if (a.bottom == b.top || a.right == b.left) flags |= kTxShapeStacked;
    }
    return flags;
}

void TxOffsetShape(TxBlockRef shape, int32_t dh, int32_t dv) {
    if (dh == 0 && dv == 0) return;
    TxBlockLock lock(shape);
    TxRect* all = lock.As<TxRect>();
    // The loop starts at 0 so that the bounds move along with the parts. The zero rectangles of an
    // empty shape stay null, as both edges move equally.
    for (int32_t i = 0, n = TxGetBlockCount(shape); i < n; ++i) TxOffsetRect(all[i], dh, dv);
}

void TxScaleShape(TxBlockRef shape, const TxScaling& scaling) {
    // Empty parts are dropped before scaling, and Write works out the bounds again from the scaled
    // parts.
    Rects rects = ReadSolid(shape);
    for (TxRect& r : rects) TxScaleRect(scaling, nullptr, &r);
    Write(shape, rects);
}

int32_t TxFindRectInShape(TxBlockRef shape, const TxRect& rect, const TxPoint* offset, TxRect* out) {
    TxRect moved = rect;
    if (offset) TxOffsetRect(moved, offset->h, offset->v);
    return TxShapeRectIndexAt(shape, moved, out);
}

// Finds the first part in list order that overlaps rect. Empty parts are skipped because
// TxSectRect would let a null one match everything. `out` is written only when a part is actually
// tested.
int32_t TxShapeRectIndexAt(TxBlockRef shape, const TxRect& rect, TxRect* out) {
    Rects rects = Read(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (!TxIsRectEmpty(rects[i]) && TxSectRect(&rects[i], &rect, out)) return int32_t(i + 1);
    return 0;
}

// Also finds a zero-width rect lying on a part's side: {0, 50, 10, 50} meets {0, 0, 10, 50}, which
// TxShapeRectIndexAt would miss.
int32_t TxShapeTouchIndex(TxBlockRef shape, const TxRect& rect, TxRect* out) {
    Rects rects = Read(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (!TxIsRectEmpty(rects[i]) && TxSectRectTouching(&rects[i], &rect, out)) return int32_t(i + 1);
    return 0;
}

bool TxPointInRectScaled(const TxPoint& point, const TxRect& rect, const TxPoint* offset, const TxScaling* scaling) {
    TxRect r;
    TxScaleRectCopy(scaling, rect, &r, offset);
    return TxPointInRect(point, r);
}

// The origin is subtracted from the point, while offset and scaling are applied to each part.
// Empty parts need no test, since a half-open rectangle without width or height contains no point.
int32_t TxShapeContainsPoint(TxBlockRef shape, const TxPoint& point, const TxPoint* origin, const TxPoint* offset,
                             const TxScaling* scaling) {
    if (shape == 0) return 0;
    TxPoint p = point;
    if (origin) {
        p.v -= origin->v;
        p.h -= origin->h;
    }
    Rects rects = Read(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (TxPointInRectScaled(p, rects[i], offset, scaling)) return int32_t(i + 1);
    return 0;
}

// Answers 0 when c does not cut r, -1 when c covers it, and otherwise the number of pieces, 1 to
// 4. The bands above and below take the full width and the side pieces only the rows between, so
// pieces do not overlap. Cutting {40, 40, 60, 60} out of {0, 0, 100, 100} leaves {0, 0, 40, 100},
// {40, 0, 60, 40}, {40, 60, 60, 100} and {60, 0, 100, 100}.
int32_t TxSubtractRect(const TxRect& r, const TxRect& c, TxRect pieces[4]) {
    if (TxIsRectEmpty(r) || TxIsRectEmpty(c) || !TxSectRect(&r, &c, nullptr)) return 0;
    if (TxRectContainsRect(c, r)) return -1;
    int32_t n = 0;
    int32_t top = std::max(r.top, c.top), bottom = std::min(r.bottom, c.bottom);
    if (r.top < c.top) pieces[n++] = {r.top, r.left, c.top, r.right};
    if (r.left < c.left) pieces[n++] = {top, r.left, bottom, c.left};
    if (c.right < r.right) pieces[n++] = {top, c.right, bottom, r.right};
    if (c.bottom < r.bottom) pieces[n++] = {c.bottom, r.left, r.bottom, r.right};
    return n;
}

void TxAddRectToShape(TxBlockRef shape, const TxRect& rect) {
    if (TxIsRectEmpty(rect)) return;
    Rects rects = ReadSolid(shape);
    // Only the parts of the new rectangle that the shape does not cover yet
    // are added, so the rectangles never overlap.
    for (const TxRect& piece : Subtract(rect, rects)) AddToList(rects, piece);
    Normalize(rects);
    Write(shape, rects);
}

// Both shapes are copied before anything is written, so `out` may be a or b. Without a meeting,
// `out` becomes an empty shape.
bool TxSectShapes(TxBlockRef a, TxBlockRef b, TxBlockRef out) {
    Rects result;
    bool meets = false;
    if (!TxIsShapeEmpty(a) && !TxIsShapeEmpty(b)) {
        TxRect boundsA = TxGetShapeBounds(a), boundsB = TxGetShapeBounds(b);
        if (TxSectRect(&boundsA, &boundsB, nullptr)) {
            Rects ra = ReadSolid(a), rb = ReadSolid(b);
            for (const TxRect& x : ra) {
                for (const TxRect& y : rb) {
                    TxRect s;
                    if (TxIsRectEmpty(x) || TxIsRectEmpty(y) || !TxSectRect(&x, &y, &s)) continue;
                    meets = true;
                    // With no output shape this is a plain question, and the first overlap settles
                    // it.
                    if (out == 0) return true;
                    AddToList(result, s);
                }
            }
        }
    }
    if (out != 0) {
        Normalize(result);
        Write(out, result);
    }
    return meets;
}

// Leaves the parts of b outside a, so the order of the arguments matters. `out` may be either of
// them, because both are read before the write.
void TxDiffShapes(TxBlockRef a, TxBlockRef b, TxBlockRef out) {
    Rects rb = ReadSolid(b);
    Rects result;
    TxRect boundsA = TxGetShapeBounds(a), boundsB = TxGetShapeBounds(b);
    if (TxIsShapeEmpty(a) || TxIsShapeEmpty(b) || !TxSectRect(&boundsA, &boundsB, nullptr)) {
        // Nothing can be cut away, so b's solid parts are stored as they are, without merging or
        // sorting.
        result = rb;
    } else {
        Rects ra = ReadSolid(a);
        for (const TxRect& r : rb)
            for (const TxRect& piece : Subtract(r, ra)) AddToList(result, piece);
        Normalize(result);
    }
    Write(out, result);
}

// Moves only the edges on which no other part rests, so parts that touch stay joined. Insetting
// {0, 0, 50, 100} and {50, 0, 100, 100} by 5 gives {5, 5, 50, 95} and {50, 5, 95, 95}. Results go
// into a separate list, so contact is judged by the original edges.
void TxInsetShape(TxBlockRef shape, int32_t dh, int32_t dv) {
    Rects rects = ReadSolid(shape);
    auto spans = [](int32_t a0, int32_t a1, int32_t b0, int32_t b1) { return std::max(a0, b0) < std::min(a1, b1); };
    Rects result;
    for (size_t i = 0; i < rects.size(); ++i) {
        const TxRect& r = rects[i];
        bool top = false, left = false, bottom = false, right = false;
        for (size_t j = 0; j < rects.size(); ++j) {
            if (j == i) continue;
            const TxRect& o = rects[j];
            // The extents must truly overlap; parts that meet only at a corner do not hold each
            // other's edges. Contact along a portion of an edge keeps the whole edge in place.
            if (spans(r.left, r.right, o.left, o.right)) {
                top |= o.bottom == r.top;
                bottom |= o.top == r.bottom;
            }
            if (spans(r.top, r.bottom, o.top, o.bottom)) {
                left |= o.right == r.left;
                right |= o.left == r.right;
            }
        }
        TxRect moved{r.top + (top ? 0 : dv), r.left + (left ? 0 : dh), r.bottom - (bottom ? 0 : dv),
                     r.right - (right ? 0 : dh)};
        // A rectangle inset past its own size disappears.
        if (moved.top < moved.bottom && moved.left < moved.right) result.push_back(moved);
    }
    Write(shape, result);
}

// Fits a line box into the part numbered *index, running on into the parts directly below when it
// is too tall. An index out of range changes nothing; otherwise the box and index are updated even
// when the answer is false.
bool TxFitInFlowArea(TxBlockRef pageArea, TxRect* lineBox, int32_t minimumWidth, int32_t* index,
                     const TxPoint& pageOffset) {
    Rects rects = Read(pageArea);
    if (*index < 1 || *index > int32_t(rects.size())) return false;
    TxRect box = *lineBox;
    // The box is moved into the shape's coordinates here and moved back before it is stored.
    TxOffsetRect(box, -pageOffset.h, -pageOffset.v);
    size_t i = size_t(*index - 1);
    box.left = rects[i].left;
    box.right = rects[i].right;
    int64_t height = int64_t(box.bottom) - box.top;
    int64_t room = int64_t(rects[i].bottom) - box.top;
    // A box from 90 to 120 in a part ending at 100 has room 10 for a height of 30; a part from 100
    // to 200 right below raises the room to 110. A gap between the parts ends the search.
    while (room < height && i + 1 < rects.size() && rects[i + 1].top == rects[i].bottom) {
        ++i;
        // The line crosses both parts, so it can use only the width they have in common.
        box.left = std::max(box.left, rects[i].left);
        box.right = std::min(box.right, rects[i].right);
        room += int64_t(rects[i].bottom) - rects[i].top;
        if (box.right - box.left < minimumWidth) break;
    }
    *index = int32_t(i + 1);
    TxOffsetRect(box, pageOffset.h, pageOffset.v);
    *lineBox = box;
    return room >= height && box.right - box.left >= minimumWidth;
}
