#pragma once

// The older dialog factory, still used for message-box alerts and the
// three-button question.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMAlert.h"
#include "QMDialogType.h"
#include "QMProgressDisplay.h"

class QMDeprecatedDialogFactory : public QMAbstractSingleton<QMDeprecatedDialogFactory> {
public:
    // As QMDialogFactory::RunAlert, except in how the texts are joined:
    // the message box always shows message, a line feed and the detail
    // (a trailing line feed remains when the detail is empty); the
    // two-button form joins them with two blanks and takes the button
    // texts as they are, without "Ok" and "Cancel" in place of empty ones.
    virtual int RunAlert(const std::string& message, const std::string& detail, int buttons,
                         const QMDialogType& type, int extra, const std::string& firstButton,
                         const std::string& secondButton) = 0;
    // Answers 1, 2 or 3 for the button pressed; Escape answers 2.
    virtual int RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                     const std::string& ignored, const std::string& firstButton,
                                     const std::string& secondButton, const std::string& thirdButton) = 0;
    // As QMDialogFactory::CreateProgressUpdater.
    virtual std::unique_ptr<QMProgressDisplay> CreateProgressUpdater() { return nullptr; }
};

// Registered where there is no window system: nothing is shown; an alert
// answers Cancel and the three-button question what Escape gives, never
// a button that goes ahead.
class QMNullDeprecatedDialogFactory : public QMDeprecatedDialogFactory {
public:
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, int, const std::string&,
                 const std::string&) override {
        return kQMAlertCancel;
    }
    int RunThreeButtonDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&) override {
        return kQMThreeButtonEscape;
    }
};
