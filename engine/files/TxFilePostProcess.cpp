// Completing a document after its last item was read: whatever the items
// said, the document leaves the reader with its invariants kept (text
// blocks that cover the text without gaps, run lists and link lists in
// order and inside the text, use counts that match the runs), and its
// records completed through their procedures and the program's kTxKeyNotify
// handler.

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxBlockText.h"
#include "TxDocumentRecord_p.h"
#include "TxDocument.h"
#include "TxFileFormat.h"
#include "TxFileItems_p.h"
#include "TxFileRead_p.h"
#include "TxMeasureCache.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRecordLists_p.h"
#include "TxRescale.h"
#include "TxSelectionList.h"
#include "TxStyleRun.h"
#include "TxStyleSheet.h"
#include "TxTextBlock.h"

using TxFileRead::ListOf;
using TxFileRead::StoreList;

namespace {

// A flag of the second attribute word that the engine gives no meaning: a
// completed read clears it with the text forms of the file.
constexpr uint32_t kAttr2ClearedFlag8000 = 0x8000;
// What a completed read clears: the forms in which the file kept its text.
constexpr uint32_t kAttr2Cleared = kTxAttr2WideNames | kAttr2ClearedFlag8000 | kTxAttr2SixteenBitText;
constexpr int32_t kMaxResolution = 100000;

void DisposeStorage(const TxTextBlock& block) {
    for (TxBlockRef ref : {block.text, block.lines, block.auxiliary})
        if (ref != 0 && TxIsValidBlock(ref)) TxUnlockCompletelyAndDispose(ref);
}

// The text as one empty block.
void ResetText(TxDocRef document) {
    TxForgetDocumentMeasures(document);
    TxBlockRef list = TxDocLock(document)->textBlocks;
    for (int32_t i = 0; i < TxGetBlockCount(list); ++i) DisposeStorage(TxGetTextBlock(document, i));
    TxTextBlock first;
    TxInitTextBlock(document, 0, 0, &first, false);
    TxSetBlockCount(list, 1);
    TxSetTextBlock(document, 0, first);
    TxDocLock(document)->textLength = 0;
}

bool BlocksHold(TxDocRef document, bool* anyText) {
    const int32_t count = TxGetTextBlockCount(document);
    int32_t expected = 0;
    *anyText = false;
    bool whole = count > 0;
    for (int32_t i = 0; i < count; ++i) {
        const TxTextBlock b = TxGetTextBlock(document, i);
        if (b.start != expected || b.end < b.start || b.end - b.start > kTxMaxTextBlockLength) return false;
        expected = b.end;
        const int32_t have = b.text != 0 ? TxGetBlockCount(b.text) : -1;
        if (have > 0) *anyText = true;
        if (have != b.end - b.start) whole = false;
    }
    return whole;
}

// Blocks cover the text without gaps and hold all of their characters.
int32_t RepairBlocks(TxDocRef document, TxFileRead::ItemsSeen seen) {
    const TxDocumentRecord d = *TxDocLock(document);
    if ((d.attributes2 & kTxAttr2SixteenBitText) != 0)
        for (int32_t i = 0; i < TxGetTextBlockCount(document); ++i) TxDecodeBlockText(document, i);
    bool anyText = false;
    int32_t code = 0;
    if (d.textSource == 0 && !BlocksHold(document, &anyText)) {
        // Blocks read without their text are dropped; blocks whose text
        // does not match their range make the file bad.
        if (seen.text || anyText) code = kTxFileBadFormat;
        ResetText(document);
    }
    const int32_t count = TxGetTextBlockCount(document);
    TxDocLock(document)->textLength = TxGetTextBlock(document, count - 1).end;
    if (seen.lines) return code;
    for (int32_t i = 0; i < count; ++i) {
        TxTextBlock b = TxGetTextBlock(document, i);
        b.flags |= kTxBlockNew | kTxBlockRemeasure;
        b.flags &= uint16_t(~kTxBlockValid);
        TxLineRecord lines[2]{};
        lines[0].flags = kTxPieceLineEnd | kTxPieceLineStart;
        lines[1].flags = kTxPieceTerminator;
        lines[1].offset = uint16_t(b.end - b.start);
        StoreList(b.lines, std::vector<TxLineRecord>(lines, lines + 2));
        TxSetTextBlock(document, i, b);
    }
    return code;
}

// A run list: indices inside the list, the terminator just past the text,
// offsets in order, neighbours with different records.
int32_t RepairRuns(TxBlockRef runs, int32_t records, int32_t length) {
    std::vector<TxStyleRun> list = ListOf<TxStyleRun>(runs);
    bool valid = list.size() >= 2 && list.front().offset == 0;
    for (TxStyleRun& run : list)
        if (run.index >= records) run.index = 0;
    if (valid) {
        list.back().offset = length + 2;
        for (size_t i = 1; i < list.size() && valid; ++i) valid = list[i].offset > list[i - 1].offset;
    }
    if (!valid) {
        const uint16_t index = list.empty() ? 0 : list.front().index;
        StoreList(runs, std::vector<TxStyleRun>{{0, index, 0}, {length + 2, index, 0}});
        return kTxFileBadFormat;
    }
    std::vector<TxStyleRun> merged;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (merged.empty() || merged.back().index != list[i].index) merged.push_back(list[i]);
    merged.push_back({length + 2, merged.back().index, 0});
    StoreList(runs, merged);
    return 0;
}

int32_t RepairAnchors(TxBlockRef anchors, int32_t length) {
    std::vector<TxStyleRun> list = ListOf<TxStyleRun>(anchors);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].offset < 0 || list[i].offset > length || (i > 0 && list[i].offset < list[i - 1].offset)) {
            TxSetBlockCount(anchors, 0);
            return kTxFileBadFormat;
        }
    return 0;
}

