#pragma once

// The engine's keyed file format as the text model calls it: saving a
// document's items, its embedded objects' data and the end item through an
// I/O procedure, reading them back, and installing the program's read
// handlers for keys 2 and 24. The format lives in the engine; this seam is
// what the text model needs of it, so the model is testable with a fake
// format and binds to the engine's own when that is installed.
//
// Codes are the engine's 16-bit file codes (0 success).

#include <cstdint>

#include "TxIOProc.h"
#include "TxTypes.h"

struct TxGlobals;

class QMTxEngineFile {
public:
    virtual ~QMTxEngineFile() = default;

    virtual uint16_t SaveDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) = 0;
    virtual uint16_t SaveEmbedData(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) = 0;
    virtual uint16_t SaveDocumentEnd(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) = 0;
    // Reads the items from *position. On success *position is past the end
    // item, its declared length included, so whatever follows the engine
    // data starts there.
    virtual uint16_t ReadDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) = 0;
    // Puts the program's read handlers for text (kTxKeyBlockText) and fonts
    // (kTxKeyNotify) into the globals.
    virtual void InstallFileHandlers(TxGlobals* globals) = 0;

    // The format in use: the engine's own unless another is installed.
    static QMTxEngineFile& Get();
    // Not owned; null restores the engine's own.
    static void Install(QMTxEngineFile* format);
};
