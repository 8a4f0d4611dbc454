#pragma once

// The graphics factory over Qt: surfaces without a device that become
// offscreen bitmaps, measurements on a screen-like surface at the
// program's screen resolution and 100 percent, and the monitors Qt knows,
// in its order of screens (the primary first where Qt puts it first).

#include "QMGraphicsFactory.h"
#include "QMOffscreenGraphicsFactory.h"

class QPGraphicsFactory : public QMGraphicsFactory {
public:
    std::unique_ptr<QMGraphicsImp> CreateGraphicsImp() override;
    int32_t GetScreenColorDepth(int32_t unused) override;
    int32_t GetMonitorCount() override;
    QMRect GetMonitorRect(int32_t index, bool workArea) override;
    QMFontMetrics GetScreenFontMetrics(const QMFontSpec& font) override;
    int32_t GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) override;
    QMRect GetScreenWorkArea(const QMRect& unused) override;
    QMPoint MeasureWrappedTextOnScreen(const std::string& text, const QMFontSpec& font, const QMRect& rect) override;
    QMPoint MeasureTextOnScreen(const std::string& text, const QMFontSpec& font) override;
    std::string TruncateTextOnScreen(const std::string& text, int32_t width, const QMFontSpec& font,
                                     bool pathEllipsis) override;
};

class QPOffscreenGraphicsFactory : public QMOffscreenGraphicsFactory {
public:
    std::unique_ptr<QMOffscreenGraphicsImp> CreateOffscreenGraphics(QMGraphics& target) override;
};
