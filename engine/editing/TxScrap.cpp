#include "TxScrap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxNamedStyles.h"
#include "TxTextAccess.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxInvalidate.h"
#include "TxLinkRecord.h"
#include "TxLinks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxTextBlock.h"

namespace {

// Copies and pastes of more characters than this report their progress
// through the wait hook.
constexpr int32_t kProgressAbove = 24000;
// Character information marking a character as part of a multi-byte unit.
constexpr uint32_t kMultiByteMarks = 0x3000000;

// Reports progress through kTxHookWait for copies or pastes over the threshold.
class Progress {
public:
    Progress(TxDocRef document, int32_t verb, int32_t total)
        : fDocument(document), fVerb(verb), fTotal(total), fShown(total > kProgressAbove) {}
    void Report(int32_t done) const {
        if (fShown) TxCallHook<kTxHookWait>(fDocument, fVerb, done, fTotal);
    }
    int32_t Total() const { return fTotal; }

private:
    TxDocRef fDocument;
    int32_t fVerb;
    int32_t fTotal;
    bool fShown;
};

// Calls `visit` with each piece of [range): characters of one style run
// within one text block.
template <class Visit>
void ForEachPiece(TxDocRef document, TxRange range, Visit visit) {
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    for (int32_t at = range.start; at < range.end;) {
        TxBlockRef locked = 0;
        int32_t count = 0;
        const uint8_t* chars = TxLocateText(document, at, &locked, &count);
        if (chars == nullptr) break;
        const int32_t run = TxFindRun(document, TxRunKind::Style, at);
        const int32_t runEnd = size_t(run + 1) < runs.size() ? runs[size_t(run) + 1].offset : range.end;
        const int32_t take = std::max(1, std::min({count, range.end - at, runEnd - at}));
        visit(at, chars, std::min(take, count), runs[size_t(run)].index);
        TxUnlockBlock(locked);
        at += take;
    }
}

// A style derived from a named style brings the named style along: the
// equal named style of `into`, or a copy of the definition added to it.
void BringNamedStyle(TxDocRef from, TxDocRef into, TxStyleInfo& style) {
    if (style.namedStyleId >= 0 || (style.recordState & kTxRecordNamedStyle) != 0) return;
    TxStyleInfo definition;
    if (!TxGetNamedStyle(from, -style.namedStyleId, &definition)) return;
    if (definition.fontIndex >= 0 && definition.fontIndex < TxCountFontRecords(from))
        definition.fontIndex = int16_t(std::max(TxAddFontRecord(into, TxGetFontRecord(from, definition.fontIndex)), 0));
    int32_t id = TxFindNamedStyle(into, definition, nullptr);
    if (id == 0) id = TxAddNamedStyle(into, definition, nullptr);
    if (id != 0) style.namedStyleId = -id;
}

// The style record `index` of `from` as a record of `into` (its font
// added to `into` too).
int32_t MapStyle(TxDocRef from, TxDocRef into, int32_t index, int32_t verb) {
    TxStyleInfo style = TxGetStyleRecord(from, index);
    // Undo keeps text in a scrap of its own and puts it back into the
    // document it came from: the style keeps naming the very named style it
    // had. Matched by definition, it could take another named style that
    // looks the same (two elements in the same font).
    const bool undoing = (TxGetAttributes2(from) & TxGetAttributes2(into) & kTxAttr2UndoRunning) != 0;
    if (!undoing) BringNamedStyle(from, into, style);
    const int32_t fonts = TxCountFontRecords(from);
    if (style.fontIndex >= 0 && style.fontIndex < fonts) {
        const int32_t font = TxAddFontRecord(into, TxGetFontRecord(from, style.fontIndex));
        style.fontIndex = int16_t(std::max(font, 0));
    }
    return TxAddStyleRecord(from, into, style, verb);
}

// Copies the runs of `kind` over [range) of `from` to `into` at `at`. Only
// the runs from the one holding the range's start through the one after
// the run holding its end reach into it, and only they are read: a copy of
// a few lines out of a long text must not read its thousands of runs.
void CopyRuns(TxDocRef from, TxDocRef into, TxRange range, int32_t at, TxRunKind kind, int32_t verb) {
    if (range.start >= range.end) return;
    size_t first = 0;
    const std::vector<TxStyleRun> runs = TxRunList::OpenWindow(from, kind, range.start, range.end, &first).runs;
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

// The paragraphs of `into` that lie wholly in the text pasted over
// [at, at + length): only they take the pasted paragraph formats, so that
// part of a paragraph pasted into another leaves that one's format alone.
std::vector<TxRange> WholeParagraphsIn(TxDocRef into, int32_t at, int32_t length) {
    std::vector<TxRange> whole;
    for (int32_t p = at; p < at + length;) {
        const TxRange paragraph = TxParagraphBounds(into, p);
        if (paragraph.end <= p) break;  // never loop on a hook that answers nothing
        if (paragraph.start >= at && paragraph.end <= at + length) whole.push_back(paragraph);
        p = paragraph.end;
    }
    return whole;
}

// Copies the paragraph formats of `from` over [range) to `into` at `at`:
// all of them into a scrap or when undo puts text back, else those of the
// paragraphs the pasted text holds whole.
void CopyParagraphFormats(TxDocRef from, TxDocRef into, TxRange range, int32_t at, int32_t verb) {
    const bool all = verb != kTxAddPaste || (TxGetAttributes2(into) & kTxAttr2UndoRunning) != 0;
    if (all) {
        CopyRuns(from, into, range, at, TxRunKind::Paragraph, verb);
        return;
    }
    for (const TxRange& p : WholeParagraphsIn(into, at, range.end - range.start))
        CopyRuns(from, into, {range.start + p.start - at, range.start + p.end - at}, p.start, TxRunKind::Paragraph,
                 verb);
}

// Inserts `from`'s text over `range` into `into` at `at`, with its
// formatting unless `textOnly`.
// `done` counts the characters copied before, for the progress reports.
void CopyInto(TxDocRef from, TxDocRef into, TxRange range, int32_t at, bool textOnly, int32_t verb,
              const Progress* progress = nullptr, int32_t done = 0) {
    std::string text;
    ForEachPiece(from, range, [&](int32_t, const uint8_t* chars, int32_t count, int32_t) {
        if (progress != nullptr && verb == kTxAddScrap) progress->Report(done + int32_t(text.size()));
        text.append(reinterpret_cast<const char*>(chars), size_t(count));
        if (progress != nullptr && verb == kTxAddPaste) progress->Report(done + int32_t(text.size()));
    });
    if (text.empty()) return;
    TxInsertText(into, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), at,
                 kTxInsertPlaceholder, 0, 0);
    if (textOnly) return;
    CopyRuns(from, into, range, at, TxRunKind::Style, verb);
    CopyParagraphFormats(from, into, range, at, verb);
    CopyLinks(from, into, range, at);
}

// The ranges clamped to the text, in order, without empty ones.
std::vector<TxRange> Clamped(TxDocRef document, const TxRange* ranges, int32_t count) {
    const int32_t length = TxGetTextLength(document);
    std::vector<TxRange> out;
    for (int32_t i = 0; i < count; ++i) {
        TxRange r{std::clamp(ranges[i].start, 0, length), std::clamp(ranges[i].end, 0, length)};
        if (r.start > r.end) std::swap(r.start, r.end);
        if (r.start < r.end) out.push_back(r);
    }
    return out;
}

// The range given, else each selected range.
std::vector<TxRange> RangesOf(TxDocRef document, const TxRange* range) {
    if (range != nullptr) return Clamped(document, range, 1);
    return TxGetRangeList(document, nullptr, false);
}

int32_t TotalOf(const std::vector<TxRange>& ranges) {
    int32_t total = 0;
    for (const TxRange& r : ranges) total += r.end - r.start;
    return total;
}

TxDocRef CopyRanges(TxDocRef document, const std::vector<TxRange>& ranges) {
    if (ranges.empty()) return 0;
    TxGlobals* globals = TxGetGlobals(document);
    TxDocRef scrap = TxNewEmptyDocument(globals);
    if (scrap == 0) return 0;
    const Progress progress(document, kTxWaitCopy, TotalOf(ranges));
    const int32_t code = TxCatchFailure(globals->memory, [&] {
        const uint32_t undoMode = TxGetAttributes2(document) & kTxAttr2UndoRunning;
        TxSetAttributes2(scrap, TxGetAttributes2(scrap) | undoMode);
        std::vector<TxRange> copied;
        int32_t at = 0;
        for (const TxRange& r : ranges) {
            CopyInto(document, scrap, r, at, false, kTxAddScrap, &progress, at);
            copied.push_back({at, at + r.end - r.start});
            at += r.end - r.start;
        }
        TxTidyRuns(scrap, TxTidy::Both);
        TxBlockRef block = TxNewBlockFromData(globals->memory, copied.data(), sizeof(TxRange), int32_t(copied.size()));
        TxDocLock(scrap)->copiedRanges = block;
    });
    if (code != 0) {
        TxDisposeDocument(scrap);
        return 0;
    }
    progress.Report(progress.Total());
    return scrap;
}

// Whether a piece in `style` passes the filter of TxCopyRangeText.
bool KeepPiece(TxDocRef document, const TxStyleInfo& style, int32_t at, int32_t count, TxCopyFilter filter) {
    const int32_t f = int32_t(filter);
    const bool hiddenRule = f >= 3 && f <= 5;
    if (hiddenRule && style.attributes[kTxAttrHidden] != 0 && (TxGetAttributes(document) & kTxAttrHiddenCollapsed))
        return false;
    if (f == 1 || f == 4) return style.unitSizeMinusOne == 0;
    if (f == 2 || f == 5) {
        for (int32_t i = 0; i < count; ++i)
            if (TxGetCharInfo(document, at + i, kMultiByteMarks) != 0) return false;
    }
    return true;
}

}  // namespace

