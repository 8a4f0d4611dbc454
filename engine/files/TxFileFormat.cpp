/*
 * Saves a document as a row of keyed items and keeps the table of handlers that produce them.
 * TxSaveDocument picks handlers from the table, WriteHandler chooses the values each is called
 * with, WriteItems calls its write procedure until it reports that it is done, and
 * TxWriteKeyedData puts each result out behind a hexadecimal header. Codes from writing pass
 * through TxFileRead::Check, which drops them or raises a failure that ends the save. The table
 * lives in the globals in ascending key order, which TxSetFileHandler's search depends on. The end
 * item is written separately, by TxSaveDocumentEnd.
 */
#include "TxFileFormat.h"
#include "TxDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TxDocumentRecord_p.h"
#include "TxFileIO.h"
#include "TxFileRead_p.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"
#include "TxProcTable.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kHandlerGrowQuantum = 23;

// The standard handlers of the table, in ascending key order.
constexpr int16_t kStandardKeys[] = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 21, 22, 23, 25, 26, 296, 297};

TxFileHandler StandardHandler(int32_t key) {
    TxFileHandler handler{};
    TxInitFileHandler(&handler, key);
    return handler;
}

// The result is a copy: a handler that changes the table during a save does not disturb the list
// being walked, and changes to the copy must be written back to the block.
std::vector<TxFileHandler> TableOf(const TxGlobals* globals) {
    std::vector<TxFileHandler> table;
    if (globals->fileHandlers == 0) return table;
    table.resize(size_t(TxGetBlockCount(globals->fileHandlers)));
    for (size_t i = 0; i < table.size(); ++i) TxGetElement(globals->fileHandlers, int32_t(i), &table[i]);
    return table;
}

void EnsureTable(TxGlobals* globals) {
    if (globals->fileHandlers == 0) TxInitFileHandlers(globals);
}

}  // namespace

// Null keys mean the whole table in key order. Otherwise the list follows the caller's order: a
// key without a handler is passed over silently, and a key given twice yields its handler twice.
std::vector<TxFileHandler> TxFileRead::HandlerList(TxGlobals* globals, const int16_t* keys, int32_t keyCount) {
    std::vector<TxFileHandler> table = TableOf(globals);
    if (keys == nullptr) return table;
    std::vector<TxFileHandler> list;
    for (int32_t i = 0; i < keyCount; ++i)
        for (const TxFileHandler& h : table)
            if (h.key == keys[i]) list.push_back(h);
    return list;
}

namespace {

using TxFileRead::FindHandler;

// Fills from the last digit back and writes no terminator. 0x1A2 in 4 digits gives "01A2"; digits
// that do not fit are lost from the front.
void FormatHex(char* out, uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 0xF];
}

// May return null when neither is given; TxWriteKeyedData then uses TxFileWriteProc.
TxIOProc ProcOr(TxIOProc given, TxProcId fallback) {
    if (given != nullptr) return given;
    if (fallback != 0) return TxLookupProc<TxIOProc>(fallback);
    return nullptr;
}

void Wait(TxDocRef document, int32_t verb, int32_t current, int32_t total) {
    TxCallHook<kTxHookWait>(document, verb, current, total);
}

// Progress total of a save.
int32_t ProgressTotal(TxDocRef document, const std::vector<TxFileHandler>& list) {
    TxDocumentRecord d = *TxDocLock(document);
    int64_t total = 0;
    for (const TxFileHandler& h : list) {
        switch (h.key) {
        case kTxKeyDocument: total += 1184; break;
        case kTxKeyDocInfo: total += 328; break;
        // Three ranges count 216; without a range the selection still counts 36.
        case kTxKeySelection: total += d.selectionRangeCount > 0 ? 72 * d.selectionRangeCount : 36; break;
        case kTxKeyBlockText: total += d.textLength; break;
        case kTxKeyBlockTable: total += TxGetBlockByteSize(d.textBlocks); break;
        case kTxKeyStyleRuns: total += TxGetBlockByteSize(d.styleRuns); break;
        case kTxKeyParRuns: total += TxGetBlockByteSize(d.parRuns); break;
        case kTxKeyStyles: total += TxGetBlockByteSize(d.styleList); break;
        case kTxKeyPars: total += TxGetBlockByteSize(d.parList); break;
        case kTxKeyFonts: total += TxGetBlockByteSize(d.fontList); break;
        case kTxKeyVisibleArea: total += TxGetBlockByteSize(d.visibleArea); break;
        case kTxKeyPageArea: total += TxGetBlockByteSize(d.pageArea); break;
        case kTxKeyExclusionArea: total += TxGetBlockByteSize(d.exclusionArea); break;
        case kTxKeyValues1: total += TxGetBlockByteSize(d.spare1); break;
        case kTxKeyValues2: total += TxGetBlockByteSize(d.spare2); break;
        case kTxKeyPointList: total += d.pointList != 0 ? TxGetBlockByteSize(d.pointList) : 0; break;
        // Other keys add nothing, so the total is an estimate, and WriteItems keeps the running
        // progress below it.
        default: break;
        }
    }
    // Summed in 64 bits and capped, as the sizes together may exceed what the wait hook can be
    // given.
    return int32_t(std::min<int64_t>(total, INT32_MAX));
}

}  // namespace

