#include "QPGraphicsContext.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "QPBackedWindow.h"
#include "QPBoundsPaintDevice.h"
#include "QMCodePage.h"
#include "QPConvert.h"
#include "QPGlyphRunDrawing.h"
#include "QPGraphicsPlatform.h"
#include "QPPdfPaintEngine.h"

namespace {

QColor ToQColor(TxColorRef color) { return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)); }

QRect ToQRect(const TxPlatformRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

QString ToQString(const uint8_t* text, int32_t count) {
    return QPToQString(std::string_view(reinterpret_cast<const char*>(text), size_t(count)));
}

QRegion ToQRegion(const TxRegion& region) {
    QRegion out;
    for (const TxPlatformRect& r : region) out += ToQRect(r);
    return out;
}

QTransform ToQTransform(const TxMappingTransform& t) {
    return QTransform(t.scaleX, 0, 0, t.scaleY, t.offsetX, t.offsetY);
}

QString CharString(uint8_t byte) { return ToQString(&byte, 1); }

// What each byte of the program's code page shows, as a UTF-16 unit.
const std::array<char16_t, 256>& CodePointsOfBytes() {
    static const std::array<char16_t, 256> kUnits = [] {
        std::array<char16_t, 256> units{};
        for (int c = 0; c < 256; ++c) units[size_t(c)] = char16_t(QMCodePage::ToCodePoint(uint8_t(c)));
        return units;
    }();
    return kUnits;
}

TxFixed ToFixed(double units) { return TxFixed(std::lround(units * 65536.0)); }


// The glyphs of a run, placed at `positions` on one baseline, whose ink
// can reach a pixel the painter may change: [first, second). A line drawn
// again into a band or a part of a few pixels is drawn whole, and the
// raster engine finds each glyph's image before it clips it away. Whole
// where that cannot be told: a device other than an image, or a transform
// that scales or turns. The ink is the face's outline bounds, widened by
// a few pixels for hinting and a glyph's place between two pixels.
std::pair<int, int> GlyphsThatCanShow(QPainter& painter, const QRectF& ink, const QPointF* positions, int count) {
    const QPaintDevice* device = painter.device();
    const QTransform& transform = painter.deviceTransform();
    if (count == 0 || device == nullptr || device->devType() != QInternal::Image || ink.isNull() ||
        transform.type() > QTransform::TxTranslate)
        return {0, count};
    QRectF reach(-transform.dx(), -transform.dy(), device->width(), device->height());
    if (painter.hasClipping()) reach &= painter.clipBoundingRect();
    constexpr double kSpill = 3;
    reach.adjust(-kSpill, -kSpill, kSpill, kSpill);
    const double baseline = positions[0].y();
    if (baseline + ink.bottom() < reach.top() || baseline + ink.top() > reach.bottom()) return {0, 0};
    int first = 0;
    while (first < count && positions[first].x() + ink.right() < reach.left()) ++first;
    int last = count;
    while (last > first && positions[last - 1].x() + ink.left() > reach.right()) --last;
    return {first, last};
}

}  // namespace

QPGraphicsContext::QPGraphicsContext(QPGraphicsPlatform& platform, QPaintDevice* device, int32_t dotsPerInch)
    : fPlatform(platform), fDevice(device), fDotsPerInch(dotsPerInch) {
    if (device != nullptr && device->logicalDpiX() > 0 && dotsPerInch <= 0) fDotsPerInch = device->logicalDpiX();
    if (fDotsPerInch <= 0) fDotsPerInch = 96;
}

QPGraphicsContext::~QPGraphicsContext() { Flush(); }

bool QPGraphicsContext::IsRecording() const { return fRecordOnly || (fWindow != nullptr && fWindow->RecordsEngineDrawing()); }

QRect QPGraphicsContext::Touched() const { return fBounds ? fTouched | fBounds->Bounds() : fTouched; }

