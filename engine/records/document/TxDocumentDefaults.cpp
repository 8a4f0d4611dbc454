/*
 * Replaces a document's default style, paragraph and font records in place, and sets the style for
 * typing. Incoming values are first made valid, while the record keeps its own use count and
 * style-sheet ties because existing text still refers to it. Style metrics are then derived again
 * from the font. Changes to the defaults end in AfterRecordsChanged; the typing style touches no
 * text and skips it.
 */
#include "TxDocumentDefaults.h"

#include <algorithm>
#include <cstring>

#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxMeasureCache.h"
#include "TxProcTable.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

// The style's own font procedure works the metrics out. It gets a local copy of the font record,
// so changes it makes there are not stored. A negative font index counts as record 0.
void FillMetrics(TxDocRef document, TxStyleInfo& style) {
    TxFontInfo font = TxGetFontRecord(document, std::max<int32_t>(style.fontIndex, 0));
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(style.procs[kTxStyleProcFont]);
    if (proc) proc(document, &style, &font);
    // Stored records carry no font handle or cache index.
    style.platformFont = 0;
    style.fontCacheIndex = 0;
}

// Records changed in place: equal records become one, cached widths are
// forgotten and all text is laid out again.
void AfterRecordsChanged(TxDocRef document, int32_t drawMode) {
    TxLists::MergeEqualStyles(document);
    TxLists::MergeEqualPars(document);
    TxForgetDocumentMeasures(document);
    // The two values differ on purpose: that marks all text for layout, while No leaves the page
    // repeats as they are.
    TxInvalidateAll(document, TxRecompute::No, TxRecompute::Yes);
    TxRedrawText(document, 0, -1, drawMode);
}

}  // namespace

void TxSetDefaultStyle(TxDocRef document, const TxStyleInfo& given, int32_t drawMode) {
    const int32_t index = TxGetDefaultStyle(document);
    TxLists::Lists lists = TxLists::Of(document);
    const TxStyleInfo old = TxLists::Style(lists.styles, index);
    TxStyleInfo style = given;
    // A missing font procedure stands for a style without procedures, and the whole set is then
    // taken from the globals' default style.
    if (style.procs[kTxStyleProcFont] == 0)
        std::memcpy(style.procs, TxGetGlobals(document)->defaultStyle.procs, sizeof style.procs);
    if (style.fontIndex < 0 || style.fontIndex >= TxCountFontRecords(document)) style.fontIndex = 0;
    style.useCount = old.useCount;
    style.recordState = old.recordState;
    style.namedStyleId = old.namedStyleId;
    style.styleSheetEntry = old.styleSheetEntry;
    style.gap = 0;
    style.spare = 0;
    FillMetrics(document, style);
    // The small-caps companion follows the record's uses.
    if (TxLists::HasCompanion(old, index)) TxLists::AdjustStyleUse(lists.styles, old.smallCapsCompanion, -old.useCount);
    // An index passed in by the caller is dropped; 0 stays unless a companion is made below.
    style.smallCapsCompanion = 0;
    if (style.attributes[kTxAttrSmallCaps] != 0) {
        TxStyleInfo companion = TxMakeSmallCapsCompanion(style);
        FillMetrics(document, companion);
        // Added before the style is stored, since its index goes into that record. With 5 uses of
        // the style, the old companion loses 5 and the new one gains 5.
        style.smallCapsCompanion = TxAddStyleRecord(0, document, companion, kTxAddFormatting);
        // Fetched again so that nothing below relies on list references read before the add.
        lists = TxLists::Of(document);
        TxLists::AdjustStyleUse(lists.styles, style.smallCapsCompanion, style.useCount);
    }
    TxLists::Style(lists.styles, index) = style;
    AfterRecordsChanged(document, drawMode);
}

int32_t TxGetDefaultStyle(TxDocRef document) { return TxDocLock(document)->defaultStyleIndex; }

void TxSetDefaultParInfo(TxDocRef document, const TxParInfo& given, int32_t drawMode) {
    TxLists::Lists lists = TxLists::Of(document);
    const TxParInfo old = TxLists::Par(lists.pars, 0);
    TxParInfo par = given;
    // Only a wholly empty set falls back to the old procedures; a partly filled one is taken as
    // given.
    if (std::all_of(std::begin(par.procs), std::end(par.procs), [](TxProcId id) { return id == 0; }))
        std::memcpy(par.procs, old.procs, sizeof par.procs);
    par.leftIndent = std::max(par.leftIndent, 0);
    par.rightIndent = std::max(par.rightIndent, 0);
    // Needs the left indent already raised to 0 or more. With a left indent of 300, a first indent
    // of -500 becomes -300, so the first line starts at the edge at the furthest.
    par.firstIndent = std::max(par.firstIndent, -par.leftIndent);
    par.tabCount = int16_t(std::clamp<int>(par.tabCount, 0, kTxMaxTabs));
    par.useCount = old.useCount;
    par.recordState = old.recordState;
    par.namedStyleId = old.namedStyleId;
    par.styleSheetEntry = old.styleSheetEntry;
    TxLists::Par(lists.pars, 0) = par;
    AfterRecordsChanged(document, drawMode);
}

void TxSetDefaultFont(TxDocRef document, const TxFontInfo& given, int32_t drawMode) {
    TxFontInfo font = given;
    TxCallHook<kTxHookFontCompletion>(document, &font);
    // Looked up after the hook has run, because a hook may call back into the engine.
    TxBlockRef fonts = TxLists::Of(document).fonts;
    std::memcpy(TxGetElementPtr(fonts, 0, 0, false), &font, sizeof font);
    // The styles drawn in it take its metrics.
    for (int32_t i = 0, n = TxCountStyleRecords(document); i < n; ++i) {
        TxStyleInfo style = TxGetStyleRecord(document, i);
        // Styles with index 0 or below use font record 0, the one just replaced; others keep their
        // metrics.
        if (style.fontIndex > 0) continue;
        FillMetrics(document, style);
        TxLists::Style(TxLists::Of(document).styles, i) = style;
    }
    AfterRecordsChanged(document, drawMode);
}

void TxSetTypingStyle(TxDocRef document, const TxStyleInfo* style, const TxFontInfo* font) {
    TxStyleInfo typing = style != nullptr ? *style : TxGetStyleRecord(document, TxGetCurrentStyleIndex(document));
    if (font != nullptr) {
        const int32_t fontIndex = TxAddFontRecord(document, *font);
        // A negative answer means the font was not added, and the typing style keeps the font it
        // had.
        if (fontIndex >= 0) typing.fontIndex = int16_t(fontIndex);
    }
    const int32_t index = TxAddStyleRecord(0, document, typing, kTxAddTyping);
    TxDocLock(document)->currentStyle = int16_t(index);
}
