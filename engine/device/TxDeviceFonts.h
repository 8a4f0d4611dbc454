#pragma once

// Fonts of the device layer: the platform font of a style, made once per
// distinct logical font and kept in the font cache until the display is
// disposed; the character widths kept with each cached font; completion of
// font records (default of kTxHookFontCompletion) and face lookup.

#include <cstdint>

#include "TxFontInfo.h"
#include "TxGraphicsContext.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxGlobals;
struct TxDevice;
struct TxFontCacheEntry;

// Font flags set by completion.
inline constexpr uint16_t kTxFontFaceMissing = 0x0A;
inline constexpr uint16_t kTxFontFoundAsAlternate = 0x24;

// The logical font of a style at a resolution (dots per inch): the em
// height from the point size, weight 700 or 400, italic, underline,
// strike-out, and the face and platform fields of the font record. The face
// is cut to the 31 characters a logical font holds.
TxLogFont TxBuildLogFont(const TxStyleInfo& style, const TxFontInfo& font, int32_t resolution);

// Finds or makes the cached platform font of the style for the document's
// resolution and stores its handle and cache index in the style record.
TxFontHandle TxGetStyleFont(TxDocRef document, TxStyleInfo* style, const TxFontInfo* font);
// The same for the globals' default device (no document).
TxFontHandle TxGetStyleFontAt(TxGlobals* globals, int32_t resolution, TxStyleInfo* style, const TxFontInfo* font);
// Makes a new platform font for the style; the caller owns it.
TxFontHandle TxCreateStyleFont(const TxFontInfo* font, TxLogFont* out, const TxStyleInfo* style, TxDocRef document);

// The cache entry of an index; null when there is none.
TxFontCacheEntry* TxFontCacheEntryAt(TxGlobals* globals, int32_t index);
int32_t TxFontCacheCount(TxGlobals* globals);
void TxDeleteCachedFonts(TxGlobals* globals);

// Gives the style its own widths (whole device units of the bytes 0 to 255):
// the document's style record equal to it is marked as having own widths
// and the widths are kept with the style's cached font.
void TxSetStyleCharWidths(TxDocRef document, const TxStyleInfo* style, const int32_t widths[256]);

// Whether page devices make a fresh font for every selection.
void TxSetPageFontMode(bool on);
bool TxGetPageFontMode();

// Whether the face of the font record (or its alternate name) is installed.
bool TxFontFaceExists(TxGlobals* globals, const TxFontInfo* font, bool useAlternate);

// Default of kTxHookFontCompletion: completes a font record (names, flags,
// precisions, character-set flags).
void TxDefaultFontCompletion(TxDocRef document, TxFontInfo* font);
// Completes the globals' default font record at start-up.
void TxCompleteDefaultFont(TxGlobals* globals);

// Selects the style's cached font into the context of the device (the
// first font it replaces is remembered as the device's saved font), sets
// the text colour from the style and clears the justification. Inside a
// page device with the page font mode on, a fresh font is made instead.
// A device with a drawing scale gets fonts made for its resolution scaled.
void TxSelectStyleFont(TxGlobals* globals, TxDevice* device, TxStyleInfo* style, const TxFontInfo* font);
