/*
 * Creates, shares, duplicates and disposes of documents, each a record block that refers to
 * further blocks for its text, lists, shapes and device. Creation runs under one block id inside a
 * failure catch, so a document that fails half-way is removed by that id. The globals' list names
 * the finished documents, and the notify procedure hears of each creation and disposal. A document
 * can use the lists, areas and device of another; its sharing flags record which, and disposal
 * reads them to leave those parts alone. Blocks can move while unlocked, so addresses are fetched
 * anew after calls to procedures.
 */
#include "TxDocument.h"

#include <cstring>
#include <type_traits>

#include "TxDeviceLayer.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGraphicsPlatform.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxShape.h"
#include "TxStyleRun.h"
#include "TxStyleSheet.h"
#include "TxTextBlock.h"
#include "TxMeasureCache.h"
#include "TxSpecialStyles.h"

static_assert(std::is_trivially_copyable_v<TxDocumentRecord>, "the record lives in a movable block");

namespace {

constexpr int32_t kSelectPointBytes = 36;
constexpr int32_t kTextBlockBytes = sizeof(TxTextBlock);
constexpr int kKeepLevel = 255;
constexpr int kRunLevel = 160;

// The document gets a duplicate, so the caller keeps the shape it passed. A 0 still yields a
// block, because MakeBlocks asks for the bounds of the result without testing it.
TxBlockRef CopyOrEmptyShape(TxGlobals* globals, TxBlockRef shape) {
    if (shape == 0) return TxNewShape(globals, nullptr);
    return TxDuplicateBlock(shape);
}

// For the default device this is a plain copy of the globals' record, and what it refers to stays
// with the globals; TxNewDocument marks that case with kTxAttrDeviceBorrowed so that disposal
// leaves it alone. A value that is neither of the two constants is taken as a window.
TxDevice DeviceFor(TxGlobals* globals, int32_t device) {
    if (device == kTxDefaultDevice) return globals->defaultDevice;
    // The screen is the window that has the keyboard focus; without one the
    // device draws into the engine's memory context.
    TxDevice record;
    uint32_t window = device == kTxScreenDevice ? TxGetGraphicsPlatform().FocusWindow() : uint32_t(device);
    TxInitDeviceRecord(globals, window, nullptr, &record);
    return record;
}

// An empty run list has two elements: the first run at index 0 and the terminator at index 1,
// which carries the offset that closes the list.
TxBlockRef NewRunList(TxMemoryGlobals* memory) {
    TxBlockRef runs = TxNewBlock(memory, sizeof(TxStyleRun), 2, 4, true);
    TxBlockLock lock(runs);
    lock.As<TxStyleRun>()[1].offset = kTxEmptyTerminatorOffset;
    return runs;
}

// Unlike a run list, an empty link list has no first entry, only the terminator, marked in both
// its start and its end.
TxBlockRef NewLinkList(TxMemoryGlobals* memory) {
    TxBlockRef links = TxNewBlock(memory, sizeof(TxLinkRecord), 1, 4, true);
    TxBlockLock lock(links);
    lock.As<TxLinkRecord>()[0].start = lock.As<TxLinkRecord>()[0].end = kTxEmptyTerminatorOffset;
    return links;
}

// Fills the record's blocks (creation steps 4 and 6).
void MakeBlocks(TxDocumentRecord& d, TxGlobals* globals, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion) {
    TxMemoryGlobals* memory = globals->memory;
    d.selectionList = TxNewBlock(memory, kSelectPointBytes, 2, 4, true);
    d.visibleArea = CopyOrEmptyShape(globals, visible);
    d.pageArea = CopyOrEmptyShape(globals, page);
    d.exclusionArea = CopyOrEmptyShape(globals, exclusion);
    // The origin comes from the bounds of the visible area, vertical part first: a visible shape
    // with top 20 and left 10 gives {20, 10}. The visible area must therefore be in place before
    // this.
    TxRect bounds = TxGetShapeBounds(d.visibleArea);
    d.pageAreaOrigin = {bounds.top, bounds.left};
    d.textBlocks = TxNewBlock(memory, kTextBlockBytes, 1, 4, true);
    d.highlight = TxNewShape(globals, nullptr);
    d.previousHighlight = TxNewShape(globals, nullptr);
    d.styleList = TxNewBlock(memory, sizeof(TxStyleInfo), 1, 4, true);
    d.parList = TxNewBlock(memory, sizeof(TxParInfo), 1, 4, true);
    d.fontList = TxNewBlock(memory, sizeof(TxFontInfo), 1, 4, true);
    d.styleRuns = NewRunList(memory);
    d.parRuns = NewRunList(memory);
    d.linkSources = NewLinkList(memory);
    d.linkTargets = NewLinkList(memory);
    // The blocks from here on begin with no elements, whereas the style, paragraph and font lists
    // above begin with one, which MakeFirstRecords fills.
    d.styleSheets = TxNewBlock(memory, sizeof(TxStyleSheet), 0, 4, true);
    d.exclusionAnchors = TxNewBlock(memory, sizeof(TxStyleRun), 0, 2, true);
    d.pendingChars = TxNewBlock(memory, 1, 0, 16, false);
    d.spare1 = TxNewBlock(memory, 4, 0, 4, false);
    d.spare2 = TxNewBlock(memory, 4, 0, 4, false);
    d.docValues = TxNewBlock(memory, 4, 0, 16, true);
    d.caseBuffer = TxNewBlock(memory, 1, 0, 24, false);
    // TxShareDocumentParts sets the level of the visible area back to 0 before it gives that block
    // up.
    for (TxBlockRef block : {d.visibleArea, d.selectionList, d.highlight, d.textBlocks})
        TxSetPurgeLevel(block, kKeepLevel, false);
    TxSetPurgeLevel(d.styleRuns, kRunLevel, false);
    TxSetPurgeLevel(d.parRuns, kRunLevel, false);
}

// Creation step 5: the first font, style and paragraph records, completed
// and announced through their procedures. The record is not locked while a
// procedure runs.
void MakeFirstRecords(TxDocRef document, TxGlobals* globals) {
    TxBlockRef styles, pars, fonts;
    {
        TxDocLock d(document);
        styles = d->styleList;
        pars = d->parList;
        fonts = d->fontList;
    }
    TxFontInfo font = globals->defaultFont;
    // The hook completes the font before the style's font procedure is handed style and font
    // together. The font is stored only after both calls, so what they write into the local record
    // is kept.
    TxCallHook<kTxHookFontCompletion>(document, &font);
    TxStyleInfo style = globals->defaultStyle;
    TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(style.procs[kTxStyleProcFont])(document, &style, &font);
    // The element's address is asked for at the moment of each copy, because an unlocked block may
    // have moved while a procedure ran.
    std::memcpy(TxGetElementPtr(fonts, 0, 0, false), &font, sizeof font);
    TxLookupProc<TxStyleProcTraits<kTxStyleProcAdded>::Proc>(style.procs[kTxStyleProcAdded])(0, document, kTxAddCreation,
                                                                                             styles, &style);
    // Set after the procedure has run, so the stored count is 2 whatever it left in the local
    // record. A document that shares the lists raises it to 3, and its disposal brings it back to
    // 2.
    style.useCount = 2;
    // Font handles and cache indices belong to the process, not to the
    // record: stored records carry none, so equal styles compare equal.
    style.platformFont = 0;
    style.fontCacheIndex = 0;
    std::memcpy(TxGetElementPtr(styles, 0, 0, false), &style, sizeof style);
    TxParInfo par = globals->defaultPar;
    TxLookupProc<TxParProcTraits<kTxParProcAdded>::Proc>(par.procs[kTxParProcAdded])(0, document, kTxAddCreation, pars,
                                                                                    &par);
    par.useCount = 2;
    std::memcpy(TxGetElementPtr(pars, 0, 0, false), &par, sizeof par);
}


// The empty text is one empty block.
void MakeFirstTextBlock(TxDocRef document) {
    // Built in a local and copied in afterwards, so that no lock is held on the record or the list
    // while TxInitTextBlock works on the document.
    TxTextBlock first;
    TxInitTextBlock(document, 0, 0, &first, false);
    TxBlockRef list;
    {
        TxDocLock d(document);
        list = d->textBlocks;
    }
    TxBlockLock lock(list);
    std::memcpy(lock.Data(), &first, sizeof first);
}

}  // namespace

