#pragma once

// The determinate progress dialog over Qt: a status text, a bar from 0 to
// 100 per cent that the job's steps move, and a Cancel button when the job
// may be cancelled. Cancel (or Escape) only notes the request, and only
// where cancelling is allowed; the dialog stays until its owner deletes
// it, and Enter does nothing. Made by the dialog factory, it shows only
// once its job has run longer than the show delay, and its bar and the
// window system are looked after at most every few tens of milliseconds.

#include "QMStepProgress.h"
#include "QPBaseProgressDlg.h"

class QPProgressDlg : public QPBaseProgressDlg, public QMProgressDialog {
public:
    QPProgressDlg(const std::string& caption, bool cancelAllowed);

    void SetRange(std::pair<int32_t, int32_t> range) override { SetStepRange(range.first, range.second); }
    void Increment(int32_t steps) override { AddSteps(steps); }
    void SetPosition(int32_t percent) override;
    bool IsCancelRequested() override { return GetCancelRequested(); }
    void SetStepRange(int32_t low, int32_t high) override { fSteps.SetStepRange(low, high); }
    void AddSteps(int32_t count) override;
    // Lets the window system answer first, then moves the bar; between
    // pumps only the last step moves it.
    void ShowSteps(int32_t count) override;

    // How long a job made by the factory runs before its dialog shows.
    static std::chrono::milliseconds GetShowDelay();
    static void SetShowDelay(std::chrono::milliseconds delay);

    void accept() override {}
    void reject() override;

private:
    bool fCancelAllowed;
    QMStepProgress fSteps;
};
