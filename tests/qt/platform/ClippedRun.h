#pragma once

// A run drawn with a clip of its own inside the context's clip: the scene
// the image device and the PDF device are both checked on, so that the two
// are held to the same pixels.

#include <cstdint>
#include <cstring>
#include <string>

#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"

// Courier Prime 24 pixels high; the caller deletes it once its contexts are gone.
inline TxFontHandle CourierPrime24(QPGraphicsPlatform& platform) {
    TxLogFont logFont{};
    logFont.height = -24;
    logFont.weight = 400;
    std::strcpy(logFont.faceName, "Courier Prime");
    return platform.CreateFont(logFont);
}

// Eight Ms in `font` at (10, 20), the context clipped to (0, 0)-(250, 150)
// and the run to (20, 10)-(60, 60): what shows of the run lies inside
// (20, 10)-(60, 60) and reaches its right edge.
inline void DrawClippedRun(QPGraphicsContext& qt, TxFontHandle font) {
    const TxRegion clip{{0, 0, 250, 150}};
    qt.SelectClip(&clip);
    qt.SelectFont(font);
    qt.SetTextColor(0);
    const std::string text = "MMMMMMMM";
    const TxPlatformRect runClip{20, 10, 60, 60};
    qt.ExtTextOut(10, 20, kTxTextClipped, &runClip, reinterpret_cast<const uint8_t*>(text.data()),
                  int32_t(text.size()), nullptr);
}
