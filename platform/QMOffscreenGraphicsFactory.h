#pragma once

// Double-buffered drawing over a target surface: the drawing goes to a
// bitmap the size of the target's bounds, at the target's zoom, and reaches
// the target in one copy when the offscreen object is destroyed. Held
// program-wide; QMOffscreenDrawer is how the core uses it.

#include <memory>

#include "QMAbstractSingleton.h"

class QMGraphics;

class QMOffscreenGraphicsImp {
public:
    virtual ~QMOffscreenGraphicsImp() = default;
    // Where to draw: the bitmap, or the target itself where no bitmap
    // could be made.
    virtual QMGraphics& GetGraphics() = 0;
};

class QMOffscreenGraphicsFactory : public QMAbstractSingleton<QMOffscreenGraphicsFactory> {
public:
    // The target must outlive the returned object.
    virtual std::unique_ptr<QMOffscreenGraphicsImp> CreateOffscreenGraphics(QMGraphics& target) = 0;
};

// Registered while the program has no surfaces: drawing goes straight to
// the target.
class QMNullOffscreenGraphicsFactory : public QMOffscreenGraphicsFactory {
public:
    std::unique_ptr<QMOffscreenGraphicsImp> CreateOffscreenGraphics(QMGraphics& target) override;
};
