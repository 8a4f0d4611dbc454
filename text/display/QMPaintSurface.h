#pragma once

// The drawing target a text is bound to: a platform window (or none) with
// its bounds, scroll origin and zoom. The platform layer implements
// QMPaintSurfaceImp over its windows; a surface without a window stands in
// where there is none, and a text bound to it draws nowhere.
//
// Copies of a QMPaintSurface share one implementation.

#include <cstdint>
#include <memory>

#include "QMPoint.h"
#include "QMRect.h"

class QMPaintSurfaceImp {
public:
    virtual ~QMPaintSurfaceImp() = default;
    virtual QMRect GetBounds() const = 0;
    // The engine's id of the window the surface paints; 0 for none.
    virtual uint32_t GetWindow() const = 0;
    // The scroll position the surface is drawn at (horizontal, vertical).
    virtual QMPoint GetOrigin() const = 0;
    virtual void SetOrigin(const QMPoint& origin) = 0;
    virtual double GetZoom() const = 0;
    // Where the window sits on the screen; (0, 0) without a window.
    virtual QMPoint GetScreenPosition() const = 0;
    // Has the window draw the rectangle again, without erasing it first;
    // a surface without a window has nothing to draw.
    virtual void InvalidateRect(const QMRect&) {}
};

// A surface without a window.
class QMWindowlessPaintSurface : public QMPaintSurfaceImp {
public:
    QMRect GetBounds() const override { return QMRect(); }
    uint32_t GetWindow() const override { return 0; }
    QMPoint GetOrigin() const override { return fOrigin; }
    void SetOrigin(const QMPoint& origin) override { fOrigin = origin; }
    double GetZoom() const override { return 1.0; }
    QMPoint GetScreenPosition() const override { return QMPoint(); }

private:
    QMPoint fOrigin;
};

class QMPaintSurface {
public:
    // A new surface without a window.
    QMPaintSurface();
    explicit QMPaintSurface(std::shared_ptr<QMPaintSurfaceImp> imp);

    QMRect GetBounds() const { return fImp->GetBounds(); }
    uint32_t GetWindow() const { return fImp->GetWindow(); }
    // Whether the surface has a window.
    bool IsValid() const { return fImp->GetWindow() != 0; }
    // Equal window, bounds, origin and zoom: compared by value.
    bool Equals(const QMPaintSurface& other) const;
    QMPoint GetOrigin() const { return fImp->GetOrigin(); }
    void SetOrigin(const QMPoint& origin) { fImp->SetOrigin(origin); }
    double GetZoom() const { return fImp->GetZoom(); }
    void InvalidateRect(const QMRect& rect) { fImp->InvalidateRect(rect); }

    // Window-relative points to the screen and back.
    QMPoint SurfacePointToScreen(const QMPoint& point) const;
    QMPoint ScreenPointToSurface(const QMPoint& point) const;

    const std::shared_ptr<QMPaintSurfaceImp>& GetImp() const { return fImp; }

private:
    std::shared_ptr<QMPaintSurfaceImp> fImp;
};
