#pragma once

// What the program draws beside each line of a script text, once the
// line's runs are drawn: the scene number of a scene heading on its first
// line (left, right or both), the mark of the revision set the line
// belongs to at the mark location, and a note marker at the right edge of
// the first line of a paragraph that carries notes. It draws through the
// engine's current drawing device, in the pass's coordinates, so a printed
// page and the screen get the same marks.

#include <cstdint>

#include "QMColor.h"
#include "TxTypes.h"

class TxGraphicsContext;
struct TxDrawState;
struct TxParInfo;

// The note marker box: 0.18 by 0.155 inch in whole points.
inline constexpr int32_t kQMNoteMarkerWidth = 13;
inline constexpr int32_t kQMNoteMarkerHeight = 11;
// What a comparison marks its changed lines with.
inline constexpr const char* kQMComparisonMark = "|";

// The picture of a note's colour: 1 red, 2 blue, 3 green, 4 orange,
// 5 purple, 6 yellow, 7 grey; 0 for any other colour.
int32_t QMNoteIconIndex(const QMColor& color);
// Draws picture `index` (0 to 7) into the box (platform coordinates).
void QMDrawNoteIcon(TxGraphicsContext& context, const TxPlatformRect& box, int32_t index);

// kTxParProcDraw of the program: the margins of a script text's line.
// Nothing for verb 1 (a line drawn into an offscreen band) or for a
// document that no script text owns.
void QMScriptParagraphDrawProc(TxDocRef document, TxDrawState* state, const TxParInfo* format, int32_t verb);
