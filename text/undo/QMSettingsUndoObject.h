#pragma once

// A change of settings kept as one undo step: the settings as they were
// before and after, each put back by a function of the code that changed
// them. Undo puts the "before" back and answers the step that puts the
// "after" back again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QMUndoObject.h"

class QMUndoMgr;

class QMSettingsUndoObject : public QMUndoObject {
public:
    using Restore = std::function<void()>;

    QMSettingsUndoObject(std::string name, Restore before, Restore after)
        : fName(std::move(name)), fBefore(std::move(before)), fAfter(std::move(after)) {}

    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override { return fName; }
    bool IsEmpty() const override { return false; }

private:
    std::string fName;
    Restore fBefore;
    Restore fAfter;
};

// The undo action id of settings changes.
inline constexpr int32_t kQMSettingsUndoAction = 1040;

// Adds the step to the manager as an action of its own; nothing without a
// manager.
void QMRecordSettingsChange(QMUndoMgr* manager, std::string name, QMSettingsUndoObject::Restore before,
                            QMSettingsUndoObject::Restore after);
