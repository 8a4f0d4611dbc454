#pragma once

// A document's undo history: the undo and redo stacks, and the action that
// edits are being recorded into.
//
// An edit opens an action with an id on the object it edits (QMUndoable);
// the newest undo object may take the action in (it merges, or the caller
// appends to it), otherwise the object makes a new undo object for it.
// Actions opened inside an open action join it. Closing the outermost
// action pushes a new object that recorded something and clears the redo
// stack; an object that recorded nothing is dropped. Undo replays the
// newest object, whose answer (the object that redoes it) goes onto the
// redo stack; Redo is the mirror image. The stacks have no depth limit.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "QMUndoHistory.h"
#include "QMUndoObject.h"


class QMUndoMgrImp : public QMUndoHistory {
public:
    QMUndoMgrImp() = default;
    ~QMUndoMgrImp() override;
    QMUndoMgrImp(const QMUndoMgrImp&) = delete;
    QMUndoMgrImp& operator=(const QMUndoMgrImp&) = delete;

    void BeginAction(int32_t actionID, QMUndoable& undoable) override;
    // With an empty undo stack nothing opens and the edit is not recorded.
    void AppendAction(int32_t actionID, QMUndoable& undoable) override;
    // After the outermost action: "Undo Redo Chnaged" (so spelled, as its
    // observers know it) with the edited object as sender, when a new
    // object was pushed.
    void EndAction() override;
    QMUndoObject* GetOpenObject() override { return fOpen; }
    // Gives one step to the open object; nothing without an open action.
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values);

    // A replay that throws empties both stacks and the failure travels on
    // to the caller. Nothing is replayed while an action is open.
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override { return !fUndo.empty(); }
    bool CanRedo() const override { return !fRedo.empty(); }
    std::string GetUndoText() const override;
    std::string GetRedoText() const override;
    void ClearAll() override;
    void ClearRedo() override { fRedo.clear(); }

    size_t GetUndoCount() const { return fUndo.size(); }
    size_t GetRedoCount() const { return fRedo.size(); }
    // The objects of each stack, oldest first.
    std::vector<const QMUndoObject*> GetUndoObjects() const { return View(fUndo); }
    std::vector<const QMUndoObject*> GetRedoObjects() const { return View(fRedo); }

private:
    using Stack = std::deque<std::unique_ptr<QMUndoObject>>;

    void Begin(int32_t actionID, bool append, QMUndoable& undoable);
    // Replays the newest object of `from`; its answer goes onto `to`.
    void Replay(Stack& from, Stack& to);
    static std::string MenuText(const Stack& stack, bool undo);
    static std::vector<const QMUndoObject*> View(const Stack& stack);

    Stack fUndo;  // newest at the back
    Stack fRedo;
    // The object the open action records into: the top of the undo stack
    // (merged or appended) or fNew.
    QMUndoObject* fOpen = nullptr;
    std::unique_ptr<QMUndoObject> fNew;
    int32_t fNesting = 0;
    const void* fSender = nullptr;
};