// Answers 0 when a step inside the catch fails, otherwise a document that is already in the
// globals' list. The steps depend on their order: the hooks and the device must be in the record,
// and the lists made, before MakeFirstRecords calls procedures that are given the document.
TxDocRef TxNewDocument(TxGlobals* globals, int32_t device, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion,
                       uint32_t attributes) {
    TxMemoryGlobals* memory = globals->memory;
    // Taken before the first allocation, so that the record and all blocks made during creation
    // carry it and one call can dispose of them together.
    uint32_t blockId = TxNewBlockId(memory);
    TxDocRef document = 0;
    int32_t code = TxCatchFailure(memory, [&] {
        document = TxNewBlock(memory, sizeof(TxDocumentRecord), 1, 0, true);
        {
            TxDocLock d(document);
            d->blockId = blockId;
            d->globals = globals;
            d->self = document;
            d->formatVersion = kTxFormatVersion;
            d->textForm = kTxNormalTextForm;
            // The caller cannot set the borrowed bit; it is added below only when the device
            // really is the default one.
            d->attributes = attributes & ~kTxAttrDeviceBorrowed;
            // Lazy layout brings these two attributes with it, whether or not the caller asked for
            // them.
            if (attributes & kTxAttrLazyLayout) d->attributes |= kTxAttrNoWrap | kTxAttrBreakPairIsOne;
            d->anchorStart = d->anchorEnd = -1;
            d->info.drawnPageCount = 1;
            d->autoScrollDrawMode = kTxDrawIntoBitmapNoErase;
            d->direction = TxGetTextDirection();
            d->background = globals->defaultBackground;
            d->hooks = globals->defaultHooks;
            d->device = DeviceFor(globals, device);
            if (device == kTxDefaultDevice) d->attributes |= kTxAttrDeviceBorrowed;
            // Scale and resolution are read from the device just stored, so these lines must
            // follow the assignment of the device.
            d->drawingScale = d->device.scale;
            d->layoutResolution = d->device.resolution;
            MakeBlocks(*d, globals, visible, page, exclusion);
        }
        TxSetPurgeLevel(document, kKeepLevel, false);
        MakeFirstRecords(document, globals);
        MakeFirstTextBlock(document);
        // Moves on to a new id, so that blocks made later do not carry this document's. That is
        // why TxDisposeDocument also names its blocks one by one.
        TxNewBlockId(memory);
        {
            TxDocLock d(document);
            d->info.flags = kTxInfoNoPastLastContainer;
        }
        // Entering the list is the last step, so a failure in an earlier one leaves no entry for a
        // document that is then disposed of. The unlock below ends the use of the returned
        // address.
        auto* slot = static_cast<TxDocRef*>(TxAppendElements(globals->documentList, 1, false));
        *slot = document;
        TxUnlockBlock(globals->documentList);
    });
    if (code != 0) {
        TxDisposeBlocksById(memory, blockId, false);
        return 0;
    }
    // Sent outside the catch and only for a complete, listed document. The code is 1 here and 2 in
    // TxDisposeDocument.
    globals->notifyProc(globals, document, 1);
    return document;
}

