#include "QPConvert.h"

#include "QMCodePage.h"

// Every Windows-1252 byte is one UTF-16 unit: the text goes across a byte
// at a time, without the UTF-8 string between (every run the engine draws
// comes through here).
QString QPToQString(std::string_view text) {
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    QChar* unit = out.data();
    for (const char byte : text) *unit++ = QChar(char16_t(QMCodePage::ToCodePoint(static_cast<unsigned char>(byte))));
    return out;
}

std::string QPFromQString(const QString& text) { return QMCodePage::FromUTF8(text.toStdString()); }

QColor QPToQColor(const QMColor& color) {
    return QColor::fromRgba64(quint16(color.GetRed()), quint16(color.GetGreen()), quint16(color.GetBlue()));
}

QRect QPToQRect(const QMRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }
