#pragma once

// The factory through which platform-neutral code asks the user something,
// tells the user something or shows progress. The alert, the three-button
// question, the folder chooser and the old-format warning are offered so
// far; the other dialogs arrive with the dialog subsystem.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMAlert.h"
#include "QMChooseDirectoryDialogImp.h"
#include "QMDeprecatedFileWarningDlg.h"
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
    // The dialog that asks for a folder, starting at `start`, under the
    // prompt. Owned by the caller.
    virtual std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                                     const std::string& prompt) = 0;
    // The warning shown when a document of an older format is opened.
    virtual std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) = 0;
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
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory&,
                                                                            const std::string&) override;
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) override;
};
