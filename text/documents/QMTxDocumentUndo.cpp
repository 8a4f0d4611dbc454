// The undo history of a text document and its Undo and Redo commands.

#include "QMTxDocument.h"

#include "QMTxText.h"

QMCommand QMTxDocument::CreateCommand(int32_t commandID) {
    QMCommand command = CreateUndoCommand(commandID);
    return command.IsEmpty() ? QMDocument::CreateCommand(commandID) : command;
}

QMTextInterface* QMTxDocument::GetUndoBlockingText() const { return GetText(); }

void QMTxDocument::UndoFailed() { SetModified(true); }
