/*
 * Connects the Undo and Redo menu items to whichever history the owner names. CreateUndoCommand
 * wraps the handler in a small command object; its enabled state comes from CanUndoNow or
 * CanRedoNow, and running it leads through Undo or Redo into RunReplay. The manager is not cached
 * but fetched from the owner for each question.
 */
#include "QMUndoCmdHandler.h"

#include "QMApp.h"
#include "QMCommandIDs.h"
#include "QMCommandImp.h"
#include "QMCommandUIObject.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextInterface.h"
#include "QMUndoHistory.h"

namespace {

bool IsRibbonShown() {
    const QMApp* app = QMApp::GetApp();
    return app && app->IsRibbonInterface();
}

enum class QMReplay { kUndo, kRedo };

// The Undo or Redo item of a menu, over the handler that owns the history.
class QMUndoRedoCommand : public QMCommandImp {
public:
    // Keeps a reference to the handler, so the handler must outlive the command.
    QMUndoRedoCommand(QMUndoCmdHandler& handler, QMReplay replay) : fHandler(handler), fReplay(replay) {}

    bool IsEnabled() override { return fReplay == QMReplay::kUndo ? fHandler.CanUndoNow() : fHandler.CanRedoNow(); }
    // A disabled item's shortcut may still arrive: it changes nothing.
    bool Execute() override {
        // Undo itself does not look at the read-only state, so this test is what stops a stray
        // shortcut from replaying into a read-only text.
        if (!IsEnabled()) return true;
        if (fReplay == QMReplay::kUndo) fHandler.Undo();
        else fHandler.Redo();
        return true;
    }
    bool UpdateCommandUI(QMCommandUIObject& item) override { return fHandler.UpdateCommandUI(item); }

private:
    QMUndoCmdHandler& fHandler;
    QMReplay fReplay;
};

}  // namespace

bool QMUndoCmdHandler::CanUndoNow() const {
    const QMUndoHistory* mgr = GetUndoMgr();
    const QMTextInterface* blocking = GetUndoBlockingText();
    return mgr && (!blocking || !blocking->IsReadOnly()) && mgr->CanUndo();
}

bool QMUndoCmdHandler::CanRedoNow() const {
    const QMUndoHistory* mgr = GetUndoMgr();
    return mgr && mgr->CanRedo();
}

template <class Replay>
void QMUndoCmdHandler::RunReplay(Replay replay) {
    QMUndoHistory* mgr = GetUndoMgr();
    if (!mgr) return;
    try {
        replay(*mgr);
    } catch (...) {
        // The owner reacts first, then the same exception goes on to the caller.
        UndoFailed();
        throw;
    }
}

void QMUndoCmdHandler::Undo() {
    RunReplay([](QMUndoHistory& mgr) { mgr.Undo(); });
}

void QMUndoCmdHandler::Redo() {
    RunReplay([](QMUndoHistory& mgr) { mgr.Redo(); });
}

bool QMUndoCmdHandler::UpdateCommandUI(QMCommandUIObject& item) {
    const int32_t id = item.GetID();
    if (id != QMCommandIDs::kUndo && id != QMCommandIDs::kRedo) return false;
    const bool undo = id == QMCommandIDs::kUndo;
    const bool enabled = undo ? CanUndoNow() : CanRedoNow();
    item.Enable(enabled);
    if (!IsRibbonShown()) {
        // Being enabled implies a manager, since both tests answer false without one; that is why
        // GetUndoMgr is used here without a null check.
        if (enabled) item.SetText(undo ? GetUndoMgr()->GetUndoText() : GetUndoMgr()->GetRedoText());
        else item.SetText(MakeResourceString(undo ? QMStringKeys::kCoreCantUndo : QMStringKeys::kCoreCantRedo));
    }
    return true;
}

QMCommand QMUndoCmdHandler::CreateUndoCommand(int32_t commandID) {
    if (commandID == QMCommandIDs::kUndo) return QMCommand(new QMUndoRedoCommand(*this, QMReplay::kUndo));
    if (commandID == QMCommandIDs::kRedo) return QMCommand(new QMUndoRedoCommand(*this, QMReplay::kRedo));
    return QMCommand();
}
