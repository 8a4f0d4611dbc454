#pragma once

// A paint surface over a platform window of a given size, for the text
// tests: it keeps its origin and records the rectangles it is asked to
// draw again.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "QMPaintSurface.h"

namespace texttest {

class RecordingSurface : public QMPaintSurfaceImp {
public:
    RecordingSurface(uint32_t window, QMRect bounds) : fWindow(window), fBounds(bounds) {}
    QMRect GetBounds() const override { return fBounds; }
    uint32_t GetWindow() const override { return fWindow; }
    QMPoint GetOrigin() const override { return fOrigin; }
    void SetOrigin(const QMPoint& origin) override { fOrigin = origin; }
    double GetZoom() const override { return 1.0; }
    QMPoint GetScreenPosition() const override { return {}; }
    void InvalidateRect(const QMRect& rect) override { invalidated.push_back(rect); }

    std::vector<QMRect> invalidated;

private:
    uint32_t fWindow;
    QMRect fBounds;
    QMPoint fOrigin;
};

// A surface of the given size over window 7, and its recorder.
inline std::pair<QMPaintSurface, std::shared_ptr<RecordingSurface>> WindowOfSize(int32_t width, int32_t height) {
    auto imp = std::make_shared<RecordingSurface>(7, QMRect(0, 0, width, height));
    return {QMPaintSurface(imp), imp};
}

}  // namespace texttest
