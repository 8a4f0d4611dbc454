// Reading an engine file: items from a position up to the end item.

#include <algorithm>
#include <cstring>

#include "TxDocumentRecord_p.h"
#include "TxDocument.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxFileRead_p.h"
#include "TxGlobals.h"
#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxProcTable.h"

namespace {


// Accepts uppercase hex digits only; a lowercase letter, blank or sign fails and leaves *value
// untouched. Up to eight digits fit the 32-bit result: "001F" gives 31.
bool ParseHex(const char* text, int digits, uint32_t* value) {
    uint32_t v = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        v = (v << 4) | uint32_t(digit);
    }
    *value = v;
    return true;
}

struct ItemHeader {
    int32_t key = 0;
    int32_t length = 0;
    int32_t value = 0;
};

// What one read carries from item to item. main is the document the caller asked for and the one
// errors are raised on; current receives the items and moves away from main when a further
// document starts. list points at the handler vector owned by TxReadDocument, which fills it after
// this state is built.
struct ReadState {
    TxDocRef main;
    TxDocRef current;
    const std::vector<TxFileHandler>* list;
    TxIOProc proc;
    TxBlockRef reference;
    int32_t* position;
    int32_t end = 0;
    TxBlockRef data = 0;
    bool first = true;
    bool skipping = false;
    TxFileRead::ItemsSeen seen{};
    int32_t lastWait = -1;
};


void Fail(const ReadState& s, int32_t code, int32_t key) { TxRaiseFailure(TxGetDocumentMemory(s.main), code, key); }

// A proc given by the caller wins over the handler's own, and the standard one comes last. Headers
// and skips pass no handler, so a handler's proc is used for that item's data alone.
TxIOProc IoFor(const ReadState& s, const TxFileHandler* h) {
    if (s.proc != nullptr) return s.proc;
    if (h != nullptr && h->fileReadProc != 0) return TxLookupProc<TxIOProc>(h->fileReadProc);
    return &TxFileReadProc;
}

// Reads and checks one item header; the data must lie inside the store.
ItemHeader ReadHeader(ReadState& s) {
    if (s.end - *s.position < kTxFileHeaderBytes) Fail(s, kTxFileIOFailed, 0);
    char text[kTxFileHeaderBytes];
    int32_t count = kTxFileHeaderBytes;
    uint16_t code = IoFor(s, nullptr)(text, kTxIOTransfer, s.position, &count, s.reference);
    if (code == 0 && count != kTxFileHeaderBytes) code = kTxFileIOFailed;
    TxFileRead::Check(s.main, *s.list, code, true, 0);
    uint32_t key = 0, length = 0, value = 0;
    // The text holds 4 digits of key, 8 of length and 8 of value, at offsets 0, 4 and 12.
    if (!ParseHex(text, 4, &key) || !ParseHex(text + 4, 8, &length) || !ParseHex(text + 12, 8, &value))
        Fail(s, kTxFileBadFormat, 0);
    ItemHeader h;
    // The key is a signed 16-bit number: FFFF is read as 65535 and becomes -1.
    h.key = int16_t(uint16_t(key));
    // Compared unsigned, so a length of 80000000 or more is refused here instead of turning
    // negative in the cast below.
    if (length > uint32_t(s.end - *s.position)) Fail(s, kTxFileIOFailed, h.key);  // runs past the store
    h.length = int32_t(length);
    h.value = int32_t(value);
    return h;
}

// Relies on ReadHeader having checked the length, so the new position does not pass the end. The
// seek then tells the I/O proc where to go on, with no buffer and a count of 0.
void Skip(ReadState& s, int32_t length) {
    *s.position += length;
    int32_t none = 0;
    IoFor(s, nullptr)(nullptr, kTxIOSeek, s.position, &none, s.reference);
}

