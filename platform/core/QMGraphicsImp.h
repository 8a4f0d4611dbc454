#pragma once

// What a drawing surface of the platform does for the platform-neutral
// code: fill, measure and draw text (also rotated), join points by lines.
// Coordinates are the surface's units (points on a page).

#include <cstdint>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMPoint.h"
#include "QMRect.h"

class TxGraphicsContext;

class QMGraphicsImp {
public:
    QMGraphicsImp() = default;
    virtual ~QMGraphicsImp() = default;
    QMGraphicsImp(const QMGraphicsImp&) = delete;
    QMGraphicsImp& operator=(const QMGraphicsImp&) = delete;

    virtual void FillRect(const QMRect& rect, const QMColor& color) = 0;
    // Width and height of one line of text in the font (text in the
    // program's code page).
    virtual QMPoint MeasureText(const std::string& text, const QMFontSpec& font) = 0;
    // One line of text in the font's text colour, centred on the box's
    // centre and turned `degrees` counterclockwise about it.
    virtual void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                                 int32_t degrees) = 0;
    // The points joined in order by lines one unit wide.
    virtual void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) = 0;

    // The surface's scale in percent (100 unscaled), and setting it.
    virtual int32_t GetZoomPercent() const { return 100; }
    virtual void SetZoomPercent(int32_t) {}
    // The text engine's context that draws onto this surface, lent to an
    // engine document that draws here; null when there is none.
    virtual TxGraphicsContext* GetEngineContext() const { return nullptr; }
};

// A surface that draws nothing and measures every text empty: the graphics
// of whatever has no surface of its own.
class QMNullGraphicsImp : public QMGraphicsImp {
public:
    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
};
