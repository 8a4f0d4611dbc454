#pragma once

// The progress display of long file transfers: a progress bar at the right
// of the main window's status bar, titled with what is being done. It
// appears when a run starts, advances as the run reports, and disappears
// when the run ends. The bar is drawn at once on every step, because the
// main thread is busy with the transfer and does not return to the event
// loop until it is done. Without a main window that has a status bar,
// nothing is shown. While the ribbon is in use, its own progress bar in the
// status bar (left of the zoom) shows the run instead.

#include <QPointer>
#include <memory>

#include "QMProgressDisplay.h"

class QProgressBar;

class QPStatusBarProgress : public QMProgressDisplay {
public:
    QPStatusBarProgress();
    ~QPStatusBarProgress() override;

    void Start(const std::string& title, int32_t range) override;
    void Show(int32_t position) override;
    void Stop() override;

    // Positions per bar step: ranges above 10000 are halved until they fit.
    int32_t GetDivisor() const { return fDivisor; }

private:
    QPointer<QProgressBar> fBar;
    // The ribbon's bar while it shows this run; not owned.
    QPointer<QProgressBar> fRibbonBar;
    int32_t fDivisor = 1;
};
