// The document-level accessors. Each locks the record for its own duration.

#include <algorithm>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxInvalidate.h"
#include "TxLineBreak.h"
#include "TxSelectionList.h"
#include "TxTextForm.h"

namespace {

// Attribute flags the layout reads: a change of any of them lays out all
// text again.
constexpr uint32_t kLayoutAttributes =
    kTxAttrNoWrap | kTxAttrBreakPairIsOne | kTxAttrHiddenCollapsed | kTxAttrNoBreakAfter;

}  // namespace

TxGlobals* TxGetGlobals(TxDocRef document) { return TxDocPeek(document).globals; }
TxMemoryGlobals* TxGetDocumentMemory(TxDocRef document) { return TxGetGlobals(document)->memory; }
int32_t TxGetTextLength(TxDocRef document) { return TxDocPeek(document).textLength; }
uint32_t TxGetAttributes(TxDocRef document) { return TxDocPeek(document).attributes; }

// Replaces the whole attribute word, so a caller changing one bit must pass the others back as
// they were. The answer is false when the word, after the adjustments below, equals the stored
// one. The lock ends with the inner block, before the text is invalidated.
bool TxSetAttributes(TxDocRef document, uint32_t attributes) {
    bool relayout = false;
    {
        TxDocLock d(document);
        // Lazy layout brings these two bits with it, and they count in the comparison below:
        // setting them where they were clear lays the text out again.
        if (attributes & kTxAttrLazyLayout) attributes |= kTxAttrNoWrap | kTxAttrBreakPairIsOne;
        // Whether the device is borrowed is the engine's own record of where
        // the device came from; callers cannot change it through the
        // attributes.
        attributes = (attributes & ~kTxAttrDeviceBorrowed) | (d->attributes & kTxAttrDeviceBorrowed);
        // This stands before the test for equality, so the draw offset is reset even when the call
        // then answers false.
        if (attributes & kTxAttrSelfScrolling) d->drawOffset = {};
        uint32_t old = d->attributes;
        if (attributes == old) return false;
        d->attributes = attributes;
        // The exclusive or leaves just the bits that differ. Switching kTxAttrNoWrap lays out
        // again, while switching kTxAttrSelfScrolling alone is stored without raising the change
        // count.
        relayout = ((attributes ^ old) & kLayoutAttributes) != 0;
        if (relayout) d->changeCount += 1;
    }
    // Collapsing hidden text changes the widths measured too; the points
    // of the selection stand in lines built again and are located afresh.
    if (relayout) {
        TxInvalidateAllText(document);
        TxMarkSelectionToLocate(document, 0);
        TxDocLock(document)->caretPoint = TxPoint{};
    }
    return true;
}

uint32_t TxGetAttributes2(TxDocRef document) { return TxDocPeek(document).attributes2; }

// Stores the word without raising the change count or invalidating text; the answer tells the
// caller whether there is anything to react to.
bool TxSetAttributes2(TxDocRef document, uint32_t attributes) {
    TxDocLock d(document);
    bool changed = d->attributes2 != attributes;
    d->attributes2 = attributes;
    return changed;
}

void TxGetDocInfo(TxDocRef document, TxDocInfo* info) { *info = TxDocLock(document)->info; }

void TxSetDocInfo(TxDocRef document, const TxDocInfo& info, bool invalidate, int32_t drawMode) {
    {
        TxDocLock d(document);
        // This is a reference into the record, not a copy, so the comparison must be finished
        // before the new information is assigned.
        const TxDocInfo& old = d->info;
        bool pageAreaChanged = old.flags != info.flags || old.orphanLimit != info.orphanLimit ||
                               old.widowLimit != info.widowLimit || old.verticalGap != info.verticalGap ||
                               old.horizontalGap != info.horizontalGap;
        d->info = info;
        if (!(d->info.flags & kTxInfoFixedPageArea)) d->info.flags |= kTxInfoNoPastLastContainer;
        // This marks the areas only. The text itself is invalidated just when the caller asks for
        // it, after the lock has ended.
        if (pageAreaChanged || invalidate) d->attributes |= kTxAttrAreasChanged;
        d->changeCount += 1;
    }
    if (invalidate) TxInvalidateAllText(document);
    TxRedrawText(document, 0, -1, drawMode);
}

int32_t TxGetChangeCount(TxDocRef document) { return TxDocPeek(document).changeCount; }
void TxSetChangeCount(TxDocRef document, int32_t count) { TxDocLock(document)->changeCount = count; }
int32_t TxGetDocReference(TxDocRef document) { return TxDocPeek(document).referenceValue; }
void TxSetDocReference(TxDocRef document, int32_t value) { TxDocLock(document)->referenceValue = value; }
int32_t TxGetUserData(TxDocRef document) { return TxDocPeek(document).userData; }

int32_t TxGetTextForm(TxDocRef document) { return TxDocPeek(document).textForm; }
void TxSetUserData(TxDocRef document, int32_t value) { TxDocLock(document)->userData = value; }
int32_t TxGetDocumentValue(TxDocRef document) { return TxDocPeek(document).documentValue; }
void TxSetDocumentValue(TxDocRef document, int32_t value) { TxDocLock(document)->documentValue = value; }

// The first nonzero value holds the claim until it is cleared. With no claim, 5 succeeds; 7 then
// fails and leaves 5 in place; 5 again succeeds. Zero clears the claim whoever holds it, and
// always succeeds.
bool TxClaimDocument(TxDocRef document, int32_t value) {
    TxDocLock d(document);
    if (d->claim == 0 || value == 0) d->claim = value;
    return value == 0 || value == d->claim;
}

void TxGetDevice(TxDocRef document, TxDevice* device) { *device = TxDocLock(document)->device; }

