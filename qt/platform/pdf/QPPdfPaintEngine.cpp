#include "QPPdfPaintEngine.h"

#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "QPPdfFontProgram.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

void Number(QByteArray& out, double value) {
    QPPdfAppendNumber(out, value);
    out += ' ';
}

void Matrix(QByteArray& out, const QTransform& m) {
    Number(out, m.m11());
    Number(out, m.m12());
    Number(out, m.m21());
    Number(out, m.m22());
    Number(out, m.dx());
    Number(out, m.dy());
}

void Colour(QByteArray& out, QRgb rgb) {
    Number(out, qRed(rgb) / 255.0);
    Number(out, qGreen(rgb) / 255.0);
    Number(out, qBlue(rgb) / 255.0);
}

// A run's text is put together in plain characters and added to the
// page's stream at once: each small append to the stream is a call of its
// own that checks its room, and a run has hundreds of them.
void Number(std::string& out, double value, int decimals = 3) {
    char buffer[kQPPdfNumberChars];
    out.append(buffer, size_t(QPPdfFormatNumber(buffer, value, decimals)));
}

void Matrix(std::string& out, const QTransform& m) {
    for (const double value : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) {
        Number(out, value);
        out += ' ';
    }
}

const char kHexDigits[] = "0123456789ABCDEF";

// A glyph id's four hex digits.
void Glyph(char* digits, quint32 glyph) {
    digits[0] = kHexDigits[(glyph >> 12) & 0xF];
    digits[1] = kHexDigits[(glyph >> 8) & 0xF];
    digits[2] = kHexDigits[(glyph >> 4) & 0xF];
    digits[3] = kHexDigits[glyph & 0xF];
}

bool gTakesByteRuns = true;

// A glyph's ink box is padded by a hundredth of a point against rounding;
// ink that reaches past a clip by no more than that is not cut by it.
constexpr double kInkPad = 0.01;

}  // namespace

QPPdfPaintEngine::QPPdfPaintEngine(QPPdfPaintDevice& device) : QPaintEngine(AllFeatures), fDevice(device) {}

QPPdfPaintEngine* QPPdfPaintEngine::Of(QPainter& painter) {
    // This writer's own type, asked of every run: cheaper than a cast.
    QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == Type(User + 72) ? static_cast<QPPdfPaintEngine*>(engine) : nullptr;
}

bool QPPdfPaintEngine::begin(QPaintDevice*) {
    if (!fDevice.fDocument.InPage()) {
        fDevice.fPageSize = fDevice.fPaper;
        fDevice.fDocument.BeginPage(fDevice.fPaper);
    }
    PageBegun();
    return true;
}

bool QPPdfPaintEngine::end() { return !fDevice.fDocument.Failed(); }

void QPPdfPaintEngine::PageBegun() {
    fWritten = Written::kNone;
    fFillWritten.reset();
    fStrokeWritten.reset();
    fLineWritten.clear();
    fSpacingWritten.reset();
    fFontWritten.reset();
}

void QPPdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) TakeRunClipAsPath();
    if (flags & DirtyTransform) fMatrix = state.transform();
    if (flags & DirtyPen) fPen = state.pen();
    if (flags & DirtyBrush) fBrush = state.brush();
    // A clip comes in the coordinates of the transform it was set under,
    // which the painter hands over with it.
    if (flags & DirtyClipPath) {
        ApplyClip(state.clipPath(), state.clipOperation());
    } else if (flags & DirtyClipRegion) {
        QPainterPath path;
        for (const QRect& rect : state.clipRegion()) path.addRect(rect);
        ApplyClip(path, state.clipOperation());
    } else if (flags & DirtyClipEnabled) {
        if (fClipOn != state.isClipEnabled()) ++fClipGeneration;
        fClipOn = state.isClipEnabled();
    }
}

void QPPdfPaintEngine::ApplyClip(const QPainterPath& path, Qt::ClipOperation operation) {
    ++fClipGeneration;
    switch (operation) {
        case Qt::NoClip:
            fClipOn = false;
            fClips.clear();
            return;
        case Qt::ReplaceClip:
            fClips.assign(1, fMatrix.map(path));
            break;
        case Qt::IntersectClip:
            fClips.push_back(fMatrix.map(path));
            break;
        default:  // united: the painter knows the whole
            fClips.assign(1, fMatrix.map(painter()->clipPath()));
            break;
    }
    fClipOn = true;
}

