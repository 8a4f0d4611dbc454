#pragma once

// The engine's undo records as the text model calls them: prepared just
// before the change they undo, extended in place while a keystroke
// continues them, performed to answer the record that redoes, disposed
// of. The records live in the engine; this seam is what the text model
// needs of them, so undo is testable with a fake and binds to the engine's
// own otherwise.

#include <cstdint>

#include "TxTypes.h"

using TxUndoRef = TxBlockRef;

// Engine verbs of undo records.
namespace QMTxUndoVerb {
inline constexpr int32_t kTyping = 1;
inline constexpr int32_t kBackspace = 2;
inline constexpr int32_t kDelete = 3;
inline constexpr int32_t kForwardDelete = 4;
inline constexpr int32_t kPaste = 5;
inline constexpr int32_t kFormat = 6;
inline constexpr int32_t kInsertAtCaret = 7;
inline constexpr int32_t kInsertTwo = 12;
inline constexpr int32_t kInsertAt = 13;
}  // namespace QMTxUndoVerb

struct QMTxUndoData {
    int32_t start = 0;
    int32_t end = 0;
    bool hasRange = false;  // false: the selection
    TxDocRef source = 0;
};

class QMTxEngineUndo {
public:
    virtual ~QMTxEngineUndo() = default;
    // A record for the verb, or `current` extended when the change continues
    // it; 0 when there is nothing to undo.
    virtual TxUndoRef Prepare(TxDocRef document, int32_t verb, const QMTxUndoData& data, TxUndoRef current) = 0;
    // Undoes the record; answers the record that redoes it (0 on failure).
    virtual TxUndoRef Perform(TxDocRef document, TxUndoRef record, int32_t drawMode) = 0;
    virtual void Dispose(TxUndoRef record) = 0;
    // The verb (-1 for a typing record extended past its first key).
    virtual int32_t GetVerb(TxUndoRef record) = 0;
    // The end offset of what the record covers, read and grown.
    virtual int32_t GetEnd(TxUndoRef record) = 0;
    virtual void GrowEnd(TxUndoRef record, int32_t count) = 0;

    // The records in use: the engine's own unless others are installed.
    static QMTxEngineUndo& Get();
    // Not owned; null restores the engine's own.
    static void Install(QMTxEngineUndo* undo);
    // Records nothing: for texts whose changes are never undone.
    static QMTxEngineUndo& NoRecords();
};
