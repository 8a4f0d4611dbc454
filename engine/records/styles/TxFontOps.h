#pragma once

// The font of a range: read as one font record with a mask of the fields
// that agree, and set by adding a font record and pointing the range's
// styles at it. A range of null means the selection.

#include <cstdint>

#include "TxFontInfo.h"
#include "TxRuns.h"
#include "TxTypes.h"

// Answers the first offset of the range (the caret offset at a caret).
int32_t TxGetFontInfo(TxDocRef document, const TxRange* range, bool compare, TxFontInfo* font, TxFontInfo* mask);
// Fields the mask does not select come from the document's first font
// record; the alternate name always comes from `font`.
void TxSetFontInfo(TxDocRef document, const TxRange* range, const TxFontInfo& font, const TxFontInfo& mask,
                   int32_t drawMode);
// Sets only the face name (at most 63 characters).
void TxSetFontName(TxDocRef document, const char* name, const TxRange* range, int32_t drawMode);
// The face name of the selection, length byte first; answers whether uniform.
bool TxGetFontName(TxDocRef document, uint8_t name[kTxFontNameBytes]);
