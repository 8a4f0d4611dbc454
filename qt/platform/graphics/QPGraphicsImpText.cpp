// The text operations of the Qt surface: fonts made from font specs,
// drawing, measuring and shortening text.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <climits>
#include <cmath>

#include "QMFontMappingMgr.h"
#include "QMGraphics.h"
#include "QPConvert.h"
#include "QPGlyphRunDrawing.h"
#include "QPGraphicsImp.h"
#include "QPGraphicsImpScope.h"

namespace {

constexpr int32_t kBold = 1;
constexpr int32_t kItalic = 2;
constexpr int32_t kUnderline = 4;
constexpr int32_t kStrikeOut = 0x800;
// Face names are cut to what the platform's font record holds.
constexpr size_t kLongestFaceName = 31;
const char* const kDefaultGuiFont = "DefaultGuiFont";
const char* const kEllipsis = "...";

// A window's background until someone sets another: white.
const QMColor kDefaultBackground(65535, 65535, 65535);

int AlignmentFlags(int32_t alignment) {
    switch (alignment) {
        case kQMTextAlignCentre: return Qt::AlignHCenter;
        case kQMTextAlignRight: return Qt::AlignRight | Qt::TextDontClip;
        default: return Qt::AlignLeft;
    }
}

}  // namespace

int32_t QPGraphicsImp::GetFontHeightTenths(const QMFontSpec& font) const { return font.GetSize() * 10; }

QFont QPGraphicsImp::MakeFont(const QMFontSpec& spec) const {
    if (spec.GetName() == kDefaultGuiFont) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    std::string face = QMMapFontName(spec.GetName());
    face.resize(std::min(face.size(), kLongestFaceName));
    QFont font(QPToQString(face));
    // Device pixels for the size at this surface's resolution, then a
    // character height in logical units: the zoom does not enlarge it.
    const double pixels = std::round(double(DotsPerInch()) * GetFontHeightTenths(spec) / 720.0);
    const double logical = pixels * 100.0 / std::max(1, std::abs(fViewportExtent));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(logical))));
    const int32_t style = spec.GetStyle();
    font.setWeight((style & kBold) ? QFont::Bold : QFont::Normal);
    font.setItalic((style & kItalic) != 0);
    font.setUnderline((style & kUnderline) != 0);
    font.setStrikeOut((style & kStrikeOut) != 0);
    return font;
}

void QPGraphicsImp::DrawTextInRect(const std::string& text, const QMRect& rect, int32_t alignment,
                                   const QMFontSpec& font) {
    if (!fPainter || text.empty()) return;
    // The background shows behind the text's own width where it is not the
    // window's.
    if (font.GetBackgroundColor() != QMColor::WindowColor()) {
        const QMPoint size = MeasureText(text, font);
        FillRect(QMRect(rect.x, rect.y, size.x, rect.height), font.GetBackgroundColor());
    }
    DrawTextBox(ApplyCaseStyle(text, font), QRect(rect.x, rect.y - 1, rect.width, rect.height),
                AlignmentFlags(alignment), font, 0);
}

void QPGraphicsImp::DrawRotatedText(const std::string& text, const QMRect& rect, int32_t alignment,
                                    const QMFontSpec& font, int32_t angle) {
    if (!fPainter || text.empty()) return;
    DrawTextBox(ApplyCaseStyle(text, font), QPToQRect(rect), AlignmentFlags(alignment) | Qt::TextDontClip, font,
                angle);
}

// Word-wrapped from the box's top, on a transparent background, turned
// clockwise by `angle` degrees about the box's centre.
void QPGraphicsImp::DrawTextBox(const std::string& text, const QRect& box, int flags, const QMFontSpec& font,
                                int32_t angle) {
    Scope scope(*this);
    QPainter& painter = scope.painter;
    painter.setFont(MakeFont(font));
    painter.setPen(QPToQColor(font.GetTextColor()));
    painter.setBackgroundMode(Qt::TransparentMode);
    QRectF area(box);
    if (angle != 0) {
        painter.translate(area.center());
        painter.rotate(angle);
        area.moveCenter(QPointF(0, 0));
    }
    painter.drawText(area, flags | Qt::AlignTop | Qt::TextWordWrap, QPToQString(text));
}