// --- The error filter -------------------------------------------------------

int32_t TxFileRead::FilterCode(TxDocRef document, const std::vector<TxFileHandler>& list, int32_t code, bool reading) {
    // Returns what is left of the code after filtering, 0 meaning carry on. Success leaves
    // lastError as it was.
    if (code == 0) return 0;
    TxMemoryGlobals* memory = TxGetGlobals(document)->memory;
    const TxFileHandler* filter = FindHandler(list, kTxKeyErrorFilter);
    int32_t value = code;
    if (filter != nullptr) {
        int32_t zero = 0;
        // The filter gets the address of `value` and may change it, setting it to 0 to drop the
        // code. The limit stops a filter that does not answer 1; the value it left then stands.
        for (int calls = 0; calls < kTxMaxHandlerCalls; ++calls) {
            int32_t done = reading
                               ? TxLookupProc<TxFileReadHandler>(filter->readProc)(document, kTxKeyErrorFilter, 0,
                                                                                   &value, nullptr, &zero)
                               : TxLookupProc<TxFileWriteHandler>(filter->writeProc)(document, kTxKeyErrorFilter, 0,
                                                                                     &value, nullptr, &zero);
            if (done == 1) break;
        }
    } else if (code == kTxFileNoHandler || code == kTxFileSettingsDiffer || code == kTxFileForeignWriter) {
        // Without a filter only the codes that report something passed over
        // are dropped; an I/O, memory or format failure still ends the
        // operation.
        value = 0;
    }
    // Keeps the code as it came in, even when it was dropped, so that a caller can still learn
    // what was passed over.
    memory->lastError = code;
    return value;
}

// Returns normally when the filter leaves 0. Otherwise it raises a failure, so it belongs inside a
// TxCatchFailure, as in the save functions below.
void TxFileRead::Check(TxDocRef document, const std::vector<TxFileHandler>& list, int32_t code, bool reading,
                       int32_t key) {
    int32_t left = FilterCode(document, list, code, reading);
    if (left != 0) TxRaiseFailure(TxGetGlobals(document)->memory, left, key);
}

// --- The handler table ------------------------------------------------------

void TxInitFileHandler(TxFileHandler* handler, int32_t key) {
    handler->key = int16_t(key);
    handler->flags = kTxHandlerStandardWrite | kTxHandlerStandardRead;
    handler->readProc = TxRegisterProc(&TxStandardReadHandler);
    handler->writeProc = TxRegisterProc(&TxStandardWriteHandler);
    handler->fileReadProc = TxRegisterProc(&TxFileReadProc);
    handler->fileWriteProc = TxRegisterProc(&TxFileWriteProc);
}

void TxInitFileHandlers(TxGlobals* globals) {
    // An existing block is emptied and filled again, so this also resets the table and discards
    // handlers that were set or added.
    if (globals->fileHandlers != 0)
        TxSetBlockCount(globals->fileHandlers, 0);
    else
        globals->fileHandlers = TxNewBlock(globals->memory, sizeof(TxFileHandler), 0, kHandlerGrowQuantum, true);
    for (int16_t key : kStandardKeys) {
        TxFileHandler handler = StandardHandler(key);
        // The pointer leads into the locked block, so the handler is copied before the unlock.
        void* at = TxAppendElements(globals->fileHandlers, 1, false);
        std::memcpy(at, &handler, sizeof handler);
        TxUnlockBlock(globals->fileHandlers);
    }
}