QPaintDevice* QPGraphicsContext::TargetDevice() {
    if (!IsRecording()) return PaintDevice();
    const QPaintDevice* real = PaintDevice();
    const QSize size = real ? QSize(real->width(), real->height()) : fBitmapSize;
    if (size.isEmpty()) return nullptr;
    if (!fBounds || fBounds->Size() != size) {
        if (fPainter.isActive() && fPainter.device() == fBounds.get()) Flush();
        // Bounds noted so far are kept through a change of size.
        const QRect noted = fBounds ? fBounds->Bounds() : QRect();
        fTouched |= noted;
        const int dpiX = real ? real->logicalDpiX() : fDotsPerInch;
        const int dpiY = real ? real->logicalDpiY() : fDotsPerInch;
        fBounds = std::make_unique<QPBoundsPaintDevice>(size, dpiX, dpiY);
    }
    return fBounds.get();
}

bool QPGraphicsContext::Recorded(const QRectF& drawn) {
    if (!IsRecording()) return false;
    // A bitmap made while the window records is never copied anywhere:
    // where it is drawn into is noted by no one either (its copy to the
    // window is noted there).
    if (fRecordOnly) return true;
    if (Painter() != nullptr) Touch(drawn);
    return true;
}

QPaintDevice* QPGraphicsContext::PaintDevice() const {
    if (fDevice != nullptr) return fDevice;
    return fOwnImage != nullptr && !fOwnImage->isNull() ? fOwnImage.get() : nullptr;
}

void QPGraphicsContext::Flush() {
    if (fPainter.isActive()) fPainter.end();
    fApplied.reset();
}

QPainter* QPGraphicsContext::Painter() {
    QPaintDevice* target = TargetDevice();
    // The window began or stopped recording since the painter began.
    if (fPainter.isActive() && fPainter.device() != target) Flush();
    if (!fPainter.isActive()) {
        QPaintDevice* device = target;
        if (device == nullptr || !fPainter.begin(device)) return nullptr;
        fApplied.reset();
        Apply();
    }
    return &fPainter;
}

// Only what changed since the last call goes to the painter. Everyone else
// who draws with it puts it back as it was (save and restore), so what was
// applied last is what it holds.
void QPGraphicsContext::Apply() {
    if (!fPainter.isActive()) return;
    const TxDeviceState& state = State();
    const QTransform mapping = ToQTransform(Mapping().Transform());
    const bool sameClip =
        fApplied && !fApplied->clipStale && fApplied->hasClip == state.hasClip && (!state.hasClip || fApplied->clip == state.clip);
    if (!sameClip) {
        // The clip is in device pixels: it is set before the mapping.
        fPainter.setWorldTransform(QTransform());
        if (state.hasClip)
            fPainter.setClipRegion(ToQRegion(state.clip));
        else
            fPainter.setClipping(false);
        fPainter.setWorldTransform(mapping);
    } else if (fApplied->mapping != mapping) {
        fPainter.setWorldTransform(mapping);
    }
    if (!sameClip) {
        const std::optional<TxFontHandle> font = fApplied ? fApplied->font : std::nullopt;
        fApplied = Applied{state.hasClip, state.hasClip ? state.clip : TxRegion(), mapping, font};
    }
    fApplied->mapping = mapping;
}

// The painter is given the selected font only when text is drawn with it:
// the engine selects a font for every run it measures and selects the one
// before again after it, which needs nothing of the painter.
void QPGraphicsContext::ApplyFont() {
    if (!fPainter.isActive() || !fApplied) return;
    if (fApplied->font == State().font) return;
    fPainter.setFont(CurrentFont());
    fApplied->font = State().font;
}

QFont QPGraphicsContext::CurrentFont() const { return fPlatform.FontOf(State().font); }

void QPGraphicsContext::SetMapMode(TxMapMode mode) {
    if (Mapping().SetMode(mode) == TxMappingChange::Changed) Apply();
}

void QPGraphicsContext::SetScaleFactor(double factor) {
    Mapping().SetScaleFactor(factor);
    Apply();
}

void QPGraphicsContext::SetWindowExtent(int32_t x, int32_t y) {
    if (Mapping().SetWindowExtent(x, y) == TxMappingChange::Changed) Apply();
}

