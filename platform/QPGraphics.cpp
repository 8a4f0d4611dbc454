/*
 * Draws through a borrowed painter and does nothing when that is null. Operations that change the
 * pen, font or transform do so between save and restore, while a plain fill needs neither.
 * Measuring uses font metrics alone, with the same FontOf that drawing uses, so both work from the
 * same font.
 */
#include "QPGraphics.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <QPolygon>

#include "QPConvert.h"

namespace {

constexpr int32_t kBoldBit = 1;
constexpr int32_t kItalicBit = 2;

}  // namespace

QFont QPGraphics::FontOf(const QMFontSpec& spec) {
    QFont font(QPToQString(spec.GetName()));
    // Qt does not accept a pixel size of zero or less, so the size is held at 1 or more.
    font.setPixelSize(std::max(1, spec.GetSize()));
    font.setBold((spec.GetStyle() & kBoldBit) != 0);
    font.setItalic((spec.GetStyle() & kItalicBit) != 0);
    return font;
}

void QPGraphics::FillRect(const QMRect& rect, const QMColor& color) {
    if (!fPainter) return;
    fPainter->fillRect(QPToQRect(rect), QPToQColor(color));
}

QMPoint QPGraphics::MeasureText(const std::string& text, const QMFontSpec& font) {
    const QFontMetricsF metrics(FontOf(font));
    // Rounded up so the text fits: ascent 9.4 and descent 2.3 are added first and give 12.
    return QMPoint(int32_t(std::ceil(metrics.horizontalAdvance(QPToQString(text)))),
                   int32_t(std::ceil(metrics.ascent() + metrics.descent())));
}

void QPGraphics::DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                                 int32_t degrees) {
    if (!fPainter) return;
    fPainter->save();
    // The origin moves to the box's centre before the turn, so the text rotates about that centre.
    // The drawing rectangle below is therefore centred on zero.
    fPainter->translate(box.x + box.width / 2.0, box.y + box.height / 2.0);
    // Qt turns clockwise on a surface whose y grows downwards.
    fPainter->rotate(-degrees);
    fPainter->setFont(FontOf(font));
    fPainter->setPen(QPToQColor(font.GetTextColor()));
    fPainter->drawText(QRectF(-box.width / 2.0, -box.height / 2.0, box.width, box.height),
                       Qt::AlignCenter | Qt::TextDontClip, QPToQString(text));
    fPainter->restore();
}

void QPGraphics::DrawLines(const std::vector<QMPoint>& points, const QMColor& color) {
    if (!fPainter || points.size() < 2) return;
    fPainter->save();
    fPainter->setPen(QPen(QPToQColor(color), 1));
    QPolygon line;
    for (const QMPoint& point : points) line << QPoint(point.x, point.y);
    fPainter->drawPolyline(line);
    fPainter->restore();
}
