#pragma once

// Makes the platform's drawing surfaces and answers what the screen
// measures and which monitors exist. Held program-wide; the facade's static
// operations (QMGraphics) ask it. Measurements are in screen pixels at
// 100 percent.

#include <cstdint>
#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMFontMetrics.h"
#include "QMFontSpec.h"
#include "QMPoint.h"
#include "QMRect.h"

class QMGraphicsImp;

class QMGraphicsFactory : public QMAbstractSingleton<QMGraphicsFactory> {
public:
    // A surface without a device yet, to become an offscreen bitmap.
    virtual std::unique_ptr<QMGraphicsImp> CreateGraphicsImp() = 0;
    virtual int32_t GetScreenColorDepth(int32_t unused) = 0;
    virtual int32_t GetMonitorCount() = 0;
    // The monitor's rectangle in the system's order, its work area with
    // workArea; zeros when there is no such monitor.
    virtual QMRect GetMonitorRect(int32_t index, bool workArea) = 0;
    virtual QMFontMetrics GetScreenFontMetrics(const QMFontSpec& font) = 0;
    // The screen's ascent + descent scaled from the screen's vertical dots
    // per inch to the resolution, rounded half upward.
    virtual int32_t GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) = 0;
    // The desktop's work area; the primary screen when that is unknown.
    virtual QMRect GetScreenWorkArea(const QMRect& unused) = 0;
    virtual QMPoint MeasureWrappedTextOnScreen(const std::string& text, const QMFontSpec& font,
                                               const QMRect& rect) = 0;
    virtual QMPoint MeasureTextOnScreen(const std::string& text, const QMFontSpec& font) = 0;
    virtual std::string TruncateTextOnScreen(const std::string& text, int32_t width, const QMFontSpec& font,
                                             bool pathEllipsis) = 0;
};

// Registered while the program has no graphics: surfaces without a
// device, no monitors, and every measurement zero.
class QMNullGraphicsFactory : public QMGraphicsFactory {
public:
    std::unique_ptr<QMGraphicsImp> CreateGraphicsImp() override;
    int32_t GetScreenColorDepth(int32_t) override { return 0; }
    int32_t GetMonitorCount() override { return 0; }
    QMRect GetMonitorRect(int32_t, bool) override { return QMRect(); }
    QMFontMetrics GetScreenFontMetrics(const QMFontSpec&) override { return QMFontMetrics(); }
    int32_t GetLineHeightAtResolution(const QMFontSpec&, int32_t) override { return 0; }
    QMRect GetScreenWorkArea(const QMRect&) override { return QMRect(); }
    QMPoint MeasureWrappedTextOnScreen(const std::string&, const QMFontSpec&, const QMRect&) override {
        return QMPoint();
    }
    QMPoint MeasureTextOnScreen(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    std::string TruncateTextOnScreen(const std::string& text, int32_t, const QMFontSpec&, bool) override {
        return text;
    }
};
