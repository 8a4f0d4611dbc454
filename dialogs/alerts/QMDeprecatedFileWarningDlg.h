#pragma once

// The warning shown when a document of an older format version is opened,
// with a check box that asks not to show it again.

#include <string>

#include "QMModalDialog.h"

class QMDeprecatedFileWarningDlgImp {
public:
    QMDeprecatedFileWarningDlgImp(std::string message, std::string caption)
        : fMessage(std::move(message)), fCaption(std::move(caption)) {}
    virtual ~QMDeprecatedFileWarningDlgImp() = default;
    QMDeprecatedFileWarningDlgImp(const QMDeprecatedFileWarningDlgImp&) = delete;
    QMDeprecatedFileWarningDlgImp& operator=(const QMDeprecatedFileWarningDlgImp&) = delete;

    // Shows the warning modally; the alert answer of the button that
    // ended it (kQMAlertYes for OK, kQMAlertCancel for Escape).
    virtual int Run() = 0;

    const std::string& GetMessage() const { return fMessage; }
    const std::string& GetCaption() const { return fCaption; }
    bool GetDontShowAgain() const { return fDontShowAgain; }

protected:
    void SetDontShowAgain(bool dontShow) { fDontShowAgain = dontShow; }

private:
    std::string fMessage;
    std::string fCaption;
    bool fDontShowAgain = false;
};

class QMDeprecatedFileWarningDlg : public QMModalDialog<QMDeprecatedFileWarningDlgImp> {
public:
    // Asks the dialog factory for the platform dialog; a failure of the
    // factory reaches the caller.
    QMDeprecatedFileWarningDlg(const std::string& message, const std::string& caption);

    // The answer of the dialog; Cancel when there is none to show.
    int Run();
    // The user's choice in the check box; false without a dialog.
    bool GetDontShowAgain() const;
};
