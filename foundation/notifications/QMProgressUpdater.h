#pragma once

// Drives one progress display for a long job that counts bytes (or any
// other units). Runs nest: only the outermost Begin starts the display.
// The display is redrawn only when more than 1 per cent of the range has
// passed since it was last drawn, so an update costs one comparison.

#include <cstdint>
#include <memory>
#include <string>

class QMProgressDisplay;

class QMProgressUpdater {
public:
    // Asks the registered QMProgressDisplayFactory for a display; with none
    // registered, progress is counted but not shown.
    QMProgressUpdater();
    explicit QMProgressUpdater(std::unique_ptr<QMProgressDisplay> display);
    ~QMProgressUpdater();
    QMProgressUpdater(const QMProgressUpdater&) = delete;
    QMProgressUpdater& operator=(const QMProgressUpdater&) = delete;

    // `one` and `show` are 1 and 0 in every use; they are kept for the
    // callers' sake and not otherwise used.
    void Begin(const std::string& title, int32_t one, int32_t range, int32_t show);
    // Shows the position (cut to the range) when it has moved on by more
    // than 1 per cent of the range. A range of 0 or less shows nothing.
    void Update(int32_t position);
    // Resets and hides the display; an End without a Begin does nothing.
    void End();

    int32_t GetBeginCount() const { return fBeginCount; }
    int32_t GetLastShown() const { return fLastShown; }

private:
    std::unique_ptr<QMProgressDisplay> fDisplay;
    int32_t fBeginCount = 0;
    int32_t fRange = 0;
    int32_t fLastShown = 0;
};
