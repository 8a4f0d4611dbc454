#include "QPCursorShapes.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace {

constexpr int kSize = 32;

// The outline of an arrow with its tip at (0, 0), pointing up and left.
QPolygon Arrow() { return QPolygon({{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}}); }

QPixmap Blank() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawOutlined(QPainter& painter, const QPolygon& shape) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(shape);
}

// 6501: the arrow mirrored, pointing up and right (the text margins).
QCursor DefaultShape() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    QPolygon arrow = Arrow();
    for (QPoint& point : arrow) point.setX(14 - point.x());
    DrawOutlined(painter, arrow);
    painter.end();
    return QCursor(pixmap, 14, 0);
}

// 6502: a hand with a pointing finger (links and embedded objects).
QCursor PointingShape() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    DrawOutlined(painter, QPolygon({{5, 0}, {8, 0}, {8, 8}, {16, 9}, {16, 20}, {3, 20}, {0, 12}, {5, 11}}));
    painter.end();
    return QCursor(pixmap, 6, 0);
}

// The arrow with a sheet below it: 6503 moves what is dragged, 6504 (with
// a plus) copies it.
QCursor DragShape(bool copy) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    DrawOutlined(painter, Arrow());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(10, 21, 10, 8);
    if (copy) {
        painter.drawLine(22, 25, 28, 25);
        painter.drawLine(25, 22, 25, 28);
    }
    painter.end();
    return QCursor(pixmap, 0, 0);
}

struct ProgramCursors {
    QCursor fallback = DefaultShape();
    QCursor pointing = PointingShape();
    QCursor move = DragShape(false);
    QCursor copy = DragShape(true);
};

const ProgramCursors& Cursors() {
    // Made on first use, when the application object exists; never
    // destroyed, because at process exit the application object that
    // images need is gone already.
    static const ProgramCursors* cursors = new ProgramCursors;
    return *cursors;
}

}  // namespace

QCursor QPCursorForShape(int shape) {
    const ProgramCursors& program = Cursors();
    switch (shape) {
        case 1: return QCursor(Qt::ArrowCursor);
        case 2: return QCursor(Qt::WaitCursor);
        case 3: return QCursor(Qt::IBeamCursor);
        case 4: return program.pointing;
        case 5: return program.move;
        case 7: return program.copy;
        case 8: return QCursor(Qt::SizeAllCursor);
        case 9: return QCursor(Qt::SizeFDiagCursor);
        case 10: return QCursor(Qt::SizeBDiagCursor);
        default: return program.fallback;
    }
}

void SetCursorShape(QWidget& widget, int shape) { widget.setCursor(QPCursorForShape(shape)); }
