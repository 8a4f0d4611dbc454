#pragma once

// The factory through which platform-neutral code asks the user something,
// tells the user something or shows progress. The alert and the
// three-button question are offered so far; the other dialogs arrive with
// the dialog subsystem.

#include <string>

#include "QMAbstractSingleton.h"
#include "QMAlert.h"
#include "QMDialogType.h"

class QMDialogFactory : public QMAbstractSingleton<QMDialogFactory> {
public:
    // The button pressed (QMAlert.h). With no custom button text the alert
    // shows the button set; with either text it shows exactly two buttons,
    // the first ("Ok" when its text is empty) answering as OK does in the
    // set, the second ("Cancel" when empty) answering Cancel. A non-empty
    // detail follows the message on a line of its own (in the two-button
    // form, after two blanks).
    virtual int RunAlert(const std::string& message, const std::string& detail, int buttons,
                         const QMDialogType& type, const std::string& firstButton,
                         const std::string& secondButton) = 0;
    // Answers 1, 2 or 3 for the first, second or third button; Escape and
    // closing the window answer 2. An empty caption shows the product name.
    virtual int RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                     const std::string& ignored, const std::string& firstButton,
                                     const std::string& secondButton, const std::string& thirdButton) = 0;
};

// Registered where there is no window system to ask the user on: nothing
// is shown, and every question is answered as if the user had backed out
// of it (an alert answers Cancel, the three-button question what Escape
// gives), so that nothing goes ahead unasked.
class QMNullDialogFactory : public QMDialogFactory {
public:
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        return kQMAlertCancel;
    }
    int RunThreeButtonDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&) override {
        return kQMThreeButtonEscape;
    }
};
