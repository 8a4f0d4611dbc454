#pragma once

// A value handle on one command object. Copies share the command, which is
// deleted with the last handle. An empty handle answers false to everything,
// so a caller can use whatever a factory returns without checking it.

#include <memory>

#include "QMCommandImp.h"

class QMCommand {
public:
    QMCommand() = default;
    // Takes ownership of the command; a null pointer makes an empty handle.
    explicit QMCommand(QMCommandImp* command) : fCommand(command) {}

    bool IsEmpty() const { return !fCommand; }

    bool IsEnabled() const { return fCommand && fCommand->IsEnabled(); }
    bool Execute() const { return fCommand && fCommand->Execute(); }
    bool UpdateCommandUI(QMCommandUIObject& item) const { return fCommand && fCommand->UpdateCommandUI(item); }

private:
    std::shared_ptr<QMCommandImp> fCommand;
};
