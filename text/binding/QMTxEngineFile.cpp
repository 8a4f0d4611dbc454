/*
 * Binds the text model's file calls to the engine's own save and read functions, narrowing each
 * result to a 16-bit code. Callers reach the format through Get, which looks at the installed
 * pointer on every call, so a change made by Install holds from the next call on.
 */
#include "QMTxEngineFile.h"

#include "QMTxFileHandlers.h"
#include "TxEmbed.h"
#include "TxFileFormat.h"

namespace {

// The engine's own keyed format, every key of the handler table.
class QMStandardEngineFile : public QMTxEngineFile {
public:
    uint16_t SaveDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxSaveDocument(document, position, nullptr, 0, proc, reference, 0));
    }
    // The one I/O procedure fills both procedure arguments of the engine call.
    uint16_t SaveEmbedData(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxSaveEmbedData(document, proc, proc, position, reference));
    }
    uint16_t SaveDocumentEnd(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxSaveDocumentEnd(document, position, proc, reference));
    }
    uint16_t ReadDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Code(TxReadDocument(document, position, nullptr, 0, proc, reference));
    }
    void InstallFileHandlers(TxGlobals* globals) override { QMInstallFileHandlers(globals); }

private:
    // The low 16 bits carry the code.
    static uint16_t Code(int32_t code) { return static_cast<uint16_t>(code & 0xFFFF); }
};

QMStandardEngineFile gStandard;
QMTxEngineFile* gFormat = nullptr;

}  // namespace

QMTxEngineFile& QMTxEngineFile::Get() { return gFormat ? *gFormat : gStandard; }

// Only the pointer is kept, so an installed format must outlive its use or be replaced with null
// first.
void QMTxEngineFile::Install(QMTxEngineFile* format) { gFormat = format; }
