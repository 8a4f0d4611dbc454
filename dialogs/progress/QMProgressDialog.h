#pragma once

// The progress dialogs the dialog factory makes. Each follows the progress
// messages while it lives (QMProgressInterface) and shows a status text;
// its owner asks it between steps whether the user asked to cancel. The
// determinate dialog counts steps from the start of its range and moves its
// bar (0 to 100 per cent) as they add up.

#include <cstdint>
#include <string>

#include "QMProgressInterface.h"

class QMBaseProgressDialog : public QMProgressInterface {
public:
    // The text of a progress message becomes the status text.
    void SetText(const std::string& text) override { SetStatusText(text); }

    virtual void SetStatusText(const std::string& text) = 0;
    virtual bool IsCancelRequested() = 0;
};

class QMProgressDialog : public virtual QMBaseProgressDialog {
public:
    // high - low is the number of steps that fill the bar; the steps
    // counted so far stay.
    virtual void SetStepRange(int32_t low, int32_t high) = 0;
    // Adds to the steps counted and shows them.
    virtual void AddSteps(int32_t count) = 0;
    // Shows that many steps from the start.
    virtual void ShowSteps(int32_t count) = 0;
};
