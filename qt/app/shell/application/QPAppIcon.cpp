#include "QPAppIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a 64-unit square and scaled, so every size has the same shape.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    // The page, its top right corner turned.
    QPainterPath page;
    page.moveTo(10, 4);
    page.lineTo(42, 4);
    page.lineTo(54, 16);
    page.lineTo(54, 60);
    page.lineTo(10, 60);
    page.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 70), 2.5));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    QPainterPath corner;
    corner.moveTo(42, 4);
    corner.lineTo(42, 16);
    corner.lineTo(54, 16);
    painter.setBrush(QColor(215, 215, 222));
    painter.drawPath(corner);

    // Lines of script at their indents: a heading, action, a cue, speech.
    painter.setPen(QPen(QColor(120, 120, 130), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(16, 14), QPointF(36, 14));
    painter.drawLine(QPointF(16, 23), QPointF(48, 23));
    painter.drawLine(QPointF(28, 32), QPointF(38, 32));
    painter.drawLine(QPointF(22, 40), QPointF(44, 40));

    // The quill: a dark blue feather across the lower page.
    QPainterPath feather;
    feather.moveTo(20, 58);
    feather.cubicTo(30, 46, 44, 34, 60, 30);
    feather.cubicTo(52, 42, 40, 50, 24, 56);
    feather.closeSubpath();
    painter.setPen(QPen(QColor(20, 40, 110), 1.5));
    painter.setBrush(QColor(40, 80, 170));
    painter.drawPath(feather);
    return pixmap;
}

}  // namespace

QIcon QPAppIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIcon(size));
    return icon;
}

void QPInstallAppIcon() { QApplication::setWindowIcon(QPAppIcon()); }
