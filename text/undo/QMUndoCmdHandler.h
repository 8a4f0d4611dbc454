#pragma once

// The Undo and Redo commands of whatever keeps an undo history for the
// writer (a document, the header and footer editor): their menu state and
// text, and the replay through the undo manager. The owner names the
// manager and the text whose read-only state blocks Undo.

#include <cstdint>

#include "QMCommand.h"

class QMCommandUIObject;
class QMTextInterface;
class QMUndoHistory;

class QMUndoCmdHandler {
public:
    virtual ~QMUndoCmdHandler() = default;

    // Null when there is none or it is not read-only-sensitive.
    virtual QMTextInterface* GetUndoBlockingText() const { return nullptr; }
    // Null when the owner keeps no history.
    virtual QMUndoHistory* GetUndoMgr() const = 0;

    // Replay the newest action. A replay that fails leaves the history
    // empty; the owner hears of it (UndoFailed) and the failure travels on
    // to be shown.
    void Undo();
    void Redo();
    // Sets the Undo and Redo items and answers true; false for any other
    // command. Undo is enabled while something can be undone and the
    // blocking text is not read-only; Redo while something can be redone.
    // With classic menus the item shows "Undo Typing" or "Can't Undo"; with
    // the ribbon its text is left alone.
    bool UpdateCommandUI(QMCommandUIObject& item);
    // A command for the Undo or Redo identifier over this handler; an
    // empty command for any other.
    QMCommand CreateUndoCommand(int32_t commandID);

    bool CanUndoNow() const;
    bool CanRedoNow() const;

protected:
    // After a replay failed and the history was emptied: what the replay
    // changed is not on record any more.
    virtual void UndoFailed() {}

private:
    template <class Replay>
    void RunReplay(Replay replay);
};