// Links in order and inside the text, ending with the marker.
int32_t RepairLinks(TxBlockRef links, int32_t length) {
    std::vector<TxLinkRecord> list = ListOf<TxLinkRecord>(links);
    bool valid = !list.empty();
    for (size_t i = 0; valid && i + 1 < list.size(); ++i) {
        const TxLinkRecord& l = list[i];
        valid = l.start >= 0 && l.start <= l.end && l.end <= length && (i == 0 || l.start >= list[i - 1].start);
    }
    for (TxLinkRecord& l : list) l.name[kTxLinkInlineName - 1] = 0;
    if (!valid) {
        for (const TxLinkRecord& l : list) TxDisposeBlockIfAny(l.nameBlock);
        TxLinkRecord marker{};
        list.assign(1, marker);
    }
    list.back().start = list.back().end = length + 2;
    StoreList(links, list);
    return valid ? 0 : kTxFileBadFormat;
}

// Use counts from the runs, the named styles and the style sheet.
void RecountUses(const TxDocumentRecord& d) {
    std::vector<TxStyleInfo> styles = ListOf<TxStyleInfo>(d.styleList);
    std::vector<TxParInfo> pars = ListOf<TxParInfo>(d.parList);
    const std::vector<TxStyleSheet> sheets = ListOf<TxStyleSheet>(d.styleSheets);
    for (TxStyleInfo& s : styles) s.useCount = 0;
    for (TxParInfo& p : pars) p.useCount = 0;
    for (const TxStyleRun& run : ListOf<TxStyleRun>(d.styleRuns)) ++styles[run.index].useCount;
    for (const TxStyleRun& run : ListOf<TxStyleRun>(d.parRuns)) ++pars[run.index].useCount;
    const int32_t styleCount = int32_t(styles.size());
    for (int32_t i = 0; i < styleCount; ++i) {
        TxStyleInfo& s = styles[size_t(i)];
        if (s.namedStyleId > 0) {
            s.useCount += 1;
            for (const TxStyleSheet& sheet : sheets) s.useCount += sheet.styleId == s.namedStyleId ? 1 : 0;
        }
        // A companion is a later record of its own; anything else is none.
        if (TxLists::HasCompanion(s, i) && (s.smallCapsCompanion <= i || s.smallCapsCompanion >= styleCount))
            s.smallCapsCompanion = i;
    }
    for (int32_t i = 0; i < styleCount; ++i)
        if (TxLists::HasCompanion(styles[size_t(i)], i))
            styles[size_t(styles[size_t(i)].smallCapsCompanion)].useCount += styles[size_t(i)].useCount;
    for (TxParInfo& p : pars) {
        if (p.namedStyleId <= 0) continue;
        p.useCount += 1;
        for (const TxStyleSheet& sheet : sheets) p.useCount += sheet.parStyleId == p.namedStyleId ? 1 : 0;
    }
    StoreList(d.styleList, styles);
    StoreList(d.parList, pars);
}