void QPGraphicsContext::SetViewportExtent(int32_t x, int32_t y) {
    if (Mapping().SetViewportExtent(x, y) == TxMappingChange::Changed) Apply();
}

void QPGraphicsContext::SetWindowOrigin(TxPlatformPoint origin) {
    Mapping().SetWindowOrigin(origin);
    Apply();
}

void QPGraphicsContext::SetViewportOrigin(TxPlatformPoint origin) {
    Mapping().SetViewportOrigin(origin);
    Apply();
}

int32_t QPGraphicsContext::SaveState() { return fStates.Save(); }

bool QPGraphicsContext::RestoreState(int32_t id) {
    if (!fStates.Restore(id)) return false;
    Apply();
    return true;
}

void QPGraphicsContext::SelectClip(const TxRegion* region) {
    State().SelectClip(region);
    Apply();
}

TxPlatformRect QPGraphicsContext::GetClipBox() const {
    QPaintDevice* device = PaintDevice();
    const TxPlatformRect surface = device != nullptr ? TxPlatformRect{0, 0, device->width(), device->height()}
                                   : TxPlatformRect{0, 0, fBitmapSize.width(), fBitmapSize.height()};
    return State().ClipBox(surface);
}

TxColorRef QPGraphicsContext::SetBackColor(TxColorRef color) { return std::exchange(State().backColor, color); }

TxColorRef QPGraphicsContext::SetTextColor(TxColorRef color) { return std::exchange(State().textColor, color); }

TxBackMode QPGraphicsContext::SetBackMode(TxBackMode mode) { return std::exchange(State().backMode, mode); }

void QPGraphicsContext::Touch(const QRectF& drawn) {
    if (!fPainter.isActive()) return;
    // A pixel of slack around the mapped rectangle for antialiased edges.
    fTouched |= fPainter.worldTransform().mapRect(drawn).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void QPGraphicsContext::FillRect(const TxPlatformRect& rect, TxColorRef color) {
    if (Recorded(ToQRect(rect))) return;
    if (QPainter* painter = Painter()) {
        painter->fillRect(ToQRect(rect), ToQColor(color));
        Touch(ToQRect(rect));
    }
}

void QPGraphicsContext::FrameRect(const TxPlatformRect& rect, TxColorRef color) {
    if (Recorded(ToQRect(rect))) return;
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    QColor c = ToQColor(color);
    painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, 1), c);
    painter->fillRect(QRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1), c);
    painter->fillRect(QRect(rect.left, rect.top, 1, rect.bottom - rect.top), c);
    painter->fillRect(QRect(rect.right - 1, rect.top, 1, rect.bottom - rect.top), c);
    Touch(ToQRect(rect));
}

void QPGraphicsContext::InvertRect(const TxPlatformRect& rect) {
    if (Recorded(ToQRect(rect))) return;
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->fillRect(ToQRect(rect), Qt::white);
    painter->restore();
    Touch(ToQRect(rect));
}

