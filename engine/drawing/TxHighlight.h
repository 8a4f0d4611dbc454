#pragma once

// The selection on the screen: the highlight of the selected ranges,
// inverted on the device, and the caret. The defaults of kTxHookSelectionShape
// (the highlight's shape), kTxHookHighlightDraw (inverting a shape) and
// kTxHookDrawSelection (caret and highlight by verb) live here.

#include <cstdint>

#include "TxRuns.h"
#include "TxTypes.h"

// kTxHookSelectionShape's default: the rectangles covering the selection's ranges.
void TxDefaultSelectionShapeProc(TxDocRef document, TxBlockRef selectionList, TxBlockRef shape);
// kTxHookHighlightDraw's default: inverts the shape's rectangles on the device, moved by
// the device origin less the scroll position and scaled, where they meet
// the visible area (widened by 8 units).
void TxDefaultHighlightProc(TxDocRef document, TxBlockRef shape);
// kTxHookDrawSelection's default. Without a range: 1, 2 show the caret when none was
// made; 3, 6 show it; 4, 5 hide it; 7 and 8 make it again after a change
// (8 shows it); 9 remembers where it stands. With ranges, 4, 5 and 8
// invert the highlight. Nothing happens for a device without a window or
// with the caret hook switched off (attribute 0x8, second word 0x2000000).
void TxDefaultDrawSelectionProc(TxDocRef document, int32_t verb);
// After a drag step: inverts only the difference between the highlight as
// it was drawn and the new one.
void TxUpdateHighlightDifference(TxDocRef document);

// Calls kTxHookDrawSelection with the verb inside a drawing bracket, unless the
// selection or the caret is inactive or a range is selected.
void TxDrawSelection(TxDocRef document, int32_t verb);
int32_t TxIsCaretShown(TxDocRef document);
// The shape of the range (null: the current highlight), less the scroll
// position; answers 1 when it is not empty.
int32_t TxGetSelectionShape(TxDocRef document, const TxRange* range, TxBlockRef shape);
