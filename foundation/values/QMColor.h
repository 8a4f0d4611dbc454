#pragma once

// A colour with 16-bit components (0 to 65535), each byte of a platform
// RGB value times 257 so that 0xFF becomes 0xFFFF exactly. The platform
// RGB value keeps red in bits 0-7, green in 8-15 and blue in 16-23.
//
// QMColor also caches ten colours of the system's appearance. They start
// as fixed defaults (DefaultSystemColor: grey controls, black text on
// white, a blue selection), so a program without a display has sensible
// ones; the platform layer installs a reader of the real colours and
// calls RefreshSystemColors whenever the system's colours change.

#include <cstdint>
#include <functional>

class QMIStream;
class QMOStream;

using QMColorRef = uint32_t;

// The system colours the cache is read from.
enum class QMSystemColorKind {
    k3DLight,
    kButtonShadow,
    k3DDarkShadow,
    kButtonFace,
    kWindowText,
    kWindow,
    kHighlightText,
    kHighlight,
    kAppWorkspace,
};

class QMColor {
public:
    constexpr QMColor() = default;
    constexpr QMColor(int32_t red, int32_t green, int32_t blue) : fRed(red), fGreen(green), fBlue(blue) {}
    constexpr explicit QMColor(QMColorRef rgb)
        : fRed(RedComponent(rgb)), fGreen(GreenComponent(rgb)), fBlue(BlueComponent(rgb)) {}

    int32_t GetRed() const { return fRed; }
    int32_t GetGreen() const { return fGreen; }
    int32_t GetBlue() const { return fBlue; }
    void SetRed(int32_t red) { fRed = red; }
    void SetGreen(int32_t green) { fGreen = green; }
    void SetBlue(int32_t blue) { fBlue = blue; }
    void SetColor(int32_t red, int32_t green, int32_t blue);

    // Each component / 257, packed; components outside 0 .. 65535 never
    // spill into a neighbouring byte.
    QMColorRef ToRGB() const;
    void AssignColorRef(QMColorRef rgb) { *this = QMColor(rgb); }
    bool EqualsColorRef(QMColorRef rgb) const { return *this == QMColor(rgb); }

    friend constexpr bool operator==(const QMColor&, const QMColor&) = default;
    // Red, green and blue each equal, with no tolerance: two colours that
    // pack to the same platform value may still differ.
    constexpr bool Equals(const QMColor& other) const { return *this == other; }
    static constexpr QMColor QMColorFromComponents(int32_t red, int32_t green, int32_t blue) {
        return QMColor(red, green, blue);
    }
    static constexpr QMColor QMColorFromColorRef(QMColorRef rgb) { return QMColor(rgb); }

    static constexpr bool IsValidComponent(int32_t value) { return static_cast<uint32_t>(value) < 65536; }
    static constexpr int32_t ScaleByte(uint8_t byte) { return byte * 257; }
    static constexpr int32_t RedComponent(QMColorRef rgb) { return ScaleByte(rgb & 0xFF); }
    static constexpr int32_t GreenComponent(QMColorRef rgb) { return ScaleByte((rgb >> 8) & 0xFF); }
    static constexpr int32_t BlueComponent(QMColorRef rgb) { return ScaleByte((rgb >> 16) & 0xFF); }

    static QMColor LightColor();
    static QMColor ShadowColor();
    // The 3D light and button-shadow colours under the names the ruler,
    // the page desk and the text's override colour use. Copies: a later
    // refresh does not change a colour already taken.
    static QMColor Light3DColor() { return LightColor(); }
    static QMColor ButtonShadowColor() { return ShadowColor(); }
    static QMColor DarkShadowColor();
    static QMColor ButtonFaceColor();
    static QMColor SecondLightColor();
    static QMColor WindowTextColor();
    static QMColor WindowColor();
    static QMColor HighlightTextColor();
    static QMColor HighlightColor();
    static QMColor AppWorkspaceColor();

    using SystemColorReader = std::function<QMColorRef(QMSystemColorKind)>;
    // The platform's reader of system colours; an empty reader restores the
    // defaults. Takes effect at the next RefreshSystemColors.
    static void SetSystemColorReader(SystemColorReader reader);
    // Reads the ten cached colours again, in their fixed order.
    static void RefreshSystemColors();
    // The colour used for a kind when the platform offers none.
    static QMColorRef DefaultSystemColor(QMSystemColorKind kind);

private:
    int32_t fRed = 0;
    int32_t fGreen = 0;
    int32_t fBlue = 0;
};

// "Red", "Green", "Blue" as named 32-bit values: 12 bytes in a binary stream.
void WriteColor(QMOStream& out, const QMColor& color);
// Starts from black and sets all three components at once.
void ReadColor(QMIStream& in, QMColor& color);
