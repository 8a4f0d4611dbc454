/*
 * Converts text, colours and rectangles between the core's types and Qt's, with UTF-8 as the step
 * between code page and QString.
 */
#include "QPConvert.h"

#include "QMCodePage.h"

QString QPToQString(std::string_view text) {
    const std::string utf8 = QMCodePage::ToUTF8(text);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string QPFromQString(const QString& text) { return QMCodePage::FromUTF8(text.toStdString()); }

QColor QPToQColor(const QMColor& color) {
    // Alpha is not passed, so the colour is opaque.
    return QColor::fromRgba64(quint16(color.GetRed()), quint16(color.GetGreen()), quint16(color.GetBlue()));
}

QRect QPToQRect(const QMRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }
