#pragma once

// The drawing facade of the platform-neutral code. It holds a shared
// platform surface (QMGraphicsImp) and forwards each operation to it:
// copies share the surface and so its origin, scroll position, draw mode,
// zoom and clip. Measuring applies the font's case style first, and an
// empty text measures (0, 0) without asking the surface.
//
// A facade without a surface throws a QMException naming the operation,
// whatever it is asked.

#include <memory>
#include <string>

#include "QMGraphicsImp.h"

class QMShape;
class QMTextInterface;

class QMGraphics {
public:
    // A new surface without a device, from the program's graphics factory
    // (none without a factory).
    QMGraphics();
    explicit QMGraphics(std::shared_ptr<QMGraphicsImp> imp) : fImp(std::move(imp)) {}
    QMGraphics(const QMGraphics&) = default;
    QMGraphics& operator=(const QMGraphics&) = default;
    virtual ~QMGraphics() = default;

    QMGraphicsImp* GetImp() const { return fImp.get(); }

    // A surface over a new bitmap of the rectangle's size whose origin is
    // the rectangle's top-left, so drawing at the rectangle's coordinates
    // lands in it; null when no bitmap can be made. Owned by the caller.
    static std::unique_ptr<QMGraphics> CreateOffscreen(const QMRect& rect);

    virtual void ReservedHookC() { Imp("ReservedHookC").ReservedHookC(); }
    // A header-drawing caller calls it with false before and true after a text.
    virtual void ReservedHookD(bool flag) { Imp("ReservedHookD").ReservedHookD(flag); }

    void BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& foreColor) {
        Imp("BlendGraphic").BlendGraphic(location, opColor, foreColor);
    }
    void DrawLine(const QMPoint& from, const QMPoint& to, const QMPen& pen) { Imp("DrawLine").DrawLine(from, to, pen); }
    void DrawLines(const QMLineList& lines, const QMPen& pen) { Imp("DrawLines").DrawLines(lines, pen); }
    void DrawEllipse(const QMRect& rect, const QMPen& pen, const QMBrush& brush) {
        Imp("DrawEllipse").DrawEllipse(rect, pen, brush);
    }
    void DrawImage(int32_t code, const QMRect& rect) { Imp("DrawImage").DrawImage(code, rect); }
    void CopyBits(const QMGraphics& source, const QMRect& from, const QMRect& to) {
        Imp("CopyBits").CopyBits(source, from, to);
    }
    void DrawRegion(const QMRegion& region, const QMPen& pen, const QMBrush& brush) {
        Imp("DrawRegion").DrawRegion(region, pen, brush);
    }
    // The shape as a region, filled and framed.
    void DrawShape(const QMShape& shape, const QMPen& pen, const QMBrush& brush);
    void DrawRect(const QMRect& rect, const QMPen& pen, const QMBrush& brush) { Imp("DrawRect").DrawRect(rect, pen, brush); }
    void DrawRoundRect(const QMRect& rect, const QMPoint& corner, const QMPen& pen, const QMBrush& brush) {
        Imp("DrawRoundRect").DrawRoundRect(rect, corner, pen, brush);
    }
    void FillRect(const QMRect& rect, const QMColor& color) { Imp("FillRect").FillRect(rect, color); }
    void DrawFrame(const QMRect& rect, bool thin) { Imp("DrawFrame").DrawFrame(rect, thin); }
    void DrawTextInRect(const std::string& text, const QMRect& rect, int32_t alignment, const QMFontSpec& font) {
        Imp("DrawTextInRect").DrawTextInRect(text, rect, alignment, font);
    }
    void DrawTextAt(const std::string& text, const QMPoint& point, const QMFontSpec& font) {
        Imp("DrawTextAt").DrawTextAt(text, point, font);
    }
    QMRect GetRotatedTextRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                              int32_t height) const {
        return Imp("GetRotatedTextRect").GetRotatedTextRect(left, top, right, bottom, width, height);
    }
    void DrawRotatedText(const std::string& text, const QMRect& rect, int32_t alignment, const QMFontSpec& font,
                         int32_t angle) {
        Imp("DrawRotatedText").DrawRotatedText(text, rect, alignment, font, angle);
    }
    int32_t GetColorDepth() const { return Imp("GetColorDepth").GetColorDepth(); }
    QMRect GetClipBox() const { return Imp("GetClipBox").GetClipBox(); }
    int32_t GetDrawMode() const { return Imp("GetDrawMode").GetDrawMode(); }
    QMFontMetrics GetFontMetrics(const QMFontSpec& font) const { return Imp("GetFontMetrics").GetFontMetrics(font); }
    QMPoint GetOrigin() const { return Imp("GetOrigin").GetOrigin(); }
    QMRect GetBounds() const { return Imp("GetBounds").GetBounds(); }
    QMPoint GetScrollPosition() const { return Imp("GetScrollPosition").GetScrollPosition(); }
    int32_t GetZoomPercent() const { return Imp("GetZoomPercent").GetZoomPercent(); }
    std::string TruncateTextToWidth(const std::string& text, int32_t width, const QMFontSpec& font,
                                    bool pathEllipsis) {
        return Imp("TruncateTextToWidth").TruncateTextToWidth(text, width, font, pathEllipsis);
    }
    void InvertRegion(const QMRegion& region, int32_t a, int32_t b) { Imp("InvertRegion").InvertRegion(region, a, b); }
    bool IsPrinting() const { return Imp("IsPrinting").IsPrinting(); }
    void SetClipRegion(const QMRegion& region) { Imp("SetClipRegion").SetClipRegion(region); }
    void SetDrawMode(int32_t mode) { Imp("SetDrawMode").SetDrawMode(mode); }
    void SetOrigin(const QMPoint& origin) { Imp("SetOrigin").SetOrigin(origin); }
    void SetOriginFromRect(const QMRect& rect) { Imp("SetOriginFromRect").SetOriginFromRect(rect); }
    void SetScrollPosition(const QMPoint& point) { Imp("SetScrollPosition").SetScrollPosition(point); }
    void SetZoomPercent(int32_t percent) { Imp("SetZoomPercent").SetZoomPercent(percent); }
    void ReservedHookA() { Imp("ReservedHookA").ReservedHookA(); }
    void ReservedHookB() { Imp("ReservedHookB").ReservedHookB(); }
    // Width and height; (0, 0) for an empty text.
    QMPoint MeasureWrappedText(const std::string& text, const QMFontSpec& font, const QMRect& rect);
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font);

    // The centred label and the polyline (QMGraphicsImp).
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box, int32_t degrees) {
        Imp("DrawRotatedText").DrawRotatedText(text, font, box, degrees);
    }
    void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) {
        Imp("DrawLines").DrawLines(points, color);
    }

    // Draws the text's engine document into the rectangle, through this
    // surface's engine context, when the surface can draw engine documents
    // (QMTxGraphicsImp); otherwise draws nothing. Defined with the engine
    // bindings of the text library (QMTxGraphics.cpp).
    void DrawEngineText(QMTextInterface& text, const QMRect& rect);

    // Measured on the screen through the program's graphics factory, at
    // 100 percent; neutral values (zeros) without a factory.
    static QMFontMetrics GetScreenFontMetrics(const QMFontSpec& font);
    // The screen's line height (ascent + descent) scaled to the resolution.
    static int32_t GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch);
    static QMRect GetScreenWorkArea(const QMRect& unused);
    static int32_t GetMonitorCount();
    // The monitor's rectangle (its work area with workArea); zeros for an
    // index past the last monitor.
    static QMRect GetMonitorRect(int32_t index, bool workArea);
    static int32_t GetScreenColorDepth();
    static QMPoint MeasureTextOnScreen(const std::string& text, const QMFontSpec& font);
    static QMPoint MeasureWrappedTextOnScreen(const std::string& text, const QMFontSpec& font, const QMRect& rect);
    static std::string TruncateTextOnScreen(const std::string& text, int32_t width, const QMFontSpec& font,
                                            bool pathEllipsis);
    // The work area of the monitor that should hold a floating window whose
    // frame is the rectangle: the one it overlaps most, else the nearest in
    // line with it, else the nearest, else monitor 0's.
    static QMRect FindMonitorWorkArea(const QMRect& rect);

private:
    QMGraphicsImp& Imp(const char* operation) const;

    std::shared_ptr<QMGraphicsImp> fImp;
};

// The text as the font's case style shows it: upper case (style bit
// 0x8000) or else lower case (0x10000), byte by byte through the global
// locale; unchanged otherwise.
std::string ApplyCaseStyle(const std::string& text, const QMFontSpec& font);

// The choice FindMonitorWorkArea makes among monitor work areas given in
// the factory's order; `first` is what it falls back to.
QMRect QMChooseMonitorWorkArea(const std::vector<QMRect>& monitors, const QMRect& rect, const QMRect& first);
