#pragma once

// The user-feedback service over Qt: the system beep, the main window's
// status bar, a tip window that never takes the focus, and the application's
// override cursor for nested wait cursors.

#include <memory>

#include "QMUserLiason.h"

class QPTipWindow;

class QPUserLiason : public QMUserLiason {
public:
    QPUserLiason();
    ~QPUserLiason() override;

    void Beep(int sound) override;
    void ShowStatusMessage(const std::string& text) override;
    void ShowTip(const std::string& text, QMPoint screenPoint) override;
    void HideTip() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The tip window, or null before the first tip. For tests.
    QPTipWindow* GetTipWindow() const { return fTip.get(); }
    int GetWaitCursorCount() const { return fWaitCount; }

private:
    std::unique_ptr<QPTipWindow> fTip;
    int fWaitCount = 0;
};
