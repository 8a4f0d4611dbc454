// Undo records that keep state rather than text: a formatting snapshot
// (the style and paragraph records and their runs), the page, visible and
// exclusion areas with the values kept beside them, and the document
// information.

#include <algorithm>
#include <cstring>

#include "TxDocInfo.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxInvalidate.h"
#include "TxMeasureCache.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxScrap.h"
#include "TxUndo_p.h"

namespace TxUndoDetail {
namespace {

// The verb the records an undo replaces hear through their removal
// procedures.
constexpr int32_t kNotifyUndoRemoved = 4;

// The lists a formatting snapshot copies. Fonts are only ever added, so
// the document's font list already holds every font a snapshot names.
struct FormatLists {
    TxBlockRef styles;
    TxBlockRef pars;
    TxBlockRef styleRuns;
    TxBlockRef parRuns;
};

FormatLists ListsOf(TxDocRef document) {
    TxDocLock d(document);
    return {d->styleList, d->parList, d->styleRuns, d->parRuns};
}

// A document of its own holding copies of the document's formatting lists.
TxDocRef TakeSnapshot(TxDocRef document) {
    TxDocRef snapshot = TxNewEmptyDocument(TxGetGlobals(document));
    if (snapshot == 0) TxRaiseFailure(TxGetDocumentMemory(document), kTxErrOutOfMemory, 0);
    DocOwner owner(snapshot);
    const FormatLists from = ListsOf(document);
    const FormatLists to = ListsOf(snapshot);
    TxCopyBlockContents(from.styles, to.styles);
    TxCopyBlockContents(from.pars, to.pars);
    TxCopyBlockContents(from.styleRuns, to.styleRuns);
    TxCopyBlockContents(from.parRuns, to.parRuns);
    return owner.Release();
}

void TellAdded(TxDocRef document, const FormatLists& lists) {
    for (int32_t i = 0; i < TxGetBlockCount(lists.styles); ++i) {
        TxStyleInfo* style = static_cast<TxStyleInfo*>(TxGetElementPtr(lists.styles, i, 0, true));
        auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcAdded>::Proc>(style->procs[kTxStyleProcAdded]);
        TxStyleInfo copy = *style;
        TxUnlockBlock(lists.styles);
        if (proc) proc(document, document, kTxAddUndo, lists.styles, &copy);
    }
    for (int32_t i = 0; i < TxGetBlockCount(lists.pars); ++i) {
        TxParInfo par;
        TxGetElement(lists.pars, i, &par);
        auto proc = TxLookupProc<TxParProcTraits<kTxParProcAdded>::Proc>(par.procs[kTxParProcAdded]);
        if (proc) proc(document, document, kTxAddUndo, lists.pars, &par);
    }
}

// The paragraphs that hold [start, end): a paragraph format set there
// changed them whole, also where the range is a caret.
TxRange ParagraphsAround(TxDocRef document, int32_t start, int32_t end) {
    const TxRange range{start, end};
    const std::vector<TxRange> whole = TxGetRangeList(document, &range, true);
    return whole.empty() ? range : TxRange{whole.front().start, whole.back().end};
}

void RestoreFormatting(TxDocRef document, const TxUndoRecord& r) {
    // Paragraph bounds as the formats going out and those coming back
    // draw them (hidden breaks end no paragraph).
    const TxRange before = ParagraphsAround(document, r.start, r.end);
    const FormatLists now = ListsOf(document);
    const FormatLists kept = ListsOf(r.savedText);
    // The records going out are told after those coming back, so that an
    // object both hold keeps a use throughout.
    TxBlockOwner oldStyles(TxDuplicateBlock(now.styles));
    TxBlockOwner oldPars(TxDuplicateBlock(now.pars));
    TxCopyBlockContents(kept.styles, now.styles);
    TxCopyBlockContents(kept.pars, now.pars);
    TxCopyBlockContents(kept.styleRuns, now.styleRuns);
    TxCopyBlockContents(kept.parRuns, now.parRuns);
    TellAdded(document, now);
    TxNotifyRecords(document, kNotifyUndoRemoved, oldStyles.Get(), oldPars.Get());
    TxForgetDocumentMeasures(document);
    const TxRange after = ParagraphsAround(document, r.start, r.end);
    TxInvalidateText(document, std::min(before.start, after.start), std::max(before.end, after.end));
}

TxBlockRef CopyIfAny(TxBlockRef block) { return block != 0 ? TxDuplicateBlock(block) : 0; }

// The values kept beside an area: the first array with the page area, the
// second with the exclusion area.
void RestoreValues(TxBlockRef kept, TxBlockRef values) {
    if (kept != 0) TxCopyBlockContents(kept, values);
    else TxSetBlockCount(values, 0);
}

void RestoreArea(TxDocRef document, int32_t kind, const TxUndoRecord& r) {
    const TxDocumentRecord d = *TxDocLock(document);
    switch (kind) {
    case kTxUndoPageArea:
    case kTxUndoDocInfo:
        TxSetAreas(document, 0, r.savedArea, 0);
        RestoreValues(r.savedBlock, d.spare1);
        break;
    case kTxUndoVisibleArea: TxSetAreas(document, r.savedArea, 0, 0); break;
    case kTxUndoExclusionArea:
        TxSetAreas(document, 0, 0, r.savedArea);
        RestoreValues(r.savedBlock, d.spare2);
        break;
    default: break;
    }
}

void RestoreInfo(TxDocRef document, const TxUndoRecord& r) {
    TxDocInfo info;
    TxGetElement(r.savedInfo, 0, &info);
    // The data blocks belong to the document as it is now: a kept copy may
    // name blocks that were replaced and disposed since.
    TxDocInfo now;
    TxGetDocInfo(document, &now);
    std::memcpy(info.dataBlocks, now.dataBlocks, sizeof info.dataBlocks);
    info.dataBlock240 = now.dataBlock240;
    TxSetDocInfo(document, info, true, 0);
    RestoreArea(document, kTxUndoDocInfo, r);
}

}  // namespace

bool IsStateKind(int32_t kind) {
    const int32_t k = kind < 0 ? -kind : kind;
    return k == kTxUndoFormat || (k >= kTxUndoPageArea && k <= kTxUndoDocInfo);
}

void KeepState(TxDocRef document, int32_t kind, TxUndoRecord& r) {
    const TxDocumentRecord d = *TxDocLock(document);
    switch (kind < 0 ? -kind : kind) {
    case kTxUndoFormat: r.savedText = TakeSnapshot(document); break;
    case kTxUndoDocInfo:
        r.savedInfo = TxNewBlockFromData(TxGetDocumentMemory(document), &d.info, sizeof d.info, 1);
        [[fallthrough]];
    case kTxUndoPageArea:
        r.savedArea = CopyIfAny(d.pageArea);
        r.savedBlock = CopyIfAny(d.spare1);
        break;
    case kTxUndoVisibleArea: r.savedArea = CopyIfAny(d.visibleArea); break;
    case kTxUndoExclusionArea:
        r.savedArea = CopyIfAny(d.exclusionArea);
        r.savedBlock = CopyIfAny(d.spare2);
        break;
    default: break;
    }
}

void RestoreState(TxDocRef document, const TxUndoRecord& r) {
    const int32_t kind = r.kind < 0 ? -r.kind : r.kind;
    if (kind == kTxUndoFormat) {
        if (r.savedText != 0) RestoreFormatting(document, r);
    } else if (kind == kTxUndoDocInfo) {
        if (r.savedInfo != 0) RestoreInfo(document, r);
    } else if (r.savedArea != 0) {
        RestoreArea(document, kind, r);
        if (kind != kTxUndoVisibleArea) TxInvalidateAllText(document);
    }
}

}  // namespace TxUndoDetail
