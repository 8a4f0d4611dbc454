#pragma once

// Private to the engine: how an edit's changed text is put back on the
// screen. The editing code decides here, from the caller's draw mode and the
// edit's change report, whether the whole text, a range or only the typed
// characters are redrawn and in which mode; TxRedrawEdit carries it out.

#include <cstdint>

#include "TxLayoutChange.h"
#include "TxTypes.h"

enum class TxRedrawKind { Nothing, WholeText, Range, TypedChars };

struct TxRedrawPlan {
    TxRedrawKind kind = TxRedrawKind::Nothing;
    int32_t drawMode = 0;
    int32_t start = 0;  // the range, or the typed characters
    int32_t end = 0;
    // The range's first line stands where it stood before the edit (known
    // from the lines read before it): nothing was moved away from the page
    // before.
    bool firstLineStays = false;
};

// kTxDrawBest means: as kTxDrawDirect after hiding the caret. The editing
// code turns it into kTxDrawDirectNoErase (no erasing beyond the text) when
// the edit changed exactly one line, else into kTxDrawOffscreen (each line
// through an offscreen bitmap).
int32_t TxResolveEditDrawMode(int32_t drawMode, const TxLayoutChange* report);

// A range of text, redrawn; kTxDrawNothing draws nothing.
TxRedrawPlan TxPlanRangeRedraw(int32_t drawMode, int32_t start, int32_t end, const TxLayoutChange* report);
TxRedrawPlan TxPlanWholeTextRedraw(TxDocRef document, int32_t drawMode);

// A run of typed characters [offset, offset + count) went in. Only those
// characters are drawn when the drawing can be trusted to match a full
// redraw: kTxDrawBest, a single-byte style (no kTxStyleTwoByteFont), exactly one
// changed line, invisible characters not shown, the document drawing
// unscaled (or at a scale of one) to its own device, and nothing but the line's break after the
// typed characters (the rest of a line does not move when they are drawn
// alone). Otherwise the report's range is redrawn, or
// the whole text when `wholeText` (blocks rebalanced, a range deleted).
TxRedrawPlan TxPlanTypedRedraw(TxDocRef document, uint32_t styleFlags, const TxLayoutChange& report, int32_t drawMode,
                               bool wholeText, int32_t offset, int32_t count);

// Carries out a plan.
void TxRedrawEdit(TxDocRef document, const TxRedrawPlan& plan);

// With no range selected, asks kTxHookDrawSelection to draw the caret by verb.
void TxRedrawCaret(int32_t verb, TxDocRef document);
