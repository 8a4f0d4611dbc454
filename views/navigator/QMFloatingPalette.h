#pragma once

// A floating palette as the program sees it: every window operation goes
// to its platform window (QMFloatingPaletteImp); showing it first brings
// its frame onto a screen, and every show and hide writes whether it is
// visible to the subclass's preference, so the next start restores it.

#include <string>

#include "QMRect.h"

class QMFloatingPaletteImp;

class QMFloatingPalette {
public:
    QMFloatingPalette() = default;
    virtual ~QMFloatingPalette() = default;
    QMFloatingPalette(const QMFloatingPalette&) = delete;
    QMFloatingPalette& operator=(const QMFloatingPalette&) = delete;

    virtual bool IsVisible();
    virtual QMRect& GetFrame(QMRect& out);
    virtual void SetFrame(const QMRect& frame);
    virtual QMRect& GetDefaultFrame(QMRect& out);
    virtual void Show();
    virtual void Hide();
    virtual void SaveState();
    virtual std::string GetVisibilityPrefName() const = 0;
    virtual QMFloatingPaletteImp& GetImp() = 0;

    void Focus();
    bool HasFocus();
    // Moves the frame inside the work area of the screen that holds most
    // of it, shrinking it only where it is larger than the work area.
    void ConstrainToScreen();
    void SaveVisibility(bool visible);

    // The frame placed inside the work area (see ConstrainToScreen).
    static QMRect ConstrainFrame(const QMRect& frame, const QMRect& screen);
};
