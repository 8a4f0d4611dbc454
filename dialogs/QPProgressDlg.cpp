/*
 * Turns step counts or percentages into the position of a progress bar, and a wish to close into a
 * cancel request.
 */
#include "QPProgressDlg.h"

#include <QProgressBar>
#include <algorithm>
#include <limits>

QPProgressDlg::QPProgressDlg(const std::string& caption, bool cancelAllowed)
    : QPBaseProgressDlg(caption, cancelAllowed), fCancelAllowed(cancelAllowed) {}

void QPProgressDlg::SetPosition(int32_t percent) { GetBar()->setValue(std::clamp(percent, 0, 100)); }

void QPProgressDlg::AddSteps(int32_t count) {
    fSteps.AddSteps(count);
    const int64_t steps = fSteps.GetSteps();
    // The total is kept in 64 bits and limited here to what ShowSteps accepts.
    ShowSteps(static_cast<int32_t>(std::clamp<int64_t>(steps, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max())));
}

void QPProgressDlg::ShowSteps(int32_t count) {
    PumpMessages();
    GetBar()->setValue(fSteps.PercentOf(count));
}

// The base reject is not called, so Escape doesn't close the window by itself.
void QPProgressDlg::reject() {
    if (fCancelAllowed) SetCancelRequested(true);
}
