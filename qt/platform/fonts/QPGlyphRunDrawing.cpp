/*
 * Draws the glyphs first with the run's own line flags cleared, then fills the underline and
 * strike-out as plain rectangles in the pen colour.
 */
#include "QPGlyphRunDrawing.h"

#include <QFontMetricsF>
#include <algorithm>

#include "QPPdfPaintEngine.h"

void QPDrawGlyphRunWithLines(QPainter& painter, QGlyphRun run, const QFont& font, double from, double to,
                             double baseline, const QString& text) {
    run.setUnderline(false);
    run.setStrikeOut(false);
    QPPdfPaintEngine* pdf = QPPdfPaintEngine::Of(painter);
    // The PDF engine is only lent pointers to the local run and the text, so they are cleared
    // right after the draw call.
    if (pdf != nullptr) pdf->SetNextRun(&run, &text);
    painter.drawGlyphRun(QPointF(0, 0), run);
    if (pdf != nullptr) pdf->SetNextRun(nullptr, nullptr);
    QPDrawRunLines(painter, font, from, to, baseline);
}

void QPDrawRunLines(QPainter& painter, const QFont& font, double from, double to, double baseline) {
    if ((!font.underline() && !font.strikeOut()) || to <= from) return;
    const QFontMetricsF metrics(font);
    const double thickness = std::max(metrics.lineWidth(), 1.0);
    const QColor color = painter.pen().color();
    if (font.underline()) {
        // At least one unit below the baseline: with a position of 2 and a thickness of 1 the bar
        // covers baseline + 1.5 to + 2.5.
        const double down = std::max(metrics.underlinePos(), 1.0);
        painter.fillRect(QRectF(from, baseline + down - thickness / 2, to - from, thickness), color);
    }
    if (font.strikeOut()) {
        // A face without strike-out metrics of its own gets the line at
        // half its x-height.
        const double up = metrics.strikeOutPos() > 0 ? metrics.strikeOutPos() : metrics.xHeight() / 2;
        painter.fillRect(QRectF(from, baseline - up - thickness / 2, to - from, thickness), color);
    }
}
