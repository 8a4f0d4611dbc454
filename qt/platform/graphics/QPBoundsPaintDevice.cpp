/*
 * Measures where a drawing would land without producing pixels. A painter opened on the device
 * sends its calls to the engine, which keeps the current transform and pen width and joins each
 * shape's device rectangle into one running bound. Bounds() then cuts that to the device's area,
 * so it is read after the drawing is done.
 */
#include "QPBoundsPaintDevice.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>
#include <QTransform>
#include <algorithm>

// Every drawing becomes the device rectangle it covers: its shape's bounds
// through the painter's transform, widened by the pen. Clips are left out
// (a bound that reaches past a clip only makes the part drawn later a
// little larger), so no drawing is ever missed.
class QPBoundsPaintEngine final : public QPaintEngine {
public:
    // Claiming every feature keeps the painter from emulating any itself, so shapes arrive
    // untransformed and Note has to map them.
    QPBoundsPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts marked dirty are valid to take over; the others keep their last values. A pen
    // of width 0 still draws a line one pixel wide, hence the minimum of 1.
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) fTransform = state.transform();
        if (dirty & DirtyPen) fPenWidth = std::max(1.0, state.pen().widthF());
    }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) Note(QRectF(rects[i]), 0);
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) Note(rects[i], fPenWidth);
    }
    // Normalized because a line may run right to left or upwards, which would give a negative
    // size. A line from (10,5) to (2,5) with pen 1 becomes x 1.5 to 10.5 and y 4.5 to 5.5 before
    // Note rounds it outwards.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) Note(QRectF(lines[i].p1(), lines[i].p2()).normalized(), fPenWidth);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) Note(QRectF(lines[i].p1(), lines[i].p2()).normalized(), fPenWidth);
    }
    void drawEllipse(const QRectF& r) override { Note(r, fPenWidth); }
    void drawEllipse(const QRect& r) override { Note(QRectF(r), fPenWidth); }
    // The control points enclose the curve, so their rectangle is never too small and is cheaper
    // than the exact bounds.
    void drawPath(const QPainterPath& path) override { Note(path.controlPointRect(), fPenWidth); }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) Note(QRectF(points[i], QSizeF(0, 0)), fPenWidth);
    }
    void drawPoints(const QPoint* points, int count) override {
        for (int i = 0; i < count; ++i) Note(QRectF(QPointF(points[i]), QSizeF(0, 0)), fPenWidth);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        Note(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), fPenWidth);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
        Note(polygon.boundingRect(), fPenWidth);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Note(r, 0); }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { Note(r, 0); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Note(r, 0); }
    // The run's advance and the font's height; a glyph that overhangs its
    // advance (an italic's last letter) is taken in by a character's
    // height of slack to the right.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // A run without a measured width could stand anywhere: the whole
        // device is taken.
        if (item.width() <= 0) {
            // Larger than the device on purpose: Bounds() cuts it down, and later unions cannot
            // shrink it.
            fBounds = QRect(-1, -1, 1 << 24, 1 << 24);
            return;
        }
        const double height = item.ascent() + item.descent();
        // The point lies on the baseline, so the top is one ascent above it. At x 100 with width
        // 40 and height 16 the box runs from 96 to 152, which is 4 before the start and 12 past
        // the advance.
        Note(QRectF(p.x() - height / 4, p.y() - item.ascent(), item.width() + height, height), 0);
    }

    // Starts empty and only grows: begin() does not reset it, so several painters on one device
    // add up.
    QRect fBounds;

private:
    // The pen is added before the transform, so it scales with the shape. The extra pixel on each
    // side comes after it, in device pixels, and leaves room for smoothed edges.
    void Note(const QRectF& shape, double penWidth) {
        const double slack = penWidth / 2;
        const QRectF covered = fTransform.mapRect(shape.adjusted(-slack, -slack, slack, slack));
        fBounds |= covered.toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    QTransform fTransform;
    double fPenWidth = 1;
};

// Size and resolution are held to at least 1, which keeps the divisions in metric() from dividing
// by zero.
QPBoundsPaintDevice::QPBoundsPaintDevice(QSize size, int dotsPerInchX, int dotsPerInchY)
    : fSize(size.expandedTo(QSize(1, 1))),
      fDotsPerInchX(std::max(1, dotsPerInchX)),
      fDotsPerInchY(std::max(1, dotsPerInchY)),
      fEngine(std::make_unique<QPBoundsPaintEngine>()) {}

// Defined here because deleting the engine needs its complete type.
QPBoundsPaintDevice::~QPBoundsPaintDevice() = default;

QPaintEngine* QPBoundsPaintDevice::paintEngine() const { return fEngine.get(); }

// Gives an empty rectangle when nothing was drawn or all of it fell outside the device.
QRect QPBoundsPaintDevice::Bounds() const { return fEngine->fBounds & QRect(QPoint(0, 0), fSize); }

int QPBoundsPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return fSize.width();
    case PdmHeight: return fSize.height();
    // An inch is 25.4 mm, written as 254 / 10 to stay in whole numbers: 960 pixels at 96 dots per
    // inch give 254 mm.
    case PdmWidthMM: return int(fSize.width() * 254 / (10 * fDotsPerInchX));
    case PdmHeightMM: return int(fSize.height() * 254 / (10 * fDotsPerInchY));
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return fDotsPerInchX;
    case PdmDpiY:
    case PdmPhysicalDpiY: return fDotsPerInchY;
    case PdmDevicePixelRatio: return 1;
    // Qt reads this ratio as an integer multiplied by its fixed scale, so a ratio of 1 is the
    // scale itself.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