// Records are kept once: a record equal to an earlier one goes, and the
// runs (and companions) that carried it carry the earlier one.
template <class Rec>
std::vector<uint16_t> Dedupe(TxBlockRef list, bool (*same)(const Rec&, const Rec&)) {
    std::vector<Rec> records = ListOf<Rec>(list);
    for (Rec& r : records)
        if (r.namedStyleId > 0) r.recordState |= kTxRecordNamedStyle;
    std::vector<Rec> kept;
    std::vector<uint16_t> map(records.size(), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        size_t j = 0;
        while (j < kept.size() && !same(kept[j], records[i])) ++j;
        if (j == kept.size()) kept.push_back(records[i]);
        map[i] = uint16_t(j);
    }
    StoreList(list, kept);
    return map;
}

void Remap(TxBlockRef runs, const std::vector<uint16_t>& map) {
    std::vector<TxStyleRun> list = ListOf<TxStyleRun>(runs);
    for (TxStyleRun& run : list) run.index = run.index < map.size() ? map[run.index] : 0;
    StoreList(runs, list);
}

void DedupeRecords(TxDocRef document) {
    const TxDocumentRecord d = *TxDocLock(document);
    const std::vector<uint16_t> styles = Dedupe<TxStyleInfo>(d.styleList, &TxSameStyle);
    const std::vector<uint16_t> pars = Dedupe<TxParInfo>(d.parList, &TxSamePar);
    Remap(d.styleRuns, styles);
    Remap(d.parRuns, pars);
    std::vector<TxStyleInfo> list = ListOf<TxStyleInfo>(d.styleList);
    for (TxStyleInfo& s : list)
        if (s.smallCapsCompanion >= 0 && size_t(s.smallCapsCompanion) < styles.size())
            s.smallCapsCompanion = styles[size_t(s.smallCapsCompanion)];
    StoreList(d.styleList, list);
    TxDocLock locked(document);
    if (locked->currentStyle >= 0 && size_t(locked->currentStyle) < styles.size())
        locked->currentStyle = int16_t(styles[size_t(locked->currentStyle)]);
}

void Notify(TxDocRef document, const TxFileHandler* h, int32_t verb, int32_t index, void* record, int32_t size) {
    if (h == nullptr) return;
    TxLookupProc<TxFileReadHandler>(h->readProc)(document, kTxKeyNotify, TxBlockRef(verb), &index, record, &size);
}

void CompleteFonts(TxDocRef document, const TxFileHandler* notify) {
    TxBlockRef list = TxDocLock(document)->fontList;
    for (int32_t i = 0; i < TxGetBlockCount(list); ++i) {
        TxFontInfo f;
        TxGetElement(list, i, &f);
        f.fontFlags &= uint16_t(~(kTxFontFaceExists | kTxFontUseAlternate));
        const int32_t set = f.languageSelector & kTxCharacterSetBits;
        if (set != 0 && set != kTxCharacterSetThisCodePage) {
            f.values164[0] = f.platformFontValue;
            f.fontFlags |= kTxFontPlatformValueSubstituted;
        }
        TxCallHook<kTxHookFontCompletion>(document, &f);
        Notify(document, notify, kTxReadNotifyFont, i, &f, int32_t(sizeof f));
        std::memcpy(TxGetElementPtr(list, i, 0, false), &f, sizeof f);
    }
}

void CompleteStyles(TxDocRef document, const TxFileHandler* notify) {
    const TxDocumentRecord d = *TxDocLock(document);
    const int32_t fonts = TxGetBlockCount(d.fontList);
    for (int32_t i = 0; i < TxGetBlockCount(d.styleList); ++i) {
        TxStyleInfo s;
        TxGetElement(d.styleList, i, &s);
        if (d.embedIdsFromFile != 0 && (s.styleFlags & 0x200000u) == 0) {
            // A stored object identifier that no object item claimed names
            // nothing in this session.
            s.embedRef = 0;
            s.embedProcValue = 0;
        }
        s.styleFlags &= ~0x200000u;
        Notify(document, notify, kTxReadNotifyStyle, i, &s, int32_t(sizeof s));
        s.platformFont = 0;
        s.fontCacheIndex = 0;
        if (s.fontIndex < 0 || s.fontIndex >= fonts) s.fontIndex = int16_t(s.fontIndex < 0 ? 0 : fonts - 1);
        TxFontInfo font;
        TxGetElement(d.fontList, s.fontIndex, &font);
        TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(s.procs[kTxStyleProcFont])(document, &s, &font);
        s.platformFont = 0;
        s.fontCacheIndex = 0;
        std::memcpy(TxGetElementPtr(d.styleList, i, 0, false), &s, sizeof s);
    }
    for (int32_t i = 0; i < TxGetBlockCount(d.parList); ++i) {
        TxParInfo p;
        TxGetElement(d.parList, i, &p);
        p.tabCount = int16_t(std::clamp<int32_t>(p.tabCount, 0, kTxMaxTabs));
        Notify(document, notify, kTxReadNotifyPar, i, &p, int32_t(sizeof p));
        p.tabCount = int16_t(std::clamp<int32_t>(p.tabCount, 0, kTxMaxTabs));
        std::memcpy(TxGetElementPtr(d.parList, i, 0, false), &p, sizeof p);
    }
}

