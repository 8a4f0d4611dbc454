#include "QPGraphicsPlatform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

#include "QPBackedWindow.h"
#include "QPConvert.h"
#include "QPGraphicsContext.h"

QPGraphicsPlatform::QPGraphicsPlatform(int32_t dotsPerInch) : fDotsPerInch(dotsPerInch) {}

QPGraphicsPlatform::~QPGraphicsPlatform() = default;

uint32_t QPGraphicsPlatform::RegisterWindow(QPBackedWindow* window) {
    uint32_t id = fNextWindow++;
    fWindows[id].widget = window;
    return id;
}

void QPGraphicsPlatform::UnregisterWindow(uint32_t window) { fWindows.erase(window); }

QPBackedWindow* QPGraphicsPlatform::WindowOf(uint32_t window) const {
    auto found = fWindows.find(window);
    return found != fWindows.end() ? found->second.widget : nullptr;
}

QFont QPGraphicsPlatform::FontOf(TxFontHandle font) const {
    if (const Face* face = FaceOf(font)) return face->font;
    QFont standIn(QStringLiteral("Courier New"));
    standIn.setPixelSize(12);
    return standIn;
}

QPGraphicsPlatform::Face* QPGraphicsPlatform::FaceOf(TxFontHandle font) const {
    auto found = fFonts.find(font);
    return found != fFonts.end() ? found->second.get() : nullptr;
}

QRawFont QPGraphicsPlatform::RawFontOf(TxFontHandle font) const {
    Face* face = FaceOf(font);
    if (!face) return QRawFont();
    if (!face->raw) face->raw = QRawFont::fromFont(face->font);
    return *face->raw;
}

const QPGraphicsPlatform::RunFace* QPGraphicsPlatform::RunFaceOf(TxFontHandle font) const {
    Face* face = FaceOf(font);
    if (!face) return nullptr;
    if (!face->run) {
        RunFace run;
        run.raw = RawFontOf(font);
        if (run.raw.isValid()) {
            QString all(256, Qt::Uninitialized);
            for (int byte = 0; byte < 256; ++byte) all[byte] = QPToQString(std::string(1, char(byte)))[0];
            const QList<quint32> glyphs = run.raw.glyphIndexesForString(all);
            if (glyphs.size() == 256) std::copy(glyphs.begin(), glyphs.end(), run.glyphs.begin());
        }
        const QFontMetricsF metrics(face->font);
        run.ascent = metrics.ascent();
        run.descent = metrics.descent();
        run.maxWidth = metrics.maxWidth();
        face->run = std::move(run);
    }
    return &*face->run;
}

const QRectF& QPGraphicsPlatform::RunFace::InkBounds() const {
    if (!ink) {
        QRectF all;
        if (raw.isValid())
            for (quint32 glyph : glyphs)
                if (glyph != 0) all |= raw.boundingRect(glyph);
        ink = all;
    }
    return *ink;
}

bool QPGraphicsPlatform::IsDrawingInto(uint32_t window) const {
    auto found = fWindows.find(window);
    return found != fWindows.end() && found->second.context != nullptr;
}

TxGraphicsContext* QPGraphicsPlatform::GetWindowContext(uint32_t window) {
    auto found = fWindows.find(window);
    if (found == fWindows.end() || found->second.widget == nullptr) return nullptr;
    Window& w = found->second;
    if (w.context == nullptr) {
        w.context = std::make_unique<QPGraphicsContext>(*this, &w.widget->EngineImage(), fDotsPerInch);
        w.context->RecordFor(w.widget);
    }
    ++w.uses;
    return w.context.get();
}

void QPGraphicsPlatform::ReleaseWindowContext(uint32_t window, TxGraphicsContext*) {
    auto found = fWindows.find(window);
    if (found == fWindows.end()) return;
    Window& w = found->second;
    if (--w.uses > 0) return;
    w.uses = 0;
    // The context ends its painting so that the window may copy the image
    // or resize it; the next use starts afresh. Only what it drew is shown
    // again.
    const QRect touched = w.context->Touched();
    w.context.reset();
    if (!touched.isEmpty()) w.widget->EngineDrew(touched);
}

std::unique_ptr<TxGraphicsContext> QPGraphicsPlatform::CreateDisplayContext() {
    return std::make_unique<QPGraphicsContext>(*this, nullptr, fDotsPerInch);
}

uint32_t QPGraphicsPlatform::FocusWindow() {
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [id, window] : fWindows)
        if (window.widget != nullptr && window.widget == focus) return id;
    return 0;
}

QPGraphicsPlatform::FaceKey QPGraphicsPlatform::KeyOf(const TxLogFont& font) {
    return {std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName)),
            std::max(1, std::abs(font.height)),
            std::max(0, font.width),
            font.weight >= 600,
            font.italic != 0,
            font.underline != 0,
            font.strikeOut != 0};
}

QFont QPGraphicsPlatform::MakeFont(const TxLogFont& logFont) {
    std::string face(logFont.faceName, strnlen(logFont.faceName, sizeof logFont.faceName));
    QFont font(QPToQString(face));
    font.setPixelSize(std::max(1, std::abs(logFont.height)));
    font.setWeight(logFont.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    // Layout places every character by its own advance: design metrics,
    // no kerning.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    if (logFont.width > 0) {
        double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) font.setStretch(std::clamp(int(std::lround(logFont.width * 100.0 / natural)), 1, 4000));
    }
    return font;
}

// A logical font made before shares its face and what was measured of it;
// the handle is new all the same.
TxFontHandle QPGraphicsPlatform::CreateFont(const TxLogFont& logFont) {
    std::shared_ptr<Face>& face = fFaces[KeyOf(logFont)];
    if (!face) {
        face = std::make_shared<Face>();
        face->font = MakeFont(logFont);
    }
    TxFontHandle handle = fNextFont++;
    fFonts[handle] = face;
    return handle;
}

void QPGraphicsPlatform::DeleteFont(TxFontHandle font) {
    fFonts.erase(font);
    DropUnusedFaces();
}

// Faces no handle names stay for the next text that asks for them, up to
// a few dozen (zooming makes a face for every size it shows).
void QPGraphicsPlatform::DropUnusedFaces() {
    constexpr size_t kKeptFaces = 64;
    if (fFaces.size() <= kKeptFaces) return;
    for (auto it = fFaces.begin(); it != fFaces.end();) it = it->second.use_count() == 1 ? fFaces.erase(it) : std::next(it);
}

QPGraphicsPlatform::MeasuredAdvances* QPGraphicsPlatform::CachedAdvances(TxFontHandle font) const {
    Face* face = FaceOf(font);
    return face ? &face->advances : nullptr;
}

const TxTextMetrics* QPGraphicsPlatform::CachedMetrics(TxFontHandle font) const {
    const Face* face = FaceOf(font);
    return face && face->metrics ? &*face->metrics : nullptr;
}

void QPGraphicsPlatform::CacheMetrics(TxFontHandle font, const TxTextMetrics& metrics) const {
    // Only a font of ours: an unknown handle measures a stand-in.
    if (Face* face = FaceOf(font)) face->metrics = metrics;
}

// Asked once a face: the fonts fontconfig lists stay as they were when Qt
// first read them.
bool QPGraphicsPlatform::FaceExists(const std::string& face) {
    const auto found = fFaceExists.find(face);
    if (found != fFaceExists.end()) return found->second;
    return fFaceExists[face] = QFontDatabase::hasFamily(QPToQString(face));
}

void QPGraphicsPlatform::CreateCaret(uint32_t window, int32_t width, int32_t height) {
    if (QPBackedWindow* w = WindowOf(window)) w->SetCaret(QRect(w->Caret().topLeft(), QSize(width, height)));
}

void QPGraphicsPlatform::DestroyCaret(uint32_t window) {
    if (QPBackedWindow* w = WindowOf(window)) {
        w->ShowCaret(false);
        w->SetCaret(QRect());
    }
}

void QPGraphicsPlatform::SetCaretPosition(uint32_t window, int32_t x, int32_t y) {
    if (QPBackedWindow* w = WindowOf(window)) w->SetCaret(QRect(QPoint(x, y), w->Caret().size()));
}

void QPGraphicsPlatform::ShowCaret(uint32_t window, bool shown) {
    if (QPBackedWindow* w = WindowOf(window)) w->ShowCaret(shown);
}

bool QPLoadFontAliases(const std::string& path) {
    // A configuration of its own, the system's files and then the program's,
    // with its font list built afresh: the faces the program's file rejects
    // are only left out when the list is built. Qt reads the current
    // configuration when it first lists the fonts.
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) return false;
    const bool loaded = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) == FcTrue &&
                        FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return loaded;
}
