#pragma once

// A window on the command route: the main frame offers each command, and
// each menu item's update, to the active document window first. A document
// window's widget implements this to take part.

#include <cstdint>

class QMCommandUIObject;

class QPCommandTarget {
public:
    virtual ~QPCommandTarget() = default;
    // True when the target took the command.
    virtual bool OnCommand(int32_t commandID) = 0;
    // True when the target set the item's state.
    virtual bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) = 0;
};
