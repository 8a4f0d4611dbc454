/*
 * Hands out the installed engine undo, or one that records nothing while none is installed.
 */
#include "QMTxEngineUndo.h"

namespace {

class QMNoEngineUndo : public QMTxEngineUndo {
public:
    TxUndoRef Prepare(TxDocRef, int32_t, const QMTxUndoData&, TxUndoRef current) override { return current; }
    TxUndoRef Perform(TxDocRef, TxUndoRef, int32_t) override { return 0; }
    void Dispose(TxUndoRef) override {}
    int32_t GetVerb(TxUndoRef) override { return 0; }
    int32_t GetEnd(TxUndoRef) override { return 0; }
    void GrowEnd(TxUndoRef, int32_t) override {}
};

QMNoEngineUndo gNone;
QMTxEngineUndo* gUndo = nullptr;

}  // namespace

QMTxEngineUndo& QMTxEngineUndo::Get() { return gUndo ? *gUndo : gNone; }

// Not owned: the object must outlive its use here, and null brings back the one that records
// nothing.
void QMTxEngineUndo::Install(QMTxEngineUndo* undo) { gUndo = undo; }
