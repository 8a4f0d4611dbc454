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
    ShowSteps(static_cast<int32_t>(std::clamp<int64_t>(steps, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max())));
}

namespace {

// Long enough that opening a script of a few hundred pages shows nothing,
// short enough that a long job shows at once that it is running.
std::chrono::milliseconds gShowDelay{500};

}  // namespace

std::chrono::milliseconds QPProgressDlg::GetShowDelay() { return gShowDelay; }

void QPProgressDlg::SetShowDelay(std::chrono::milliseconds delay) { gShowDelay = delay; }

void QPProgressDlg::ShowSteps(int32_t count) {
    const int32_t percent = fSteps.PercentOf(count);
    if (PumpWhenDue() || percent >= 100) GetBar()->setValue(percent);
}

void QPProgressDlg::reject() {
    if (fCancelAllowed) SetCancelRequested(true);
}
