#pragma once

// Finding the runs whose style matches a pattern, and changing the
// procedures of the styles that match one. (The style flags at an offset
// are TxGetStyleFlagsAt, TxStyleFlagsAt.h.)
//
// A style matches a comparison record when every style attribute n whose
// bit is set in `attributeMask` has the comparison's value, and every bit of
// `flagsMask` has the comparison's value in the style flags. Empty masks
// match every style.

#include <cstdint>

#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

bool TxStyleMatches(const TxStyleInfo& style, const TxStyleInfo& comparison, uint32_t attributeMask,
                    uint32_t flagsMask);

// From the run holding *offset on, the first run whose style matches: true,
// with *offset at its start and *end at the end of the last run after it
// that still matches (never past the text end). False, with both left
// alone, when no run matches.
bool TxFindMatchingRun(TxDocRef document, int32_t* offset, int32_t* end, const TxStyleInfo& comparison,
                       uint32_t attributeMask, uint32_t flagsMask);

// Every style record of the document that matches gets the 17 procedures
// and the two values that follow its measurements. Measures cached for the
// document are dropped, since the procedures measure the text; with
// `invalidate` all text is laid out again.
void TxSetStyleProcsWhere(TxDocRef document, const TxProcId (&procs)[kTxStyleProcCount],
                          const TxStyleInfo& comparison, uint32_t attributeMask, uint32_t flagsMask, uint32_t value0,
                          uint32_t value1, bool invalidate, int32_t drawMode);