void Rescale(TxDocRef document) {
    const TxDocumentRecord d = *TxDocLock(document);
    const int32_t device = d.device.resolution;
    int32_t saved = d.layoutResolution;
    if (saved <= 0 || saved > kMaxResolution) saved = device;
    if (saved != device)
        TxRescaleDocument(document, device, saved, (d.saveExclusions & TxFileItems::kTxExcludeDocInfo) == 0);
    TxDocLock(document)->layoutResolution = device;
}

void ClampSelection(TxDocRef document) {
    const int32_t length = TxGetTextLength(document);
    auto clamp = [length](int32_t v) { return std::clamp(v, 0, length); };
    // Points read from a file are located afresh against this layout.
    TxForEachSelectPoint(document, [&clamp](TxSelectPoint& p) {
        p.offset = clamp(p.offset);
        p.unitStart = clamp(p.unitStart);
        p.unitEnd = std::max(p.unitStart, clamp(p.unitEnd));
        p.flags |= kTxPointNeedsLocating;
    });
    TxDocLock d(document);
    d->lastUnitStart = std::clamp(d->lastUnitStart, -1, length);
    d->lastUnitEnd = std::clamp(d->lastUnitEnd, -1, length);
    d->anchorOffset = clamp(d->anchorOffset);
    // The drag anchor is -1 while there is none.
    d->anchorStart = std::clamp(d->anchorStart, -1, length);
    d->anchorEnd = std::clamp(d->anchorEnd, -1, length);
    d->caretPoint = {};
    const int32_t styles = TxGetBlockCount(d->styleList);
    if (d->currentStyle != -1 && (d->currentStyle < 0 || d->currentStyle >= styles)) d->currentStyle = 0;
}

}  // namespace

int32_t TxFileRead::PostProcess(TxDocRef document, ItemsSeen seen, NotifyProgram notifyProgram,
                                const std::vector<TxFileHandler>& list) {
    int32_t code = RepairBlocks(document, seen);
    const TxDocumentRecord d = *TxDocLock(document);
    const int32_t length = d.textLength;
    const int32_t styles = TxGetBlockCount(d.styleList), pars = TxGetBlockCount(d.parList);
    for (int32_t c : {RepairRuns(d.styleRuns, styles, length), RepairRuns(d.parRuns, pars, length),
                      RepairAnchors(d.exclusionAnchors, length), RepairLinks(d.linkSources, length),
                      RepairLinks(d.linkTargets, length)})
        if (code == 0) code = c;
    ClampSelection(document);
    Rescale(document);

    const TxFileHandler* notify = notifyProgram == NotifyProgram::Yes ? FindHandler(list, kTxKeyNotify) : nullptr;
    Notify(document, notify, kTxReadNotifyStart, 0, nullptr, 0);
    CompleteFonts(document, notify);
    CompleteStyles(document, notify);
    {
        TxDocLock record(document);
        record->embedIdsFromFile = 0;
        record->lastEmbedRead = 0;
    }
    if ((d.sharingFlags & kTxShareLists) == 0) {
        // Completed records that came out equal are one record.
        DedupeRecords(document);
        const TxDocumentRecord now = *TxDocLock(document);
        RepairRuns(now.styleRuns, TxGetBlockCount(now.styleList), length);
        RepairRuns(now.parRuns, TxGetBlockCount(now.parList), length);
        RecountUses(now);
    }
    // Text to be laid out again is marked so; the attribute word keeps what
    // the file said, so that a document saves again as it was read.
    const uint32_t areasChanged = TxDocLock(document)->attributes & kTxAttrAreasChanged;
    if (d.textForm != kTxNormalTextForm || !seen.lines) TxInvalidateAll(document, TxRecompute::Yes, TxRecompute::No);
    Notify(document, notify, kTxReadNotifyEnd, 0, nullptr, 0);
    {
        TxDocLock locked(document);
        locked->attributes = (locked->attributes & ~kTxAttrAreasChanged) | areasChanged;
    }
    {
        TxDocLock locked(document);
        locked->attributes2 &= ~kAttr2Cleared;
        locked->formatVersion = kTxFormatVersion;
        locked->textForm = kTxNormalTextForm;
    }
    return code;
}
