/*
 * Makes the program's dialogs in their Qt form behind the platform-neutral factory interface.
 * Questions run modally here and return their answer, while the Create methods pass ownership of a
 * new object to the caller. Of those, only the two progress dialogs are also started here: one is
 * given a delay, the other opens at once. The one piece of state is the text of the last RunAlert,
 * which the other questions leave alone.
 */
#include "QPDialogFactory.h"

#include <QApplication>

#include "QPAskBeforeAutosaveDialog.h"
#include "QPChooseDirectoryDialog.h"
#include "QPConvert.h"
#include "QMDialogTypes.h"
#include "QPDeprecatedFileWarningDlg.h"
#include "QPIndetProgressDlg.h"
#include "QPInputDialog.h"
#include "QPMessageBoxes.h"
#include "QPProgressDlg.h"
#include "QPStatusBarProgress.h"

int QPDialogFactory::RunAlert(const std::string& message, const std::string& detail, int buttons,
                              const QMDialogType& type, const std::string& firstButton,
                              const std::string& secondButton) {
    if (firstButton.empty() && secondButton.empty()) {
        // The separator is left out when there is no detail: "Disk full" and "Free some space"
        // become two lines, while "Disk full" alone stays as it is.
        fAlertText = detail.empty() ? message : message + "\n" + detail;
        return QPRunButtonSetBox(fAlertText, buttons, type.GetIconValue());
    }
    fAlertText = detail.empty() ? message : message + "  " + detail;
    // Only one of the two texts can be empty here, and it gets a standard word: "" and "Discard"
    // give the buttons Ok and Discard.
    return QPRunTwoButtonBox(fAlertText, buttons, type.GetIconValue(), firstButton.empty() ? "Ok" : firstButton,
                             secondButton.empty() ? "Cancel" : secondButton);
}

bool QPDialogFactory::RunLostLettersQuestion(const std::string& message,
                                             const std::vector<QMLostLetters::Letter>& letters,
                                             const std::string& detail, const std::string& goOn) {
    // The letters are decoded as UTF-8 and the box is called with a QString, because the program's
    // code page cannot show every letter. Only the message and the detail go through the code-page
    // conversion.
    const QString letterList = QString::fromUtf8(QMLostLetters::DescribeUTF8(letters));
    const QString text = QPToQString(message) + QStringLiteral("\n\n") + letterList + QStringLiteral("\n\n") +
                         QPToQString(detail);
    // With the OK/Cancel set the first button answers kQMAlertOK, so true means that the writer
    // chose goOn. Cancel and Escape both give false.
    return QPRunTwoButtonBox(text, kQMAlertButtonsOKCancel, WarningDialogType().GetIconValue(), goOn, "Cancel") ==
           kQMAlertOK;
}

int QPDialogFactory::RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                          const std::string&, const std::string& firstButton,
                                          const std::string& secondButton, const std::string& thirdButton) {
    return QPRunThreeButtonBox(caption, message, firstButton, secondButton, thirdButton);
}

std::unique_ptr<QMChooseDirectoryDialogImp> QPDialogFactory::CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                                         const std::string& prompt) {
    return std::make_unique<QPChooseDirectoryDialog>(start, prompt);
}

std::unique_ptr<QMDeprecatedFileWarningDlgImp> QPDialogFactory::CreateDeprecatedFileWarningDialog(
    const std::string& message, const std::string& caption) {
    return std::make_unique<QPDeprecatedFileWarningDlg>(message, caption);
}

std::unique_ptr<QMProgressDisplay> QPDialogFactory::CreateProgressUpdater() {
    return std::make_unique<QPStatusBarProgress>();
}

std::unique_ptr<QMProgressInterface> QPDialogFactory::CreateProgressDialog(const std::string& caption,
                                                                           bool cancelAllowed, bool) {
    auto dialog = std::make_unique<QPProgressDlg>(caption, cancelAllowed);
    // The delay is handed over before the dialog is returned, so the caller has no separate
    // opening step.
    dialog->OpenAfter(QPProgressDlg::GetShowDelay());
    return dialog;
}

std::unique_ptr<QMBaseProgressDialog> QPDialogFactory::CreateIndeterminateProgressDialog(const std::string& caption,
                                                                                         const std::string& text) {
    // Opened before it is returned, unlike the dialog of CreateProgressDialog, which is given a
    // delay.
    auto dialog = std::make_unique<QPIndetProgressDlg>(caption, text, QPIndetProgressDlg::Form::kModal);
    dialog->Open();
    return dialog;
}

QMInputDialogResult QPDialogFactory::RunInputDialog(const std::string& prompt, const std::string& caption,
                                                    const std::string& text, const std::string& okButton,
                                                    Filter& filter) {
    // The temporary dialog lives until the end of this statement, so the filter it refers to only
    // has to last for this call.
    return QPInputDialog(prompt, caption, text, okButton, filter).Run();
}

std::unique_ptr<QMAskBeforeAutosaveDlgImp> QPDialogFactory::CreateAskBeforeAutosaveDialog(
    const std::string& message, const std::string& caption, const std::string& saveText) {
    return std::make_unique<QPAskBeforeAutosaveDialog>(message, caption, saveText);
}

bool QPDialogFactory::IsModalWindowUp() const {
    // An open popup, such as a menu or the list of a combo box, counts as well as a modal dialog.
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}
