#pragma once

// The program's drawing surface over a painter that someone else owns (the
// painter of an engine context on a window image or a PDF writer). Each
// operation leaves the painter's state as it found it.

#include <QPainter>

#include "QMGraphicsImp.h"

class QPGraphics : public QMGraphicsImp {
public:
    // `painter` may be null (nothing is drawn; text measures empty); it
    // must outlive this object.
    explicit QPGraphics(QPainter* painter) : fPainter(painter) {}

    void FillRect(const QMRect& rect, const QMColor& color) override;
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override;
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                         int32_t degrees) override;
    void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) override;

    // The Qt font of a font spec: its face (through the font aliases),
    // its size as pixels of the surface (points at 72 dots per inch) and
    // its bold and italic bits.
    static QFont FontOf(const QMFontSpec& font);

private:
    QPainter* fPainter;
};