// As the painter hands a clip rectangle over (as a region, which an empty
// rectangle leaves empty) and ApplyClip takes it. Under a transform that
// only moves and scales, the run's clip is kept as the rectangle its path
// would bound, worked out as the path's own points are: its path is made
// only if it must be written out or the painter's clip changes under it.
void QPPdfPaintEngine::BeginRunClip(const QRect& rect, const QTransform& transform, Qt::ClipOperation operation) {
    ++fClipGeneration;
    fRunReplaces = operation == Qt::ReplaceClip || !fClipOn;
    fRunRect = rect;
    fRunTransform = transform;
    fRunRectOn = true;
    if (transform.type() > QTransform::TxScale) {
        TakeRunClipAsPath();
        return;
    }
    if (rect.isEmpty()) return;
    const QRectF r(rect);
    const double m11 = transform.m11(), m22 = transform.m22(), dx = transform.dx(), dy = transform.dy();
    // QTransform::map of the path's points, and the path's bounds of them.
    const double x1 = m11 * r.x() + dx, x2 = m11 * (r.x() + r.width()) + dx;
    const double y1 = m22 * r.y() + dy, y2 = m22 * (r.y() + r.height()) + dy;
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    fRunPageRect = QRectF(minX, minY, maxX - minX, maxY - minY);
    // RectOf's test of the path: each point on the bounds' edges.
    fRunIsRect = maxX == fRunPageRect.right() && maxY == fRunPageRect.bottom();
}

void QPPdfPaintEngine::TakeRunClipAsPath() {
    if (!fRunRectOn) return;
    fRunRectOn = false;
    fClipsBeforeRun = fClips;
    fClipOnBeforeRun = fClipOn;
    if (fRunReplaces) fClips.clear();
    fClips.push_back(RunClipPath());
    fClipOn = true;
    fRunTookPath = true;
}

QPainterPath QPPdfPaintEngine::RunClipPath() {
    fRunClip.clear();
    if (!fRunRect.isEmpty()) fRunClip.addRect(fRunRect);
    return fRunTransform.map(fRunClip);
}

void QPPdfPaintEngine::EndRunClip() {
    ++fClipGeneration;
    if (fRunRectOn) {
        fRunRectOn = false;
        return;
    }
    if (!std::exchange(fRunTookPath, false)) return;
    fClips.swap(fClipsBeforeRun);
    fClipsBeforeRun.clear();  // no copy of the run's path is left to keep its memory from the next
    fClipOn = fClipOnBeforeRun;
}

