#pragma once

// The program's drawing surface over Qt: a QPainter that someone else owns
// (a window's image, a page of a PDF, the engine's context), or a bitmap
// of its own made by CreateOffscreenBitmap. Each operation draws through
// the surface's own mapping (origin, scroll position, zoom), draw mode and
// clip on top of whatever the painter's owner set, and leaves the painter
// as it found it.
//
// Fonts are made from a font spec the way the program's screen does: the
// name through the font mapping, the size in points at the surface's dots
// per inch (72: a point a pixel), as a character height, so that the
// surface's zoom does not change the size a text is drawn at.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <optional>

#include "QMGraphicsImp.h"
#include "QMRegion.h"

// The program's screen resolution: a point a pixel, as the engine's device
// draws windows.
inline constexpr int32_t kQPScreenDotsPerInch = 72;
// The dots per inch at which texts drawn on paper place their characters.
inline constexpr int32_t kQPPrintPlacementDotsPerInch = 1200;

class QPGraphicsImp : public QMGraphicsImp {
public:
    // Without a device: nothing is drawn and the neutral values answer
    // until CreateOffscreenBitmap gives the surface a bitmap.
    QPGraphicsImp();
    // On a painter owned elsewhere (null: no device), which must outlive
    // this object.
    explicit QPGraphicsImp(QPainter* painter, int32_t dotsPerInch = kQPScreenDotsPerInch);
    ~QPGraphicsImp() override;

    using QMGraphicsImp::DrawLines;
    using QMGraphicsImp::DrawRotatedText;

    void BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& foreColor) override;
    bool CreateOffscreenBitmap(const QMRect& rect) override;
    void DrawLine(const QMPoint& from, const QMPoint& to, const QMPen& pen) override;
    void DrawEllipse(const QMRect& rect, const QMPen& pen, const QMBrush& brush) override;
    void DrawImage(int32_t code, const QMRect& rect) override;
    void CopyBits(const QMGraphics& source, const QMRect& from, const QMRect& to) override;
    void DrawRegion(const QMRegion& region, const QMPen& pen, const QMBrush& brush) override;
    void DrawRect(const QMRect& rect, const QMPen& pen, const QMBrush& brush) override;
    void DrawRoundRect(const QMRect& rect, const QMPoint& corner, const QMPen& pen, const QMBrush& brush) override;
    void FillRect(const QMRect& rect, const QMColor& color) override;
    void Draw3dRect(const QMRect& rect, const QMColor& topLeft, const QMColor& bottomRight) override;
    void DrawFrame(const QMRect& rect, bool thin) override;
    void DrawTextInRect(const std::string& text, const QMRect& rect, int32_t alignment,
                        const QMFontSpec& font) override;
    void DrawTextAt(const std::string& text, const QMPoint& point, const QMFontSpec& font) override;
    void DrawRotatedText(const std::string& text, const QMRect& rect, int32_t alignment, const QMFontSpec& font,
                         int32_t angle) override;
    int32_t GetColorDepth() const override;
    QMRect GetClipBox() const override;
    int32_t GetDrawMode() const override;
    QMFontMetrics GetFontMetrics(const QMFontSpec& font) const override;
    QMPoint GetOrigin() const override;
    QMRect GetBounds() const override;
    QMPoint GetScrollPosition() const override;
    int32_t GetZoomPercent() const override;
    std::string TruncateTextToWidth(const std::string& text, int32_t width, const QMFontSpec& font,
                                    bool pathEllipsis) override;
    void InvertRegion(const QMRegion& region, int32_t, int32_t) override;
    bool IsPrinting() const override;
    void SetClipRegion(const QMRegion& region) override;
    void SetDrawMode(int32_t mode) override;
    void SetOrigin(const QMPoint& origin) override;
    void SetScrollPosition(const QMPoint& point) override;
    void SetZoomPercent(int32_t percent) override;
    QMPoint MeasureWrappedText(const std::string& text, const QMFontSpec& font, const QMRect& rect) override;
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override;
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                         int32_t degrees) override;
    void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) override;

    // The scale: viewport extent over window extent (1 without a device);
    // setting it rounds it to whole percent.
    double GetScale() const;
    void SetScale(double scale);
    // The painter drawn on; null without a device.
    QPainter* GetPainter() const { return fPainter; }
    // The bitmap of an offscreen surface; null for other surfaces.
    const QImage* GetBitmap() const { return fBitmap.get(); }
    // The font size of the font settings in tenths of a point.
    virtual int32_t GetFontHeightTenths(const QMFontSpec& font) const;

    // The Qt font of a spec on this surface (see above); the name
    // "DefaultGuiFont" gives the system's general font.
    QFont MakeFont(const QMFontSpec& spec) const;
    // The surface's mapping from logical units to the painter's own.
    QTransform Mapping() const;

    // Copies the whole picture of another offscreen surface onto this
    // surface's device, pixel for pixel, from the device's top-left.
    void CopyBitmapToDevice(const QPGraphicsImp& offscreen);

private:
    class Scope;
    friend class Scope;
    int32_t DotsPerInch() const { return fDotsPerInch; }
    void DrawTextBox(const std::string& text, const QRect& box, int flags, const QMFontSpec& font, int32_t angle);
    bool DrawPlacedText(QPainter& painter, const QString& text, const QPointF& baseline);

    QPainter* fPainter = nullptr;
    std::unique_ptr<QImage> fBitmap;
    std::unique_ptr<QPainter> fOwnPainter;
    int32_t fDotsPerInch = kQPScreenDotsPerInch;
    std::optional<QMPoint> fOrigin;
    std::optional<QMPoint> fScroll;
    std::optional<int32_t> fDrawMode;
    int32_t fViewportExtent = 100;
    std::optional<QMRegion> fClip;
    QMRect fBounds;
};
