/*
 * Shows a busy bar and turns Cancel into a flag that is read once.
 */
#include "QPIndetProgressDlg.h"

#include <QProgressBar>

QPIndetProgressDlg::QPIndetProgressDlg(const std::string& caption, const std::string& text, Form form)
    : QPBaseProgressDlg(caption, true), fForm(form) {
    // No range: the bar moves without a total.
    GetBar()->setRange(0, 0);
    SetStatusText(text);
}

bool QPIndetProgressDlg::IsCancelRequested() {
    PumpMessages();
    const bool requested = GetCancelRequested();
    SetCancelRequested(false);
    return requested;
}

void QPIndetProgressDlg::Show() {
    if (fForm == Form::kModal)
        exec();
    else
        show();
}

void QPIndetProgressDlg::EndModal() {
    // done does not pass through reject, so ending the job sets no cancel request; a dialog
    // already hidden by Cancel is skipped.
    if (fForm == Form::kModal && isVisible()) done(QDialog::Rejected);
}

void QPIndetProgressDlg::reject() {
    SetCancelRequested(true);
    QDialog::reject();
}