namespace {

// The rectangle a path is, or nothing.
std::optional<QRectF> RectOf(const QPainterPath& path) {
    const int count = path.elementCount();
    if (count < 4 || count > 5) return std::nullopt;
    const QRectF box = path.boundingRect();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || (e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
            return std::nullopt;
    }
    return box;
}

// Whether `inner` stands inside `outer`, give or take the ink boxes' pad
// (a line's glyphs whose ink meets its clip's edge are not cut by it).
bool Inside(const QRectF& outer, const QRectF& inner) {
    constexpr double kSlack = kInkPad * 1.1;
    return inner.left() >= outer.left() - kSlack && inner.right() <= outer.right() + kSlack &&
           inner.top() >= outer.top() - kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

}  // namespace

// The clip is written only where it could cut what is drawn: a line of
// text clipped to its own box, which its glyphs do not reach past, is
// drawn under no clip at all (the clip and the state written again with
// it were most of a page's stream). Taking a clip back takes the page's
// saved state back and saves it again, so what was set after it is gone.
bool QPPdfPaintEngine::Prepare(const QRectF& bounds) {
    std::optional<QRectF> logical = QRectF(-1e9, -1e9, 2e9, 2e9);
    // The clips in force: the painter's (unless the run's replaces them),
    // then the run's own rectangle.
    const bool painterClips = fClipOn && !(fRunRectOn && fRunReplaces);
    if (painterClips || fRunRectOn) {
        if (painterClips)
            for (const QPainterPath& clip : fClips)
                if (clip.isEmpty()) return false;
        if (fRunRectOn && fRunRect.isEmpty()) return false;
        if (painterClips)
            for (const QPainterPath& clip : fClips) {
                const std::optional<QRectF> rect = RectOf(clip);
                if (!rect) {
                    logical.reset();
                    break;
                }
                *logical &= *rect;
            }
        if (fRunRectOn && logical) {
            if (fRunIsRect) *logical &= fRunPageRect;
            else logical.reset();
        }
        if (logical && logical->isEmpty()) return false;
    }
    const bool needsNoClip = logical && Inside(*logical, bounds);
    if (needsNoClip && (fWritten == Written::kNone || (fWritten == Written::kRect && Inside(fWrittenRect, bounds))))
        return true;
    if (!needsNoClip && fWritten != Written::kNone && fWrittenGeneration == fClipGeneration) return true;
    QByteArray& out = fDevice.fDocument.Stream();
    out += "Q q\n";
    fFillWritten.reset();
    fStrokeWritten.reset();
    fLineWritten.clear();
    fSpacingWritten.reset();
    fFontWritten.reset();
    fWritten = Written::kNone;
    if (needsNoClip) return true;
    if (painterClips)
        for (const QPainterPath& clip : fClips) {
            AppendPath(clip);
            out += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
    if (fRunRectOn) {
        const QPainterPath clip = RunClipPath();
        AppendPath(clip);
        out += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }
    fWritten = logical ? Written::kRect : Written::kPaths;
    if (logical) fWrittenRect = *logical;
    fWrittenGeneration = fClipGeneration;
    return true;
}

// Starts the run's text object in fRunText, with the font operator when the
// face or size differs from the last written: the font, like the character
// spacing, is part of the graphics state and holds from one text object to
// the next.
std::string& QPPdfPaintEngine::BeginRunText(const QPPdfDocument::Face* face, double size) {
    std::string& out = fRunText;
    out.clear();
    out += "BT\n";
    if (!fFontWritten || fFontWritten->first != face || fFontWritten->second != size) {
        fFontWritten.emplace(face, size);
        out.pop_back();
        out += " /";
        out.append(face->name.constData(), size_t(face->name.size()));
        out += ' ';
        Number(out, size);
        out += " Tf\n";
    }
    return out;
}

void QPPdfPaintEngine::SetFill(const QColor& color) {
    const QRgb rgb = color.rgb();
    if (fFillWritten == rgb) return;
    fFillWritten = rgb;
    QByteArray& out = fDevice.fDocument.Stream();
    Colour(out, rgb);
    out += "rg\n";
}

// False when the pen draws nothing.
bool QPPdfPaintEngine::SetStroke() {
    if (fPen.style() == Qt::NoPen || fPen.color().alpha() == 0) return false;
    QByteArray& out = fDevice.fDocument.Stream();
    const QRgb rgb = fPen.color().rgb();
    if (fStrokeWritten != rgb) {
        fStrokeWritten = rgb;
        Colour(out, rgb);
        out += "RG\n";
    }
    const double scale = fPen.isCosmetic() ? 1.0 : std::sqrt(std::abs(fMatrix.determinant()));
    const double width = fPen.widthF() * scale;
    QByteArray line;
    Number(line, width);
    line += "w ";
    line += fPen.capStyle() == Qt::RoundCap ? "1 J " : fPen.capStyle() == Qt::SquareCap ? "2 J " : "0 J ";
    line += fPen.joinStyle() == Qt::RoundJoin ? "1 j " : fPen.joinStyle() == Qt::BevelJoin ? "2 j " : "0 j ";
    line += '[';
    if (fPen.style() != Qt::SolidLine) {
        const double unit = std::max(width, 1.0);
        for (double dash : fPen.dashPattern()) Number(line, dash * unit);
    }
    line += "] 0 d\n";
    if (line != fLineWritten) {
        out += line;
        fLineWritten = line;
    }
    return true;
}

void QPPdfPaintEngine::AppendPath(const QPainterPath& path) {
    QByteArray& out = fDevice.fDocument.Stream();
    QPointF start;
    int since = 0;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
            since = 0;
            Number(out, e.x);
            Number(out, e.y);
            out += "m\n";
        } else if (e.isLineTo()) {
            ++since;
            Number(out, e.x);
            Number(out, e.y);
            out += "l\n";
        } else if (e.isCurveTo() && i + 2 < count) {
            ++since;
            for (int k = 0; k < 3; ++k) {
                Number(out, path.elementAt(i + k).x);
                Number(out, path.elementAt(i + k).y);
            }
            out += "c\n";
            i += 2;
        }
        const bool ends = i + 1 >= count || path.elementAt(i + 1).isMoveTo();
        if (ends && since > 1 && QPointF(path.elementAt(i)) == start) out += "h\n";
    }
}

