#pragma once

// Makes the command object of a command identifier for a text pane (Cut,
// Copy, Select All, the spelling suggestions ...). An identifier the factory
// does not know gives an empty command.

#include <cstdint>

#include "QMCommand.h"

class QMTextPane;

class QMTextPaneCommandFactory {
public:
    virtual ~QMTextPaneCommandFactory() = default;
    virtual QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) = 0;
};