TxDocRef TxNewEmptyDocument(TxGlobals* globals) { return TxNewDocument(globals, kTxDefaultDevice, 0, 0, 0, 0); }

// An argument of 0 means that the part is taken from the source. With only a visible shape given,
// the flags become device, page and exclusion, and the lists are shared in any case.
TxDocRef TxNewDocumentLike(TxDocRef source, int32_t device, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion,
                           uint32_t attributes) {
    TxGlobals* globals = TxGetGlobals(source);
    // With a device of 0 the default device fills the place until sharing. It is only borrowed
    // from the globals, so it can be overwritten with nothing to release.
    TxDocRef document = TxNewDocument(globals, device == 0 ? kTxDefaultDevice : device, visible, page, exclusion,
                                      attributes);
    if (document == 0) return 0;
    uint32_t flags = (device == 0 ? kTxShareDevice : 0) | (visible == 0 ? kTxShareVisible : 0) |
                     (page == 0 ? kTxSharePage : 0) | (exclusion == 0 ? kTxShareExclusion : 0);
    TxShareDocumentParts(document, source, flags);
    return document;
}

// Puts the source's blocks in place of the document's own. The lists are shared whatever the flags
// say; the flags choose the device and the areas. The document does not own what it takes, and its
// sharing flags keep TxDisposeDocument from freeing it.
void TxShareDocumentParts(TxDocRef document, TxDocRef source, uint32_t flags) {
    TxDocumentRecord from;
    {
        TxDocLock s(source);
        from = *s;
    }
    // The first records gain a use for the sharing document.
    static_cast<TxStyleInfo*>(TxGetElementPtr(from.styleList, 0, 0, false))->useCount += 1;
    static_cast<TxParInfo*>(TxGetElementPtr(from.parList, 0, 0, false))->useCount += 1;
    TxDocLock d(document);
    // When both references are equal the document already uses the source's block, and disposing
    // of it would take it away from the source.
    auto take = [&](TxBlockRef& own, TxBlockRef theirs) {
        if (own != theirs) TxUnlockCompletelyAndDisposeIfAny(own);
        own = theirs;
    };
    // Once the lists are shared, these fields name blocks of another document, which must not be
    // freed here.
    if (!(d->sharingFlags & kTxShareLists)) {
        take(d->styleList, from.styleList);
        take(d->parList, from.parList);
        take(d->fontList, from.fontList);
        take(d->styleSheets, from.styleSheets);
    }
    d->sharedWith = source;
    d->sharingFlags |= kTxShareLists | flags;
    if (flags & kTxShareDevice) {
        if (!(d->attributes & kTxAttrDeviceBorrowed) && !(d->sharingFlags & kTxShareDevice))
            TxReleaseReplacedDevice(d->globals, &d->device, from.device);
        d->device = from.device;
        // The device is no longer the globals' default one, so the borrowed mark goes;
        // kTxShareDevice alone now tells disposal to leave it.
        d->attributes &= ~kTxAttrDeviceBorrowed;
    }
    // Compared before the level is lowered, because on an area already shared the change would
    // fall on the source's own block. Level 0 undoes the one given in MakeBlocks.
    if ((flags & kTxShareVisible) && d->visibleArea != from.visibleArea) {
        TxSetPurgeLevel(d->visibleArea, 0, false);
        take(d->visibleArea, from.visibleArea);
    }
    if (flags & kTxSharePage) take(d->pageArea, from.pageArea);
    if (flags & kTxShareExclusion) take(d->exclusionArea, from.exclusionArea);
}