// What a stroke may reach past the path's control points.
double QPPdfPaintEngine::StrokeReach() const {
    if (fPen.style() == Qt::NoPen) return 0;
    const double scale = fPen.isCosmetic() ? 1.0 : std::sqrt(std::abs(fMatrix.determinant()));
    // Miter joins reach furthest: Qt's miter limit is twice the width.
    return std::max(fPen.widthF() * scale, 1.0) * 2.0;
}

void QPPdfPaintEngine::Paint(const QPainterPath& logicalPath, bool fill) {
    const bool filled = fill && fBrush.style() != Qt::NoBrush && fBrush.color().alpha() != 0;
    const bool pen = fPen.style() != Qt::NoPen && fPen.color().alpha() != 0;
    if (!filled && !pen) return;
    const QPainterPath path = fMatrix.isIdentity() ? logicalPath : fMatrix.map(logicalPath);
    const double reach = StrokeReach();
    if (!Prepare(path.controlPointRect().adjusted(-reach, -reach, reach, reach))) return;
    if (filled) SetFill(fBrush.color());
    const bool stroked = SetStroke();
    AppendPath(path);
    const bool evenOdd = logicalPath.fillRule() == Qt::OddEvenFill;
    QByteArray& out = fDevice.fDocument.Stream();
    if (filled && stroked) out += evenOdd ? "B*\n" : "B\n";
    else if (filled) out += evenOdd ? "f*\n" : "f\n";
    else out += "S\n";
}

void QPPdfPaintEngine::drawPath(const QPainterPath& path) { Paint(path, true); }

void QPPdfPaintEngine::drawRects(const QRectF* rects, int count) {
    // Rectangles under a transform that keeps them upright go out as such.
    if (fMatrix.type() > QTransform::TxScale) {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            Paint(path, true);
        }
        return;
    }
    const bool filled = fBrush.style() != Qt::NoBrush && fBrush.color().alpha() != 0;
    const bool pen = fPen.style() != Qt::NoPen && fPen.color().alpha() != 0;
    if ((!filled && !pen) || count <= 0) return;
    std::vector<QRectF> mapped(static_cast<size_t>(count));
    QRectF bounds;
    for (int i = 0; i < count; ++i) bounds |= (mapped[size_t(i)] = fMatrix.mapRect(rects[i])).normalized();
    const double reach = StrokeReach();
    if (!Prepare(bounds.adjusted(-reach, -reach, reach, reach))) return;
    if (filled) SetFill(fBrush.color());
    const bool stroked = SetStroke();
    QByteArray& out = fDevice.fDocument.Stream();
    for (const QRectF& r : mapped) {
        Number(out, r.x());
        Number(out, r.y());
        Number(out, r.width());
        Number(out, r.height());
        out += "re\n";
    }
    out += filled && stroked ? "B\n" : filled ? "f\n" : "S\n";
}

void QPPdfPaintEngine::drawRects(const QRect* rects, int count) {
    std::vector<QRectF> real(rects, rects + count);
    drawRects(real.data(), count);
}

void QPPdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 2) return;
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode != PolylineMode) path.closeSubpath();
    Paint(path, mode != PolylineMode);
}

void QPPdfPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    std::vector<QPointF> real(points, points + count);
    drawPolygon(real.data(), count, mode);
}

void QPPdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void QPPdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                 Qt::ImageConversionFlags) {
    if (image.isNull()) return;
    const QRect part = source.toAlignedRect() & image.rect();
    if (part.isEmpty() || !Prepare(fMatrix.mapRect(target))) return;
    const QByteArray name = fDevice.fDocument.ImageFor(part == image.rect() ? image : image.copy(part));
    QByteArray& out = fDevice.fDocument.Stream();
    out += "q ";
    // The image's unit square, its first row at the target's top.
    Matrix(out, QTransform(target.width(), 0, 0, -target.height(), target.x(), target.y() + target.height()) *
                    fMatrix);
    out += "cm /" + name + " Do Q\n";
}

void QPPdfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item) {
    if (fNextRun != nullptr) {
        const QGlyphRun* run = std::exchange(fNextRun, nullptr);
        DrawRun(*run, std::exchange(fNextText, nullptr), QPointF());
        return;
    }
    // Text Qt laid out: laid out again here on this device, which gives
    // the same faces (fallbacks included) and places.
    const QString text = item.text();
    if (text.isEmpty()) return;
    QTextLayout layout(text, item.font(), &fDevice);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    for (const QGlyphRun& run : layout.glyphRuns())
        DrawRun(run, &text, QPointF(origin.x(), origin.y() - line.ascent()));
}

void QPPdfPaintEngine::DrawRun(const QGlyphRun& run, const QString* text, QPointF offset) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (count == 0 || fPen.style() == Qt::NoPen || fPen.color().alpha() == 0) return;
    QPPdfDocument& document = fDevice.fDocument;
    QPPdfDocument::Face* face = raw.isValid() ? document.FaceFor(raw) : nullptr;
    if (face == nullptr) {
        DrawOutlines(run, offset);
        return;
    }
    const double size = raw.pixelSize();
    if (size <= 0) return;
    // Where the glyphs' ink reaches, for the clip.
    std::vector<QRectF>& boxes = fGlyphBoxes[{face, size}];
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 glyph = glyphs[i];
        if (glyph >= boxes.size()) boxes.resize(glyph + 1, QRectF(0, 0, -1, -1));
        if (!boxes[glyph].isValid())
            boxes[glyph] = raw.boundingRect(glyph).adjusted(-kInkPad, -kInkPad, kInkPad, kInkPad);
        const QRectF& box = boxes[glyph];
        const double x = positions[i].x() + offset.x(), y = positions[i].y() + offset.y();
        left = std::min(left, x + box.left());
        right = std::max(right, x + box.right());
        top = std::min(top, y + box.top());
        bottom = std::max(bottom, y + box.bottom());
    }
    if (!Prepare(fMatrix.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))))) return;
    SetFill(fPen.color());
    std::string& out = BeginRunText(face, size);
    const bool oneToOne = text != nullptr && text->size() == count;
    fAdvances.resize(size_t(count));
    // Most glyphs of a run were used before: their width and text are
    // read in place, only a new one goes to the document.
    const std::vector<double>& widths = face->widths;
    const std::vector<bool>& hasText = face->hasText;
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 glyph = glyphs[i];
        const double width =
            glyph < widths.size() && widths[glyph] >= 0 ? widths[glyph] : document.UseGlyph(*face, raw, glyph);
        fAdvances[size_t(i)] = width * size / 1000.0;
        if (oneToOne && (glyph >= hasText.size() || !hasText[glyph])) face->Shows(glyph, text->at(i));
    }
    // What the run's first two glyphs stand apart beyond the first one's
    // width becomes the character spacing: a run set at even steps (every
    // line of Courier at a printer's dots) is then one string of glyphs.
    double spacing = 0;
    if (count > 1 && positions[1].y() == positions[0].y())
        spacing = std::round((positions[1].x() - positions[0].x() - fAdvances[0]) * 1e6) / 1e6;
    if (fSpacingWritten != spacing) {
        fSpacingWritten = spacing;
        Number(out, spacing, 6);
        out += " Tc\n";
    }
    for (qsizetype i = 0; i < count;) {
        const QPointF at = positions[i] + offset;
        Matrix(out, QTransform(1, 0, 0, -1, at.x(), at.y()) * fMatrix);
        out += "Tm [<";
        for (;;) {
            // The glyphs up to the next uneven step or line go out at once.
            qsizetype end = i + 1;
            double gap = 0;
            for (; end < count && positions[end].y() == positions[end - 1].y(); ++end) {
                // Each glyph where the run put it: what its step leaves over.
                gap = positions[end].x() - positions[end - 1].x() - fAdvances[size_t(end - 1)] - spacing;
                if (std::abs(gap) > 1e-4) break;
            }
            const size_t from = out.size();
            out.resize(from + size_t(end - i) * 4);
            char* digits = out.data() + from;
            for (; i < end; ++i, digits += 4) Glyph(digits, glyphs[i]);
            if (i == count || positions[i].y() != positions[i - 1].y()) break;
            out += "> ";
            Number(out, -gap * 1000.0 / size);
            out += " <";
        }
        out += ">] TJ\n";
    }
    out += "ET\n";
    document.Stream().append(out.data(), qsizetype(out.size()));
    if (!oneToOne && text != nullptr)
        for (QChar c : *text) {
            const QList<quint32> one = raw.glyphIndexesForString(QString(c));
            if (one.size() == 1 && one[0] != 0 && face->glyphs.count(one[0])) face->Shows(one[0], c);
        }
}

