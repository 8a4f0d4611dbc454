/*
 * Paints a ruler through an off-screen image and turns left-button mouse events into ruler events.
 * Painting and mouse input both shift by fOrigin, so the ruler works in coordinates measured from
 * the origin. A press asks MouseDown for a tracker, which then receives the moves and the release;
 * fTracker is non-null exactly while such a drag runs.
 */
#include "QPRulerWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <memory>

#include "QMGraphics.h"
#include "QMMouseEvent.h"
#include "QPConvert.h"
#include "QPKeyboard.h"
#include "QPGraphicsImp.h"

namespace {

QMMouseEvent ToRulerEvent(const QMouseEvent* event, const QMPoint& origin, int32_t clickCount) {
    const QPoint at = event->position().toPoint();
    // With the origin at x 40, a press at widget x 100 reaches the ruler as 60.
    return QMMouseEvent(QPModifiersOf(event->modifiers()), static_cast<QMClockValue>(event->timestamp()), clickCount, {at.x() - origin.x, at.y() - origin.y});
}

}  // namespace

QPRulerWidget::QPRulerWidget(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background, so paintEvent must cover every dirty pixel; its image
    // fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void QPRulerWidget::SetOrigin(const QMPoint& origin) {
    fOrigin = origin;
    Rebuild();
    update();
}

QMRect QPRulerWidget::GetBounds() {
    if (GetClient() == nullptr) return QMRect();
    return QMRect(0, 0, width(), height());
}

void QPRulerWidget::InvalidateRect(const QMRect& rect) { update(QPToQRect(rect)); }

void QPRulerWidget::UpdateNow() { update(); }

void QPRulerWidget::paintEvent(QPaintEvent* event) {
    // Drawn into an image of the dirty rectangle, then copied at once.
    const QRect dirty = event->rect();
    QImage image(dirty.size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&image);
        // With origin x 40 and a dirty rectangle starting at 100 the shift is -60: ruler x 70
        // lands at image x 10, which is widget x 110.
        painter.translate(fOrigin.x - dirty.x(), fOrigin.y - dirty.y());
        QMGraphics graphics(std::make_shared<QPGraphicsImp>(&painter));
        DrawBackground(graphics);
        Draw(graphics);
        DrawObjects(graphics);
    }
    QPainter window(this);
    window.drawImage(dirty.topLeft(), image);
}

bool QPRulerWidget::TakesInput() { return GetClient() != nullptr && !GetClient()->IsLocked(); }

void QPRulerWidget::Press(QMouseEvent* event, int32_t clickCount) {
    // A press during a drag is dropped, so the running tracker still gets its EndTracking.
    if (event->button() != Qt::LeftButton || !TakesInput() || fTracker != nullptr) return;
    QMMouseEvent press = ToRulerEvent(event, fOrigin, clickCount);
    fTracker = MouseDown(press);
    if (fTracker != nullptr) fTracker->BeginTracking(press);
    update();
}

void QPRulerWidget::mousePressEvent(QMouseEvent* event) { Press(event, 1); }

void QPRulerWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, 2); }

void QPRulerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (fTracker == nullptr) return;
    QMMouseEvent moved = ToRulerEvent(event, fOrigin, 1);
    fTracker->MouseMoved(moved);
}

void QPRulerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (fTracker == nullptr || event->button() != Qt::LeftButton) return;
    QMMouseEvent released = ToRulerEvent(event, fOrigin, 1);
    QMMouseListener* tracker = fTracker;
    // Cleared before the call, so code reached from EndTracking already finds no drag in progress.
    fTracker = nullptr;
    tracker->EndTracking(released);
    update();
}
