#pragma once

// Style, paragraph and font records in a document's lists: adding a record
// (an equal record is shared, never duplicated), use counts, small-caps
// companions, masks and the display variant of a style.
//
// Records are interned: every list holds each distinct record once, and a
// record's use count is the number of runs, names, companions and style
// sheet entries that refer to it.

#include <cstddef>
#include <cstdint>

#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxGlobals;

// Adding records. Each answers the index of the record in the list: an
// existing equal record or the appended copy. `source` is the document the
// record came from (0 when none), `verb` tells the record procedures why
// (TxAddVerb). A font record with empty face and alternate names answers -1.
int32_t TxAddStyleRecord(TxDocRef source, TxDocRef document, const TxStyleInfo& style, int32_t verb);
int32_t TxAddParRecord(TxDocRef source, TxDocRef document, const TxParInfo& par, int32_t verb);
int32_t TxAddFontRecord(TxDocRef document, const TxFontInfo& font);

// Copies of list entries; a TxCheckError for an index outside the list.
TxStyleInfo TxGetStyleRecord(TxDocRef document, int32_t index);
TxParInfo TxGetParRecord(TxDocRef document, int32_t index);
TxFontInfo TxGetFontRecord(TxDocRef document, int32_t index);
int32_t TxCountStyleRecords(TxDocRef document);
int32_t TxCountParRecords(TxDocRef document);
int32_t TxCountFontRecords(TxDocRef document);

// Identity: style records are the same when their first 296 bytes are
// equal, paragraph records their first 664, font records their names.
bool TxSameStyle(const TxStyleInfo& a, const TxStyleInfo& b);
bool TxSamePar(const TxParInfo& a, const TxParInfo& b);
bool TxSameFont(const TxFontInfo& a, const TxFontInfo& b);

// Masks. Gathering clears (all 0xFF to start) the mask of every field in
// which `other` differs from `first`; merging takes every masked field of
// `from` into `into` and answers whether a value changed.
void TxMaskCompare(const TxStyleInfo& first, const TxStyleInfo& other, TxStyleInfo* mask);
void TxMaskCompare(const TxParInfo& first, const TxParInfo& other, TxParInfo* mask);
void TxMaskCompare(const TxFontInfo& first, const TxFontInfo& other, TxFontInfo* mask);
// The union form: sets the mask of every field in which `other` equals `first`.
void TxMaskUnion(const TxStyleInfo& first, const TxStyleInfo& other, TxStyleInfo* mask);
bool TxMergeMasked(TxStyleInfo* into, const TxStyleInfo& from, const TxStyleInfo& mask);
bool TxMergeMasked(TxParInfo* into, const TxParInfo& from, const TxParInfo& mask);
bool TxMergeMasked(TxFontInfo* into, const TxFontInfo& from, const TxFontInfo& mask);

void TxClearStyleInfo(TxStyleInfo* record, uint8_t byte);
void TxClearParInfo(TxParInfo* record, uint8_t byte);
void TxClearFontInfo(TxFontInfo* record, uint8_t byte);

// The font record a style names in the document's font list, or the
// engine's default font when the index names none.
TxFontInfo TxFontRecordOfStyle(TxDocRef document, TxGlobals* globals, const TxStyleInfo& style);

// The point size in force in whole points (a stored size of 0 means 12;
// relative sizes count in twelfths).
int32_t TxPointSizeInForce(const TxStyleInfo& style);

// The display variant of a style with a named style merged in (the id, or
// the style's based-on attribute when 0). `font` receives the variant's
// font record when given.
void TxResolveStyle(TxDocRef document, const TxStyleInfo& style, TxStyleInfo* variant, TxFontInfo* font,
                    int32_t namedStyleId);

// The style text is measured and drawn in: with a display style (`variant`,
// a named-style id: a link's current style or the style's based-on style)
// merged in, or else with a relative size made the point size in force.
// `font` (may be null: the style's own record) is the record to start from;
// *shownFont (may be null) gets the font record of the result.
TxStyleInfo TxShownStyle(TxDocRef document, const TxStyleInfo& style, int32_t variant, const TxFontInfo* font,
                         TxFontInfo* shownFont);

// The style that draws the small capitals of `style`: without letter case,
// at the small-capitals percentage (75 when the attribute is -1) of its size.
TxStyleInfo TxMakeSmallCapsCompanion(const TxStyleInfo& style);

// A byte block holding a copy of a zero-terminated string, terminator included.
TxBlockRef TxNewStringBlock(TxGlobals* globals, const char* text);
