/*
 * Wraps a shared platform surface: a default-made object gets one without a window, queries are
 * passed on to it, and points convert to and from the screen by its window position.
 */
#include "QMPaintSurface.h"

#include "QMException.h"

QMPaintSurface::QMPaintSurface() : fImp(std::make_shared<QMWindowlessPaintSurface>()) {}

QMPaintSurface::QMPaintSurface(std::shared_ptr<QMPaintSurfaceImp> imp) : fImp(std::move(imp)) {
    // Refuses a null surface at the start, because the other methods use fImp unchecked.
    if (!fImp) throw QMException("A paint surface needs its platform surface", 0);
}

bool QMPaintSurface::Equals(const QMPaintSurface& other) const {
    const QMRect bounds = GetBounds();
    const QMRect otherBounds = other.GetBounds();
    const QMPoint origin = GetOrigin();
    const QMPoint otherOrigin = other.GetOrigin();
    return GetWindow() == other.GetWindow() && bounds == otherBounds && origin == otherOrigin &&
           GetZoom() == other.GetZoom();
}

QMPoint QMPaintSurface::SurfacePointToScreen(const QMPoint& point) const {
    if (!IsValid()) return point;
    const QMPoint window = fImp->GetScreenPosition();
    return QMPoint(point.x + window.x, point.y + window.y);
}

QMPoint QMPaintSurface::ScreenPointToSurface(const QMPoint& point) const {
    // A windowless surface reports (0, 0), so its points come back unchanged without a separate
    // test.
    const QMPoint window = fImp->GetScreenPosition();
    return QMPoint(point.x - window.x, point.y - window.y);
}
