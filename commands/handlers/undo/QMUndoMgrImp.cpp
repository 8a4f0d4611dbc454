#include "QMUndoMgrImp.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMSubject.h"
#include "QMUndoObject.h"
#include "QMUndoable.h"

namespace {


}  // namespace

QMUndoMgrImp::~QMUndoMgrImp() = default;

void QMUndoMgrImp::BeginAction(int32_t actionID, QMUndoable& undoable) { Begin(actionID, false, undoable); }

void QMUndoMgrImp::AppendAction(int32_t actionID, QMUndoable& undoable) { Begin(actionID, true, undoable); }

void QMUndoMgrImp::Begin(int32_t actionID, bool append, QMUndoable& undoable) {
    if (fOpen) {
        ++fNesting;
        return;
    }
    QMUndoObject* top = fUndo.empty() ? nullptr : fUndo.back().get();
    if (top && (append || top->CanMerge(actionID, *top))) {
        // The redo stack goes before the edit runs: the edit changes what
        // those objects would redo.
        fRedo.clear();
        fOpen = top;
    } else if (!top && append) {
        return;
    } else {
        fNew = undoable.CreateUndoObject(actionID);
        fOpen = fNew.get();
    }
    fNesting = 0;
    fSender = dynamic_cast<const QMSubject*>(&undoable);
}

void QMUndoMgrImp::EndAction() {
    if (!fOpen) return;
    if (fNesting > 0) {
        --fNesting;
        return;
    }
    fOpen = nullptr;
    if (!fNew) return;  // merged into or appended to the top: nothing new
    std::unique_ptr<QMUndoObject> finished = std::move(fNew);
    if (finished->IsEmpty()) return;
    fUndo.push_back(std::move(finished));
    fRedo.clear();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kUndoRedoChanged, fSender);
}

void QMUndoMgrImp::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (fOpen) fOpen->AddKeyStroke(kind, values);
}

void QMUndoMgrImp::Replay(Stack& from, Stack& to) {
    // The open object may be the newest one: replaying it now would leave
    // the action recording into a deleted object.
    if (from.empty() || fOpen) return;
    std::unique_ptr<QMUndoObject> inverse;
    try {
        inverse = from.back()->Undo();
    } catch (...) {
        // The text is as far as the replay got, which no object describes:
        // neither stack can be replayed safely any more.
        ClearAll();
        throw;
    }
    from.pop_back();
    if (inverse) to.push_back(std::move(inverse));
}

void QMUndoMgrImp::Undo() { Replay(fUndo, fRedo); }

void QMUndoMgrImp::Redo() { Replay(fRedo, fUndo); }

void QMUndoMgrImp::ClearAll() {
    fUndo.clear();
    fRedo.clear();
}

std::string QMUndoMgrImp::MenuText(const Stack& stack, bool undo) {
    if (stack.empty()) return std::string();
    std::string text = MakeResourceString(undo ? QMStringKeys::kCoreUndo : QMStringKeys::kCoreRedo);
    const std::string name = stack.back()->GetName();
    if (!name.empty()) text += " " + name;
    return text;
}

std::string QMUndoMgrImp::GetUndoText() const { return MenuText(fUndo, true); }

std::string QMUndoMgrImp::GetRedoText() const { return MenuText(fRedo, false); }

std::vector<const QMUndoObject*> QMUndoMgrImp::View(const Stack& stack) {
    std::vector<const QMUndoObject*> objects;
    for (const auto& object : stack) objects.push_back(object.get());
    return objects;
}
