/*
 * Answers questions about fonts, text and monitors for callers that have no surface at hand, and
 * makes new surfaces for them. The font and text measurements run through OnScreen, which lends a
 * throwaway surface to the caller's function and hands back its result, so nothing is kept between
 * calls. The monitor queries ask Qt afresh each time and give zero or an empty rectangle when no
 * screen fits.
 */
#include "QPGraphicsFactory.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "QMGraphics.h"
#include "QMUnitConversions.h"
#include "QPGraphicsImp.h"
#include "QPOffscreenGraphics.h"

namespace {

QMRect ToQMRect(const QRect& rect) { return QMRect(rect.x(), rect.y(), rect.width(), rect.height()); }

// One measurement on a surface like the screen: a scratch image drawn at
// the program's screen resolution, released with the call.
template <class Measure>
auto OnScreen(Measure measure) {
    // One pixel is enough, since the surface is measured on and its picture is never read. The
    // order of these locals matters: they are destroyed in reverse, so the painter ends before the
    // image it paints on goes away.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QMGraphics graphics(std::make_shared<QPGraphicsImp>(&painter, kQPScreenDotsPerInch));
    return measure(graphics);
}

}  // namespace

std::unique_ptr<QMGraphicsImp> QPGraphicsFactory::CreateGraphicsImp() { return std::make_unique<QPGraphicsImp>(); }

int32_t QPGraphicsFactory::GetScreenColorDepth(int32_t) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

int32_t QPGraphicsFactory::GetMonitorCount() { return static_cast<int32_t>(QGuiApplication::screens().size()); }

QMRect QPGraphicsFactory::GetMonitorRect(int32_t index, bool workArea) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The index counts from zero in Qt's list order; one outside the list gives an empty
    // rectangle.
    if (index < 0 || index >= screens.size()) return QMRect();
    return ToQMRect(workArea ? screens[index]->availableGeometry() : screens[index]->geometry());
}

QMFontMetrics QPGraphicsFactory::GetScreenFontMetrics(const QMFontSpec& font) {
    return OnScreen([&](QMGraphics& screen) { return screen.GetFontMetrics(font); });
}

int32_t QPGraphicsFactory::GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) {
    // Measured at 72 dots per inch and scaled, not measured again at the target: a height of 12 at
    // 300 gives 12 * 300 / 72 = 50.
    const int32_t height = GetScreenFontMetrics(font).GetHeight();
    const float scaled = static_cast<float>(height * (double(dotsPerInch) / kQPScreenDotsPerInch));
    return QMRoundHalfUp(scaled);
}

QMRect QPGraphicsFactory::GetScreenWorkArea(const QMRect&) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return QMRect();
    const QRect area = screen->availableGeometry();
    // An empty work area falls back to the primary screen's full size, placed at (0, 0) whatever
    // the screen's own position is.
    return area.isEmpty() ? ToQMRect(QRect(QPoint(0, 0), screen->size())) : ToQMRect(area);
}

QMPoint QPGraphicsFactory::MeasureWrappedTextOnScreen(const std::string& text, const QMFontSpec& font,
                                                      const QMRect& rect) {
    return OnScreen([&](QMGraphics& screen) { return screen.GetImp()->MeasureWrappedText(text, font, rect); });
}

QMPoint QPGraphicsFactory::MeasureTextOnScreen(const std::string& text, const QMFontSpec& font) {
    return OnScreen([&](QMGraphics& screen) { return screen.GetImp()->MeasureText(text, font); });
}

std::string QPGraphicsFactory::TruncateTextOnScreen(const std::string& text, int32_t width, const QMFontSpec& font,
                                                    bool pathEllipsis) {
    return OnScreen([&](QMGraphics& screen) { return screen.TruncateTextToWidth(text, width, font, pathEllipsis); });
}

std::unique_ptr<QMOffscreenGraphicsImp> QPOffscreenGraphicsFactory::CreateOffscreenGraphics(QMGraphics& target) {
    return std::make_unique<QPOffscreenGraphicsImp>(target);
}
