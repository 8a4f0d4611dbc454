/*
 * Converts the stored lengths of a document from one resolution to another by multiplying each
 * with newScale / oldScale and rounding. TxRescaleDocument works from a copy of the document
 * record, scales the areas first and then the style and paragraph records in place, all through
 * one Scaler, and merges records that have become equal. Invalidation and the final flags come
 * last, so the next layout starts from the new lengths.
 */
#include "TxRescale.h"

#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxInvalidate.h"
#include "TxRecordLists_p.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

struct Scaler {
    int32_t numerator;
    int32_t denominator;
    // Rounds half away from zero: going from 144 to 72, a length of 3 becomes 2 and -3 becomes -2.
    void operator()(int32_t& value) const { value = TxMulDiv(value, numerator, denominator); }
};

// Edges are scaled one by one, not as origin and size, so two rectangles that shared an edge still
// share it after rounding.
void ScaleShape(TxBlockRef shape, const Scaler& scale) {
    if (shape == 0) return;
    std::vector<TxRect> rects = TxGetShapeRects(shape);
    if (rects.empty()) return;
    for (TxRect& r : rects) {
        scale(r.top);
        scale(r.left);
        scale(r.bottom);
        scale(r.right);
    }
    TxSetShapeRects(shape, rects);
    TxRecomputeShapeBounds(shape);
}

void ScaleStyle(TxStyleInfo& style, const Scaler& scale) {
    scale(style.resolutionLength);
    scale(style.overhang);
    scale(style.extraAbove);
    scale(style.extraBelow);
}

// Indents and tab positions are distances from the container's edge, so
// they scale about 0 like every other length of the record.
void ScalePar(TxParInfo& par, const Scaler& scale) {
    scale(par.leftIndent);
    scale(par.rightIndent);
    scale(par.firstIndent);
    // The count is held to 0..kTxMaxTabs, so an out-of-range count in a record cannot drive the
    // loop beyond that many entries.
    int16_t tabs = par.tabCount < 0 ? 0 : (par.tabCount > kTxMaxTabs ? kTxMaxTabs : par.tabCount);
    for (int16_t i = 0; i < tabs; ++i) scale(par.tabs[i].position);
    scale(par.defaultTabSpacing);
    scale(par.minHeights[0]);
    scale(par.minHeights[1]);
    scale(par.spaceBefore);
    scale(par.spaceAfter);
    scale(par.extraLeading);
    scale(par.leftMargin);
    scale(par.rightMargin);
}

}  // namespace

void TxRescaleDocument(TxDocRef document, int32_t newScale, int32_t oldScale, bool rescalePageArea) {
    if (newScale <= 0 || oldScale <= 0 || newScale == oldScale) return;
    Scaler scale{newScale, oldScale};
    // The copy supplies the flags and block references, so the lock can end before the calls that
    // work on those blocks.
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    if (rescalePageArea && !(d.sharingFlags & kTxSharePage)) ScaleShape(d.pageArea, scale);
    if (!(d.sharingFlags & kTxShareExclusion)) ScaleShape(d.exclusionArea, scale);
    if (!(d.sharingFlags & kTxShareLists)) {
        for (int32_t i = 0, n = TxGetBlockCount(d.styleList); i < n; ++i) ScaleStyle(TxLists::Style(d.styleList, i), scale);
        for (int32_t i = 0, n = TxGetBlockCount(d.parList); i < n; ++i) ScalePar(TxLists::Par(d.parList, i), scale);
        // Lengths rounded to one value can make two records equal.
        TxLists::MergeEqualStyles(document);
        TxLists::MergeEqualPars(document);
    }
    // Every length changed: the text is measured and laid out again.
    TxInvalidateAllText(document);
    // Locked afresh because these flags must land in the record itself, not in the copy d.
    TxDocLock lock(document);
    lock->attributes |= kTxAttrAreasChanged;
    lock->layoutState |= kTxLayoutRepeatsStale;
}
