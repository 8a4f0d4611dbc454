#pragma once

// Named styles, named paragraph styles and style sheets. A named style is a
// style record under a positive id; records applied from it carry the
// negated id and follow later changes of the definition in every field they
// did not change locally. A style sheet entry pairs a name of up to 63
// characters with one named style and one named paragraph style; entries
// are numbered from 1. Unknown ids and entry numbers change nothing (get
// operations answer 0).

#include <cstdint>
#include <string>
#include <vector>

#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxStyleSheet.h"
#include "TxTypes.h"

int32_t TxAddNamedStyle(TxDocRef document, const TxStyleInfo& style, const TxFontInfo* font);
void TxChangeNamedStyle(TxDocRef document, int32_t id, const TxStyleInfo& style, const TxFontInfo* font,
                        int32_t drawMode);
bool TxGetNamedStyle(TxDocRef document, int32_t id, TxStyleInfo* style);
void TxApplyNamedStyle(TxDocRef document, const TxRange* range, int32_t id, int32_t drawMode);
// TxApplyNamedStyle for each of the ranges, with the runs tidied and the
// text marked for layout once over their span: a reader styling thousands
// of paragraphs pays for that once.
void TxApplyNamedStyleToRanges(TxDocRef document, const std::vector<TxRange>& ranges, int32_t id, int32_t drawMode);
void TxRemoveNamedStyle(TxDocRef document, int32_t id);
int32_t TxCountNamedStyles(TxDocRef document);
int32_t TxGetMaxNamedStyleId(TxDocRef document);
int32_t TxGetNamedStyleByIndex(TxDocRef document, int32_t n, TxStyleInfo* style);
bool TxGetRangeNamedStyle(TxDocRef document, const TxRange* range, int32_t* id);
int32_t TxFindNamedStyle(TxDocRef document, const TxStyleInfo& style, const TxStyleInfo* mask);

int32_t TxAddNamedParStyle(TxDocRef document, const TxParInfo& par);
void TxChangeNamedParStyle(TxDocRef document, int32_t id, const TxParInfo& par, int32_t drawMode);
bool TxGetNamedParStyle(TxDocRef document, int32_t id, TxParInfo* par);
void TxApplyNamedParStyle(TxDocRef document, const TxRange* range, int32_t id, int32_t drawMode);
// TxApplyNamedParStyle for each of the ranges, likewise.
void TxApplyNamedParStyleToRanges(TxDocRef document, const std::vector<TxRange>& ranges, int32_t id,
                                  int32_t drawMode);
void TxRemoveNamedParStyle(TxDocRef document, int32_t id);
int32_t TxCountNamedParStyles(TxDocRef document);
int32_t TxGetMaxNamedParStyleId(TxDocRef document);
int32_t TxGetNamedParStyleByIndex(TxDocRef document, int32_t n, TxParInfo* par);
bool TxGetRangeNamedParStyle(TxDocRef document, const TxRange* range, int32_t* id);
int32_t TxFindNamedParStyle(TxDocRef document, const TxParInfo& par, const TxParInfo* mask);

int32_t TxCountStyleSheets(TxDocRef document);
bool TxGetStyleSheet(TxDocRef document, int32_t n, TxStyleSheet* entry);
bool TxGetStyleSheetStyles(TxDocRef document, int32_t n, TxStyleInfo* style, TxFontInfo* font, TxParInfo* par);
bool TxSetStyleSheetName(TxDocRef document, int32_t n, const char* name);
bool TxDeleteStyleSheet(TxDocRef document, int32_t n);
void TxSetCurrentStyleSheet(TxDocRef document, int32_t n);
int32_t TxGetCurrentStyleSheet(TxDocRef document);
// With a name: the number of the entry of exactly that name, else 0.
// Without: the entry of the selection's named style or paragraph style.
int32_t TxFindStyleSheet(TxDocRef document, const char* name);
int32_t TxAddStyleSheet(TxDocRef document, const char* name, int32_t styleId, int32_t parStyleId);
int32_t TxDefineStyleSheet(TxDocRef document, const char* name, const TxStyleInfo* style, const TxFontInfo& font,
                           const TxParInfo* par);
bool TxApplyStyleSheet(TxDocRef document, const TxRange* range, int32_t n, int32_t drawMode);
bool TxApplyStyleSheetByName(TxDocRef document, const TxRange* range, const char* name, int32_t drawMode);
bool TxGetRangeStyleSheetName(TxDocRef document, const TxRange* range, std::string* name);