// A null procedure leaves that slot as it is, so one procedure can be replaced without the others.
// A negative key sets nothing, though the table is created first.
void TxSetFileHandler(TxGlobals* globals, int32_t key, TxFileReadHandler read, TxFileWriteHandler write,
                      TxIOProc fileRead, TxIOProc fileWrite) {
    EnsureTable(globals);
    if (key < 0) return;
    std::vector<TxFileHandler> table = TableOf(globals);
    size_t at = 0;
    while (at < table.size() && table[at].key < key) ++at;
    // Inserting at the first larger key keeps the order. In the standard table key 3 passes 0, 1
    // and 2, stops at 4 and goes in at index 3.
    if (at == table.size() || table[at].key != key) {
        TxFileHandler handler = StandardHandler(key);
        void* slot = TxInsertElements(globals->fileHandlers, int32_t(at), 1);
        std::memcpy(slot, &handler, sizeof handler);
        TxUnlockBlock(globals->fileHandlers);
        // Keeps the copy in step with the block, so that `at` means the same entry in both.
        table.insert(table.begin() + std::ptrdiff_t(at), handler);
    }
    TxFileHandler& h = table[at];
    if (read != nullptr) {
        h.readProc = TxRegisterProc(read);
        h.flags &= uint16_t(~kTxHandlerStandardRead);
    }
    if (write != nullptr) {
        h.writeProc = TxRegisterProc(write);
        // TxWriteKeyedData recognises a replaced writer by this cleared flag. Replacing just the
        // file procedures leaves the flags alone.
        h.flags &= uint16_t(~kTxHandlerStandardWrite);
    }
    if (fileRead != nullptr) h.fileReadProc = TxRegisterProc(fileRead);
    if (fileWrite != nullptr) h.fileWriteProc = TxRegisterProc(fileWrite);
    TxBlockLock lock(globals->fileHandlers);
    std::memcpy(lock.As<TxFileHandler>() + at, &h, sizeof h);
}

int32_t TxRemoveFileHandler(TxGlobals* globals, int32_t key) {
    std::vector<TxFileHandler> table = TableOf(globals);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].key != key) continue;
        TxDeleteElements(globals->fileHandlers, int32_t(i), 1);
        // An empty table is not kept: with the reference at 0, the next EnsureTable builds the
        // standard one again.
        if (TxGetBlockCount(globals->fileHandlers) == 0) {
            TxDisposeBlock(globals->fileHandlers);
            globals->fileHandlers = 0;
        }
        return 0;
    }
    return kTxFileNoHandler;
}

// --- Writing ----------------------------------------------------------------

int32_t TxWriteKeyedData(TxDocRef document, int32_t key, const void* data, int32_t length, int32_t value,
                         TxIOProc headerProc, TxIOProc dataProc, int32_t* position, TxBlockRef reference) {
    if (length <= 0) return 0;
    TxIOProc header = headerProc != nullptr ? headerProc : &TxFileWriteProc;
    TxIOProc body = dataProc != nullptr ? dataProc : &TxFileWriteProc;
    const int32_t itemStart = *position;
    char text[kTxFileHeaderBytes];
    // Key 8, length 26 and value 0 give "0008", "0000001A" and "00000000", 20 characters in all.
    // The mask turns a key of -1 into "FFFF".
    FormatHex(text, uint32_t(key) & 0xFFFF, 4);
    FormatHex(text + 4, uint32_t(length), 8);
    FormatHex(text + 12, uint32_t(value), 8);
    int32_t count = kTxFileHeaderBytes;
    uint16_t code = header(text, kTxIOTransfer, position, &count, reference);
    if (code != 0) return code;
    // Set again because the header call was given the address of `count`.
    count = length;
    code = body(const_cast<void*>(data), kTxIOTransfer, position, &count, reference);
    if (code != 0) return code;
    const int32_t written = *position - itemStart - kTxFileHeaderBytes;
    // If the item began at 100 and the position is now 150, 30 bytes followed the 20 of the
    // header; had 40 been announced, the length is rewritten as "0000001E". A position of its own
    // is used for this, so `position` stays behind the data.
    if (written != length) {
        // The data procedure wrote another amount: the header says so.
        int32_t at = itemStart;
        FormatHex(text + 4, uint32_t(written), 8);
        count = kTxFileHeaderBytes;
        code = header(text, kTxIOTransfer, &at, &count, reference);
        if (code != 0) return code;
    }
    if (document != 0) {
        // Read in place: a save writes every item through here.
        const TxBlockRef handlers = TxGetGlobals(document)->fileHandlers;
        if (handlers == 0) return 0;
        TxBlockReadLock lock(handlers);
        const TxFileHandler* table = lock.As<TxFileHandler>();
        // The item is already complete at this point: the code reports who wrote it, and without
        // an error filter FilterCode drops it.
        for (int32_t i = 0; i < lock.Count(); ++i)
            if (table[i].key == key && (table[i].flags & kTxHandlerStandardWrite) == 0) return kTxFileForeignWriter;
    }
    return 0;
}

