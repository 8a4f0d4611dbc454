#pragma once

// Base of the command objects that factories create for a command
// identifier. Execute answers true when the command did its work; false
// lets the caller try its next handler. UpdateCommandUI answers true when
// it set the item's state.

class QMCommandUIObject;

class QMCommandImp {
public:
    virtual ~QMCommandImp() = default;
    virtual bool IsEnabled() { return true; }
    virtual bool Execute() { return false; }
    virtual bool UpdateCommandUI(QMCommandUIObject& item);
};
