#pragma once

// What the progress dialogs over Qt share: a small window without a parent
// that keeps the window the writer was working in (the active window when
// it opens) disabled while it lives, so that nothing else is done during
// the job, and lets the window system answer the user between the job's
// steps (the job runs on the main thread). The owner is enabled again when
// the dialog goes, however the job ends.

#include <QDialog>
#include <QPointer>

#include "QMProgressDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class QPBaseProgressDlg : public QDialog, public virtual QMBaseProgressDialog {
public:
    QPBaseProgressDlg(const std::string& caption, bool withCancel);
    ~QPBaseProgressDlg() override;

    // Disables the owner and shows the dialog without waiting.
    void Open();
    void SetStatusText(const std::string& text) override;

    QLabel* GetStatusLabel() const { return fStatus; }
    QProgressBar* GetBar() const { return fBar; }
    // Null without a Cancel button.
    QPushButton* GetCancelButton() const { return fCancel; }

protected:
    // Handles what waits for the window system (clicks, paints).
    static void PumpMessages();
    void SetCancelRequested(bool requested) { fCancelRequested = requested; }
    bool GetCancelRequested() const { return fCancelRequested; }

private:
    void ReleaseOwner();

    QLabel* fStatus;
    QProgressBar* fBar;
    QPushButton* fCancel = nullptr;
    bool fCancelRequested = false;
    QPointer<QWidget> fOwner;
    bool fOwnerDisabled = false;
};
