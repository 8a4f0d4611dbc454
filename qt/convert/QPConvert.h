#pragma once

// The program's values in Qt's terms and back. The program keeps its text
// in the Windows-1252 code page, Qt in UTF-16; a program colour holds 16
// bits a channel; a program rectangle is (x, y, width, height).

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "QMColor.h"
#include "QMRect.h"

QString QPToQString(std::string_view text);
// A character the code page lacks becomes '?'.
std::string QPFromQString(const QString& text);
QColor QPToQColor(const QMColor& color);
QRect QPToQRect(const QMRect& rect);
