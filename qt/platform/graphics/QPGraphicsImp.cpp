/*
 * Draws lines, shapes, images and regions with a QPainter, keeping origin, scroll position, zoom,
 * clip and draw mode in the surface itself. The setters only store these values; a drawing method
 * then opens a Scope and draws with the painter it offers, while the two bitmap copies work on
 * fPainter directly and save and restore it themselves. fPainter is the one painter used
 * throughout, whether it is borrowed or points at fOwnPainter. While it is null, drawing does
 * nothing, the setters drop their values and the getters give neutral ones.
 */
#include "QPGraphicsImp.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>

#include "QMException.h"
#include "QMGraphics.h"
#include "QPConvert.h"
#include "QPGraphicsImpScope.h"
#include "QPImageFactory.h"

namespace {

// A pen of the width (at least one unit) in the colour, with square ends.
QPen PenOf(const QMPen& pen) {
    // Qt takes a pen of width 0 as cosmetic, one pixel wide at any zoom; with at least 1 the line
    // scales with the mapping.
    QPen qt(QPToQColor(pen.GetColor()), std::max(1, pen.GetWidth()));
    qt.setCapStyle(Qt::SquareCap);
    qt.setJoinStyle(Qt::MiterJoin);
    return qt;
}

QBrush BrushOf(const QMBrush& brush) {
    return brush.IsHollow() ? QBrush(Qt::NoBrush) : QBrush(QPToQColor(brush.GetColor()));
}

// The region narrowed by w on the left and right and by h at the top and
// bottom of each of its edges: what a frame of that width leaves inside.
QMRegion Inside(const QMRegion& region, int32_t w, int32_t h) {
    // A point stays only if the region also holds the points w and h away from it in all eight
    // directions. For a 10 by 10 square with w = h = 1, the shifts right and left leave columns 1
    // to 8, and the rows likewise, so 8 by 8 remains. The diagonal shifts matter at inward
    // corners, where the four straight neighbours lie in the region but the diagonal one does not;
    // without them the frame would have a gap there.
    QMRegion inside(region);
    for (const QMPoint& shift : {QMPoint(w, 0), QMPoint(-w, 0), QMPoint(0, h), QMPoint(0, -h), QMPoint(w, h),
                                 QMPoint(-w, h), QMPoint(w, -h), QMPoint(-w, -h)}) {
        QMRegion moved(region);
        moved.Offset(shift.x, shift.y);
        inside.Intersect(moved);
    }
    return inside;
}

}  // namespace

QPGraphicsImp::QPGraphicsImp() = default;

QPGraphicsImp::QPGraphicsImp(QPainter* painter, int32_t dotsPerInch)
    : fPainter(painter), fDotsPerInch(dotsPerInch > 0 ? dotsPerInch : kQPScreenDotsPerInch) {}

// Ends only the surface's own painter; a borrowed one stays active for its owner.
QPGraphicsImp::~QPGraphicsImp() {
    if (fOwnPainter && fOwnPainter->isActive()) fOwnPainter->end();
}

QTransform QPGraphicsImp::Mapping() const {
    const QMPoint origin = GetOrigin();
    const QMPoint scroll = GetScrollPosition();
    const double scale = fViewportExtent / 100.0;
    QTransform mapping;
    // Qt applies the last call to a point first: the origin is subtracted, then the zoom applied,
    // then the scroll subtracted. So the origin counts in logical units and the scroll position in
    // zoomed ones. With origin 10, zoom 200 and scroll 5, x = 30 becomes (30 - 10) * 2 - 5 = 35.
    mapping.translate(-scroll.x, -scroll.y);
    mapping.scale(scale, scale);
    mapping.translate(-origin.x, -origin.y);
    return mapping;
}

void QPGraphicsImp::BlendGraphic(const QMRect&, const QMColor&, const QMColor&) {
    throw QMUnimplementedException(
        "QPGraphicsImp::BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& foreColor) is "
        "not implemented!");
}

// The bitmap is compatible with the screen (32 bits a pixel, no alpha) and
// starts white, as a window does.
bool QPGraphicsImp::CreateOffscreenBitmap(const QMRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return false;
    // The new bitmap and its painter are made completely before any member changes, so a failure
    // leaves the surface as it was.
    auto bitmap = std::make_unique<QImage>(rect.width, rect.height, QImage::Format_RGB32);
    if (bitmap->isNull()) return false;
    bitmap->fill(Qt::white);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(bitmap.get())) return false;
    // The old painter must end before the next line frees the image it paints on.
    if (fOwnPainter && fOwnPainter->isActive()) fOwnPainter->end();
    fBitmap = std::move(bitmap);
    fOwnPainter = std::move(painter);
    fPainter = fOwnPainter.get();
    // The bounds keep the position asked for, although the bitmap's own pixels start at (0, 0).
    fBounds = rect;
    return true;
}

