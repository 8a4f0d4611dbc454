#pragma once

// What the progress dialogs over Qt share: a small window without a parent
// that keeps the window the writer was working in (the active window when
// it opens) disabled while it lives, so that nothing else is done during
// the job, and lets the window system answer the user between the job's
// steps (the job runs on the main thread). The owner is enabled again when
// the dialog goes, however the job ends.
//
// A dialog opened with a delay stays hidden until its job has run that
// long, so a quick job shows none; and it lets the window system answer
// at most once an interval, not at every step of the job.

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <chrono>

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
    // Disables the owner; the dialog shows at the first pump once the job
    // has run `delay` (at once for none).
    void OpenAfter(std::chrono::milliseconds delay);
    void SetStatusText(const std::string& text) override;

    QLabel* GetStatusLabel() const { return fStatus; }
    QProgressBar* GetBar() const { return fBar; }
    // Null without a Cancel button.
    QPushButton* GetCancelButton() const { return fCancel; }

protected:
    // Handles what waits for the window system (clicks, paints).
    static void PumpMessages();
    // Between a job's steps: shows the dialog once its delay has passed and
    // handles what waits for the window system, unless it was done less
    // than an interval ago. True when it did.
    bool PumpWhenDue();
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
    QElapsedTimer fOpened;
    std::chrono::milliseconds fShowDelay{0};
    int64_t fLastPump = -1;  // ms after the opening; none yet
};
