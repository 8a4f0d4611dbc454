#pragma once

// The factory through which platform-neutral code asks the user something,
// tells the user something or shows progress. Only the alert is offered so
// far; the dialogs arrive with the dialog subsystem.

#include <string>

#include "QMAbstractSingleton.h"
#include "QMDialogType.h"

class QMDialogFactory : public QMAbstractSingleton<QMDialogFactory> {
public:
    // The button pressed (QMAlert.h).
    virtual int RunAlert(const std::string& message, const std::string& detail, int buttons,
                         const QMDialogType& type, const std::string& firstButton,
                         const std::string& secondButton) = 0;
};

// Registered while the program has no dialogs: an alert is not shown and
// answers OK (0), the first button.
class QMNullDialogFactory : public QMDialogFactory {
public:
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        return 0;
    }
};
