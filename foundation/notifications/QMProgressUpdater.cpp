/*
 * Thins a job's position reports down to the moves worth drawing, and works the same with no
 * display.
 */
#include "QMProgressUpdater.h"

#include "QMProgressDisplay.h"

#include <algorithm>

namespace {

std::unique_ptr<QMProgressDisplay> CreateDisplay() {
    QMProgressDisplayFactory* factory = QMProgressDisplayFactory::Instance();
    return factory ? factory->CreateProgressDisplay() : nullptr;
}

}  // namespace

QMProgressUpdater::QMProgressUpdater() : fDisplay(CreateDisplay()) {}

QMProgressUpdater::QMProgressUpdater(std::unique_ptr<QMProgressDisplay> display) : fDisplay(std::move(display)) {}

QMProgressUpdater::~QMProgressUpdater() = default;

void QMProgressUpdater::Begin(const std::string& title, int32_t, int32_t range, int32_t) {
    // Only the step from 0 to 1 sets the state, so a nested run's title and range are dropped.
    if (fBeginCount++ > 0) return;
    fLastShown = 0;
    fRange = range;
    if (fDisplay) fDisplay->Start(title, range);
}

void QMProgressUpdater::Update(int32_t position) {
    if (fBeginCount == 0 || fRange <= 0) return;
    // More than 1 per cent of the range, in 64 bits so nothing overflows.
    if ((int64_t{position} - fLastShown) * 100 <= fRange) return;
    // With a range of 1000 and 0 last shown, 10 is skipped (1000 <= 1000) and 11 is drawn; the
    // next draw then needs 22.
    fLastShown = std::min(position, fRange);
    if (fDisplay) fDisplay->Show(fLastShown);
}

void QMProgressUpdater::End() {
    if (fBeginCount == 0) return;
    --fBeginCount;
    if (fDisplay) fDisplay->Stop();
}