// The copy has its own duplicates of the three areas and the same attributes, but it starts with
// empty text, the default device and newly made lists.
TxDocRef TxDuplicateDocument(TxDocRef source) {
    TxDocumentRecord from;
    {
        TxDocLock s(source);
        from = *s;
    }
    TxDocRef copy = TxNewDocument(from.globals, kTxDefaultDevice, from.visibleArea, from.pageArea, from.exclusionArea,
                                  from.attributes & ~kTxAttrDeviceBorrowed);
    // TxNewDocument reports failure as 0; here it is raised as out of memory, whatever the first
    // cause was.
    if (copy == 0) TxRaiseFailure(from.globals->memory, kTxErrOutOfMemory, int32_t(source));
    TxDocLock d(copy);
    d->info = from.info;
    d->attributes2 = from.attributes2;
    return copy;
}

// The notices go out first, while the record and its text are still whole. The document then
// leaves the list, its subdocuments are disposed of, and its own blocks follow, with the record
// last.
void TxDisposeDocument(TxDocRef document) {
    TxGlobals* globals = TxGetGlobals(document);
    globals->notifyProc(globals, document, 2);
    // Styles that keep something of their own for their text let it go.
    TxNotifySpecialStyles(document, 0, kTxNotifyDisposal, 0, TxGetTextLength(document), kTxNotifyText, 0, 0, 0);
    TxForgetDocumentMeasures(document);
    // The rest works from this copy, so that no lock is held on the record while blocks are freed
    // and documents are disposed of recursively.
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    // Out of the globals' document list; documents it owned no longer name
    // it, since its reference may be given to another block.
    {
        TxBlockLock list(globals->documentList);
        auto* docs = list.As<TxDocRef>();
        for (int32_t i = 0, n = TxGetBlockCount(globals->documentList); i < n; ++i) {
            if (docs[i] == document) {
                TxDeleteElements(globals->documentList, i, 1);
                // The search must stop here, since the count and the address were read before the
                // deletion.
                break;
            }
        }
    }
    // Each one is read first and written only when it named this one: a
    // write stamps a document as changed, and every document copied from
    // one of them (a page's header, say) would be thought stale.
    {
        TxBlockLock list(globals->documentList);
        const auto* docs = list.As<TxDocRef>();
        for (int32_t i = 0, n = TxGetBlockCount(globals->documentList); i < n; ++i) {
            if (TxDocReadLock(docs[i])->parentDocument != document) continue;
            TxDocLock(docs[i])->parentDocument = 0;
        }
    }
    // A subdocument may have been disposed of on its own, which does not clear its reference here,
    // so only references that still name a block are followed.
    for (TxDocRef sub : d.subDocuments)
        if (sub != 0 && TxIsValidBlock(sub)) TxDisposeDocument(sub);
    if (d.nestedDocument != 0 && TxIsValidBlock(d.nestedDocument)) TxDisposeDocument(d.nestedDocument);
    // Link names longer than the inline field live in blocks of their own.
    for (TxBlockRef list : {d.linkSources, d.linkTargets}) {
        TxBlockLock lock(list);
        const auto* links = lock.As<TxLinkRecord>();
        for (int32_t i = 0, n = TxGetBlockCount(list); i < n; ++i)
            if (links[i].nameBlock != 0 && TxIsValidBlock(links[i].nameBlock)) TxUnlockCompletelyAndDispose(links[i].nameBlock);
    }
    for (uint32_t block : d.info.dataBlocks)
        if (block != 0 && TxIsValidBlock(block)) TxUnlockCompletelyAndDispose(block);
    if (d.info.dataBlock240 != 0 && TxIsValidBlock(d.info.dataBlock240)) TxUnlockCompletelyAndDispose(d.info.dataBlock240);
    // Blocks of this document made after its creation carry other ids.
    TxBlockRef own[] = {d.selectionList, d.highlight, d.previousHighlight, d.textBlocks, d.styleRuns, d.parRuns,
                        d.linkSources, d.linkTargets, d.exclusionAnchors, d.pendingChars, d.copiedRanges, d.spare1,
                        d.spare2, d.readBuffer, d.docValues, d.caseBuffer, d.pointList};
    for (TxBlockRef block : own)
        if (block != 0) TxUnlockCompletelyAndDisposeIfAny(block);
    // From here each part is freed only when its sharing flag is clear; otherwise the reference
    // belongs to another document.
    if (!(d.sharingFlags & kTxShareLists))
        for (TxBlockRef block : {d.styleList, d.parList, d.fontList, d.styleSheets}) TxUnlockCompletelyAndDisposeIfAny(block);
    if (!(d.sharingFlags & kTxShareVisible)) TxUnlockCompletelyAndDisposeIfAny(d.visibleArea);
    if (!(d.sharingFlags & kTxSharePage)) TxUnlockCompletelyAndDisposeIfAny(d.pageArea);
    if (!(d.sharingFlags & kTxShareExclusion)) TxUnlockCompletelyAndDisposeIfAny(d.exclusionArea);
    // Skipped when the source is gone, because its disposal may have freed the lists that these
    // references name.
    if (d.sharingFlags & kTxShareLists && TxIsValidBlock(d.sharedWith)) {
        // Give back the uses taken when the lists were shared.
        static_cast<TxStyleInfo*>(TxGetElementPtr(d.styleList, 0, 0, false))->useCount -= 1;
        static_cast<TxParInfo*>(TxGetElementPtr(d.parList, 0, 0, false))->useCount -= 1;
    }
    // The device record's regions and state stack were made for this
    // document, possibly after its creation (under another block id); a
    // borrowed or shared device belongs to someone else.
    if (!(d.attributes & kTxAttrDeviceBorrowed) && !(d.sharingFlags & kTxShareDevice))
        TxDisposeDeviceRecord(globals, &d.device);
    // Comes last because the record block carries this id too. It also frees whatever else
    // creation made that was not released above; the id is read from the local copy.
    TxDisposeBlocksById(globals->memory, d.blockId, false);
}