void QPGraphicsImp::DrawLine(const QMPoint& from, const QMPoint& to, const QMPen& pen) {
    if (!fPainter) return;
    Scope scope(*this);
    const int32_t width = std::max(1, pen.GetWidth());
    // A line without length becomes a square with its top-left corner at the point, so a pen of
    // width 3 fills 3 by 3 units.
    if (from == to) {
        scope.painter.fillRect(QRect(from.x, from.y, width, width), QPToQColor(pen.GetColor()));
        return;
    }
    // A wide line is stroked along the points moved by half its width.
    const int32_t half = width / 2;
    scope.painter.setPen(PenOf(pen));
    scope.painter.drawLine(QPoint(from.x + half, from.y + half), QPoint(to.x + half, to.y + half));
}

void QPGraphicsImp::DrawEllipse(const QMRect& rect, const QMPen& pen, const QMBrush& brush) {
    if (!fPainter) return;
    Scope scope(*this);
    // The rectangle grows by the pen's width less one: a pen of 3 turns 20 by 10 into 22 by 12,
    // and a pen of 1 adds nothing.
    const int32_t extra = std::max(1, pen.GetWidth()) - 1;
    scope.painter.setBrush(BrushOf(brush));
    scope.painter.setPen(PenOf(pen));
    scope.painter.drawEllipse(QRect(rect.x, rect.y, rect.width + extra, rect.height + extra));
}

// The image and its mask as the platform combines them: image by
// exclusive or, mask by and, image by exclusive or again, which paints the
// mask's black in the image's colour and leaves its white untouched.
void QPGraphicsImp::DrawImage(int32_t code, const QMRect& rect) {
    QPImageFactory* images = QPImageFactory::Instance();
    const QImage* image = images ? images->GetBitmap(code) : nullptr;
    if (!fPainter || !image) return;
    // Code 0 is the mask itself; drawn as an image it is combined by and, any other code by
    // exclusive or. With a destination of 0x0F and an image of 0x3C, the first step gives 0x33.
    // White in the mask keeps that and the last step returns 0x0F; black clears it to 0 and the
    // last step leaves 0x3C.
    const QImage* mask = images->GetBitmap(0);
    const auto op = code != 0 ? QPainter::RasterOp_SourceXorDestination : QPainter::RasterOp_SourceAndDestination;
    Scope scope(*this);
    const QRect target = QPToQRect(rect);
    // Smooth scaling would blend neighbouring pixels into values between black and white, and the
    // bitwise steps would then mix image and background into stray colours.
    scope.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    scope.painter.setCompositionMode(op);
    scope.painter.drawImage(target, *image);
    if (mask) {
        scope.painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        scope.painter.drawImage(target, *mask);
    }
    scope.painter.setCompositionMode(op);
    scope.painter.drawImage(target, *image);
}

// Device pixels to device pixels: both rectangles go through their own
// surface's mapping, and the source's pixels land unscaled.
void QPGraphicsImp::CopyBits(const QMGraphics& source, const QMRect& from, const QMRect& to) {
    // The source must be a surface of this class with a bitmap of its own; otherwise nothing is
    // copied.
    const auto* other = dynamic_cast<const QPGraphicsImp*>(source.GetImp());
    if (!fPainter || !other || !other->fBitmap) return;
    // Only the top-left corner of the source rectangle counts; the size comes from the mapped
    // target. At zoom 200 a target of 10 by 10 takes 20 by 20 pixels from the source.
    const QRect sourceRect = other->Mapping().mapRect(QPToQRect(from));
    const QRect targetRect = Mapping().mapRect(QPToQRect(to));
    // No Scope is opened, because the target has already been mapped by hand and would otherwise
    // be mapped twice. The surface's clip and draw mode therefore play no part here.
    fPainter->save();
    fPainter->setCompositionMode(QPainter::CompositionMode_Source);
    fPainter->drawImage(targetRect.topLeft(), *other->fBitmap,
                        QRect(sourceRect.topLeft(), targetRect.size()));
    fPainter->restore();
}

void QPGraphicsImp::CopyBitmapToDevice(const QPGraphicsImp& offscreen) {
    if (!fPainter || !offscreen.fBitmap) return;
    fPainter->save();
    // This drops the owner's transform too, so that (0, 0) is the device's corner; restore brings
    // it back.
    fPainter->resetTransform();
    fPainter->setCompositionMode(QPainter::CompositionMode_Source);
    fPainter->drawImage(QPoint(0, 0), *offscreen.fBitmap);
    fPainter->restore();
}

