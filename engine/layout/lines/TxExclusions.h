#pragma once

// Exclusions: the rectangles of the document's exclusion area that text
// flows around. A line meets the exclusions that cross its band; it is
// built again beside them, jumping over those inside it, or moved below
// them when too little room is left. An exclusion may be anchored to a
// text offset: it then stands at the top of the line that starts there,
// and only lines after its anchor flow around it.

#include <cstdint>
#include <vector>

#include "TxDevice.h"
#include "TxDrawLines.h"
#include "TxTypes.h"

// The exclusions crossing the band of `line` (document coordinates), sorted
// by left edge, into `list`; answers their number. Exclusions anchored at
// `lineOffset` or later do not count. An exclusion leaving less than
// `minimumWidth` at the line's left or right moves that edge of `line` past
// it; exclusions closer than `minimumWidth` to each other are merged.
// `lowestBottom` gets the smallest bottom of the exclusions met (where the
// line would find the band free of at least one of them).
int32_t TxFindExclusionsInBand(TxDocRef document, TxRect* line, int32_t minimumWidth, int32_t* lowestBottom,
                               int32_t lineOffset, std::vector<TxRect>* list);

// Moves the exclusion anchored at `offset`, when there is one, so that its
// top is `top`. A move recomputes the exclusion area's bounds, makes the
// device rebuild its clip region and has the page backgrounds drawn again.
// Answers whether anything moved.
bool TxMoveAnchoredExclusion(TxDocRef document, int32_t offset, int32_t top);

// Moves an empty line (the builder's pieces from `first` up to its current
// record) clear of the exclusions: a probe as wide as `minimumWidth` at the
// side its paragraph aligns to (right for right-aligned paragraphs, else
// left) is tested; when exclusions cross it, the line moves sideways into
// the first gap at least that wide beside them (searched from the aligned
// side), or, when there is none, down below the highest of their bottoms.
struct TxLineBuilderState;
void TxPlaceEmptyLineBesideExclusions(TxDocRef document, TxLineBuilderState* state, int32_t first,
                                      int32_t minimumWidth);
