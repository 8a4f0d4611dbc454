/*
 * Gives the base surface those default answers that take more than an empty body, building them on
 * operations a concrete surface overrides, and makes the null factory's surfaces.
 */
#include "QMGraphicsImp.h"

#include "QMException.h"
#include "QMGraphicsFactory.h"

void QMGraphicsImp::BlendGraphic(const QMRect&, const QMColor&, const QMColor&) {
    throw QMUnimplementedException(
        "QMGraphicsImp::BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& foreColor) is "
        "not implemented!");
}

void QMGraphicsImp::DrawLines(const QMLineList& lines, const QMPen& pen) {
    for (const QMLineSegment& line : lines) DrawLine(line.first, line.second, pen);
}

// Turns edges into origin and size, ignoring the text's size: left 10 and right 30 give x 10 and
// width 20.
QMRect QMGraphicsImp::GetRotatedTextRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t,
                                         int32_t) const {
    return QMRect(left, top, right - left, bottom - top);
}

void QMGraphicsImp::DrawRotatedText(const std::string& text, const QMRect& rect, int32_t alignment,
                                    const QMFontSpec& font, int32_t) {
    DrawTextInRect(text, rect, alignment, font);
}

std::unique_ptr<QMGraphicsImp> QMNullGraphicsFactory::CreateGraphicsImp() {
    return std::make_unique<QMNullGraphicsImp>();
}
