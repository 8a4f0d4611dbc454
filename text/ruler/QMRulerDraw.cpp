// The ruler's background and scale: the band with its half-inch borders,
// the ticks and inch numbers, and the default tab stops.

#include <algorithm>
#include <string>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMGraphics.h"
#include "QMProgramRangeSpecs.h"
#include "QMRuler.h"

namespace {

// The bottom row is excluded, so top 3 and bottom 7 fill four pixels.
void VerticalLine(QMGraphics& graphics, int32_t x, int32_t top, int32_t bottom, const QMColor& color) {
    if (bottom > top) graphics.FillRect(QMRect(x, top, 1, bottom - top), color);
}

}  // namespace

void QMRuler::DrawBackground(QMGraphics& graphics) {
    QMRect bounds = GetBounds();
    const QMPoint origin = GetOrigin();
    // Subtracting the origin turns the window's rectangle into ruler pixels, the coordinates used
    // for all drawing here.
    bounds.x -= origin.x;
    bounds.y -= origin.y;
    if (!bounds.HasArea()) return;
    graphics.FillRect(bounds, QMColor::ButtonFaceColor());
    graphics.FillRect(QMRect(bounds.x, bounds.y + bounds.height - 1, bounds.width, 1), QMColor::ButtonShadowColor());
}

void QMRuler::Draw(QMGraphics& graphics) {
    const QMRect band = GetBand();
    if (fClient == nullptr || !band.HasArea()) return;
    const int32_t paper = fClient->GetPageRect().width;
    const int32_t border = InchesToPixels(QMRulerSize::kEdgeLimit);
    // Paper no wider than its two borders leaves no room for a scale. At 72 pixels per inch, 8.5
    // inches are 612 pixels with borders of 36, so the white part runs 540 pixels from 36.
    if (paper <= 2 * border) return;
    graphics.FillRect(QMRect(border, band.y, paper - 2 * border, band.height), QMColor::WindowColor());
    const QMColor edge = QMColor::SecondLightColor();
    graphics.FillRect(QMRect(0, band.y, border + 1, band.height), edge);
    graphics.FillRect(QMRect(paper - border, band.y, border + 1, band.height), edge);
    // The frame goes over the fills, its top and bottom lines reaching half an inch to either side
    // of each border.
    for (const int32_t x : {border, paper - border}) {
        VerticalLine(graphics, x, band.y, band.y + band.height, QMColor::ButtonShadowColor());
        graphics.FillRect(QMRect(x - border, band.y, 2 * border, 1), QMColor::ButtonShadowColor());
        graphics.FillRect(QMRect(x - border, band.y + band.height - 1, 2 * border, 1), QMColor::Light3DColor());
    }
    DrawTicks(graphics, band);
    if (fShowTabs) DrawDefaultTabs(graphics, band);
}

void QMRuler::DrawTicks(QMGraphics& graphics, const QMRect& band) {
    const double ppi = PixelsPerInch();
    // An eighth of an inch in whole pixels, 9 at 72 pixels per inch. The minimum of 1 keeps the
    // loop advancing at very small zooms.
    const int32_t step = std::max(1, static_cast<int32_t>(ppi / 8));
    const int32_t paper = fClient->GetPageRect().width;
    const int32_t border = InchesToPixels(QMRulerSize::kEdgeLimit);
    const QMColor ink = QMColor::WindowTextColor();
    const QMFontSpec font("Arial", 10, 0, ink, QMColor::WindowColor(), 0, 0);
    const int32_t bottom = band.y + band.height;
    int32_t eighth = 0;
    int32_t inch = 0;
    for (int32_t x = 0; x <= paper; x += step, eighth = (eighth + 1) % 8) {
        // Inches are counted before the borders are skipped, so the first number shown is still
        // right.
        if (eighth == 0 && x > 0) ++inch;
        if (x <= border || x >= paper - border) continue;
        if (eighth == 0) {
            // The number is given about a quarter inch around its tick: at 72 pixels per inch, the
            // 1 gets a box from 64 to 81.
            const int32_t left = static_cast<int32_t>(x - ppi / 8 + 1);
            const int32_t right = static_cast<int32_t>(x + ppi / 8);
            graphics.DrawRotatedText(std::to_string(inch), font, QMRect(left, band.y, right - left, band.height), 0);
        } else if (eighth == 4) {
            VerticalLine(graphics, x, band.y + 3, band.y + 7, ink);
        } else {
            VerticalLine(graphics, x, band.y + 5, band.y + 6, ink);
        }
        // Whole and half inches also get a two-pixel mark below the band.
        if (eighth == 0 || eighth == 4) VerticalLine(graphics, x, bottom + 1, bottom + 3, ink);
    }
}

// Default stops are multiples of the spacing from the paper's edge, drawn only past the left
// indent and the last set stop and short of the right indent. With spacing 0.5, left 1, a stop at
// 144 points and right 3 inches, only 2.5 is drawn.
void QMRuler::DrawDefaultTabs(QMGraphics& graphics, const QMRect& band) {
    const QMRangeSpec& selection = QMProgramRangeSpecs::Selection();
    const double spacing = fClient->GetDefaultTabSpacing(selection);
    const QMRulerMarginMarker* left = GetMarker(QMMarkerKind::kLeft);
    const QMRulerMarginMarker* right = GetMarker(QMMarkerKind::kRight);
    // A spacing of 0 or below would keep the loop from ever reaching the right marker.
    if (spacing <= 0 || left == nullptr || right == nullptr) return;
    double beyond = left->GetPosition();
    for (const QMTabStop& stop : fCachedTabStops) beyond = std::max(beyond, stop.position / 72.0);
    const int32_t bottom = band.y + band.height;
    for (double at = spacing; at < right->GetPosition(); at += spacing) {
        if (at <= beyond) continue;
        VerticalLine(graphics, InchesToPixels(at), bottom - 3, bottom + 1, QMColor::ButtonShadowColor());
    }
}
