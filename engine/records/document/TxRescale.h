#pragma once

// Rescaling a document's geometry when it was saved at another resolution.

#include <cstdint>

#include "TxTypes.h"

// Scales by newScale / oldScale (the new and the old resolution): the page
// area (only with rescalePageArea), the exclusion area, the resolution-bound
// lengths of every style record, and the indents, tab positions, default tab
// spacing, line heights, spacing, extra leading and outer margins of every
// paragraph record. Every text block is marked for layout again and the
// areas as changed. Nothing happens when the scales are equal or either is
// 0 or below. Lists and areas the document shares with another document are
// that document's and are left alone.
void TxRescaleDocument(TxDocRef document, int32_t newScale, int32_t oldScale, bool rescalePageArea);
