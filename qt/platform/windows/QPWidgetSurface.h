#pragma once

// A widget as the surface the engine draws a text on: its size, its
// registered window, the scroll origin and the zoom the text draws at; an
// invalidated rectangle is drawn again by the widget (a backed window draws
// it anew from its text). A widget that is gone reports an empty surface.

#include <QPointer>
#include <QWidget>

#include "QMPaintSurface.h"
#include "QPBackedWindow.h"
#include "QPConvert.h"

class QPWidgetSurface : public QMPaintSurfaceImp {
public:
    QPWidgetSurface(QWidget* widget, uint32_t window, double zoom = 1.0)
        : fWidget(widget), fWindow(window), fZoom(zoom) {}
    QMRect GetBounds() const override {
        return fWidget ? QMRect(0, 0, fWidget->width(), fWidget->height()) : QMRect();
    }
    uint32_t GetWindow() const override { return fWidget ? fWindow : 0; }
    QMPoint GetOrigin() const override { return fOrigin; }
    void SetOrigin(const QMPoint& origin) override { fOrigin = origin; }
    double GetZoom() const override { return fZoom; }
    QMPoint GetScreenPosition() const override {
        if (!fWidget) return QMPoint();
        const QPoint at = fWidget->mapToGlobal(QPoint(0, 0));
        return QMPoint(at.x(), at.y());
    }
    void InvalidateRect(const QMRect& rect) override {
        if (auto* backed = dynamic_cast<QPBackedWindow*>(fWidget.data()))
            backed->Invalidate(QPToQRect(rect));
        else if (fWidget)
            fWidget->update(QPToQRect(rect));
    }

private:
    QPointer<QWidget> fWidget;
    uint32_t fWindow;
    double fZoom;
    QMPoint fOrigin;
};
