#pragma once

// The vertical measures of a font on a surface, in the surface's units.

#include <cstdint>

class QMFontMetrics {
public:
    constexpr QMFontMetrics() = default;
    constexpr QMFontMetrics(int32_t ascent, int32_t descent, int32_t leading)
        : fAscent(ascent), fDescent(descent), fLeading(leading) {}

    int32_t GetAscent() const { return fAscent; }
    int32_t GetDescent() const { return fDescent; }
    // The external leading: the space the font asks for between lines.
    int32_t GetLeading() const { return fLeading; }
    int32_t GetHeight() const { return fAscent + fDescent; }

    friend constexpr bool operator==(const QMFontMetrics&, const QMFontMetrics&) = default;

private:
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fLeading = 0;
};
