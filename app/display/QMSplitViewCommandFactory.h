#pragma once

// The command objects of a script window's split, swap and view-mode
// commands (their ids in QMCommandIDs), over the window's arrangement.
// Executing one answers whether the arrangement changed (the window then
// lays out its panes again); updating one sets its item's enable and check
// state by the rules of QMSplitLayout. Made for one execution or one update.

#include <cstdint>

#include "QMCommand.h"

class QMSplitLayout;

class QMSplitViewCommandFactory {
public:
    // An empty command for an identifier that is not one of these.
    static QMCommand CreateCommand(int32_t commandID, QMSplitLayout& layout);
};
