#pragma once

// The dialog factory over Qt: alerts are message boxes (or, with custom
// button texts, a box of exactly those two buttons) captioned with the
// product name; the three-button question is a box of three buttons; the
// folder chooser is a file dialog for folders, the old-format warning a
// message box with a check box, the input dialog a line edit under its
// prompt, and the progress dialogs small windows that disable the window
// the writer was working in while they live.

#include "QMDialogFactory.h"

class QPDialogFactory : public QMDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string& firstButton, const std::string& secondButton) override;
    int RunThreeButtonDialog(const std::string& caption, const std::string& message, const std::string& ignored,
                             const std::string& firstButton, const std::string& secondButton,
                             const std::string& thirdButton) override;
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                            const std::string& prompt) override;
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) override;

    std::unique_ptr<QMAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(const std::string& message,
                                                                            const std::string& caption,
                                                                            const std::string& saveText) override;
    // A bar at the right of the main window's status bar (QPStatusBarProgress).
    std::unique_ptr<QMProgressDisplay> CreateProgressUpdater() override;
    std::unique_ptr<QMProgressInterface> CreateProgressDialog(const std::string& caption, bool cancelAllowed,
                                                              bool unused) override;
    std::unique_ptr<QMBaseProgressDialog> CreateIndeterminateProgressDialog(const std::string& caption,
                                                                            const std::string& text) override;
    // The letters themselves, each with its stand-in, between the message
    // and the detail.
    bool RunLostLettersQuestion(const std::string& message, const std::vector<QMLostLetters::Letter>& letters,
                                const std::string& detail, const std::string& goOn) override;
    QMInputDialogResult RunInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                                       const std::string& okButton, Filter& filter) override;

    bool IsModalWindowUp() const override;

    // The text of the last alert, as it was shown. For tests.
    const std::string& GetAlertText() const { return fAlertText; }

private:
    std::string fAlertText;
};