// A short transfer may come without an error code, so both the reported count and the size of the
// block must equal the item's length before a reader sees the data.
void ReadData(ReadState& s, const TxFileHandler* h, int32_t length) {
    int32_t count = length;
    uint16_t code = IoFor(s, h)(TxIOBlockArg(s.data), kTxIOTransferBlock, s.position, &count, s.reference);
    if (code == 0 && (count != length || TxGetBlockByteSize(s.data) != length)) code = kTxFileIOFailed;
    TxFileRead::Check(s.main, *s.list, code, true, h->key);
}

// A kTxKeyDocument item with a value starts another document: the handler
// of kTxKeyFurtherDocument names the document its items go into, or none
// (they are skipped).
void StartFurtherDocument(ReadState& s, const ItemHeader& item) {
    // The document being left is completed while current and seen still describe it; both change
    // below.
    TxFileRead::PostProcess(s.current, s.seen, TxFileRead::NotifyProgram::No, *s.list);
    const TxFileHandler* h = TxFileRead::FindHandler(*s.list, kTxKeyFurtherDocument);
    TxDocRef further = 0;
    if (h != nullptr) {
        int32_t value = item.value, length = item.length;
        TxLookupProc<TxFileReadHandler>(h->readProc)(s.main, kTxKeyFurtherDocument, 0, &value, &further, &length);
    }
    // While skipping is set, ReadItems passes over the items that follow, until another document
    // item brings a usable document.
    s.skipping = further == 0 || !TxIsValidBlock(further);
    if (!s.skipping) s.current = further;
    s.seen = {};
}

void CallReader(ReadState& s, const TxFileHandler& h, const ItemHeader& item) {
    auto read = TxLookupProc<TxFileReadHandler>(h.readProc);
    // The settings reader fills this copy, so the values in the file never overwrite those of the
    // running engine; the two are compared after the last call.
    TxGlobals settings = *TxGetGlobals(s.main);
    void* parameter = h.key == kTxKeySettings ? &settings : nullptr;
    int32_t value = item.value, length = item.length;
    int calls = 0;
    int32_t done = 0;
    // An answer of 1 ends the item and other answers ask for another call, except that 0 for the
    // header fails at once. value and length live outside the loop, so what a reader leaves in
    // them reaches its next call. After 65536 calls without a 1 the read fails.
    while (done != 1 && calls++ < TxFileRead::kTxMaxHandlerCalls) {
        done = read(s.current, h.key, s.data, &value, parameter, &length);
        if (item.key == kTxKeyHeader && done == 0) Fail(s, kTxFileBadFormat, item.key);
    }
    if (done != 1) Fail(s, kTxFileBadFormat, item.key);
    if (h.key == kTxKeySettings && !TxFileRead::SameSettings(settings, *TxGetGlobals(s.main)))
        TxFileRead::Check(s.main, *s.list, kTxFileSettingsDiffer, true, h.key);
    if (h.key == kTxKeyLineRecords) s.seen.lines = true;
    if (h.key == kTxKeyBlockText) s.seen.text = true;
}

void ReadItems(ReadState& s) {
    while (*s.position < s.end) {
        const ItemHeader item = ReadHeader(s);
        if (item.key == kTxKeyEnd) {
            Skip(s, item.length);
            return;
        }
        // The first item must have a key of zero or below; a positive one means the data does not
        // start as an engine file does.
        if (s.first && item.key > 0) Fail(s, kTxFileBadFormat, item.key);
        s.first = false;
        // The item that starts a further document is not used up here: it goes on to its own
        // handler below, which already works on the new document.
        if (item.key == kTxKeyDocument && item.value != 0) StartFurtherDocument(s, item);
        TxFileHandler onTheSpot{};
        const TxFileHandler* h = nullptr;
        if (item.key == kTxKeyHeader) {
            // The header handler is built here rather than looked up, so a read limited to certain
            // keys can still check the header.
            TxInitFileHandler(&onTheSpot, kTxKeyHeader);
            h = &onTheSpot;
        } else {
            h = TxFileRead::FindHandler(*s.list, item.key);
        }
        if (h == nullptr || s.skipping) {
            // The error filter decides whether an item without a handler is tolerated: a code that
            // survives it ends the read, otherwise the item's data is skipped.
            TxFileRead::Check(s.main, *s.list, kTxFileNoHandler, true, item.key);
            Skip(s, item.length);
            continue;
        }
        ReadData(s, h, item.length);
        CallReader(s, *h, item);
        TxCallHook<kTxHookWait>(s.main, kTxWaitRead, *s.position, s.end);
        s.lastWait = *s.position;
    }
    // The data ended before the end item: the file was cut short.
    Fail(s, kTxFileIOFailed, kTxKeyEnd);
}

}  // namespace

