#pragma once

// What selection changes ask of the display. Hiding and showing go to
// kTxHookDrawSelection and the highlight shape is built by kTxHookSelectionShape; redrawing
// only what changed between the previous and the new highlight is the
// display's own, installed here (nothing is drawn until it is).

#include <cstdint>

#include "TxTypes.h"

// Caret and highlight verbs of kTxHookDrawSelection.
inline constexpr int32_t kTxShowCaret = 3;
inline constexpr int32_t kTxHideCaret = 4;
inline constexpr int32_t kTxShowInactive = 5;
inline constexpr int32_t kTxShowActive = 6;
inline constexpr int32_t kTxShowSelection = 8;

void TxDisplayVerb(TxDocRef document, int32_t verb);
// Builds the highlight shape from the selection (kTxHookSelectionShape); keeping the
// previous one copies the highlight as drawn into the previous highlight
// first.
enum class TxKeepPrevious { No, Yes };
void TxRebuildHighlight(TxDocRef document, TxKeepPrevious keep);
// Redraws the difference between the previous and the new highlight.
using TxHighlightUpdateProc = void (*)(TxDocRef document);
void TxSetHighlightUpdateProc(TxHighlightUpdateProc proc);
void TxUpdateHighlight(TxDocRef document);
