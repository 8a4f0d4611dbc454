#pragma once

// Holds one offscreen drawing over a target (QMOffscreenGraphicsFactory).
// Copies share it; when the last holder is gone the picture is copied onto
// the target. Without an offscreen factory the drawing goes straight to
// the target.

#include <memory>

class QMGraphics;
class QMOffscreenGraphicsImp;

class QMOffscreenDrawer {
public:
    // The target must outlive every copy.
    explicit QMOffscreenDrawer(QMGraphics& target);
    explicit QMOffscreenDrawer(std::shared_ptr<QMOffscreenGraphicsImp> imp);

    QMGraphics& GetGraphics() const;

private:
    std::shared_ptr<QMOffscreenGraphicsImp> fImp;
};
