/*
 * Packs a settings change into one undo step and passes it to the undo manager through a
 * short-lived undoable.
 */
#include "QMSettingsUndoObject.h"

#include "QMUndoMgr.h"
#include "QMUndoable.h"

namespace {

// Hands the manager the one step it records.
class SettingsStep : public QMUndoable {
public:
    SettingsStep(QMUndoMgr& manager, std::unique_ptr<QMUndoObject> step)
        : fManager(manager), fStep(std::move(step)) {}
    QMUndoMgr* GetUndoMgr() const override { return &fManager; }
    // Moves the step out, so a second call would answer null.
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t) override { return std::move(fStep); }

private:
    QMUndoMgr& fManager;
    std::unique_ptr<QMUndoObject> fStep;
};

}  // namespace

std::unique_ptr<QMUndoObject> QMSettingsUndoObject::Undo() {
    fBefore();
    // The two functions change places: undoing the result runs fAfter and answers a step in the
    // first order again.
    return std::make_unique<QMSettingsUndoObject>(fName, fAfter, fBefore);
}

void QMRecordSettingsChange(QMUndoMgr* manager, std::string name, QMSettingsUndoObject::Restore before,
                            QMSettingsUndoObject::Restore after) {
    // Without a manager neither function is run.
    if (!manager) return;
    SettingsStep step(*manager,
                      std::make_unique<QMSettingsUndoObject>(std::move(name), std::move(before), std::move(after)));
    manager->BeginAction(kQMSettingsUndoAction, step);
    manager->EndAction();
}