void TxSetDevice(TxDocRef document, const TxDevice& device) {
    TxDocLock d(document);
    // The old device is released only if it belongs to this document, neither borrowed nor shared.
    // It must happen before the assignment below, which overwrites the old device. Both marks are
    // then cleared, so the new device counts as the document's own and is up for release at the
    // next replacement.
    if (!(d->attributes & kTxAttrDeviceBorrowed) && !(d->sharingFlags & kTxShareDevice))
        TxReleaseReplacedDevice(d->globals, &d->device, device);
    d->sharingFlags &= ~kTxShareDevice;
    d->device = device;
    d->attributes &= ~kTxAttrDeviceBorrowed;
    d->drawingScale = device.scale;
    // Set after the copy, which would otherwise overwrite the mark with the caller's value.
    d->device.changed = 1;
}

uint32_t TxGetDevicePalette(TxDocRef document) { return TxDocPeek(document).device.palette; }
void TxSetDevicePalette(TxDocRef document, uint32_t palette) { TxDocLock(document)->device.palette = palette; }
TxPoint TxGetDeviceOrigin(TxDocRef document) { return TxDocPeek(document).device.origin; }
void TxSetDeviceOrigin(TxDocRef document, const TxPoint& origin) { TxDocLock(document)->device.origin = origin; }

void TxGetDocumentHooks(TxDocRef document, TxDocumentHooks* hooks) { *hooks = TxDocLock(document)->hooks; }

// Replaces every hook slot at once; to change one, read the set with TxGetDocumentHooks, alter it
// and pass it back. Without `invalidate` neither the change count nor the laid-out text is
// touched.
void TxSetDocumentHooks(TxDocRef document, const TxDocumentHooks& hooks, bool invalidate) {
    {
        TxDocLock d(document);
        d->hooks = hooks;
        if (invalidate) d->changeCount += 1;
    }
    if (invalidate) TxInvalidateAllText(document);
}

TxProcId TxGetHookId(TxDocRef document, int slot) {
    // Valid slots run from 0 to kTxHookCount - 1; any other throws instead of reading outside the
    // array.
    if (slot < 0 || slot >= kTxHookCount) throw TxCheckError("TxDocument: no hook slot " + std::to_string(slot));
    return TxDocPeek(document).hooks.slot[slot];
}

TxColor TxGetBackgroundColor(TxDocRef document) { return TxDocPeek(document).background; }

void TxSetBackgroundColor(TxDocRef document, const TxColor& color) {
    TxDocLock d(document);
    d->background = color;
    d->changeCount += 1;
}

void TxGetScaling(TxDocRef document, TxScaling* scaling) { *scaling = TxDocLock(document)->scaling; }

// A new scale redraws the text but does not invalidate its layout.
void TxSetScaling(TxDocRef document, const TxScaling& scaling, int32_t drawMode) {
    // The selection's places change with the scale.
    TxMarkSelectionToLocate(document, 0);
    {
        TxDocLock d(document);
        d->attributes |= kTxAttrSelectionChanged;
        d->scaling = scaling;
        // A scale with equal halves is kept as given but draws unscaled.
        d->drawingScale = TxIsIdentityScale(scaling.scale) ? 0 : scaling.scale;
        // The device gets the effective scale, not the given one: for 3 to 3 the stored scaling
        // keeps 3 to 3 while the device gets 0.
        d->device.scale = d->drawingScale;
        d->device.changed = 1;
    }
    TxRedrawText(document, 0, -1, drawMode);
}

void* TxGetOwner(TxDocRef document) { return TxDocPeek(document).owner; }
void TxSetOwner(TxDocRef document, void* owner) { TxDocLock(document)->owner = owner; }

// An index below kTxFirstDocValueIndex is ignored without a report. Past the end the block grows
// just far enough: slot 3 in a block of 2 elements appends 2, making slots 2 and 3.
void TxSetDocValue(TxDocRef document, int32_t value, int32_t index) {
    if (index < kTxFirstDocValueIndex) return;
    TxBlockRef values = TxDocLock(document)->docValues;
    int32_t slot = index - kTxFirstDocValueIndex;
    int32_t count = TxGetBlockCount(values);
    if (slot >= count) {
        TxAppendElements(values, slot + 1 - count, true);
        TxUnlockBlock(values);
    }
    static_cast<int32_t*>(TxGetElementPtr(values, 0, 0, false))[slot] = value;
}

// An index outside the block answers 0, so a value never set cannot be told from a stored 0.
int32_t TxGetDocValue(TxDocRef document, int32_t index) {
    TxBlockRef values = TxDocLock(document)->docValues;
    int32_t slot = index - kTxFirstDocValueIndex;
    if (index < kTxFirstDocValueIndex || slot >= TxGetBlockCount(values)) return 0;
    int32_t value;
    TxGetElement(values, slot, &value);
    return value;
}

// Walks up from index 0 to the first value that reads 0 and answers that index as a slot number. A
// stored 0 therefore ends the count even if values follow it. The walk ends because indices past
// the block read 0.
int32_t TxCountDocValues(TxDocRef document) {
    int32_t n = 0;
    while (TxGetDocValue(document, n) != 0) ++n;
    return -kTxFirstDocValueIndex + n;
}

// Either argument is enough to invalidate the text, but only `recompute` can mark the repeats
// stale. When both are No, not even the change count moves.
void TxInvalidateAll(TxDocRef document, TxRecompute recompute, TxRecompute previous) {
    if (recompute == TxRecompute::No && previous == TxRecompute::No) return;
    {
        TxDocLock d(document);
        d->changeCount += 1;
        d->attributes |= kTxAttrAreasChanged;
        if (recompute == TxRecompute::Yes) d->layoutState |= kTxLayoutRepeatsStale;
    }
    TxInvalidateAllText(document);
}