// The first handler with the key wins. The pointer goes into the list and holds only while the
// list is not changed.
const TxFileHandler* TxFileRead::FindHandler(const std::vector<TxFileHandler>& list, int32_t key) {
    for (const TxFileHandler& h : list)
        if (h.key == key) return &h;
    return nullptr;
}

int32_t TxReadDocument(TxDocRef document, int32_t* position, const int16_t* keys, int32_t keyCount, TxIOProc proc,
                       TxBlockRef reference) {
    TxGlobals* globals = TxGetGlobals(document);
    TxMemoryGlobals* memory = globals->memory;
    std::vector<TxFileHandler> list;
    ReadState s{document, document, &list, proc, reference, position};
    int32_t code = TxCatchFailure(memory, [&] {
        if (globals->fileHandlers == 0) TxInitFileHandlers(globals);
        list = TxFileRead::HandlerList(globals, keys, keyCount);
        TxForgetDocumentMeasures(document);
        // Marks the document as being read; the flag is taken off at the end on success and
        // failure alike.
        TxDocLock(document)->attributes |= kTxAttrReading;
        int32_t none = 0;
        uint16_t result = IoFor(s, nullptr)(&s.end, kTxIOReportEnd, position, &none, reference);
        TxFileRead::Check(document, list, result, true, 0);
        if (result == 0 && *position >= s.end) TxRaiseFailure(memory, kTxFileIOFailed, 0);
        TxCallHook<kTxHookWait>(document, kTxWaitRead, 0, s.end);
        // One byte block serves the data of item after item.
        s.data = TxNewBlock(memory, 1, 0, 256, false);
        ReadItems(s);
    });
    // A quiet stop counts as success, but the completion below still runs and can report its own
    // error.
    if (code == kTxFileStopQuietly) code = 0;
    // What was read is made consistent also after a failure.
    int32_t late = TxCatchFailure(memory, [&] {
        int32_t a = 0, b = 0;
        using TxFileRead::NotifyProgram;
        if (s.current != document) a = TxFileRead::PostProcess(s.current, s.seen, NotifyProgram::No, list);
        // Items of a further document say nothing of the main one.
        const TxFileRead::ItemsSeen seen = s.current == document ? s.seen : TxFileRead::ItemsSeen{};
        b = TxFileRead::PostProcess(document, seen, NotifyProgram::Yes, list);
        // Raised only after both documents were completed, so a contradiction in the further one
        // does not keep the main one from being finished.
        if (a != 0 || b != 0) TxRaiseFailure(memory, kTxFileBadFormat, 0);
    });
    // The error of the read itself goes before one found while completing.
    if (code == 0) code = late;
    TxUnlockCompletelyAndDisposeIfAny(s.data);
    // Brings the progress report to the end when the last one stopped short, as after a failure or
    // when items were skipped.
    if (s.lastWait != s.end) TxCallHook<kTxHookWait>(document, kTxWaitRead, s.end, s.end);
    {
        TxDocLock d(document);
        d->attributes &= ~kTxAttrReading;
        d->device.changed |= 0x08;
    }
    return code;
}
