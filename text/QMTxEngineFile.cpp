#include "QMTxEngineFile.h"

namespace {

class QMMissingEngineFile : public QMTxEngineFile {
public:
    uint16_t SaveDocument(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return kNoFormat; }
    uint16_t SaveEmbedData(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return kNoFormat; }
    uint16_t SaveDocumentEnd(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return kNoFormat; }
    uint16_t ReadDocument(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return kNoFormat; }
    void InstallFileHandlers(TxGlobals*) override {}
};

QMMissingEngineFile gMissing;
QMTxEngineFile* gFormat = nullptr;

}  // namespace

QMTxEngineFile& QMTxEngineFile::Get() { return gFormat ? *gFormat : gMissing; }

void QMTxEngineFile::Install(QMTxEngineFile* format) { gFormat = format; }
