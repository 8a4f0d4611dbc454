// Embedded objects: references, the default embed procedure, inserting an
// object into the text and finding it again.

#include "TxEmbed.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxEmbedPicture.h"
#include "TxEmbedProcs.h"
#include "TxDeviceLayer.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxFormat.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelectPoint.h"
#include "TxStyleInfo.h"
#include "TxStyleWalker.h"

namespace {

// Tracking modifiers an object's click accepts.
constexpr int32_t kClickDouble = 0x0002;
constexpr int32_t kClickDragging = 0x4000;

// Stands in for the corner size when a rounded rectangle is created with a data size of zero.
constexpr int32_t kRoundedCornerDefault = 16;

bool IsTextType(int32_t type) { return type == kTxEmbedText || type == kTxEmbedSizedText; }

// Types whose data field is a block the reference owns (text types only when
// their text did not fit in place).
bool OwnsDataBlock(int32_t type) {
    switch (type) {
    case 5: case 6: case 8: case 9: case 10: case 11: case 12: case 13:
    case 15: case 16: case 17: case 18: case 19: case 20: case 28: case 29: case 36:
        return true;
    default:
        return false;
    }
}

// Reads the colour table handle out of a bitmap block's header, or answers 0 when the block is
// missing, invalid or too short to hold a header. The header is copied out with memcpy so that the
// block's alignment does not matter.
TxBlockRef BitmapColourTable(TxBlockRef bitmap) {
    if (bitmap == 0 || !TxIsValidBlock(bitmap) || TxGetBlockByteSize(bitmap) < kTxBitmapHeaderBytes) return 0;
    TxBitmapHeader header;
    TxBlockLock lock(bitmap);
    std::memcpy(&header, lock.Data(), sizeof header);
    return header.colourTable;
}

void SetBitmapColourTable(TxBlockRef bitmap, TxBlockRef table) {
    TxBlockLock lock(bitmap);
    std::memcpy(lock.As<uint8_t>() + offsetof(TxBitmapHeader, colourTable), &table, sizeof table);
}

// Disposes of what the reference owns and zeroes both handles. For a type that OwnsDataBlock
// leaves out, the data handle is only forgotten, since the block belongs to someone else; the
// second block is freed whatever the type.
void FreeData(TxEmbedRef* ref) {
    const int32_t type = TxEmbedTypeOf(*ref);
    if (OwnsDataBlock(type) && ref->data != 0 && TxIsValidBlock(ref->data)) {
        if (type == kTxEmbedBitmap) {
            // The table's handle is stored inside the bitmap block, so it has to be read and its
            // block freed before the bitmap goes.
            const TxBlockRef table = BitmapColourTable(ref->data);
            if (table != 0 && TxIsValidBlock(table)) TxUnlockCompletelyAndDispose(table);
        }
        TxUnlockCompletelyAndDispose(ref->data);
    }
    // With the handles at zero, a second release of the same reference finds nothing to free.
    // TxReleaseEmbedRef may cause one, by calling the object's own procedure before the default
    // one.
    ref->data = 0;
    if (ref->secondData != 0 && TxIsValidBlock(ref->secondData)) TxUnlockCompletelyAndDispose(ref->secondData);
    ref->secondData = 0;
}

// Copies the data blocks so that the copy owns its own.
void DuplicateData(TxEmbedRef* ref) {
    // The reference must already be a copy of another: its old handles are overwritten without
    // being freed, because the original still uses them.
    const int32_t type = TxEmbedTypeOf(*ref);
    if (OwnsDataBlock(type) && ref->data != 0 && TxIsValidBlock(ref->data)) {
        ref->data = TxDuplicateBlock(ref->data);
        if (type == kTxEmbedBitmap) {
            // The duplicated bitmap still holds the original's table handle. It gets a table of
            // its own, or 0, as FreeData would otherwise dispose of the same table once for each
            // copy.
            const TxBlockRef table = BitmapColourTable(ref->data);
            SetBitmapColourTable(ref->data, table != 0 && TxIsValidBlock(table) ? TxDuplicateBlock(table) : 0);
        }
    }
    ref->secondData = TxIsValidBlock(ref->secondData) ? TxDuplicateBlock(ref->secondData) : 0;
}

void SetBoxFromRect(TxEmbedRef* ref, const TxRect& rect) {
    ref->width = rect.right - rect.left;
    ref->height = rect.bottom - rect.top;
}

// Takes the creator's data by type (inside the caller's failure frame).
void TakeData(TxMemoryGlobals* manager, TxEmbedRef* ref, int32_t type, const void* data, int32_t dataSize) {
    // For the types that use this, the data argument points at a block handle rather than at the
    // content. A null pointer gives handle 0.
    auto handle = [&] { uint32_t v = 0; if (data != nullptr) std::memcpy(&v, data, sizeof v); return v; };
    switch (type) {
    case 0: case 1: case 2: case 14:
        // Shapes keep only their size: the rectangle's position is dropped, and without a
        // rectangle the box stays empty.
        if (data != nullptr) SetBoxFromRect(ref, *static_cast<const TxRect*>(data));
        if (type == kTxEmbedRoundRect && dataSize == 0) ref->dataSize = kRoundedCornerDefault;
        break;
    case 5: {
        if (data == nullptr) break;
        TxBitmapHeader header;
        std::memcpy(&header, data, sizeof header);
        // A negative height or row size counts as zero, leaving just the header to copy. A height
        // of 10 with 4 bytes per row copies the header and 40 bytes.
        const int32_t rows = std::max<int32_t>(0, header.height) * std::max<int32_t>(0, header.bytesPerRow);
        ref->data = TxNewBlockFromData(manager, data, 1, kTxBitmapHeaderBytes + rows);
        ref->width = header.width;
        ref->height = header.height;
        break;
    }
    case 6: case 10: {
        // The block is taken over, not copied: these types are in OwnsDataBlock, so the reference
        // disposes of it later. Its first two 16-bit values are the width and the height; a
        // shorter block leaves the box empty.
        ref->data = handle();
        if (ref->data != 0 && TxGetBlockByteSize(ref->data) >= 4) {
            int16_t size[2];
            TxBlockLock lock(ref->data);
            std::memcpy(size, lock.Data(), sizeof size);
            ref->width = size[0];
            ref->height = size[1];
        }
        break;
    }
    case 8: case 20: {
        ref->data = handle();
        // The rectangle starts 4 bytes into the block and takes 16, hence the least size of 20.
        if (ref->data != 0 && TxGetBlockByteSize(ref->data) >= 20) {
            TxRect rect;
            TxBlockLock lock(ref->data);
            std::memcpy(&rect, lock.As<uint8_t>() + 4, sizeof rect);
            SetBoxFromRect(ref, rect);
        }
        break;
    }
    case 9: {
        if (data == nullptr) break;
        const auto& meta = *static_cast<const TxMetafileDesc*>(data);
        ref->data = meta.bits;
        TxRect rect = meta.rect;
        // An all-zero rectangle would leave the object without a box, so it becomes 32 by 32.
        if (rect == TxRect{}) rect = TxRect{0, 0, 32, 32};
        SetBoxFromRect(ref, rect);
        TxPictureHeader header{};
        header.rect = rect;
        header.mappingMode = meta.mappingMode;
        header.extentX = meta.extentX;
        header.extentY = meta.extentY;
        std::memcpy(ref->area, &header, sizeof header);
        // Packs the rectangle's corner into one value, left in the high half and top in the low
        // half: left 3 and top 5 give 0x00030005.
        ref->dataSize = int32_t((uint32_t(uint16_t(rect.left)) << 16) | uint16_t(rect.top));
        break;
    }
    case 11: case 13: case 28: case 29: {
        const char* text = data != nullptr ? static_cast<const char*>(data) : "";
        const int32_t length = int32_t(strnlen(text, 0x7FFF));
        // Sized text reserves the room its creator asked for, but never less than the text needs.
        // A data size of 40 with 12 characters gives a capacity of 41, the last byte being for the
        // terminator, and the data size stays 40.
        const int32_t capacity = type == kTxEmbedSizedText ? std::max(dataSize, length) + 1 : length + 1;
        if (capacity <= kTxEmbedTextInPlace + 1) {
            // Short text lives in the reference itself and data stays 0, which is how FreeData
            // knows there is no block to dispose of. The terminator is already there, since
            // TxNewEmbedRef starts from a zeroed record.
            std::memcpy(ref->area, text, size_t(length));
        } else {
            ref->data = TxNewBlock(manager, 1, capacity, 0, true);
            TxBlockLock lock(ref->data);
            std::memcpy(lock.Data(), text, size_t(length));
        }
        if (type == kTxEmbedSizedText) ref->dataSize = capacity - 1;
        break;
    }
    case 12:
        if (data != nullptr && dataSize > 0) ref->data = TxNewBlockFromData(manager, data, 1, dataSize);
        break;
    case 36:
        ref->data = handle();
        if (ref->data != 0) ref->dataSize = TxGetBlockCount(ref->data);
        break;
    case 23: case 24: case 25: case 26:
        // These handles are borrowed: the types are not in OwnsDataBlock, so releasing the
        // reference leaves their blocks alone.
        ref->data = handle();
        ref->typeFlags |= kTxEmbedTextLike;
        break;
    default:
        // Types 15 to 19 arrive here too and are in OwnsDataBlock, so their handle passes to the
        // reference. A type that is not listed there keeps a handle it does not own.
        ref->data = handle();
        break;
    }
}

// A negative descent is a distance in units, so -5 gives 5. Otherwise it is a percentage: 25
// percent of a height of 30 is 7.5, which rounds to 8. The product is formed in 64 bits because a
// 16.16 value times a height can pass 32.
int32_t DescentOf(int32_t height, int32_t descent) {
    if (descent < 0) return -descent;
    // A 16.16 percentage of the height, rounded to whole units.
    const int64_t scaled = int64_t(height) * descent;
    return int32_t((scaled + 50 * int64_t(kTxFixedOne)) / (100 * int64_t(kTxFixedOne)));
}


// A procedure id of 0 means the default procedure.
TxEmbedProc ProcOf(TxProcId id) {
    return id != 0 ? TxLookupProc<TxEmbedProc>(id) : &TxDefaultEmbedProc;
}

// Calls `proc` on the locked reference with the calling style noted.
int32_t CallOn(TxDocRef document, TxBlockRef ref, TxEmbedProc proc, int32_t styleIndex, int32_t verb, int32_t value,
               void* argument, intptr_t argument2) {
    // The block stays locked while the procedure runs, because the procedure works on the record
    // through a plain pointer. The style index is stored plus one, so that -1, no style, becomes
    // 0, the same value that is put back afterwards.
    TxBlockLock lock(ref);
    auto* r = lock.As<TxEmbedRef>();
    r->callingStyle = styleIndex + 1;
    const int32_t answer = proc(document, r, TxEmbedTypeOf(*r), verb, value, argument, argument2);
    lock.As<TxEmbedRef>()->callingStyle = 0;
    return answer;
}

bool SameObject(const TxEmbedRef& a, const TxEmbedRef& b) {
    if (TxEmbedTypeOf(a) != TxEmbedTypeOf(b) || a.referenceValue != b.referenceValue || a.dataSize != b.dataSize)
        return false;
    if (std::memcmp(a.area, b.area, sizeof a.area) != 0) return false;
    // The box counts only for objects that are not text-like; two text-like objects of different
    // size can still be the same object.
    const bool textLike = (a.typeFlags & kTxEmbedTextLike) != 0;
    return textLike || (a.width == b.width && a.height == b.height);
}

// An object of the document equal to `ref` with the same procedure, or 0.
TxBlockRef FindEqualObject(TxDocRef document, TxBlockRef ref, TxProcId procId) {
    TxEmbedRef wanted;
    TxGetElement(ref, 0, &wanted);
    for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
        const TxStyleInfo style = TxGetStyleRecord(document, i);
        // The reference itself is passed over. TxInsertEmbed disposes of its new reference when
        // this finds an equal one, so answering the same block would leave it using a block it had
        // just freed.
        if (style.embedRef == 0 || style.embedRef == ref || !TxIsValidBlock(style.embedRef)) continue;
        if (style.embedProcValue != int32_t(procId)) continue;
        TxEmbedRef other;
        TxGetElement(style.embedRef, 0, &other);
        if (SameObject(wanted, other)) return style.embedRef;
    }
    return 0;
}

}  // namespace

