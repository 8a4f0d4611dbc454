/*
 * Passes recorded steps to the open undo object and brackets an edit in one action.
 */
#include "QMUndoable.h"

#include "QMUndoMgr.h"

void QMUndoable::PrepareUndo(int32_t kind, const QMUndoStepValues& values) {
    QMUndoMgr* mgr = GetUndoMgr();
    if (!mgr) return;
    if (QMUndoObject* open = mgr->GetOpenObject()) open->AddKeyStroke(kind, values);
}

QMUndoActionScope::QMUndoActionScope(QMUndoable& undoable, int32_t actionID, QMUndoAppend append)
    : fMgr(undoable.GetUndoMgr()) {
    if (!fMgr) return;
    if (append == QMUndoAppend::kYes) fMgr->AppendAction(actionID, undoable);
    else fMgr->BeginAction(actionID, undoable);
}

QMUndoActionScope::~QMUndoActionScope() {
    // Also runs when an exception leaves the scope, so the action does not stay open.
    if (fMgr) fMgr->EndAction();
}
