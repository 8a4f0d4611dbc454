#pragma once

// An object that records its changes with an undo manager: it names the
// manager, makes the undo object of an action, and has the open object
// record a step just before each change it makes.

#include <cstdint>
#include <memory>

#include "QMUndoObject.h"

class QMUndoMgr;

class QMUndoable {
public:
    virtual ~QMUndoable() = default;
    // Null for an object without undo.
    virtual QMUndoMgr* GetUndoMgr() const = 0;
    virtual std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) = 0;

    // The open action's object records a step of the kind; nothing without
    // an undo manager or an open action.
    void PrepareUndo(int32_t kind, const QMUndoStepValues& values);
};

// Whether an action adds to the newest undo object instead of making its own.
enum class QMUndoAppend { kNo, kYes };

// Opens an undo action for its lifetime; nothing without an undo manager.
class QMUndoActionScope {
public:
    QMUndoActionScope(QMUndoable& undoable, int32_t actionID, QMUndoAppend append = QMUndoAppend::kNo);
    ~QMUndoActionScope();
    QMUndoActionScope(const QMUndoActionScope&) = delete;
    QMUndoActionScope& operator=(const QMUndoActionScope&) = delete;

private:
    QMUndoMgr* fMgr;
};
