#pragma once

// Private to the engine: direct access to a document's record lists and the
// use-count bookkeeping shared by runs, named styles and links.

#include <cstdint>

#include "TxDocumentRecord_p.h"
#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"

namespace TxLists {

struct Lists {
    TxBlockRef styles;
    TxBlockRef pars;
    TxBlockRef fonts;
};
Lists Of(TxDocRef document);

// Copies of a list's records (a TxCheckError when there is none at the
// index), read on the spot: for readers that take the lists once and then
// several records.
TxStyleInfo ReadStyle(TxBlockRef styles, int32_t index);
TxParInfo ReadPar(TxBlockRef pars, int32_t index);
TxFontInfo ReadFont(TxBlockRef fonts, int32_t index);
// The font record at the index, or the empty record when there is none.
TxFontInfo FontOrEmpty(TxBlockRef fonts, int32_t index);

// An unlocked address of a list entry: valid until the list is resized.
TxStyleInfo& Style(TxBlockRef styles, int32_t index);
TxParInfo& Par(TxBlockRef pars, int32_t index);

// Raises or lowers a style record's use count; the change is passed on to
// its small-caps companion.
void AdjustStyleUse(TxBlockRef styles, int32_t index, int32_t delta);
void AdjustParUse(TxBlockRef pars, int32_t index, int32_t delta);

// Whether a style record has a small-caps companion.
bool HasCompanion(const TxStyleInfo& style, int32_t index);

// After records were changed in place: runs of a record that now equals an
// earlier one move to the earlier one, which keeps the lists interned.
void MergeEqualStyles(TxDocRef document);
void MergeEqualPars(TxDocRef document);

}  // namespace TxLists
