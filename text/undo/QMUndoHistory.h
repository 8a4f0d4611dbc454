#pragma once

// A document's undo manager as the Edit menu sees it: the undo and redo
// stacks behind the recording face (QMUndoMgr) that texts use. Undo replays
// the newest action and keeps what it hands back for Redo, and the other
// way round. The manager itself lives in the commands layer; documents get
// one from the program's QMUndoMgrFactory.

#include <string>

#include "QMUndoMgr.h"

class QMUndoHistory : public QMUndoMgr {
public:
    // Nothing happens on an empty stack. A replay that fails empties both
    // stacks and throws, so the caller can tell the writer.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // The menu texts while there is something to undo or redo ("Undo
    // Typing"); empty when the stack is empty.
    virtual std::string GetUndoText() const = 0;
    virtual std::string GetRedoText() const = 0;
    virtual void ClearAll() = 0;
    virtual void ClearRedo() = 0;
};