// Measures the style as the default procedure does, then puts the object's box in place of the
// font's ascent and descent. Text objects keep the font's measures unless kTxEmbedNotText is set.
void TxEmbedFontProc(TxDocRef document, TxStyleInfo* style, TxFontInfo* font) {
    TxDefaultFontProc(document, style, font);
    if (style->embedRef == 0 || !TxIsValidBlock(style->embedRef)) return;
    TxEmbedRef r;
    TxGetElement(style->embedRef, 0, &r);
    if (IsTextType(TxEmbedTypeOf(r)) && (r.typeFlags & kTxEmbedNotText) == 0) return;
    // The object's box, not the font, sets the line's height.
    style->ascent = TxEmbedAscent(r);
    // The leading is subtracted here because the line adds it again. With insets of 1, height 20,
    // descent 5 and leading 2, the ascent is 16 and the descent 4, and with the leading they make
    // 22, the box and its insets.
    style->descent = TxEmbedDescent(r, style->leading);
}

namespace {

// The sums are formed in 64 bits and limited here, as a plain cast would turn a very tall object's
// ascent negative.
int16_t ClampToShort(int64_t value) {
    return int16_t(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

int16_t TxEmbedAscent(const TxEmbedRef& r) { return ClampToShort(int64_t(r.insets[0]) + r.height - r.descent); }

int16_t TxEmbedDescent(const TxEmbedRef& r, int16_t leading) {
    return ClampToShort(int64_t(r.descent) + r.insets[1] - leading);
}

// Registers the file handler and the procedures for embedded objects. Without a default procedure
// the engine's own is used; without a post-read procedure the id stays 0.
void TxInitEmbeds(TxGlobals* globals, TxEmbedProc defaultProc, TxEmbedPostReadProc postRead) {
    TxSetFileHandler(globals, kTxKeyEmbed, &TxEmbedFileHandler, nullptr, nullptr, nullptr);
    globals->embedProc = TxRegisterProc(defaultProc != nullptr ? defaultProc : &TxDefaultEmbedProc);
    globals->embedPostReadProc = postRead != nullptr ? TxRegisterProc(postRead) : 0;
}

// Builds the record on the stack, lets TakeData fill it by type and copies it into its block last.
// A new block id is current while the data blocks are made, and the previous one is put back on
// both the normal and the failing way out.
TxBlockRef TxNewEmbedRef(TxMemoryGlobals* manager, int32_t type, const void* data, int32_t dataSize,
                         uint32_t typeFlags, int32_t descent, int32_t referenceValue, TxEmbedSharing sharing) {
    const uint32_t previousId = manager->currentBlockId;
    manager->currentBlockId = TxNewBlockId(manager);
    TxBlockOwner owner(TxNewBlockWithId(manager, sizeof(TxEmbedRef), 1, 0, manager->currentBlockId, true));
    TxEmbedRef r{};
    r.version = kTxEmbedVersion;
    // The type takes the low 16 bits and the flags the high ones; low bits in the flags argument
    // are dropped, so they cannot change the type.
    r.typeFlags = uint32_t(uint16_t(type)) | (typeFlags & 0xFFFF0000u);
    if (sharing == TxEmbedSharing::Shared) {
        // A shared reference starts with one use for its creator, so it outlives its removal from
        // the text until the creator releases it as well. Others start at 0 and get their first
        // use from TxInsertEmbed.
        r.useCount = 1;
        r.typeFlags |= kTxEmbedShared;
    }
    r.referenceValue = referenceValue;
    r.dataSize = dataSize;
    const int32_t code = TxCatchFailure(manager, [&] { TakeData(manager, &r, type, data, dataSize); });
    if (code != 0) {
        // The data taken so far is freed before the failure goes on to the caller. This includes a
        // block the caller handed over, if the type owns its data.
        FreeData(&r);
        manager->currentBlockId = previousId;
        TxRaiseFailure(manager, code, 0);
    }
    if (IsTextType(type)) r.typeFlags |= kTxEmbedTextLike;
    // An object without a box keeps zero descent and insets. The others get one unit of space on
    // each side.
    if (r.width != 0 || r.height != 0) {
        r.descent = DescentOf(r.height, descent);
        for (int16_t& inset : r.insets) inset = 1;
    }
    std::memcpy(TxGetElementPtr(owner.Get(), 0, 0, false), &r, sizeof r);
    manager->currentBlockId = previousId;
    return owner.Release();
}

// Frees the reference whatever its use count; TxReleaseEmbedRef is the way that respects the
// count. The default procedure's release needs no document, hence the 0, and the lock must end
// before the block is disposed of.
void TxDisposeEmbedRef(TxBlockRef ref) {
    if (ref == 0 || !TxIsValidBlock(ref)) return;
    {
        TxBlockLock lock(ref);
        TxDefaultEmbedProc(0, lock.As<TxEmbedRef>(), TxEmbedTypeOf(*lock.As<TxEmbedRef>()), kTxEmbedRelease, 0,
                           nullptr, 0);
    }
    TxUnlockCompletelyAndDispose(ref);
}

// Takes away one use and answers how many are left; the last one disposes of the object. A count
// already at 0 stays there, so a reference that was never inserted goes at the first release.
int32_t TxReleaseEmbedRef(TxDocRef document, TxBlockRef ref, TxEmbedProc proc) {
    if (ref == 0 || !TxIsValidBlock(ref)) return 0;
    int32_t left = 0;
    {
        TxBlockLock lock(ref);
        auto* r = lock.As<TxEmbedRef>();
        r->useCount = std::max(0, r->useCount - 1);
        left = r->useCount;
    }
    if (left > 0) return left;
    // The object's own procedure hears of the release first, while the data is still there. The
    // default release follows in TxDisposeEmbedRef, so the default procedure is not called here as
    // well.
    if (proc != nullptr && proc != &TxDefaultEmbedProc) CallOn(document, ref, proc, -1, kTxEmbedRelease, 0, nullptr, 0);
    TxDisposeEmbedRef(ref);
    return 0;
}

// Carries out the verbs for objects without a procedure of their own, and the final release for
// all of them. Verbs it does not know answer 0.
int32_t TxDefaultEmbedProc(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t, void* argument,
                           intptr_t argument2) {
    switch (verb) {
    case kTxEmbedDraw: {
        // Into the device drawing now (the default device while offscreen).
        TxDevice* device = document != 0 ? TxGetCurrentDrawingDevice(TxGetGlobals(document)) : nullptr;
        if (device != nullptr && argument != nullptr) TxDrawEmbedDefault(device, *ref, *static_cast<const TxRect*>(argument));
        return 0;
    }
    case kTxEmbedTextCount: {
        const char* text = static_cast<const char*>(argument);
        if (text == nullptr) return 0;
        // The third argument limits the search for the terminator; a negative one counts as 0.
        return int32_t(strnlen(text, size_t(std::max<intptr_t>(0, argument2))));
    }
    case kTxEmbedMouseDown:
        // Objects whose procedure draws nothing of its own leave the click
        // to the selection.
        if (type == 7 || type == 12 || type == 14 || type == 27 || type == 30 || type == 31 || type > 32) return 0;
        return 1;
    case kTxEmbedMouseMoved:
    case kTxEmbedMouseUp:
    case kTxEmbedDoubleClick:
        return 1;
    case kTxEmbedRelease: {
        FreeData(ref);
        // References can be chained, and releasing one disposes of the rest. The link is cleared
        // first, and a reference that names itself as the next is not disposed of from inside its
        // own release.
        const TxBlockRef next = ref->next;
        ref->next = 0;
        if (next != 0 && next != TxHandleFromData(ref)) TxDisposeEmbedRef(next);
        return 0;
    }
    case kTxEmbedDuplicate:
        DuplicateData(ref);
        return 0;
    default:
        return 0;
    }
}

// Sends a verb to the object of a style, and answers 0 when the style has none. The style's own
// value is written to the reference before each call, because several styles may share one
// reference.
int32_t TxCallEmbedProc(TxDocRef document, const TxStyleInfo& style, int32_t verb, int32_t value, void* argument,
                        intptr_t argument2) {
    if (style.embedRef == 0 || !TxIsValidBlock(style.embedRef)) return 0;
    {
        TxBlockLock lock(style.embedRef);
        lock.As<TxEmbedRef>()->styleValue = style.embedRefValue;
    }
    return CallOn(document, style.embedRef, ProcOf(TxProcId(style.embedProcValue)), -1, verb, value, argument,
                  argument2);
}

// Puts the object into the text as two bracket characters whose style carries the reference. A
// negative offset means the selection, which is deleted first. Answers the offset used, or -1 when
// the text was not inserted; a bad reference raises a failure before anything changes.
int32_t TxInsertEmbed(TxDocRef document, TxBlockRef ref, int32_t offset, int16_t value, TxEmbedProc proc,
                      int32_t styleValue, int32_t drawMode) {
    if (ref == 0 || !TxIsValidBlock(ref)) TxRaiseFailure(TxGetDocumentMemory(document), kTxErrBadArgument, 0);
    if (offset < 0) {
        const TxRange selection = TxGetSelectionRange(document);
        if (selection.end > selection.start) TxDeleteText(document, &selection, 0);
        offset = selection.start;
    }
    const TxProcId procId = TxRegisterProc(proc != nullptr ? proc : &TxDefaultEmbedProc);
    TxEmbedRef r;
    TxGetElement(ref, 0, &r);
    // With kTxEmbedReuse, an equal object already in the document replaces the new one, which is
    // disposed of. The caller must not use its own handle after that. The record is read again
    // because the flags below come from it.
    if ((r.typeFlags & kTxEmbedReuse) != 0) {
        const TxBlockRef existing = FindEqualObject(document, ref, procId);
        if (existing != 0) {
            TxDisposeEmbedRef(ref);
            ref = existing;
            TxGetElement(ref, 0, &r);
        }
    }
    static const uint8_t kBrackets[2] = {'[', ']'};
    if (TxInsertText(document, kBrackets, 2, offset, kTxInsertBulk, 0, 0) == 0) return -1;

    const bool textObject = IsTextType(TxEmbedTypeOf(r)) && (r.typeFlags & kTxEmbedNotText) == 0;
    uint32_t flags = kTxStyleEmbedObject;
    // A text object is not marked as an embedded object; at most it is marked to be selected
    // whole.
    if (textObject) flags = (r.typeFlags & kTxEmbedSelectWhole) != 0 ? kTxStyleEmbedWholeText : 0;
    if ((r.typeFlags & kTxEmbedWantsActivation) != 0) flags |= kTxStyleActivation;
    // The two characters get the style they were inserted in, made into
    // the object's style.
    const TxEmbedStyleFields fields{procId, styleValue, ref, TxNextEmbedSerial(document), value, 1, flags,
                                    TxEmbedCharInfo::Brackets};
    TxApplyToRuns(document, TxRunKind::Style, offset, offset + 2, [&](const TxStyleRun& run) {
        return TxAddStyleRecord(0, document, TxMakeEmbedStyle(TxGetStyleRecord(document, run.index), r, fields),
                                kTxAddFormatting);
    });
    TxTidyRuns(document, TxTidy::Styles);
    TxForgetDocumentMeasures(document);
    {
        TxBlockLock lock(ref);
        // Each insertion counts as one use, also when an existing object was reused, so that
        // releasing one place leaves the others working.
        ++lock.As<TxEmbedRef>()->useCount;
    }
    // The style is read back once the runs are tidied, so the procedure is called with what the
    // document now holds.
    const TxStyleInfo inserted = TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
    TxCallEmbedProc(document, inserted, kTxEmbedAttached, styleValue, nullptr, 0);
    // The object may change its line's height and push the lines after it.
    TxRedrawText(document, offset, -1, drawMode);
    return offset;
}

// Searches the document's style records, not its text, and answers the first reference with this
// serial, or 0.
TxBlockRef TxFindEmbedById(TxDocRef document, int32_t embedId) {
    for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
        const TxStyleInfo style = TxGetStyleRecord(document, i);
        if (style.embedRef != 0 && style.embedSerial == embedId) return style.embedRef;
    }
    return 0;
}

// Counts the style runs with an object that start in [start, end). A run starting at 10 is not
// counted for a range from 11, even if it reaches into it. Runs at or past the text end are left
// out.
int32_t TxCountEmbeds(TxDocRef document, int32_t start, int32_t end) {
    int32_t count = 0;
    for (const TxStyleRun& run : TxGetRuns(document, TxRunKind::Style)) {
        if (run.offset < start || run.offset >= end || run.offset >= TxGetTextLength(document)) continue;
        if (TxGetStyleRecord(document, run.index).embedRef != 0) ++count;
    }
    return count;
}

// Stores the frame in the reference and widens the insets on the framed sides to make room for it.
// The width is added to the insets as they stand, so a second call adds to the first.
void TxSetEmbedFrame(TxBlockRef ref, uint8_t kind, uint8_t style, const int32_t* values, int16_t width) {
    TxBlockLock lock(ref);
    auto* r = lock.As<TxEmbedRef>();
    // Style 1 takes four times the width given: 2 becomes 8, both in the stored frame and in the
    // insets.
    if (style == 1) width = int16_t(width * 4);
    r->frame[0] = kind;
    r->frame[1] = style;
    std::memcpy(r->frame + 2, &width, sizeof width);
    if (values != nullptr) std::memcpy(r->frame + 6, values, 2 * sizeof(int32_t));
    switch (kind) {
    case 1:
        // Kind 1 frames all sides. With width 3 and insets of 1, each becomes 4; style 4 then adds
        // 2 more to insets 1 and 3, making them 6.
        for (int16_t& inset : r->insets) inset = int16_t(inset + width);
        if (style == 4) {
            r->insets[1] = int16_t(r->insets[1] + 2);
            r->insets[3] = int16_t(r->insets[3] + 2);
        }
        break;
    case 2: r->insets[0] = int16_t(r->insets[0] + width); break;
    case 3: r->insets[1] = int16_t(r->insets[1] + width); break;
    case 4: r->insets[2] = int16_t(r->insets[2] + width); break;
    case 5: r->insets[3] = int16_t(r->insets[3] + width); break;
    default: break;
    }
}

// Offers a click to the object at the offset. Answers 0, leaving the click to the caller, when the
// offset is outside the text, no object is there or the procedure declines.
int32_t TxEmbedMouseDown(TxDocRef document, int32_t offset, const TxPoint& point, int32_t clickCount) {
    if (offset < 0 || offset >= TxGetTextLength(document)) return 0;
    const TxStyleInfo style = TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
    if (style.embedRef == 0) return 0;
    TxPoint where = point;
    const int32_t verb = clickCount > 1 ? kTxEmbedDoubleClick : kTxEmbedMouseDown;
    const int32_t taken = TxCallEmbedProc(document, style, verb, style.embedRefValue, &where, 0);
    if (taken == 0) return 0;
    if (verb == kTxEmbedMouseDown) {
        // The default procedure's click selects the object's two characters
        // (placeholder types answer without selecting).
        const int32_t type = [&] { TxEmbedRef r; TxGetElement(style.embedRef, 0, &r); return TxEmbedTypeOf(r); }();
        const bool defaultProc = ProcOf(TxProcId(style.embedProcValue)) == &TxDefaultEmbedProc;
        if (defaultProc && type != 4 && type != 28 && type != 29) {
            const auto runs = TxGetRuns(document, TxRunKind::Style);
            const int32_t at = TxFindRun(document, TxRunKind::Style, offset);
            // Selects from the start of the run, as the click may have hit the second character: a
            // click at 11 in a run starting at 10 selects 10 to 12.
            const int32_t start = runs[size_t(at)].offset;
            TxSetSelectionRange(document, TxRange{start, start + 2});
        }
    }
    return taken;
}

int32_t TxEmbedMouseProc(TxDocRef document, int32_t verb, const TxSelectPoint*, TxSelectPoint* point,
                         TxStyleWalker* walker, const uint8_t*, const TxLineRecord*, int32_t modifiers, int32_t) {
    // The walker stands at the start of the object's style run.
    const int32_t at = walker != nullptr ? walker->offset : point->lineStart;
    // The position may be the text end, where there is no character and so no object to ask.
    if (at < 0 || at >= TxGetTextLength(document)) return 0;
    const TxPoint where{point->hitV, point->hitH};
    if (verb == 0) {
        // Only a single click or a double click with nothing else held.
        if ((modifiers & ~(kClickDouble | kClickDragging)) != 0) return 0;
        // The double-click bit becomes a click count: 0x4002 is sent on as a double click and
        // 0x4000 as a single one, while 0x4001 was refused above.
        return TxEmbedMouseDown(document, at, where, (modifiers & kClickDouble) ? 2 : 1);
    }
    const TxStyleInfo style = TxGetStyleRecord(document, TxStyleIndexAt(document, at));
    if (style.embedRef == 0) return 0;
    TxPoint argument = where;
    // Verb 1 is a move; whatever else gets here is treated as the button going up.
    return TxCallEmbedProc(document, style, verb == 1 ? kTxEmbedMouseMoved : kTxEmbedMouseUp, style.embedRefValue,
                           &argument, 0);
}
