/*
 * Zooms a shape's rectangles, or a lone rectangle, about the document's device origin. Both entry
 * points reject a zero denominator first, then send each edge through the same per-coordinate
 * formula; a shape's rectangles are copied out, scaled and stored back with fresh bounds.
 */
#include "TxShapeScale.h"

#include "TxDocument.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxShape.h"

namespace {

// Only the distance from the origin is scaled, so the origin itself stays put: 150 about 100 by
// 3/2 gives 100 + 75 = 175.
int32_t ScaleAbout(int32_t value, int32_t origin, int32_t numerator, int32_t denominator) {
    return origin + TxMulDiv(value - origin, numerator, denominator);
}

void ScaleRect(const TxPoint& origin, TxRect* rect, int32_t numerator, int32_t denominator) {
    rect->top = ScaleAbout(rect->top, origin.v, numerator, denominator);
    rect->bottom = ScaleAbout(rect->bottom, origin.v, numerator, denominator);
    rect->left = ScaleAbout(rect->left, origin.h, numerator, denominator);
    rect->right = ScaleAbout(rect->right, origin.h, numerator, denominator);
}

void CheckDenominator(TxDocRef document, int32_t denominator) {
    if (denominator == 0) TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrDivisionByZero, 0);
}

}  // namespace

void TxScaleShapeAbout(TxDocRef document, TxBlockRef shape, int32_t numerator, int32_t denominator) {
    CheckDenominator(document, denominator);
    if (TxIsShapeEmpty(shape)) return;  // an empty shape stays two zero rectangles
    const TxPoint origin = TxGetDeviceOrigin(document);
    std::vector<TxRect> rects = TxGetShapeRects(shape);
    // An edge shared by two neighbours has one value in both, so it scales to one value and they
    // still touch.
    for (TxRect& r : rects) ScaleRect(origin, &r, numerator, denominator);
    TxSetShapeRects(shape, rects);
}

void TxScaleRectAbout(TxDocRef document, TxRect* rect, int32_t numerator, int32_t denominator) {
    CheckDenominator(document, denominator);
    ScaleRect(TxGetDeviceOrigin(document), rect, numerator, denominator);
}
