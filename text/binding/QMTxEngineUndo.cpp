/*
 * Maps the text model's undo verbs onto the engine's undo records and reads or grows a record's
 * end in place. Get answers the installed implementation or else the engine-backed one, while
 * NoRecords answers one that creates nothing. A record is prepared before its change, since the
 * engine captures the state it finds at that moment.
 */
#include "QMTxEngineUndo.h"

#include <cstdint>

#include "TxMemory.h"
#include "TxRuns.h"
#include "TxUndo.h"

namespace {

class QMNoEngineUndo : public QMTxEngineUndo {
public:
    // Handing back the current reference unchanged means a caller that starts with 0 stays at 0.
    TxUndoRef Prepare(TxDocRef, int32_t, const QMTxUndoData&, TxUndoRef current) override { return current; }
    TxUndoRef Perform(TxDocRef, TxUndoRef, int32_t) override { return 0; }
    void Dispose(TxUndoRef) override {}
    int32_t GetVerb(TxUndoRef) override { return 0; }
    int32_t GetEnd(TxUndoRef) override { return 0; }
    void GrowEnd(TxUndoRef, int32_t) override {}
};

// The engine's own undo records. Insertions at a given offset have no
// engine verb of their own: an insertion is recorded as one at a caret
// there. A format change keeps the formats of the whole text.
class QMStandardEngineUndo : public QMTxEngineUndo {
public:
    TxUndoRef Prepare(TxDocRef document, int32_t verb, const QMTxUndoData& data, TxUndoRef current) override {
        switch (verb) {
            case QMTxUndoVerb::kTyping:
            case QMTxUndoVerb::kBackspace:
            case QMTxUndoVerb::kForwardDelete:
                // The meaning of the last argument depends on the verb: here it is the current
                // record, in the cases below a range, a source document or a count. These three
                // verbs are passed on as they are, so their numbers must be the engine's own.
                return TxPrepareUndo(document, verb, reinterpret_cast<void*>(uintptr_t(current)));
            case QMTxUndoVerb::kDelete: {
                TxRange range{data.start, data.end};
                // A null range stands for the current selection.
                return TxPrepareUndo(document, kTxUndoDelete, data.hasRange ? &range : nullptr);
            }
            case QMTxUndoVerb::kPaste:
                return TxPrepareUndo(document, kTxUndoPaste, reinterpret_cast<void*>(uintptr_t(data.source)));
            case QMTxUndoVerb::kFormat: return TxPrepareUndo(document, kTxUndoFormat, nullptr);
            case QMTxUndoVerb::kInsertAtCaret: {
                // For this verb the end field carries the number of inserted bytes, not an offset.
                int32_t count = data.end;
                return TxPrepareUndo(document, kTxUndoInsert, &count);
            }
            case QMTxUndoVerb::kInsertTwo:
            // From start 10 and end 15 this records 5 inserted at a caret at 10.
            case QMTxUndoVerb::kInsertAt: return PrepareInsertionAt(document, data.start, data.end - data.start);
            default: return current;
        }
    }
    TxUndoRef Perform(TxDocRef document, TxUndoRef record, int32_t drawMode) override {
        return TxPerformUndo(document, record, true, drawMode);
    }
    void Dispose(TxUndoRef record) override { TxDisposeUndo(record); }
    int32_t GetVerb(TxUndoRef record) override { return TxGetUndoVerb(record); }
    // The temporary lock lasts until the end of the full expression, so the field is read while
    // the block is held.
    int32_t GetEnd(TxUndoRef record) override { return record ? TxBlockLock(record).As<TxUndoRecord>()->end : 0; }
    void GrowEnd(TxUndoRef record, int32_t count) override {
        if (record) TxBlockLock(record).As<TxUndoRecord>()->end += count;
    }

private:
    // An insertion at a caret there: whatever is selected elsewhere is not
    // part of it.
    static TxUndoRef PrepareInsertionAt(TxDocRef document, int32_t start, int32_t count) {
        const TxRange selection = TxGetSelectionRange(document);
        TxSetSelectionRange(document, TxRange{start, start});
        const TxUndoRef record = TxPrepareUndo(document, kTxUndoInsert, &count);
        // The selection goes back only after the record is made, because the engine takes the
        // insertion point from it.
        TxSetSelectionRange(document, selection);
        return record;
    }
};

QMNoEngineUndo gNone;
QMStandardEngineUndo gStandard;
QMTxEngineUndo* gUndo = nullptr;

}  // namespace

QMTxEngineUndo& QMTxEngineUndo::Get() { return gUndo ? *gUndo : gStandard; }

void QMTxEngineUndo::Install(QMTxEngineUndo* undo) { gUndo = undo; }

QMTxEngineUndo& QMTxEngineUndo::NoRecords() { return gNone; }
