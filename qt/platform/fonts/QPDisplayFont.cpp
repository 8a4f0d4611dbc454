#include "QPDisplayFont.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdint>

#include "QMFontSpec.h"
#include "QMFontStyle.h"
#include "QPConvert.h"

namespace {

// The usual resolution of a desktop screen, for a program without one.
constexpr int kDefaultDotsPerInch = 96;

int ScreenDotsPerInchY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : kDefaultDotsPerInch;
}

// The pixels of a point size at a resolution in dots per inch, to the
// nearest pixel; 0 for a size or resolution that is not positive.
int DisplayPixels(int pointSize, int dotsPerInch) {
    if (pointSize <= 0 || dotsPerInch <= 0) return 0;
    return int((int64_t(pointSize) * dotsPerInch + 36) / 72);
}

}  // namespace

QFont QPMakeDisplayFont(const QMFontSpec& spec) {
    QFont font(QPToQString(spec.GetName()));
    // A format without a usable size keeps Qt's default size rather than
    // asking for a font no pixels tall.
    if (const int pixels = DisplayPixels(spec.GetSize(), ScreenDotsPerInchY()); pixels > 0) font.setPixelSize(pixels);
    font.setWeight(spec.HasStyles(QMFontStyle::kBold) ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.HasStyles(QMFontStyle::kItalic));
    font.setUnderline(spec.HasStyles(QMFontStyle::kUnderline));
    font.setStrikeOut(spec.HasStyles(QMFontStyle::kStrikeout));
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}