void QPGraphicsContext::DrawLine(TxPlatformPoint from, TxPlatformPoint to, const TxPen& pen) {
    if (fRecordOnly) return;
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    QPen qpen(ToQColor(pen.color), std::max(1, pen.width), pen.style == TxPenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    qpen.setCapStyle(Qt::FlatCap);
    painter->setPen(qpen);
    painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    Touch(QRectF(QPointF(from.x, from.y), QPointF(to.x, to.y)).normalized().adjusted(-pen.width, -pen.width, pen.width, pen.width));
}

void QPGraphicsContext::ScrollPixels(const TxPlatformRect& rect, int32_t dx, int32_t dy, const TxPlatformRect* clip,
                                     TxRegion* uncovered) {
    QRect area = ToQRect(rect);
    if (clip != nullptr) area &= ToQRect(*clip);
    QImage* image = dynamic_cast<QImage*>(PaintDevice());
    // While recording the pixels stay: the whole area is drawn again.
    if (IsRecording()) {
        fTouched |= area;
    } else if (image != nullptr && !area.isEmpty()) {
        Flush();
        QImage moved = image->copy(area);
        QPainter painter(image);
        painter.setClipRect(area);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
        fTouched |= area;
    }
    if (uncovered != nullptr) {
        uncovered->clear();
        QRegion rest = QRegion(area) - QRegion(area.translated(dx, dy));
        for (const QRect& r : rest) uncovered->push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
}

void QPGraphicsContext::CopyPixels(const TxPlatformRect& destination, TxGraphicsContext& source,
                                   TxPlatformPoint sourceOrigin) {
    auto* qsource = dynamic_cast<QPGraphicsContext*>(&source);
    if (qsource == nullptr || Recorded(ToQRect(destination))) return;
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    qsource->Flush();
    const QImage* bitmap = qsource->Bitmap();
    if (bitmap == nullptr) return;
    QRect target = ToQRect(destination);
    painter->drawImage(target, *bitmap, QRect(QPoint(sourceOrigin.x, sourceOrigin.y), target.size()));
    Touch(target);
}

std::unique_ptr<TxGraphicsContext> QPGraphicsContext::CreateCompatibleContext() {
    auto compatible = std::make_unique<QPGraphicsContext>(fPlatform, nullptr, fDotsPerInch);
    compatible->fRecordOnly = IsRecording();
    return compatible;
}

bool QPGraphicsContext::SelectNewBitmap(int32_t width, int32_t height) {
    if (fDevice != nullptr || width <= 0 || height <= 0) return false;
    Flush();
    // What is drawn into it is never copied anywhere: no pixels are made.
    if (fRecordOnly) {
        fOwnImage.reset();
        fBitmapSize = QSize(width, height);
        return true;
    }
    fOwnImage = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    if (fOwnImage->isNull()) return false;
    fOwnImage->fill(Qt::white);
    return true;
}

TxFontHandle QPGraphicsContext::SelectFont(TxFontHandle font) {
    TxFontHandle previous = State().font;
    if (font != 0 && !fPlatform.HasFont(font)) return 0;
    State().font = font;
    return previous;
}

TxTextMetrics QPGraphicsContext::GetTextMetrics() const {
    if (const TxTextMetrics* cached = fPlatform.CachedMetrics(State().font)) return *cached;
    const TxTextMetrics out = MeasureMetrics();
    fPlatform.CacheMetrics(State().font, out);
    return out;
}

TxTextMetrics QPGraphicsContext::MeasureMetrics() const {
    QFontMetricsF metrics(CurrentFont());
    TxTextMetrics out;
    out.ascent = int32_t(std::lround(metrics.ascent()));
    out.descent = int32_t(std::lround(metrics.descent()));
    out.height = out.ascent + out.descent;
    out.externalLeading = int32_t(std::lround(metrics.leading()));
    out.averageWidth = int32_t(std::lround(metrics.averageCharWidth()));
    out.maxWidth = int32_t(std::lround(metrics.maxWidth()));
    out.internalLeading = out.height - CurrentFont().pixelSize();
    out.charSet = 0;
    return out;
}

// Advances at small sizes come rounded to 1/64 of a unit; they are read at
// a large size and scaled down, so that a 12-point face keeps its design
// advance (0.6 em for the Courier faces) to the 16.16 unit.
bool QPAdvanceNeedsShaping(QChar c, const QFont& font) {
    // What the one-character layout does beyond the glyph's advance:
    // capitals other than as written, spacing added to each letter or word.
    if (font.capitalization() != QFont::MixedCase || font.letterSpacing() != 0 || font.wordSpacing() != 0)
        return true;
    if (c == QChar::Space) return false;
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: return false;
    // Controls, format characters (the soft hyphen), marks and the other
    // separators: the layout gives them widths of its own.
    default: return true;
    }
}

// A character that shows as its own glyph is measured as that glyph (the
// font's fallback included), which gives what laying out the one-character
// string gives without running the shaper: that would load the shaping
// library's code into the process for a few dozen characters a font.
TxFixed QPGraphicsContext::Advance(const QFontMetricsF& reference, const QFont& font, double scale,
                                   uint8_t byte) const {
    const QString shown = CharString(byte);
    if (shown.size() == 1 && !QPAdvanceNeedsShaping(shown[0], font))
        return ToFixed(reference.horizontalAdvance(shown[0]) * scale);
    return ToFixed(reference.horizontalAdvance(shown) * scale);
}

void QPGraphicsContext::GetCharAdvances(TxFixed advances[256]) const {
    static const std::array<uint8_t, 256> kEveryByte = [] {
        std::array<uint8_t, 256> bytes{};
        for (int c = 0; c < 256; ++c) bytes[size_t(c)] = uint8_t(c);
        return bytes;
    }();
    const auto& known = AdvancesOf(kEveryByte.data(), 256);
    std::copy(known.begin(), known.end(), advances);
}

void QPGraphicsContext::GetCharAdvancesOf(const uint8_t* text, int32_t count, TxFixed advances[256]) const {
    const auto& known = AdvancesOf(text, count);
    for (int32_t i = 0; i < count; ++i) advances[text[i]] = known[text[i]];
}

const std::array<TxFixed, 256>& QPGraphicsContext::AdvancesOf(const uint8_t* text, int32_t count) const {
    // An unknown handle measures a stand-in, kept nowhere.
    static thread_local QPGraphicsPlatform::MeasuredAdvances standIn;
    QPGraphicsPlatform::MeasuredAdvances* cached = fPlatform.CachedAdvances(State().font);
    if (cached == nullptr) {
        standIn.measured.reset();
        cached = &standIn;
    }
    std::optional<QFont> large;
    std::optional<QFontMetricsF> reference;
    double scale = 1;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t byte = text[i];
        if (cached->measured[byte]) continue;
        if (!reference) {
            large.emplace(CurrentFont());
            scale = double(std::max(1, large->pixelSize())) / kReferencePixels;
            large->setPixelSize(kReferencePixels);
            reference.emplace(*large);
        }
        cached->values[byte] = Advance(*reference, *large, scale, byte);
        cached->measured.set(byte);
    }
    return cached->values;
}