namespace {

// What one save shares among its steps. `list` points at the caller's vector, which is filled
// after the state is made, and `out` is a scratch block used again for each item.
struct SaveState {
    TxDocRef document;
    const std::vector<TxFileHandler>* list;
    TxIOProc proc;
    TxBlockRef reference;
    int32_t* position;
    TxBlockRef out;
    int64_t progress = 0;
    int32_t total = 0;
};

// Writes the items of one handler for one call value.
void WriteItems(SaveState& s, const TxFileHandler& h, int32_t value, void* parameter) {
    auto write = TxLookupProc<TxFileWriteHandler>(h.writeProc);
    TxIOProc io = ProcOr(s.proc, h.fileWriteProc);
    for (int calls = 0; calls < TxFileRead::kTxMaxHandlerCalls; ++calls) {
        // Each call starts with an empty block and the original value, so what a handler stored
        // for one item does not carry over to the next.
        TxSetBlockCount(s.out, 0);
        int32_t itemValue = value, unpacked = 0;
        int32_t done = write(s.document, h.key, s.out, &itemValue, parameter, &unpacked);
        const int32_t length = TxGetBlockByteSize(s.out);
        // A call may leave the block empty; it then writes no item but still counts towards
        // progress and the end test.
        if (length > 0) {
            int32_t code;
            {
                // The lock ends with this scope, before Check can raise a failure.
                TxBlockLock lock(s.out);
                code = TxWriteKeyedData(s.document, h.key, lock.Data(), length, itemValue, io, io, s.position,
                                        s.reference);
            }
            TxFileRead::Check(s.document, *s.list, code, false, h.key);
        }
        // Held to at most total - 1, so that the full total is reported by TxSaveDocument at its
        // end. Negative amounts count as 0.
        s.progress = std::min<int64_t>(s.progress + std::max(unpacked, 0), std::max(s.total - 1, 0));
        Wait(s.document, kTxWaitSave, int32_t(s.progress), s.total);
        if (done == 1) return;
    }
}

void WriteHandler(SaveState& s, const TxFileHandler& h, int32_t documentId) {
    if (h.key == kTxKeyBlockText || h.key == kTxKeyLineRecords) {
        const int32_t blocks = TxGetTextBlockCount(s.document);
        // One run of calls for each text block, with the block's start as the item value, which
        // tells the items of one key apart.
        for (int32_t i = 0; i < blocks; ++i) WriteItems(s, h, TxGetTextBlock(s.document, i).start, nullptr);
    } else if (h.key == kTxKeyDocValues) {
        TxBlockRef values = TxDocLock(s.document)->docValues;
        for (int32_t i = 0; i < TxGetBlockCount(values); ++i) {
            int32_t entry = 0;
            TxGetElement(values, i, &entry);
            // Entries of 0 are skipped. The item value carries the index, so the gaps they leave
            // do not shift the others.
            if (entry != 0) WriteItems(s, h, kTxFirstDocValueIndex + i, &entry);
        }
    } else {
        WriteItems(s, h, h.key == kTxKeyDocument ? documentId : 0, nullptr);
    }
}

// The header and end items.
void WriteMarkerItem(SaveState& s, int32_t key) {
    // Uses a fresh standard handler instead of the table's, so the markers come out even if the
    // caller's keys omit them or their handler was replaced.
    TxFileHandler h = StandardHandler(key);
    WriteItems(s, h, 0, nullptr);
}

}  // namespace

