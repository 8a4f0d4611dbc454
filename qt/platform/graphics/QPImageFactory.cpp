#include "QPImageFactory.h"

#include <QColor>
#include <QPainter>

namespace {

constexpr int kSide = 39;

// The note colours in the order of their codes, 1 to 7: red, light blue,
// green, orange, purple, yellow, grey.
const QColor kNoteColors[] = {
    QColor(254, 25, 19),  QColor(113, 189, 242), QColor(84, 189, 119), QColor(247, 148, 30),
    QColor(135, 91, 198), QColor(232, 222, 63),  QColor(117, 117, 117),
};

// A black flag on white: a pole down the left and a pennant from its top.
QImage FlagMask() {
    QImage mask(kSide, kSide, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.fillRect(QRect(6, 3, 4, 33), Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(10, 3), QPoint(34, 11), QPoint(10, 20)}));
    return mask;
}

QImage Square(const QColor& color) {
    QImage square(kSide, kSide, QImage::Format_RGB32);
    square.fill(color);
    return square;
}

}  // namespace

QPImageFactoryImp::QPImageFactoryImp() {
    fImages.emplace(0, FlagMask());
    for (int32_t code = 1; code <= 7; ++code) fImages.emplace(code, Square(kNoteColors[code - 1]));
}

const QImage* QPImageFactoryImp::GetBitmap(int32_t code) const {
    auto found = fImages.find(code);
    return found != fImages.end() ? &found->second : nullptr;
}
