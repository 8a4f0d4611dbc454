#pragma once

// The find window as the commands reach it: one modeless window with a
// Find & Replace tab and a Go To tab, held by the application. The window
// layer registers the window's maker when its main window exists; the
// window itself is made on first use.

#include <cstdint>
#include <functional>

class QMFindDialog {
public:
    static constexpr int32_t kFindReplaceTab = 0;
    static constexpr int32_t kGotoTab = 1;

    virtual ~QMFindDialog() = default;
    // Shows the window with the tab; any other value does nothing.
    virtual void ShowPage(int32_t tab) = 0;
    virtual void Hide() = 0;

    // The program's find window, made by the registered maker; null when
    // none is registered (no main window).
    static QMFindDialog* Get();
    // Null clears it.
    static void SetMaker(std::function<QMFindDialog*()> maker);
};
