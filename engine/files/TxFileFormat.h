#pragma once

// The engine file: a document as a sequence of keyed items written through
// an I/O procedure (TxIOProc.h) to a file, a memory block or any byte store,
// and read back the same way. Each item is a 20-character header (key as 4
// upper-case hexadecimal digits, data length as 8, a value as 8) followed by
// the data, a packed stream (TxNumberPacking.h) closed by the end token.
//
// What each key carries is decided by the handler table in the engine
// globals: the standard handlers pack the document's own records
// (TxFileItems.cpp); the program adds handlers for keys of its own.
//
// Reading is safe against any bytes: every header, length and count is
// checked against the bytes that remain; a truncated store fails with
// kTxIOFailed, a bad signature or a malformed item with kTxFileBadFormat.

#include <cstdint>

#include "TxIOProc.h"
#include "TxTypes.h"

struct TxGlobals;

// Codes of saving and reading.
inline constexpr int32_t kTxFileNoHandler = 768;
inline constexpr int32_t kTxFileBadFormat = 776;
inline constexpr int32_t kTxFileStopQuietly = 1023;
inline constexpr int32_t kTxFileSettingsDiffer = 1027;
inline constexpr int32_t kTxFileForeignWriter = 1028;
inline constexpr int32_t kTxFileIOFailed = 0xFFFF;

inline constexpr int32_t kTxFileHeaderBytes = 20;
inline constexpr uint16_t kTxFileSignature = 0x77AA;

// Keys of the engine's own items.
enum TxFileKey : int32_t {
    kTxKeyHeader = -1,
    kTxKeyEnd = -2,
    kTxKeyDocument = 0,
    kTxKeyBlockTable = 1,
    kTxKeyBlockText = 2,
    kTxKeyLineRecords = 3,
    kTxKeyStyleRuns = 4,
    kTxKeyParRuns = 5,
    kTxKeyStyles = 6,
    kTxKeyPars = 7,
    kTxKeyFonts = 8,
    kTxKeyVisibleArea = 9,
    kTxKeyPageArea = 10,
    kTxKeyExclusionArea = 11,
    kTxKeySelection = 12,
    kTxKeyDocValues = 13,
    kTxKeyPointList = 14,
    kTxKeyDocInfo = 15,
    kTxKeyValues1 = 16,
    kTxKeyValues2 = 17,
    kTxKeyFurtherDocument = 18,
    kTxKeySettings = 19,
    kTxKeyEmbed = 20,
    kTxKeyKey21 = 21,
    kTxKeyErrorFilter = 22,
    kTxKeyStyleSheet = 23,
    kTxKeyNotify = 24,
    kTxKeyKey25 = 25,
    kTxKeyThirdRuns = 26,
    kTxKeyLinkSources = 296,
    kTxKeyLinkTargets = 297,
};

// What a kTxKeyNotify handler hears after a read: the verb comes in place of
// the data block. The record verbs pass the record, its index and its size.
enum TxReadNotifyVerb : int32_t {
    kTxReadNotifyStart = 0,
    kTxReadNotifyStyle = 1,
    kTxReadNotifyFont = 2,
    kTxReadNotifyPar = 3,
    kTxReadNotifyEnd = 4,
};

// A handler's write procedure: packs the document's data for `key` into
// `out` (empty on entry), leaves the item's value in *value and the bytes it
// stands for in *unpackedSize; answers 1 when it has no further item, 0 to be
// called again. An empty block writes no item.
using TxFileWriteHandler = int32_t (*)(TxDocRef document, int32_t key, TxBlockRef out, int32_t* value,
                                       void* parameter, int32_t* unpackedSize);
// A handler's read procedure: unpacks an item's data into the document;
// answers 1 when done, 0 to be called again with the same data.
using TxFileReadHandler = int32_t (*)(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value,
                                      void* parameter, int32_t* length);

// Handler flags.
inline constexpr uint16_t kTxHandlerStandardWrite = 0x0001;
inline constexpr uint16_t kTxHandlerStandardRead = 0x0002;

// One element of the handler table (procedures as ids, TxProcTable.h).
struct TxFileHandler {
    int16_t key;
    uint16_t flags;
    TxProcId readProc;       // TxFileReadHandler
    TxProcId writeProc;      // TxFileWriteHandler
    TxProcId fileReadProc;   // TxIOProc
    TxProcId fileWriteProc;  // TxIOProc
};
static_assert(sizeof(TxFileHandler) == 20);

// The handler table.
void TxInitFileHandlers(TxGlobals* globals);
void TxInitFileHandler(TxFileHandler* handler, int32_t key);
void TxSetFileHandler(TxGlobals* globals, int32_t key, TxFileReadHandler read, TxFileWriteHandler write,
                      TxIOProc fileRead, TxIOProc fileWrite);
int32_t TxRemoveFileHandler(TxGlobals* globals, int32_t key);

// Saving: TxSaveDocument, then the embedded objects' data, then
// TxSaveDocumentEnd. `keys` null means every handler of the table; a null
// procedure means each handler's own file procedure. Each answers 0 or the
// code that ended it; *position is left after the last byte written.
int32_t TxSaveDocument(TxDocRef document, int32_t* position, const int16_t* keys, int32_t keyCount, TxIOProc proc,
                       TxBlockRef reference, int32_t documentId);
int32_t TxSaveDocumentEnd(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference);

// Reading items from *position up to the end item into the document.
int32_t TxReadDocument(TxDocRef document, int32_t* position, const int16_t* keys, int32_t keyCount, TxIOProc proc,
                       TxBlockRef reference);

// One item with the given data; length 0 writes nothing.
int32_t TxWriteKeyedData(TxDocRef document, int32_t key, const void* data, int32_t length, int32_t value,
                         TxIOProc headerProc, TxIOProc dataProc, int32_t* position, TxBlockRef reference);

// Whether an engine file starts at the position (0 or kTxFileBadFormat, or
// an I/O code). The store's position is set back afterwards.
int32_t TxVerifyFileHeader(TxBlockRef reference, TxIOProc proc, int32_t position);

// The standard handlers (TxFileItems.cpp).
int32_t TxStandardWriteHandler(TxDocRef document, int32_t key, TxBlockRef out, int32_t* value, void* parameter,
                               int32_t* unpackedSize);
int32_t TxStandardReadHandler(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                              int32_t* length);

// Names stored as 16-bit units: one byte from each unit; the byte-order mark
// is dropped (swapping the units when it is reversed). Answer unit counts.
void TxNarrowText(const uint16_t* text, uint8_t* out, int32_t count);
int32_t TxStripByteOrderMark(uint16_t* text, int32_t count, bool swap);
