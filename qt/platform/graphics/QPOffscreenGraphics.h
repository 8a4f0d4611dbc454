#pragma once

// Double-buffered drawing over a Qt surface: a bitmap the size of the
// target's device, mapped as the target is (origin, scroll position, zoom
// and the painter's own transform) and starting as the target's picture,
// so that what is drawn into it lands where it would have landed on the
// target. Destroying it copies the
// bitmap onto the target's device pixel for pixel. Where no bitmap can be
// made, or the target has no device, drawing goes to the target itself.

#include <memory>

#include "QMGraphics.h"
#include "QMOffscreenGraphicsFactory.h"

class QPOffscreenGraphicsImp : public QMOffscreenGraphicsImp {
public:
    // The target must outlive this object.
    explicit QPOffscreenGraphicsImp(QMGraphics& target);
    ~QPOffscreenGraphicsImp() override;
    QPOffscreenGraphicsImp(const QPOffscreenGraphicsImp&) = delete;
    QPOffscreenGraphicsImp& operator=(const QPOffscreenGraphicsImp&) = delete;

    QMGraphics& GetGraphics() override { return fOffscreen ? *fOffscreen : fTarget; }

private:
    QMGraphics& fTarget;
    std::unique_ptr<QMGraphics> fOffscreen;
};