void QPPdfPaintEngine::SetTakesByteRuns(bool takes) { gTakesByteRuns = takes; }

QPPdfPaintEngine::ByteGlyphs& QPPdfPaintEngine::ByteGlyphsOf(const QPPdfDocument::Face* face, double size) {
    const std::pair<const void*, double> key{face, size};
    if (fLastByteGlyphs != nullptr && fLastByteKey == key) return *fLastByteGlyphs;
    std::unique_ptr<ByteGlyphs>& glyphs = fByteGlyphs[key];
    if (!glyphs) glyphs = std::make_unique<ByteGlyphs>();
    fLastByteKey = key;
    fLastByteGlyphs = glyphs.get();
    return *glyphs;
}

// DrawRun's writing for a run whose glyphs stand on one baseline, each
// byte's glyph, digits, box and advance found once a face and size instead
// of once a glyph. Every value is worked out as DrawRun works it out, in
// the same order, so that the file is the same to the byte.
bool QPPdfPaintEngine::DrawByteRun(const QRawFont& raw, const std::array<quint32, 256>& glyphOfByte,
                                   const std::array<char16_t, 256>& charOfByte, const uint8_t* bytes, int count,
                                   const double* xs, double baseline, const QColor& color) {
    // A clip set on the painter reaches this writer with the painter's next
    // drawing: that run goes through the painter. A new transform is taken
    // here as the painter would hand it over (taken again then, it is the
    // same).
    if (!gTakesByteRuns) return false;
    if (state != nullptr) {
        const DirtyFlags dirty = state->state();
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) return false;
        if (dirty & DirtyTransform) fMatrix = state->transform();
    }
    if (count <= 0 || color.alpha() == 0) return true;
    QPPdfDocument& document = fDevice.fDocument;
    QPPdfDocument::Face* face = raw.isValid() ? document.FaceFor(raw) : nullptr;
    if (face == nullptr) return false;
    const double size = raw.pixelSize();
    if (size <= 0) return true;
    ByteGlyphs& table = ByteGlyphsOf(face, size);
    // The run's ink: each glyph's box where it stands. All stand on one
    // baseline, so the top and bottom are the baseline moved by the highest
    // and lowest box edge (adding the baseline keeps their order, so this is
    // the same number as the least of the sums).
    double left = std::numeric_limits<double>::max(), boxTop = left;
    double right = std::numeric_limits<double>::lowest(), boxBottom = right;
    bool allUsed = true;
    std::vector<QRectF>* boxes = nullptr;
    for (int i = 0; i < count; ++i) {
        ByteGlyph& entry = table[bytes[i]];
        const quint32 glyph = glyphOfByte[bytes[i]];
        if (!entry.boxed || entry.glyph != glyph) {
            if (boxes == nullptr) boxes = &fGlyphBoxes[{face, size}];
            if (glyph >= boxes->size()) boxes->resize(glyph + 1, QRectF(0, 0, -1, -1));
            if (!(*boxes)[glyph].isValid())
                (*boxes)[glyph] = raw.boundingRect(glyph).adjusted(-kInkPad, -kInkPad, kInkPad, kInkPad);
            entry = ByteGlyph{};
            entry.glyph = glyph;
            entry.boxed = true;
            const QRectF& box = (*boxes)[glyph];
            entry.left = box.left();
            entry.right = box.right();
            entry.top = box.top();
            entry.bottom = box.bottom();
            Glyph(entry.hex, glyph);
        }
        const double x = xs[i];
        left = std::min(left, x + entry.left);
        right = std::max(right, x + entry.right);
        boxTop = std::min(boxTop, entry.top);
        boxBottom = std::max(boxBottom, entry.bottom);
        allUsed = allUsed && entry.used;
    }
    const double top = baseline + boxTop, bottom = baseline + boxBottom;
    if (!Prepare(fMatrix.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))))) return true;
    SetFill(color);
    std::string& out = BeginRunText(face, size);
    if (!allUsed) {
        const std::vector<double>& widths = face->widths;
        const std::vector<bool>& hasText = face->hasText;
        for (int i = 0; i < count; ++i) {
            ByteGlyph& entry = table[bytes[i]];
            if (entry.used) continue;
            const quint32 glyph = entry.glyph;
            const double width =
                glyph < widths.size() && widths[glyph] >= 0 ? widths[glyph] : document.UseGlyph(*face, raw, glyph);
            entry.advance = width * size / 1000.0;
            if (glyph >= hasText.size() || !hasText[glyph]) face->Shows(glyph, QChar(charOfByte[bytes[i]]));
            entry.used = true;
        }
    }
    double spacing = 0;
    if (count > 1) spacing = std::round((xs[1] - xs[0] - table[bytes[0]].advance) * 1e6) / 1e6;
    if (fSpacingWritten != spacing) {
        fSpacingWritten = spacing;
        Number(out, spacing, 6);
        out += " Tc\n";
    }
    // The run's matrix turns and scales as the last one did while the
    // painter's transform stays: only where it stands is written anew.
    const QTransform at = QTransform(1, 0, 0, -1, xs[0], baseline) * fMatrix;
    const std::array<double, 4> turn{at.m11(), at.m12(), at.m21(), at.m22()};
    if (fRunTurnText.empty() || turn != fRunTurn) {
        fRunTurn = turn;
        fRunTurnText.clear();
        for (const double value : turn) {
            Number(fRunTurnText, value);
            fRunTurnText += ' ';
        }
    }
    out += fRunTurnText;
    Number(out, at.dx());
    out += ' ';
    Number(out, at.dy());
    out += " Tm [<";
    // The glyphs go out four hex digits each, up to the next uneven step;
    // the room for all of them is made once.
    out.reserve(out.size() + size_t(count) * 4 + 16);
    for (int i = 0;;) {
        int end = i + 1;
        double gap = 0;
        for (; end < count; ++end) {
            gap = xs[end] - xs[end - 1] - table[bytes[end - 1]].advance - spacing;
            if (std::abs(gap) > 1e-4) break;
        }
        const size_t from = out.size();
        out.resize(from + size_t(end - i) * 4);
        char* digits = out.data() + from;
        for (; i < end; ++i, digits += 4) std::memcpy(digits, table[bytes[i]].hex, 4);
        if (i == count) break;
        out += "> ";
        Number(out, -gap * 1000.0 / size);
        out += " <";
    }
    out += ">] TJ\nET\n";
    document.Stream().append(out.data(), qsizetype(out.size()));
    return true;
}

