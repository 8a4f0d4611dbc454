#pragma once

// Private to QPGraphicsImp: one drawing operation's painter state.

#include <QPainter>
#include <QRegion>

#include "QPConvert.h"
#include "QPGraphicsImp.h"

inline QPainter::CompositionMode QPCompositionModeOf(int32_t drawMode) {
    switch (drawMode) {
        case kQMDrawModeXor: return QPainter::RasterOp_SourceXorDestination;
        case kQMDrawModeMerge: return QPainter::RasterOp_SourceOrDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

inline QRegion QPToQRegion(const QMRegion& region) {
    QRegion qt;
    for (const QMRect& rect : region.GetRects()) qt += QPToQRect(rect);
    return qt;
}

// Draws through the surface's mapping, draw mode and clip for one
// operation, and puts the painter back as it was.
class QPGraphicsImp::Scope {
public:
    explicit Scope(const QPGraphicsImp& graphics) : painter(*graphics.fPainter) {
        painter.save();
        painter.setWorldTransform(graphics.Mapping(), true);
        if (graphics.fDrawMode) painter.setCompositionMode(QPCompositionModeOf(*graphics.fDrawMode));
        if (graphics.fClip) painter.setClipRegion(QPToQRegion(*graphics.fClip), Qt::IntersectClip);
    }
    ~Scope() { painter.restore(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    QPainter& painter;
};
