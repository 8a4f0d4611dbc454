#pragma once

// The screenplay grid: a line of script text is as high as its face's
// point size, so that 12-point Courier sets six lines an inch. Script
// lines are laid out on it, and space before counts in its lines wherever
// it is kept: in the layout, at a page top where it is dropped, in a
// document's element settings and in exports with layout.

#include <cstdint>

#include "QMFontSpec.h"
#include "TxTypes.h"

inline constexpr int32_t kQMPointsPerInch = 72;
inline constexpr int32_t kQMGridLinesPerInch = 6;

// The grid line of a face of `pointSize` (16.16 points, 0 standing for the
// engine's 12), to the nearest point.
inline int32_t QMScriptLineHeight(TxFixed pointSize) {
    constexpr int32_t kOne = 0x10000;
    return pointSize == 0 ? 12 : (pointSize + kOne / 2) / kOne;
}

inline int32_t QMScriptLineHeight(const QMFontSpec& font) { return font.GetSize() > 0 ? font.GetSize() : 12; }