void QPGraphicsImp::DrawRegion(const QMRegion& region, const QMPen& pen, const QMBrush& brush) {
    if (!fPainter || !region.GetBounds().HasArea()) return;
    Scope scope(*this);
    // Filled whether or not the brush is hollow, as the platform does.
    for (const QMRect& rect : region.GetRects()) scope.painter.fillRect(QPToQRect(rect), QPToQColor(brush.GetColor()));
    // The frame is what remains of the region once its inside is taken away, filled as rectangles
    // over the brush's colour. The pen's width sets the thickness of upright edges and its height
    // that of level ones. A 10 by 10 square with a pen of 1 by 1 gives 100 - 64 = 36 units of
    // frame.
    QMRegion frame(region);
    frame.Subtract(Inside(region, std::max(1, pen.GetWidth()), std::max(1, pen.GetHeight())));
    for (const QMRect& rect : frame.GetRects()) scope.painter.fillRect(QPToQRect(rect), QPToQColor(pen.GetColor()));
}

// The outline lies inside the rectangle's right and bottom edges, as the
// platform's rectangles exclude them.
void QPGraphicsImp::DrawRect(const QMRect& rect, const QMPen& pen, const QMBrush& brush) {
    if (!fPainter) return;
    Scope scope(*this);
    scope.painter.setBrush(BrushOf(brush));
    scope.painter.setPen(PenOf(pen));
    // Qt's outline of a rectangle reaches one unit past its width and height, so a width of 10 is
    // passed as 9 and a pen of 1 covers columns 0 to 9.
    scope.painter.drawRect(QRect(rect.x, rect.y, rect.width - 1, rect.height - 1));
}

void QPGraphicsImp::DrawRoundRect(const QMRect& rect, const QMPoint& corner, const QMPen& pen,
                                  const QMBrush& brush) {
    if (!fPainter) return;
    Scope scope(*this);
    const int32_t extra = std::max(1, pen.GetWidth()) - 1;
    scope.painter.setBrush(BrushOf(brush));
    scope.painter.setPen(PenOf(pen));
    // The corner is given as the full width and height of the rounding, while Qt takes radii: a
    // corner of 8 becomes a radius of 4. AbsoluteSize makes Qt read them as units, not as
    // percentages of the rectangle.
    scope.painter.drawRoundedRect(QRect(rect.x, rect.y, rect.width + extra, rect.height + extra), corner.x / 2.0,
                                  corner.y / 2.0, Qt::AbsoluteSize);
}

void QPGraphicsImp::FillRect(const QMRect& rect, const QMColor& color) {
    if (!fPainter) return;
    Scope scope(*this);
    scope.painter.fillRect(QPToQRect(rect), QPToQColor(color));
}

void QPGraphicsImp::Draw3dRect(const QMRect& rect, const QMColor& topLeft, const QMColor& bottomRight) {
    if (!fPainter) return;
    Scope scope(*this);
    const QColor light = QPToQColor(topLeft), dark = QPToQColor(bottomRight);
    // The light edges stop one unit short, which leaves the top-right and bottom-left corners to
    // the dark ones. In a 10 by 10 rectangle the light top covers columns 0 to 8 and the dark
    // right edge is column 9 over its full height.
    scope.painter.fillRect(QRect(rect.x, rect.y, rect.width - 1, 1), light);
    scope.painter.fillRect(QRect(rect.x, rect.y, 1, rect.height - 1), light);
    scope.painter.fillRect(QRect(rect.x + rect.width - 1, rect.y, 1, rect.height), dark);
    scope.painter.fillRect(QRect(rect.x, rect.y + rect.height - 1, rect.width, 1), dark);
}