void QPPdfPaintEngine::DrawOutlines(const QGlyphRun& run, QPointF offset) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QPainterPath outlines;
    for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i)
        outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + offset));
    const QPen pen = std::exchange(fPen, QPen(Qt::NoPen));
    const QBrush brush = std::exchange(fBrush, QBrush(pen.color()));
    Paint(outlines, true);
    fPen = pen;
    fBrush = brush;
}

QPPdfPaintDevice::QPPdfPaintDevice(QIODevice& out, const QString& title, const QString& creator, QSizeF paper)
    : fDocument(out, title, creator), fEngine(std::make_unique<QPPdfPaintEngine>(*this)), fPaper(paper),
      fPageSize(paper) {}

QPPdfPaintDevice::~QPPdfPaintDevice() = default;

bool QPPdfPaintDevice::NewPage() {
    fDocument.EndPage();
    fPageSize = fPaper;
    fDocument.BeginPage(fPaper);
    fEngine->PageBegun();
    return !fDocument.Failed();
}

bool QPPdfPaintDevice::Finish() { return fDocument.Finish(); }

int QPPdfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth: return int(std::lround(fPageSize.width()));
        case PdmHeight: return int(std::lround(fPageSize.height()));
        case PdmWidthMM: return int(std::lround(fPageSize.width() * kMillimetresPerInch / kPointsPerInch));
        case PdmHeightMM: return int(std::lround(fPageSize.height() * kMillimetresPerInch / kPointsPerInch));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return int(kPointsPerInch);
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
    }
}