int32_t TxSaveDocument(TxDocRef document, int32_t* position, const int16_t* keys, int32_t keyCount, TxIOProc proc,
                       TxBlockRef reference, int32_t documentId) {
    TxGlobals* globals = TxGetGlobals(document);
    TxMemoryGlobals* memory = globals->memory;
    std::vector<TxFileHandler> list;
    // Declared outside the guarded part, with `out` at 0, so that the scratch block can be
    // disposed of after a failure at any step.
    SaveState s{document, &list, proc, reference, position, 0};
    uint32_t attributesBefore = 0;
    int32_t code = TxCatchFailure(memory, [&] {
        {
            TxDocLock d(document);
            d->formatVersion = kTxFormatVersion;
            attributesBefore = d->attributes;
        }
        EnsureTable(globals);
        list = TxFileRead::HandlerList(globals, keys, keyCount);
        // Marks the document for the time its items are written; the previous state of this
        // attribute comes back below.
        if (FindHandler(list, kTxKeyLineRecords) == nullptr) TxDocLock(document)->attributes |= kTxAttrNoLineRecords;
        s.out = TxNewBlock(memory, 1, 0, 256, false);
        s.total = ProgressTotal(document, list);
        Wait(document, kTxWaitSave, 0, s.total);
        WriteMarkerItem(s, kTxKeyHeader);
        for (const TxFileHandler& h : list) WriteHandler(s, h, documentId);
    });
    TxUnlockCompletelyAndDisposeIfAny(s.out);
    {
        TxDocLock d(document);
        // Reached after a failure too. It restores this one bit and leaves other attributes as
        // they are now.
        d->attributes = (d->attributes & ~kTxAttrNoLineRecords) | (attributesBefore & kTxAttrNoLineRecords);
    }
    Wait(document, kTxWaitSave, s.total, s.total);
    return code;
}

// Call it with the position where the last TxSaveDocument ended. The state has no total, so the
// wait hook is given 0 of 0.
int32_t TxSaveDocumentEnd(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) {
    TxGlobals* globals = TxGetGlobals(document);
    TxMemoryGlobals* memory = globals->memory;
    std::vector<TxFileHandler> list;
    int32_t code = TxCatchFailure(memory, [&] {
        EnsureTable(globals);
        list = TableOf(globals);
        TxBlockOwner out(TxNewBlock(memory, 1, 0, 16, false));
        SaveState s{document, &list, proc, reference, position, out.Get()};
        WriteMarkerItem(s, kTxKeyEnd);
    });
    return code;
}

// Reads the first item's header and 6 data bytes, then seeks back to `position` even when the read
// failed, so that reading can start from there. Returns 0, the read's code or kTxFileBadFormat.
int32_t TxVerifyFileHeader(TxBlockRef reference, TxIOProc proc, int32_t position) {
    TxIOProc io = proc != nullptr ? proc : &TxFileReadProc;
    char bytes[kTxFileHeaderBytes + 6];
    int32_t at = position, count = int32_t(sizeof bytes);
    uint16_t code = io(bytes, kTxIOTransfer, &at, &count, reference);
    int32_t back = position, none = 0;
    io(nullptr, kTxIOSeek, &back, &none, reference);
    if (code != 0) return code;
    static const uint8_t kSignature[6] = {0x01, 0x37, 0x37, 0x41, 0x41, 0x03};
    // Compares the key FFFF and the length 6; the 8 digits of the value after them are not
    // checked.
    if (std::memcmp(bytes, "FFFF00000006", 12) != 0) return kTxFileBadFormat;
    if (std::memcmp(bytes + kTxFileHeaderBytes, kSignature, sizeof kSignature) != 0) return kTxFileBadFormat;
    return 0;
}

// --- 16-bit names -----------------------------------------------------------

void TxNarrowText(const uint16_t* text, uint8_t* out, int32_t count) {
    // Codes up to 0xFF keep their value, the rest become "?". A character stored as a surrogate
    // pair therefore gives two of them.
    for (int32_t i = 0; i < count; ++i) out[i] = text[i] < 0x100 ? uint8_t(text[i]) : uint8_t('?');
}

// Returns the new count. Text without a mark is left as it is, whatever `swap` says, and a mark
// alone gives 0.
int32_t TxStripByteOrderMark(uint16_t* text, int32_t count, bool swap) {
    if (count <= 0) return 0;
    // 0xFFFE is the mark read in the opposite byte order. The units FFFE 4100 become 0041, with a
    // count of 1.
    bool reversed = text[0] == 0xFFFE;
    if (text[0] != 0xFEFF && !reversed) return count;
    std::memmove(text, text + 1, size_t(count - 1) * sizeof(uint16_t));
    if (reversed || swap)
        for (int32_t i = 0; i < count - 1; ++i) text[i] = uint16_t((text[i] >> 8) | (text[i] << 8));
    return count - 1;
}