std::string QPGraphicsContext::GetTextFace() const {
    return QPFromQString(QFontInfo(CurrentFont()).family());
}

void QPGraphicsContext::SetTextJustification(int32_t extra, int32_t breakCount) {
    State().justifyExtra = extra;
    State().justifyBreaks = breakCount;
}

void QPGraphicsContext::DrawRun(double x, double y, const uint8_t* text, int32_t count,
                                const std::vector<double>& advances) {
    if (count <= 0) return;
    double total = 0;
    for (double advance : advances) total += advance;
    if (IsRecording()) {
        const TxTextMetrics tm = GetTextMetrics();
        Recorded(QRectF(x, y, total + tm.maxWidth + 1, tm.ascent + tm.descent + 1));
        return;
    }
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    ApplyFont();
    // Qt's metrics of the font, kept with its face: a run is drawn in the
    // font of the runs before it, time after time.
    double ascent = 0, descent = 0, maxWidth = 0;
    if (const QPGraphicsPlatform::RunFace* face = fPlatform.RunFaceOf(State().font)) {
        ascent = face->ascent;
        descent = face->descent;
        maxWidth = face->maxWidth;
    } else {
        const QFontMetricsF metrics(CurrentFont());
        ascent = metrics.ascent();
        descent = metrics.descent();
        maxWidth = metrics.maxWidth();
    }
    if (State().backMode == TxBackMode::Opaque)
        painter->fillRect(QRectF(x, y, total, ascent + descent), ToQColor(State().backColor));
    // The pen is kept from run to run: a painter given the pen it holds
    // (shared, not a copy made afresh) sees at once that nothing changed.
    const QColor textColor = ToQColor(State().textColor);
    if (fRunPen.color() != textColor) fRunPen = QPen(textColor);
    painter->setPen(fRunPen);
    // The engine placed the text's top from the whole-unit ascent it was
    // told: the baseline stands that far below it.
    double baseline = y + GetTextMetrics().ascent;
    Touch(QRectF(x, y, total + maxWidth, ascent + descent));
    if (DrawGlyphs(*painter, x, baseline, text, count, advances)) return;
    double pen = x;
    for (int32_t i = 0; i < count; ++i) {
        painter->drawText(QPointF(pen, baseline), CharString(text[i]));
        pen += advances[size_t(i)];
    }
}

