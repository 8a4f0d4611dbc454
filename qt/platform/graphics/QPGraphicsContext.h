#pragma once

// The engine's drawing context over Qt: a QPainter on a QImage (a window's
// backing image or an offscreen bitmap) or on any other paint device (a PDF
// writer, a printer). The engine's mapping modes become the painter's
// transform; the engine's text bytes (Windows-1252) become QString at the
// moment they are measured or drawn.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "TxDeviceMapping.h"
#include "TxGraphicsContext.h"

class QPBackedWindow;
class QPBoundsPaintDevice;
class QPGraphicsPlatform;

// Whether a character's advance in `font` must come from laying out the
// one-character string rather than from its glyph alone: a control, format
// character, mark or separator other than the space, or a font that adds
// capitals or spacing of its own.
bool QPAdvanceNeedsShaping(QChar c, const QFont& font);

class QPGraphicsContext final : public TxGraphicsContext {
public:
    // Draws into `device` (not owned), or into a bitmap of its own made by
    // SelectNewBitmap when device is null. Dots per inch are the device's
    // or, without one, the given ones.
    QPGraphicsContext(QPGraphicsPlatform& platform, QPaintDevice* device, int32_t dotsPerInch);
    ~QPGraphicsContext() override;

    QPaintDevice* PaintDevice() const;
    // The bitmap of an offscreen context (null for other contexts).
    const QImage* Bitmap() const { return fOwnImage.get(); }
    // Ends painting so that the device can be shown or copied; the next
    // call begins again.
    void Flush();
    // The painter on the device, begun on first use, so that the program's
    // own drawing shares it (a PDF takes one painter from its first page to
    // its last); null when the device cannot be painted.
    QPainter* ActivePainter() { return Painter(); }
    // Someone else changed the painter's clip or mapping: the context sets
    // its own again the next time it draws.
    void ForgetAppliedState() { fApplied.reset(); }

    // The vertical ratio of viewport to window extent (1 in text mapping),
    // and setting it as an anisotropic mapping of 100 by 100.
    double GetScaleFactor() const { return Mapping().GetScaleFactor(); }
    void SetScaleFactor(double factor);

    int32_t DotsPerInchX() const override { return fDotsPerInch; }
    int32_t DotsPerInchY() const override { return fDotsPerInch; }
    // A printer's: characters placed at whole dots of it (0, the default:
    // as measured).
    int32_t GetPlacementResolution() const override { return fPlacementDotsPerInch; }
    void SetPlacementResolution(int32_t dotsPerInch) { fPlacementDotsPerInch = std::max(0, dotsPerInch); }
    int32_t BitsPerPixel() const override { return 32; }
    void SetMapMode(TxMapMode mode) override;
    TxMapMode GetMapMode() const override { return Mapping().Mode(); }
    void SetWindowExtent(int32_t x, int32_t y) override;
    void SetViewportExtent(int32_t x, int32_t y) override;
    void SetWindowOrigin(TxPlatformPoint origin) override;
    void SetViewportOrigin(TxPlatformPoint origin) override;
    TxPlatformPoint GetWindowOrigin() const override { return Mapping().WindowOrigin(); }
    TxPlatformPoint GetViewportOrigin() const override { return Mapping().ViewportOrigin(); }
    TxPlatformPoint LogicalToDevice(TxPlatformPoint point) const override { return Mapping().LogicalToDevice(point); }
    int32_t SaveState() override;
    bool RestoreState(int32_t id) override;
    void SelectClip(const TxRegion* region) override;
    TxPlatformRect GetClipBox() const override;
    TxColorRef SetBackColor(TxColorRef color) override;
    TxColorRef SetTextColor(TxColorRef color) override;
    TxBackMode SetBackMode(TxBackMode mode) override;
    void FillRect(const TxPlatformRect& rect, TxColorRef color) override;
    void FrameRect(const TxPlatformRect& rect, TxColorRef color) override;
    void InvertRect(const TxPlatformRect& rect) override;
    void DrawLine(TxPlatformPoint from, TxPlatformPoint to, const TxPen& pen) override;
    void ScrollPixels(const TxPlatformRect& rect, int32_t dx, int32_t dy, const TxPlatformRect* clip,
                      TxRegion* uncovered) override;
    void CopyPixels(const TxPlatformRect& destination, TxGraphicsContext& source,
                    TxPlatformPoint sourceOrigin) override;
    std::unique_ptr<TxGraphicsContext> CreateCompatibleContext() override;
    bool SelectNewBitmap(int32_t width, int32_t height) override;
    TxFontHandle SelectFont(TxFontHandle font) override;
    TxFontHandle GetSelectedFont() const override { return State().font; }
    TxTextMetrics GetTextMetrics() const override;
    void GetCharAdvances(TxFixed advances[256]) const override;
    void GetCharAdvancesOf(const uint8_t* text, int32_t count, TxFixed advances[256]) const override;
    std::string GetTextFace() const override;
    void SetTextJustification(int32_t extra, int32_t breakCount) override;
    void TextOut(int32_t x, int32_t y, const uint8_t* text, int32_t count) override;
    void ExtTextOut(int32_t x, int32_t y, uint32_t options, const TxPlatformRect* clip, const uint8_t* text,
                    int32_t count, const int32_t* advances) override;
    // Glyphs at the exact places: the painter takes fractional units.
    void ExtTextOutExact(TxFixed x, int32_t y, uint32_t options, const TxPlatformRect* clip, const uint8_t* text,
                         int32_t count, const TxFixed* advances) override;