void QPGraphicsImp::DrawFrame(const QMRect& rect, bool thin) {
    if (thin) {
        DrawRect(rect, QMPen(1, 1, QMColor(0, 0, 0), 0), QMBrush(true, 0));
        return;
    }
    // A sunken edge: shadow above and left, light below and right, and
    // inside them the dark shadow and the 3-D light.
    FillRect(rect, QMColor::ButtonFaceColor());
    Draw3dRect(rect, QMColor::ButtonShadowColor(), QMColor::LightColor());
    // One unit smaller on each side, so the second ring touches the first from inside: 20 by 20
    // becomes 18 by 18.
    const QMRect inner(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
    Draw3dRect(inner, QMColor::DarkShadowColor(), QMColor::Light3DColor());
}

int32_t QPGraphicsImp::GetColorDepth() const { return fPainter && fPainter->device() ? fPainter->device()->depth() : 0; }

QMRect QPGraphicsImp::GetClipBox() const {
    if (!fPainter || !fPainter->device()) return QMRect();
    // The device's area is mapped back into logical units, in which the clip region is also held:
    // at zoom 200 a device 400 wide gives a box 200 wide. The painter's own transform and clip are
    // not counted.
    QRect box = Mapping().inverted().mapRect(QRect(0, 0, fPainter->device()->width(), fPainter->device()->height()));
    if (fClip) box = box.intersected(QPToQRect(fClip->GetBounds()));
    return QMRect(box.x(), box.y(), box.width(), box.height());
}

int32_t QPGraphicsImp::GetDrawMode() const {
    if (!fPainter || !fDrawMode) return kQMDrawModeCopy;
    // A stored mode other than these two reads back as copy, though fDrawMode keeps the value it
    // was given.
    return *fDrawMode == kQMDrawModeXor || *fDrawMode == kQMDrawModeMerge ? *fDrawMode : kQMDrawModeCopy;
}

QMPoint QPGraphicsImp::GetOrigin() const { return fPainter && fOrigin ? *fOrigin : QMPoint(); }

QMRect QPGraphicsImp::GetBounds() const {
    // Bounds given to CreateOffscreenBitmap come first; otherwise the device's size is given in
    // its pixels, without origin, scroll or zoom.
    if (fBounds.width > 0 && fBounds.height > 0) return fBounds;
    if (!fPainter || !fPainter->device()) return fBounds;
    return QMRect(0, 0, fPainter->device()->width(), fPainter->device()->height());
}

QMPoint QPGraphicsImp::GetScrollPosition() const { return fPainter && fScroll ? *fScroll : QMPoint(); }

int32_t QPGraphicsImp::GetZoomPercent() const { return fPainter ? fViewportExtent : 100; }

void QPGraphicsImp::InvertRegion(const QMRegion& region, int32_t, int32_t) {
    if (!fPainter || !region.GetBounds().HasArea()) return;
    Scope scope(*this);
    // This mode flips what is already there and ignores the colour drawn, so black is arbitrary.
    // Inverting the same region again restores it; for the same reason the rectangles must not
    // overlap, or a pixel would flip back.
    scope.painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QMRect& rect : region.GetRects()) scope.painter.fillRect(QPToQRect(rect), Qt::black);
}

bool QPGraphicsImp::IsPrinting() const {
    // A painter that is not active has no paint engine and so does not count as printing, while
    // one writing a PDF does.
    if (!fPainter || !fPainter->paintEngine()) return false;
    const QPaintEngine::Type type = fPainter->paintEngine()->type();
    return type == QPaintEngine::Pdf || type == QPaintEngine::Windows || type == QPaintEngine::MacPrinter ||
           (fPainter->device() && fPainter->device()->devType() == QInternal::Printer);
}

void QPGraphicsImp::SetClipRegion(const QMRegion& region) {
    if (!fPainter) return;
    // A region without area removes the clip and so lets everything show; it cannot be used to
    // hide all drawing.
    if (region.HasArea())
        fClip = region;
    else
        fClip.reset();
}

void QPGraphicsImp::SetDrawMode(int32_t mode) {
    // Without a painter the value is dropped, not kept for later, so a surface that makes its own
    // bitmap must do so before its mode, origin, scroll position or zoom is set.
    if (fPainter) fDrawMode = mode;
}

void QPGraphicsImp::SetOrigin(const QMPoint& origin) {
    if (fPainter) fOrigin = origin;
}

void QPGraphicsImp::SetScrollPosition(const QMPoint& point) {
    if (fPainter) fScroll = point;
}

void QPGraphicsImp::SetZoomPercent(int32_t percent) {
    if (fPainter) fViewportExtent = percent;
}

double QPGraphicsImp::GetScale() const { return fPainter ? fViewportExtent / 100.0 : 1.0; }

void QPGraphicsImp::SetScale(double scale) {
    // The cast cuts off the fraction, so adding a half rounds positive scales to the nearest
    // percent: 0.756 gives 76.1, stored as 76, and GetScale then answers 0.76.
    if (fPainter) fViewportExtent = static_cast<int32_t>(scale * 100 + 0.5);
}

void QPGraphicsImp::DrawLines(const std::vector<QMPoint>& points, const QMColor& color) {
    if (!fPainter || points.size() < 2) return;
    Scope scope(*this);
    scope.painter.setPen(QPen(QPToQColor(color), 1));
    QPolygon line;
    for (const QMPoint& point : points) line << QPoint(point.x, point.y);
    // The line stays open: the last point is not joined to the first.
    scope.painter.drawPolyline(line);
}
