#include "TxScrap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxLinks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxTextBlock.h"

namespace {

std::string TextOf(TxDocRef document, TxRange range) {
    std::string text;
    for (int32_t at = range.start; at < range.end;) {
        TxBlockRef locked = 0;
        int32_t count = 0;
        const uint8_t* chars = TxLocateText(document, at, &locked, &count);
        if (chars == nullptr) break;
        const int32_t take = std::min(count, range.end - at);
        text.append(reinterpret_cast<const char*>(chars), size_t(take));
        TxUnlockBlock(locked);
        at += std::max(take, 1);
    }
    return text;
}

// The style record `index` of `from` as a record of `into` (its font
// added to `into` too).
int32_t MapStyle(TxDocRef from, TxDocRef into, int32_t index, int32_t verb) {
    TxStyleInfo style = TxGetStyleRecord(from, index);
    const int32_t fonts = TxCountFontRecords(from);
    if (style.fontIndex >= 0 && style.fontIndex < fonts) {
        const int32_t font = TxAddFontRecord(into, TxGetFontRecord(from, style.fontIndex));
        style.fontIndex = int16_t(std::max(font, 0));
    }
    return TxAddStyleRecord(from, into, style, verb);
}

// Copies the runs of `kind` over [range) of `from` to `into` at `at`.
void CopyRuns(TxDocRef from, TxDocRef into, TxRange range, int32_t at, TxRunKind kind, int32_t verb) {
    const std::vector<TxStyleRun> runs = TxGetRuns(from, kind);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const int32_t start = std::max(runs[i].offset, range.start);
        const int32_t end = std::min(runs[i + 1].offset, range.end);
        if (start >= end) continue;
        const int32_t index = kind == TxRunKind::Style
                                  ? MapStyle(from, into, runs[i].index, verb)
                                  : TxAddParRecord(from, into, TxGetParRecord(from, runs[i].index), verb);
        TxApplyToRuns(into, kind, at + start - range.start, at + end - range.start,
                      [index](const TxStyleRun&) { return index; });
    }
}

void CopyLinks(TxDocRef from, TxDocRef into, TxRange range, int32_t at) {
    const TxDocumentRecord d = *TxDocLock(from);
    for (bool sources : {true, false}) {
        const TxBlockRef list = sources ? d.linkSources : d.linkTargets;
        for (int32_t i = 0; i + 1 < TxGetBlockCount(list); ++i) {
            TxLinkRecord link;
            TxGetElement(list, i, &link);
            if (link.start < range.start || link.end > range.end) continue;
            const TxRange moved{at + link.start - range.start, at + link.end - range.start};
            const std::string name = TxLinkName(link);
            if (sources)
                TxNewLinkSource(into, &moved, name.c_str(), nullptr, link.styles[0], link.styles[1], link.styles[2], 0);
            else
                TxNewLinkTarget(into, &moved, name.c_str(), nullptr, link.styles[0], 0);
        }
    }
}

// Inserts `from`'s text over `range` into `into` at `at`, with its
// formatting unless `textOnly`.
void CopyInto(TxDocRef from, TxDocRef into, TxRange range, int32_t at, bool textOnly, int32_t verb) {
    const std::string text = TextOf(from, range);
    if (text.empty()) return;
    TxInsertText(into, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), at,
                 kTxInsertPlaceholder, 0, 0);
    if (textOnly) return;
    CopyRuns(from, into, range, at, TxRunKind::Style, verb);
    CopyRuns(from, into, range, at, TxRunKind::Paragraph, verb);
    CopyLinks(from, into, range, at);
}

std::vector<TxRange> RangesOf(TxDocRef document, const TxRange* range) {
    if (range != nullptr) {
        const int32_t length = TxGetTextLength(document);
        TxRange r{std::clamp(range->start, 0, length), std::clamp(range->end, 0, length)};
        if (r.start > r.end) std::swap(r.start, r.end);
        return r.start < r.end ? std::vector<TxRange>{r} : std::vector<TxRange>{};
    }
    const TxRange selection = TxGetSelectionRange(document);
    if (selection.start >= selection.end) return {};
    return {selection};
}

}  // namespace

