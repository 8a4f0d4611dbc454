/*
 * Packs colour components into byte triples, serves ten system colours from a cache, and streams a
 * colour as three named values. The cache starts with the built-in defaults and changes only in
 * RefreshSystemColors, so a reader given to SetSystemColorReader has no effect until the next
 * refresh. The colour getters find their entry by its position in kCachedKinds, so the two must be
 * changed together.
 */
#include "QMColor.h"

#include <array>
#include <utility>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamFunctions.h"

namespace {

// Red goes into the lowest byte: 0, 120, 215 gives 0xD77800. Each byte is widened to QMColorRef
// before it is shifted.
constexpr QMColorRef RGBRef(uint8_t r, uint8_t g, uint8_t b) {
    return QMColorRef{r} | (QMColorRef{g} << 8) | (QMColorRef{b} << 16);
}

// The ten cached colours and the system colour each is read from; the
// light colour is read twice, as two callers keep their own copy of it.
constexpr std::array<QMSystemColorKind, 10> kCachedKinds = {
    QMSystemColorKind::k3DLight,      QMSystemColorKind::kButtonShadow,   QMSystemColorKind::k3DDarkShadow,
    QMSystemColorKind::kButtonFace,   QMSystemColorKind::k3DLight,        QMSystemColorKind::kWindowText,
    QMSystemColorKind::kWindow,       QMSystemColorKind::kHighlightText,  QMSystemColorKind::kHighlight,
    QMSystemColorKind::kAppWorkspace,
};

QMColor::SystemColorReader& Reader() {
    static QMColor::SystemColorReader reader;
    return reader;
}

std::array<QMColor, 10> DefaultCache() {
    std::array<QMColor, 10> cache;
    for (size_t i = 0; i < cache.size(); ++i) cache[i] = QMColor(QMColor::DefaultSystemColor(kCachedKinds[i]));
    return cache;
}

std::array<QMColor, 10>& Cache() {
    static std::array<QMColor, 10> cache = DefaultCache();
    return cache;
}

}  // namespace

// Components are stored as given, without a range check; ToRGB does the reduction.
void QMColor::SetColor(int32_t red, int32_t green, int32_t blue) {
    fRed = red;
    fGreen = green;
    fBlue = blue;
}

QMColorRef QMColor::ToRGB() const {
    // Maps 0 to 65535 onto 0 to 255, as 255 * 257 = 65535; 30840 gives 120. The division rounds
    // down, so 65534 gives 254, and the mask wraps larger values: 65792 gives 256 and then 0.
    const auto byte = [](int32_t component) { return static_cast<uint8_t>((component / 257) & 0xFF); };
    return RGBRef(byte(fRed), byte(fGreen), byte(fBlue));
}

QMColorRef QMColor::DefaultSystemColor(QMSystemColorKind kind) {
    switch (kind) {
        case QMSystemColorKind::k3DLight: return RGBRef(227, 227, 227);
        case QMSystemColorKind::kButtonShadow: return RGBRef(160, 160, 160);
        case QMSystemColorKind::k3DDarkShadow: return RGBRef(105, 105, 105);
        case QMSystemColorKind::kButtonFace: return RGBRef(240, 240, 240);
        case QMSystemColorKind::kWindowText: return RGBRef(0, 0, 0);
        case QMSystemColorKind::kWindow: return RGBRef(255, 255, 255);
        case QMSystemColorKind::kHighlightText: return RGBRef(255, 255, 255);
        case QMSystemColorKind::kHighlight: return RGBRef(0, 120, 215);
        case QMSystemColorKind::kAppWorkspace: return RGBRef(171, 171, 171);
    }
    // Reached only by a value that the switch does not name; it counts as black.
    return 0;
}

void QMColor::SetSystemColorReader(SystemColorReader reader) { Reader() = std::move(reader); }

void QMColor::RefreshSystemColors() {
    auto& cache = Cache();
    for (size_t i = 0; i < cache.size(); ++i) {
        const auto kind = kCachedKinds[i];
        // Without a reader the defaults are used, so setting an empty reader and refreshing
        // restores them.
        cache[i] = QMColor(Reader() ? Reader()(kind) : DefaultSystemColor(kind));
    }
}

// The getters return copies, so a colour held across a refresh keeps its old value.
QMColor QMColor::LightColor() { return Cache()[0]; }
QMColor QMColor::ShadowColor() { return Cache()[1]; }
QMColor QMColor::DarkShadowColor() { return Cache()[2]; }
QMColor QMColor::ButtonFaceColor() { return Cache()[3]; }
QMColor QMColor::SecondLightColor() { return Cache()[4]; }
QMColor QMColor::WindowTextColor() { return Cache()[5]; }
QMColor QMColor::WindowColor() { return Cache()[6]; }
QMColor QMColor::HighlightTextColor() { return Cache()[7]; }
QMColor QMColor::HighlightColor() { return Cache()[8]; }
QMColor QMColor::AppWorkspaceColor() { return Cache()[9]; }

// Writes the full components rather than the bytes of ToRGB, which would lose precision. The names
// must stay the same as in ReadColor.
void WriteColor(QMOStream& out, const QMColor& color) {
    WriteNamedValue(out, "Red", color.GetRed());
    WriteNamedValue(out, "Green", color.GetGreen());
    WriteNamedValue(out, "Blue", color.GetBlue());
}

void ReadColor(QMIStream& in, QMColor& color) {
    // The values are gathered in locals, so an exception during a read leaves the caller's colour
    // as it was.
    int32_t red = 0, green = 0, blue = 0;
    ReadNamedValue(in, "Red", red);
    ReadNamedValue(in, "Green", green);
    ReadNamedValue(in, "Blue", blue);
    color.SetColor(red, green, blue);
}