// The run as one glyph run placed by the given advances: a PDF writer or a
// printer then takes one text object a run instead of one a character. False,
// with nothing drawn, when the font lacks a character, so that drawing a
// character at a time can take it from a fallback face.
bool QPGraphicsContext::DrawGlyphs(QPainter& painter, double x, double baseline, const uint8_t* text, int32_t count,
                                   const std::vector<double>& advances) {
    // The program's PDF writer takes a known font's run as it stands: the
    // bytes, their places and the colour, with no glyph run in between.
    const QPGraphicsPlatform::RunFace* known = fPlatform.RunFaceOf(State().font);
    if (known != nullptr && known->raw.isValid())
        if (QPPdfPaintEngine* writer = QPPdfPaintEngine::Of(painter)) {
            for (int32_t i = 0; i < count; ++i)
                if (known->glyphs[text[i]] == 0) return false;
            fRunX.resize(size_t(count));
            double pen = x;
            for (int32_t i = 0; i < count; ++i) {
                fRunX[size_t(i)] = pen;
                pen += advances[size_t(i)];
            }
            if (writer->DrawByteRun(known->raw, known->glyphs, CodePointsOfBytes(), text, count, fRunX.data(),
                                    baseline, painter.pen().color())) {
                QPDrawRunLines(painter, CurrentFont(), x, pen, baseline);
                return true;
            }
        }
    // The run's text, glyphs and places go into lists kept from run to run:
    // once the run is drawn nothing else holds them, so each run fills them
    // in place instead of allocating three lists of its own.
    QRawFont raw;
    const QPGraphicsPlatform::RunFace* face = fPlatform.RunFaceOf(State().font);
    fRunText.resize(count);
    QChar* units = fRunText.data();
    for (int32_t i = 0; i < count; ++i) units[i] = QChar(char16_t(QMCodePage::ToCodePoint(text[i])));
    // A known font's glyphs come from its face's table of the 256 bytes.
    if (face != nullptr) {
        raw = face->raw;
        fRunGlyphs.resize(count);
        quint32* glyphs = fRunGlyphs.data();
        for (int32_t i = 0; i < count; ++i) glyphs[i] = face->glyphs[text[i]];
    } else {
        if (fRawFontHandle != State().font || !fRawFont.isValid()) {
            fRawFont = QRawFont::fromFont(CurrentFont());
            fRawFontHandle = State().font;
        }
        raw = fRawFont;
        if (raw.isValid()) fRunGlyphs = raw.glyphIndexesForString(fRunText);
    }
    if (!raw.isValid()) return false;
    if (fRunGlyphs.size() != count || std::find(fRunGlyphs.cbegin(), fRunGlyphs.cend(), 0u) != fRunGlyphs.cend())
        return false;
    fRunPositions.resize(count);
    QPointF* positions = fRunPositions.data();
    double pen = x;
    for (int32_t i = 0; i < count; ++i) {
        positions[i] = QPointF(pen, baseline);
        pen += advances[size_t(i)];
    }
    // Only the glyphs that can show are handed on; the run's lines are
    // drawn over its whole width as before.
    if (face != nullptr) {
        const auto [first, last] = GlyphsThatCanShow(painter, face->InkBounds(), positions, count);
        if (last <= first) {
            QPDrawRunLines(painter, CurrentFont(), x, pen, baseline);
            return true;
        }
        if (first > 0 || last < count) {
            fRunGlyphs.remove(last, count - last);
            fRunGlyphs.remove(0, first);
            fRunPositions.remove(last, count - last);
            fRunPositions.remove(0, first);
        }
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(fRunGlyphs);
    run.setPositions(fRunPositions);
    QPDrawGlyphRunWithLines(painter, run, CurrentFont(), x, pen, baseline, fRunText);
    return true;
}

void QPGraphicsContext::TextOut(int32_t x, int32_t y, const uint8_t* text, int32_t count) {
    if (count <= 0) return;
    TxTextMetrics tm = GetTextMetrics();
    std::vector<double> advances(static_cast<size_t>(count));
    // Justification spreads the extra over the break characters, the
    // remainder going to the first ones; a negative extra narrows them the
    // same way, so that the whole extra is spent either way.
    int32_t breaks = State().justifyBreaks;
    int32_t extra = State().justifyExtra;
    int32_t each = breaks > 0 ? extra / breaks : 0;
    int32_t rest = breaks > 0 ? extra % breaks : 0;  // the sign of extra
    int32_t seen = 0;
    const auto& widths = AdvancesOf(text, count);
    for (int32_t i = 0; i < count; ++i) {
        advances[size_t(i)] = widths[text[i]] / 65536.0;
        if (breaks > 0 && text[i] == tm.breakChar) {
            advances[size_t(i)] += each + (seen < std::abs(rest) ? (rest < 0 ? -1 : 1) : 0);
            ++seen;
        }
    }
    DrawRun(x, y, text, count, advances);
}

// No save and restore around the run: saving makes a PDF writer write out
// the painter's whole state at once, so each run cost a graphics state of
// its own besides the one it draws in. The run's clip is taken back by
// applying the context's own clip again, which the painter only writes out
// once something is drawn with it.
void QPGraphicsContext::ExtTextOut(int32_t x, int32_t y, uint32_t options, const TxPlatformRect* clip,
                                   const uint8_t* text, int32_t count, const int32_t* advances) {
    std::vector<double> widths(size_t(std::max(count, 0)));
    const std::array<TxFixed, 256>* own = advances == nullptr ? &AdvancesOf(text, count) : nullptr;
    for (int32_t i = 0; i < count; ++i)
        widths[size_t(i)] = advances != nullptr ? advances[i] : (*own)[text[i]] / 65536.0;
    DrawClippedRun(x, y, options, clip, text, count, widths);
}

void QPGraphicsContext::ExtTextOutExact(TxFixed x, int32_t y, uint32_t options, const TxPlatformRect* clip,
                                        const uint8_t* text, int32_t count, const TxFixed* advances) {
    // The engine draws a line a run: the list of advances is kept.
    std::vector<double>& widths = fRunWidths;
    widths.resize(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) widths[size_t(i)] = advances[i] / 65536.0;
    DrawClippedRun(x / 65536.0, y, options, clip, text, count, widths);
}

void QPGraphicsContext::DrawClippedRun(double x, int32_t y, uint32_t options, const TxPlatformRect* clip,
                                       const uint8_t* text, int32_t count, const std::vector<double>& widths) {
    if (fRecordOnly) return;
    QPainter* painter = Painter();
    if (painter == nullptr) return;
    const bool clipped = clip != nullptr && (options & kTxTextClipped) != 0;
    if (clip != nullptr && (options & kTxTextOpaque)) painter->fillRect(ToQRect(*clip), ToQColor(State().backColor));
    // Without a clip of the context's own the run's rectangle replaces
    // whatever the painter last held: a print preview's painter keeps a
    // clip it was told to drop, and intersecting with that would hide
    // every run after the first. The program's PDF writer takes the run's
    // clip from the context itself, and the painter's clip stays.
    const Qt::ClipOperation operation = State().hasClip ? Qt::IntersectClip : Qt::ReplaceClip;
    QPPdfPaintEngine* writer = clipped ? QPPdfPaintEngine::Of(*painter) : nullptr;
    if (writer != nullptr)
        writer->BeginRunClip(ToQRect(*clip), painter->combinedTransform(), operation);
    else if (clipped)
        painter->setClipRect(ToQRect(*clip), operation);
    TxBackMode mode = State().backMode;
    State().backMode = TxBackMode::Transparent;  // the opaque option fills the clip, not the run
    const QPen pen = painter->pen();
    DrawRun(x, y, text, count, widths);
    State().backMode = mode;
    painter->setPen(pen);
    if (writer != nullptr) {
        writer->EndRunClip();
    } else if (clipped && fApplied) {
        fApplied->clipStale = true;
        Apply();
    }
}
