/*
 * Redirects drawing to a bitmap for the object's lifetime, then copies it back. Each early return
 * in the constructor leaves fOffscreen null, which tells GetGraphics and the destructor that
 * drawing went straight to the target.
 */
#include "QPOffscreenGraphics.h"

#include <QImage>
#include <QPaintDevice>

#include "QPGraphicsImp.h"

QPOffscreenGraphicsImp::QPOffscreenGraphicsImp(QMGraphics& target) : fTarget(target) {
    const auto* surface = dynamic_cast<const QPGraphicsImp*>(target.GetImp());
    const QPainter* painter = surface ? surface->GetPainter() : nullptr;
    if (!painter || !painter->device()) return;
    auto bitmap = std::make_shared<QPGraphicsImp>();
    if (!bitmap->CreateOffscreenBitmap(QMRect(0, 0, painter->device()->width(), painter->device()->height())))
        return;
    // The bitmap starts as the target's picture, so that what is not drawn
    // over stays as it was.
    if (painter->device()->devType() == QInternal::Image)
        bitmap->GetPainter()->drawImage(QPoint(0, 0), *static_cast<const QImage*>(painter->device()));
    // Set only after the picture is copied: that copy must land unscaled at 0,0, while later
    // drawing needs the target's transform.
    bitmap->GetPainter()->setWorldTransform(painter->worldTransform());
    fOffscreen = std::make_unique<QMGraphics>(bitmap);
    fOffscreen->SetOrigin(target.GetOrigin());
    fOffscreen->SetScrollPosition(target.GetScrollPosition());
    fOffscreen->SetZoomPercent(target.GetZoomPercent());
}

QPOffscreenGraphicsImp::~QPOffscreenGraphicsImp() {
    // Without a bitmap the target already holds the drawing, so nothing is copied.
    if (!fOffscreen) return;
    auto* surface = dynamic_cast<QPGraphicsImp*>(fTarget.GetImp());
    const auto* bitmap = dynamic_cast<const QPGraphicsImp*>(fOffscreen->GetImp());
    if (surface && bitmap) surface->CopyBitmapToDevice(*bitmap);
}
