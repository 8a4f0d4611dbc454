#pragma once

// Switches a script pane between page view, speed view and normal view,
// keeping the view where it was: the scroll position before the switch,
// taken at the pane's zoom, is restored after it.

#include <cstdint>

#include "QMCommandImp.h"

// The display modes of a script pane.
enum class QMDisplayMode : int32_t { kPage = 0, kSpeed = 1, kNormal = 2 };

// What the command needs of a pane showing the script.
class QMDisplayModePane {
public:
    virtual ~QMDisplayModePane() = default;
    virtual QMDisplayMode GetDisplayMode() = 0;
    // Speed view is refused while the script has locked pages.
    virtual bool AcceptsDisplayMode(QMDisplayMode mode) = 0;
    virtual void SetDisplayMode(QMDisplayMode mode) = 0;
    // Whether a live collaboration session shares the pane's document.
    virtual bool IsShared() = 0;
    virtual int32_t GetVerticalScroll() = 0;
    virtual void ScrollBy(int32_t pixels) = 0;
    virtual void ScrollSelectionIntoView() = 0;
    virtual int32_t GetZoom() = 0;
};

// A pane that hands out its display-mode face (a window whose own
// display-mode operations take other arguments).
class QMDisplayModePaneSource {
public:
    virtual ~QMDisplayModePaneSource() = default;
    virtual QMDisplayModePane& GetDisplayModePane() = 0;
};

class QMChangeDisplayModeCommand : public QMCommandImp {
public:
    QMChangeDisplayModeCommand(QMDisplayModePane& pane, QMDisplayMode mode) : fPane(pane), fMode(mode) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

    // The pixels to scroll after a switch: the change of the scroll
    // position, at the zoom, in floating point (an integer zoom factor
    // would be 0 below 100%). A zoom outside 1..32767 is taken at its
    // nearest end.
    static int32_t ScrollCorrection(int32_t before, int32_t after, int32_t zoomPercent);

protected:
    QMDisplayModePane& fPane;
    QMDisplayMode fMode;
};

// A view command of a read-only script's pane: greyed, and checked for
// the pane's mode; it switches nothing.
class QMDisabledChangeDisplayModeCommand : public QMChangeDisplayModeCommand {
public:
    using QMChangeDisplayModeCommand::QMChangeDisplayModeCommand;
    bool Execute() override { return true; }
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};
