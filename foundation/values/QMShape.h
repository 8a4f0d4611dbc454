#pragma once

// An area made of rectangles, such as the page and column areas of the text
// engine. The text model copies an engine shape into a QMShape, asks it for
// its bounds and turns it into a region to clip drawing to the page area.

#include <memory>
#include <vector>

#include "QMRect.h"

class QMRegion;

class QMShape {
public:
    QMShape() = default;
    virtual ~QMShape() = default;

    // While set, adding a rectangle stretches each rectangle down to the top
    // of the next one, so engine shapes have no vertical gaps. The text
    // model sets it before it fills a shape.
    bool fStacking = true;

    void Clear();
    void AddRect(const QMRect& rect);
    void AddShape(const QMShape& other);

    std::vector<QMRect> GetRects() const { return fRects; }
    QMRect GetBounds() const { return fBounds; }

    // The union of all rectangles; a shape without rectangles gives a region
    // without area.
    std::unique_ptr<QMRegion> CreateRegion() const;

    void Offset(int32_t dx, int32_t dy);
    // Grows the last rectangle, or cuts every rectangle at the line h below
    // the top of the bounds and drops those left with a negative size.
    void SetHeight(int32_t h);
    // Moves outward by dx and dy only the edges that lie on the bounds.
    void Outset(int32_t dx, int32_t dy);

    // True when some rectangle overlaps the given one (both with a size).
    bool Intersects(const QMRect& rect) const;
    bool ContainsPoint(int32_t x, int32_t y) const;

    friend bool operator==(const QMShape& a, const QMShape& b) {
        return a.fRects == b.fRects && a.fBounds == b.fBounds;
    }

private:
    void CloseGaps();
    void ComputeBounds();

    std::vector<QMRect> fRects;
    QMRect fBounds;
};
