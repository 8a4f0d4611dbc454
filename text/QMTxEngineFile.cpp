#include "QMTxEngineFile.h"

#include "TxFileFormat.h"

namespace {

// The engine's own keyed format, every key of the handler table.
class QMStandardEngineFile : public QMTxEngineFile {
public:
    uint16_t SaveDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxSaveDocument(document, position, nullptr, 0, proc, reference, 0));
    }
    // FIXME: the embedded objects' data goes here once the engine keeps
    // embedded objects.
    uint16_t SaveEmbedData(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return 0; }
    uint16_t SaveDocumentEnd(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxSaveDocumentEnd(document, position, proc, reference));
    }
    uint16_t ReadDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxReadDocument(document, position, nullptr, 0, proc, reference));
    }
    // FIXME: the program's text (key 2) and font (key 24) read handlers.
    void InstallFileHandlers(TxGlobals*) override {}

private:
    // The low 16 bits carry the code.
    static uint16_t Code(int32_t code) { return static_cast<uint16_t>(code & 0xFFFF); }
};

QMStandardEngineFile gStandard;
QMTxEngineFile* gFormat = nullptr;

}  // namespace

QMTxEngineFile& QMTxEngineFile::Get() { return gFormat ? *gFormat : gStandard; }

void QMTxEngineFile::Install(QMTxEngineFile* format) { gFormat = format; }
