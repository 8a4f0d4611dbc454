#pragma once

// What the text model needs of a document's undo manager: one open action
// at a time, filled by the object it answers. The concrete manager (with
// its undo and redo stacks) belongs to the commands layer and the
// documents; texts only open and close actions and ask for the open object.

#include <cstdint>

class QMUndoable;
class QMUndoObject;

class QMUndoMgr {
public:
    virtual ~QMUndoMgr() = default;
    // Opens an action with the id for the undoable: the top undo object is
    // reopened when it agrees (QMUndoObject::CanMerge), otherwise the
    // undoable makes a new one. An open inside an open action joins it.
    virtual void BeginAction(int32_t actionID, QMUndoable& undoable) = 0;
    // Opens an action that adds to the top undo object whatever it holds;
    // with nothing to add to, the edit is not recorded. A manager that
    // keeps no history treats it as an ordinary action.
    virtual void AppendAction(int32_t actionID, QMUndoable& undoable) { BeginAction(actionID, undoable); }
    // Closes the action opened last; an empty object is dropped.
    virtual void EndAction() = 0;
    // The object the open action fills; null when no action is open.
    virtual QMUndoObject* GetOpenObject() = 0;
};