    // The device pixels drawn since the context began (the window asks for
    // only these to be shown again).
    QRect Touched() const;
    // A window context: while the window only records what the engine
    // draws (QPBackedWindow::RecordsEngineDrawing), nothing is drawn into
    // its image and only the places are noted; offscreen contexts made
    // meanwhile draw nothing either.
    void RecordFor(const QPBackedWindow* window) { fWindow = window; }
    bool IsRecording() const;

private:
    // Notes a drawing in the painter's coordinates as touched.
    void Touch(const QRectF& drawn);
    // While recording: notes the drawing as touched and answers true, so
    // that the caller draws nothing.
    bool Recorded(const QRectF& drawn);
    // The device the painter draws on: the real one, or while recording
    // one that only notes where drawing lands.
    QPaintDevice* TargetDevice();
    TxDeviceState& State() { return fStates.Current(); }
    const TxDeviceState& State() const { return fStates.Current(); }
    TxDeviceMapping& Mapping() { return State().mapping; }
    const TxDeviceMapping& Mapping() const { return State().mapping; }
    static constexpr int kReferencePixels = 2048;
    TxFixed Advance(const QFontMetricsF& reference, const QFont& font, double scale, uint8_t byte) const;
    // The font's advances with those of the text's bytes measured.
    const std::array<TxFixed, 256>& AdvancesOf(const uint8_t* text, int32_t count) const;
    TxTextMetrics MeasureMetrics() const;
    QPainter* Painter();
    void Apply();
    void ApplyFont();
    QFont CurrentFont() const;
    void DrawRun(double x, double y, const uint8_t* text, int32_t count, const std::vector<double>& advances);
    // A run clipped and filled as the options say.
    void DrawClippedRun(double x, int32_t y, uint32_t options, const TxPlatformRect* clip, const uint8_t* text,
                        int32_t count, const std::vector<double>& widths);
    bool DrawGlyphs(QPainter& painter, double x, double baseline, const uint8_t* text, int32_t count,
                    const std::vector<double>& advances);

    QPGraphicsPlatform& fPlatform;
    QPaintDevice* fDevice;
    std::unique_ptr<QImage> fOwnImage;
    // The window this context draws into, asked whether it records only.
    const QPBackedWindow* fWindow = nullptr;
    // An offscreen context made while its window recorded: it draws
    // nothing, and has a size instead of a bitmap.
    bool fRecordOnly = false;
    QSize fBitmapSize;
    std::unique_ptr<QPBoundsPaintDevice> fBounds;
    int32_t fDotsPerInch;
    int32_t fPlacementDotsPerInch = 0;
    QPainter fPainter;
    TxDeviceStates fStates;
    TxFontHandle fRawFontHandle = 0;
    QRawFont fRawFont;  // the stand-in font of an unknown fRawFontHandle, for drawing glyph runs
    // A glyph run's text, glyphs and places, kept so that their memory is reused.
    QString fRunText;
    QList<quint32> fRunGlyphs;
    QList<QPointF> fRunPositions;
    std::vector<double> fRunX;
    // An exact run's advances in points, kept from run to run.
    std::vector<double> fRunWidths;
    QPen fRunPen;
    QRect fTouched;
    // What Apply and ApplyFont last gave the painter; none until the
    // painter began. A clip, mapping or font set again unchanged still marks
    // the painter's state as changed, which a PDF writer answers with a
    // fresh graphics state, the clip path written out again and the pen anew.
    struct Applied {
        bool hasClip = false;
        TxRegion clip;
        QTransform mapping;
        std::optional<TxFontHandle> font;  // none: the painter's own, as it began
        bool clipStale = false;  // a run's clip was set over it
    };
    std::optional<Applied> fApplied;
};
