/*
 * Folds one piece's style into the line's running maxima, then derives the line's bottom and the
 * piece's baseline, a distance up from that bottom; the same height object must be carried from
 * piece to piece.
 */
#include "TxLineHeight.h"

#include <algorithm>

namespace {

// The style's raise or lower: units, or a percentage of its height when the
// shift mode says so.
int32_t Shift(const TxStyleInfo& style, int32_t value, int32_t ascent, int32_t descent) {
    // Ascent 12, descent 4 and value 50 give 16 * 50 / 100 = 8.
    return style.shiftMode == kTxShiftPercent ? (ascent + descent) * value / 100 : value;
}

}  // namespace

void TxAccumulateLineHeight(TxLineHeight* height, const TxStyleInfo& style, const TxParInfo& format, TxLineRecord* piece,
                            TxLineRecord* earlier, int32_t earlierCount, TxRect* line) {
    int32_t ascent = style.extraAbove + style.ascent;
    int32_t descent = style.descent;
    int32_t below = style.extraBelow;
    int32_t leading = std::max(format.extraLeading + style.leading + below, 0);
    // Negative space below eats into the descent, down to zero: 4 with -6 gives 0.
    if (below < 0) descent = std::max(descent + below, 0);
    int32_t raise = Shift(style, style.attributes[kTxAttrSuperscript], ascent, descent);
    int32_t lower = Shift(style, style.attributes[kTxAttrSubscript], ascent, descent);

    int32_t before = line->bottom - line->top;
    int32_t newDescent = std::max(height->descent, descent);
    int32_t newLeading = std::max(height->leading, leading);
    // Taken before the maxima are overwritten: descent going from 3 to 5 with leading unchanged
    // lifts earlier baselines by 2.
    int32_t growth = (newDescent - height->descent) + (newLeading - height->leading);
    height->ascent = std::max(height->ascent, ascent);
    height->descent = newDescent;
    height->leading = newLeading;

    int32_t total = height->ascent + height->descent + height->leading;
    int32_t countedLeading = height->leading;
    if (total < format.minHeights[0]) {
        total = format.minHeights[0];
        // At this minimum the new piece's baseline leaves the leading out.
        countedLeading = 0;
    } else if (format.minHeights[1] != 0) {
        total = std::max(total, format.minHeights[1]);
    } else {
        total = std::max(total, before);
    }
    line->bottom = line->top + total;
    // Growth counts too, since a minimum can hold the total steady while the descent grows.
    if (total != before || growth != 0) {
        for (int32_t i = 0; i < earlierCount; ++i) {
            earlier[i].baseline = int16_t(earlier[i].baseline + growth);
            earlier[i].rect.bottom = line->bottom;
        }
    }
    piece->baseline = int16_t(raise + height->descent + countedLeading - lower);
    piece->rect.bottom = line->bottom;
}
