/*
 * Opens the program's alerts and dialogs over Qt. RunAlert composes its text in fAlertText and
 * picks one of two boxes by whether the caller named a button; the other methods pass their
 * arguments on to a box or a new dialog.
 */
#include "QPDialogFactory.h"

#include "QPChooseDirectoryDialog.h"
#include "QPDeprecatedFileWarningDlg.h"
#include "QPMessageBoxes.h"

int QPDialogFactory::RunAlert(const std::string& message, const std::string& detail, int buttons,
                              const QMDialogType& type, const std::string& firstButton,
                              const std::string& secondButton) {
    // Without button names, the buttons value decides which buttons appear, and the detail goes on
    // a line of its own.
    if (firstButton.empty() && secondButton.empty()) {
        fAlertText = detail.empty() ? message : message + "\n" + detail;
        return QPRunButtonSetBox(fAlertText, buttons, type.GetIconValue());
    }
    // With named buttons the detail follows on the same line after two spaces: "Saved" and "Twice"
    // give "Saved  Twice".
    fAlertText = detail.empty() ? message : message + "  " + detail;
    // One name is enough to get here; the missing one is filled in, so "Replace" and an empty
    // second name give "Replace" and "Cancel".
    return QPRunTwoButtonBox(fAlertText, buttons, type.GetIconValue(), firstButton.empty() ? "Ok" : firstButton,
                             secondButton.empty() ? "Cancel" : secondButton);
}

int QPDialogFactory::RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                          const std::string&, const std::string& firstButton,
                                          const std::string& secondButton, const std::string& thirdButton) {
    return QPRunThreeButtonBox(caption, message, firstButton, secondButton, thirdButton);
}

std::unique_ptr<QMChooseDirectoryDialogImp> QPDialogFactory::CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                                         const std::string& prompt) {
    // The dialog is only created here; the caller owns it and has to run it.
    return std::make_unique<QPChooseDirectoryDialog>(start, prompt);
}

std::unique_ptr<QMDeprecatedFileWarningDlgImp> QPDialogFactory::CreateDeprecatedFileWarningDialog(
    const std::string& message, const std::string& caption) {
    return std::make_unique<QPDeprecatedFileWarningDlg>(message, caption);
}
