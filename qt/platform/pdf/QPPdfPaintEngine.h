#pragma once

// The program's own PDF writer behind a QPainter: QPPdfPaintDevice is a
// paint device whose pages go into a QPPdfDocument. It writes what the
// print path draws: glyph runs as text (one text object a run, each glyph
// where the run put it), text Qt lays out (wrapped, turned) the same way,
// filled and stroked rectangles, lines and paths in solid colours, images,
// and clips, all under the painter's transform.
//
// Not written as Qt would: gradient and pattern brushes are filled with
// their colour, colours are opaque (a fully transparent one draws nothing),
// composition modes are ignored; a face whose outlines cannot be embedded
// is drawn as filled outlines (seen, but not found as text).

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>
#include <QTransform>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QPPdfDocument.h"

class QPPdfPaintDevice;

class QPPdfPaintEngine : public QPaintEngine {
public:
    explicit QPPdfPaintEngine(QPPdfPaintDevice& device);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    Type type() const override { return Type(User + 72); }

    // The painter's engine when it is this writer; null otherwise.
    static QPPdfPaintEngine* Of(QPainter& painter);
    // The next text item the painter hands over is this run, with the
    // characters it shows (one a glyph): QTextItem does not tell glyphs.
    void SetNextRun(const QGlyphRun* run, const QString* text) {
        fNextRun = run;
        fNextText = text;
    }

    // A run of one face drawn straight from the program's text drawing,
    // written as the same run handed over through the painter as a glyph
    // run would be: the glyph of each byte is `glyphOfByte[byte]` and shows
    // `charOfByte[byte]`, glyph i stands at (`xs[i]`, `baseline`) in the
    // painter's coordinates, in `color`. No glyph run is made, and the
    // painter's state is not flushed: its transform is taken from it here.
    // False, with nothing written, where the run must go through the
    // painter after all: the face cannot be embedded, or the painter holds
    // a clip not yet handed over (it hands a clip over with a drawing).
    bool DrawByteRun(const QRawFont& raw, const std::array<quint32, 256>& glyphOfByte,
                     const std::array<char16_t, 256>& charOfByte, const uint8_t* bytes, int count, const double* xs,
                     double baseline, const QColor& color);
    // Off, every run goes through the painter as a glyph run (the way the
    // runs went before DrawByteRun, kept to compare the two); on by default.
    static void SetTakesByteRuns(bool takes);

    // What the painter's clip would be for one run and the lines drawn with
    // it, given here instead of to the painter: a clip rectangle set on the
    // painter and the painter's own clip set back after it cost more than
    // the run. `rect` is in the painter's coordinates, `transform` the
    // painter's; the operation is the painter's (intersecting with no clip
    // on replaces). EndRunClip takes the clip back to what it was, as the
    // painter's clip set again would: both move the clip on, so a clip
    // written out for the run is written again after it where needed.
    void BeginRunClip(const QRect& rect, const QTransform& transform, Qt::ClipOperation operation);
    void EndRunClip();

    // A new page starts with no clip and the painter's state written anew.
    void PageBegun();

private:
    enum class Paint { kFill, kStroke, kBoth };
    void ApplyClip(const QPainterPath& path, Qt::ClipOperation operation);
    // The run's clip rectangle put among the painter's clips as the path it
    // is, as it stood before the painter's clip changes under it.
    void TakeRunClipAsPath();
    QPainterPath RunClipPath();
    // Writes the clip `bounds` (on the page) needs; false when the clip
    // leaves nothing to draw.
    bool Prepare(const QRectF& bounds);
    double StrokeReach() const;
    void SetFill(const QColor& color);
    std::string& BeginRunText(const QPPdfDocument::Face* face, double size);
    bool SetStroke();
    void AppendPath(const QPainterPath& devicePath);
    void Paint(const QPainterPath& logicalPath, bool fill);
    void DrawRun(const QGlyphRun& run, const QString* text, QPointF offset);
    void DrawOutlines(const QGlyphRun& run, QPointF offset);
    // What a byte of a face at a size writes: its glyph, the glyph's four
    // hex digits, its ink box (padded) and advance. The box is known once
    // the byte was drawn; the advance once it was drawn unclipped, which
    // also puts its glyph into the document.
    struct ByteGlyph {
        quint32 glyph = 0;
        bool boxed = false;
        bool used = false;
        char hex[4] = {};
        double advance = 0;
        // The padded ink box's edges.
        double left = 0, right = 0, top = 0, bottom = 0;
    };
    using ByteGlyphs = std::array<ByteGlyph, 256>;
    ByteGlyphs& ByteGlyphsOf(const QPPdfDocument::Face* face, double size);

    QPPdfPaintDevice& fDevice;
    QTransform fMatrix;
    QPen fPen;
    QBrush fBrush;
    bool fClipOn = false;
    std::vector<QPainterPath> fClips;  // in page coordinates
    int fClipGeneration = 0;
    // The clip the page's stream holds now.
    enum class Written { kNone, kRect, kPaths };
    Written fWritten = Written::kNone;
    QRectF fWrittenRect;
    int fWrittenGeneration = -1;
    std::map<std::pair<const void*, double>, std::vector<QRectF>> fGlyphBoxes;  // by face and size
    std::map<std::pair<const void*, double>, std::unique_ptr<ByteGlyphs>> fByteGlyphs;  // by face and size
    std::pair<const void*, double> fLastByteKey{nullptr, 0.0};
    ByteGlyphs* fLastByteGlyphs = nullptr;
    // The last byte run's matrix less its place, and how it was written.
    std::array<double, 4> fRunTurn{};
    std::string fRunTurnText;
    std::optional<QRgb> fFillWritten;
    std::optional<QRgb> fStrokeWritten;
    QByteArray fLineWritten;
    std::optional<double> fSpacingWritten;
    std::optional<std::pair<const void*, double>> fFontWritten;  // face and size
    // Kept from run to run so that their memory is reused.
    std::string fRunText;
    std::vector<double> fAdvances;
    const QGlyphRun* fNextRun = nullptr;
    const QString* fNextText = nullptr;
    // The run's clip while it is kept as a rectangle: the rectangle and
    // transform it was given, whether it replaces the painter's clips, the
    // rectangle on the page its path bounds and whether that path is the
    // rectangle RectOf finds.
    bool fRunRectOn = false;
    bool fRunReplaces = false;
    bool fRunIsRect = false;
    QRect fRunRect;
    QTransform fRunTransform;
    QRectF fRunPageRect;
    // The clip before the run's was put among the painter's as a path, and
    // the run's rectangle as a path, its memory reused from run to run.
    bool fRunTookPath = false;
    std::vector<QPainterPath> fClipsBeforeRun;
    bool fClipOnBeforeRun = false;
    QPainterPath fRunClip;
};

class QPPdfPaintDevice : public QPaintDevice {
public:
    // Pages of `paper` points until another size is set.
    QPPdfPaintDevice(QIODevice& out, const QString& title, const QString& creator, QSizeF paper);
    ~QPPdfPaintDevice() override;

    QPaintEngine* paintEngine() const override { return fEngine.get(); }
    // The size of the pages that start from now on.
    void SetPaperSize(QSizeF paper) { fPaper = paper; }
    // Ends the page and starts the next; false once writing failed.
    bool NewPage();
    // Ends the last page and writes the rest of the file.
    bool Finish();
    QPPdfDocument& Document() { return fDocument; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class QPPdfPaintEngine;
    QPPdfDocument fDocument;
    std::unique_ptr<QPPdfPaintEngine> fEngine;
    QSizeF fPaper;
    QSizeF fPageSize;  // the page being drawn
};