void QPGraphicsImp::DrawTextAt(const std::string& text, const QMPoint& point, const QMFontSpec& font) {
    if (!fPainter) return;
    const std::string shown = ApplyCaseStyle(text, font);
    if (shown.empty()) return;
    Scope scope(*this);
    QPainter& painter = scope.painter;
    painter.setFont(MakeFont(font));
    painter.setPen(QPToQColor(font.GetTextColor()));
    if (font.GetBackgroundColor() != kDefaultBackground) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QPToQColor(font.GetBackgroundColor()));
    }
    if (!IsPrinting() || !DrawPlacedText(painter, QPToQString(shown), QPointF(point.x, point.y)))
        painter.drawText(QPoint(point.x, point.y), QPToQString(shown));
}

// On paper a text's characters stand at whole dots of a fine printer, as
// the page's own text does (7.2 points a character in 12-point Courier,
// whatever fraction of an em its design gives it). False, with nothing
// drawn, where the face lacks a character.
bool QPGraphicsImp::DrawPlacedText(QPainter& painter, const QString& text, const QPointF& baseline) {
    const QFont font = painter.font();
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    const double dot = double(DotsPerInch()) / kQPPrintPlacementDotsPerInch;
    QList<QPointF> positions;
    double x = baseline.x();
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, baseline.y()));
        x += std::round(advance.x() / dot) * dot;
    }
    if (painter.backgroundMode() == Qt::OpaqueMode) {
        const QFontMetricsF metrics(font);
        painter.fillRect(QRectF(baseline.x(), baseline.y() - metrics.ascent(), x - baseline.x(), metrics.height()),
                         painter.background());
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    QPDrawGlyphRunWithLines(painter, run, font, baseline.x(), x, baseline.y(), text);
    return true;
}

QMFontMetrics QPGraphicsImp::GetFontMetrics(const QMFontSpec& font) const {
    if (!fPainter) return QMFontMetrics();
    const QFontMetrics metrics(MakeFont(font));
    return QMFontMetrics(metrics.ascent(), metrics.descent(), metrics.leading());
}

QMPoint QPGraphicsImp::MeasureText(const std::string& text, const QMFontSpec& font) {
    if (!fPainter) return QMPoint();
    const QFontMetricsF metrics(MakeFont(font));
    return QMPoint(static_cast<int32_t>(std::ceil(metrics.horizontalAdvance(QPToQString(text)))),
                   static_cast<int32_t>(std::ceil(metrics.ascent() + metrics.descent())));
}

QMPoint QPGraphicsImp::MeasureWrappedText(const std::string& text, const QMFontSpec& font, const QMRect& rect) {
    if (!fPainter) return QMPoint();
    const QFontMetrics metrics(MakeFont(font));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, rect.width), INT_MAX / 2),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QPToQString(text));
    return QMPoint(bounds.width(), bounds.height());
}

// Shortened with "..." at the end, or for a path in the middle, keeping
// what follows the last separator.
std::string QPGraphicsImp::TruncateTextToWidth(const std::string& text, int32_t width, const QMFontSpec& font,
                                               bool pathEllipsis) {
    if (!fPainter) return text;
    const std::string shown = ApplyCaseStyle(text, font);
    const QFontMetricsF metrics(MakeFont(font));
    const auto fits = [&](const std::string& candidate) {
        return metrics.horizontalAdvance(QPToQString(candidate)) <= width;
    };
    if (fits(shown)) return shown;
    const size_t separator = shown.find_last_of("/\\");
    const std::string tail = pathEllipsis && separator != std::string::npos ? shown.substr(separator) : "";
    const std::string head = shown.substr(0, shown.size() - tail.size());
    for (size_t keep = head.size(); keep-- > 0;) {
        const std::string candidate = head.substr(0, keep) + kEllipsis + tail;
        if (fits(candidate) || keep == 0) return candidate;
    }
    return kEllipsis + tail;
}

// The text panes', the ruler's and the print pages' label: one line
// centred on the box's centre, turned counterclockwise about it.
void QPGraphicsImp::DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                                    int32_t degrees) {
    if (!fPainter) return;
    Scope scope(*this);
    QPainter& painter = scope.painter;
    painter.translate(box.x + box.width / 2.0, box.y + box.height / 2.0);
    // Qt turns clockwise on a surface whose y grows downwards.
    painter.rotate(-degrees);
    painter.setFont(MakeFont(font));
    painter.setPen(QPToQColor(font.GetTextColor()));
    painter.drawText(QRectF(-box.width / 2.0, -box.height / 2.0, box.width, box.height),
                     Qt::AlignCenter | Qt::TextDontClip, QPToQString(text));
}
