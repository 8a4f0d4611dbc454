#pragma once

// The older dialog factory, still used for message-box alerts and the
// three-button question.

#include <string>

#include "QMAbstractSingleton.h"
#include "QMDialogType.h"

class QMDeprecatedDialogFactory : public QMAbstractSingleton<QMDeprecatedDialogFactory> {
public:
    virtual int RunAlert(const std::string& message, const std::string& detail, int buttons,
                         const QMDialogType& type, int extra, const std::string& firstButton,
                         const std::string& secondButton) = 0;
    // Answers 1, 2 or 3 for the button pressed.
    virtual int RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                     const std::string& ignored, const std::string& firstButton,
                                     const std::string& secondButton, const std::string& thirdButton) = 0;
};

// Registered while the program has no dialogs: nothing is shown; an alert
// answers OK (0) and the three-button question its first button (1).
class QMNullDeprecatedDialogFactory : public QMDeprecatedDialogFactory {
public:
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, int, const std::string&,
                 const std::string&) override {
        return 0;
    }
    int RunThreeButtonDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&) override {
        return 1;
    }
};
