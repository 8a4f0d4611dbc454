#pragma once

// The window of a floating palette as the palette model reaches it: a
// small tool window over the main window that hosts one tool (the
// navigator). Frames are screen rectangles: left, top, width, height.

#include "QMRect.h"

class QMFloatingPaletteImp {
public:
    // Where a palette opens when no place is stored: the screen's top-left
    // corner, 186 by 204 pixels.
    static constexpr QMRect kDefaultFrame{0, 0, 186, 204};

    virtual bool IsVisible() const = 0;
    virtual void GetFrame(QMRect& frame) const = 0;
    virtual void SetFrame(const QMRect& frame) = 0;
    virtual void GetDefaultFrame(QMRect& frame) const { frame = kDefaultFrame; }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual ~QMFloatingPaletteImp() = default;
};
