#pragma once

// The command a factory returns for an item that must stay greyed out:
// executing it does nothing and counts as handled, updating it disables
// the item.

#include "QMCommandImp.h"

class QMDisabledCommand : public QMCommandImp {
public:
    bool Execute() override { return true; }
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};