TxDocRef TxCopyRange(TxDocRef document, const TxRange* range) {
    return CopyRanges(document, RangesOf(document, range));
}

TxDocRef TxCopyRangeList(TxDocRef document, const TxRange* ranges, int32_t count) {
    return CopyRanges(document, Clamped(document, ranges, count));
}

TxDocRef TxCutRange(TxDocRef document, const TxRange* range, int32_t drawMode) {
    TxDocRef scrap = TxCopyRange(document, range);
    if (scrap == 0) return 0;
    if (range == nullptr) {
        TxDeleteText(document, nullptr, drawMode);
        return scrap;
    }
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
        TxDeleteText(document, nullptr, drawMode);
        offset = TxGetSelectionRange(document).start;
    }
    const int32_t length = TxGetTextLength(scrap);
    const Progress progress(document, kTxWaitPaste, length);
    progress.Report(0);
    CopyInto(scrap, document, {0, length}, offset, textOnly, kTxAddPaste, &progress, 0);
    if (!textOnly) {
        TxTidyRuns(document, TxTidy::Both);
        // The text went in measured and laid out in the place's format: in
        // its own it has other widths and heights.
        TxInvalidateText(document, offset, offset + length);
    }
    TxSetSelectionRange(document, {offset, offset + length});
    TxSetChangeCount(document, changes + 1);
    progress.Report(length - 1);
    progress.Report(length);
}

TxBlockRef TxCopyRangeText(TxDocRef document, const TxRange* range, TxCopyFilter filter) {
    std::string text;
    for (const TxRange& r : RangesOf(document, range))
        ForEachPiece(document, r, [&](int32_t at, const uint8_t* chars, int32_t count, int32_t style) {
            if (KeepPiece(document, TxGetStyleRecord(document, style), at, count, filter))
                text.append(reinterpret_cast<const char*>(chars), size_t(count));
        });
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