TxDocRef TxCopyRange(TxDocRef document, const TxRange* range) {
    const std::vector<TxRange> ranges = RangesOf(document, range);
    if (ranges.empty()) return 0;
    TxGlobals* globals = TxGetGlobals(document);
    TxDocRef scrap = TxNewEmptyDocument(globals);
    if (scrap == 0) return 0;
    const int32_t code = TxCatchFailure(globals->memory, [&] {
        const uint32_t undoMode = TxGetAttributes2(document) & kTxAttr2UndoRunning;
        TxSetAttributes2(scrap, TxGetAttributes2(scrap) | undoMode);
        std::vector<TxRange> copied;
        int32_t at = 0;
        for (const TxRange& r : ranges) {
            CopyInto(document, scrap, r, at, false, kTxAddScrap);
            copied.push_back({at, at + r.end - r.start});
            at += r.end - r.start;
        }
        TxTidyRuns(scrap, true, true);
        TxBlockRef block = TxNewBlockFromData(globals->memory, copied.data(), sizeof(TxRange), int32_t(copied.size()));
        TxDocLock(scrap)->copiedRanges = block;
    });
    if (code != 0) {
        TxDisposeDocument(scrap);
        return 0;
    }
    return scrap;
}

TxDocRef TxCutRange(TxDocRef document, const TxRange* range, int32_t drawMode) {
    TxDocRef scrap = TxCopyRange(document, range);
    if (scrap == 0) return 0;
    const std::vector<TxRange> ranges = RangesOf(document, range);
    TxDeleteText(document, &ranges.front(), drawMode);
    return scrap;
}

std::vector<TxRange> TxGetCopiedRanges(TxDocRef scrap) {
    const TxBlockRef block = TxDocLock(scrap)->copiedRanges;
    std::vector<TxRange> ranges(block != 0 ? size_t(TxGetBlockCount(block)) : 0);
    for (size_t i = 0; i < ranges.size(); ++i) TxGetElement(block, int32_t(i), &ranges[i]);
    return ranges;
}

void TxPasteDocument(TxDocRef document, TxDocRef scrap, int32_t offset, bool textOnly, int32_t drawMode) {
    const int32_t changes = TxGetChangeCount(document);
    if (offset < 0) {
        const TxRange selection = TxGetSelectionRange(document);
        if (selection.start < selection.end) TxDeleteText(document, &selection, drawMode);
        offset = TxGetSelectionRange(document).start;
    }
    const int32_t length = TxGetTextLength(scrap);
    CopyInto(scrap, document, {0, length}, offset, textOnly, kTxAddPaste);
    if (!textOnly) TxTidyRuns(document, true, true);
    TxSetSelectionRange(document, {offset, offset + length});
    TxSetChangeCount(document, changes + 1);
}

TxBlockRef TxCopyRangeText(TxDocRef document, const TxRange* range) {
    std::string text;
    for (const TxRange& r : RangesOf(document, range)) text += TextOf(document, r);
    return TxNewBlockFromData(TxGetGlobals(document)->memory, text.data(), 1, int32_t(text.size()));
}

void TxNotifyRecords(TxDocRef document, int32_t verb, TxBlockRef styles, TxBlockRef pars) {
    TxGlobals* globals = TxGetGlobals(document);
    for (int32_t i = 0; styles != 0 && i < TxGetBlockCount(styles); ++i) {
        TxStyleInfo style;
        TxGetElement(styles, i, &style);
        auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcRemoved>::Proc>(style.procs[kTxStyleProcRemoved]);
        if (proc) proc(document, globals, verb, styles, &style);
    }
    for (int32_t i = 0; pars != 0 && i < TxGetBlockCount(pars); ++i) {
        TxParInfo par;
        TxGetElement(pars, i, &par);
        auto proc = TxLookupProc<TxParProcTraits<kTxParProcRemoved>::Proc>(par.procs[kTxParProcRemoved]);
        if (proc) proc(document, verb, pars, &par);
    }
}
