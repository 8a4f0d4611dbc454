#pragma once

// What a drawing surface of the platform does for the platform-neutral
// code, in the surface's logical units (points on a page). The facade
// QMGraphics forwards to it; the platform implements it over a device
// (QPGraphicsImp over a QPainter).
//
// Every operation has the neutral answer of a surface without a device:
// nothing is drawn, sizes and rectangles are zero, the zoom is 100 and the
// draw mode copy. A surface overrides what it can do; fakes in tests
// override only what they record.

#include <cstdint>
#include <string>
#include <vector>

#include "QMBrush.h"
#include "QMColor.h"
#include "QMFontMetrics.h"
#include "QMFontSpec.h"
#include "QMLineList.h"
#include "QMPen.h"
#include "QMPoint.h"
#include "QMRect.h"

class QMGraphics;
class QMRegion;
class TxGraphicsContext;

// Text alignments: any other value is left.
inline constexpr int32_t kQMTextAlignLeft = 0;
inline constexpr int32_t kQMTextAlignCentre = 1;
inline constexpr int32_t kQMTextAlignRight = 2;

// Draw modes: the pen's colour combined with what is there by exclusive
// or, by or, or copied over it (any other value copies).
inline constexpr int32_t kQMDrawModeXor = 0;
inline constexpr int32_t kQMDrawModeMerge = 1;
inline constexpr int32_t kQMDrawModeCopy = 2;

class QMGraphicsImp {
public:
    QMGraphicsImp() = default;
    virtual ~QMGraphicsImp() = default;
    QMGraphicsImp(const QMGraphicsImp&) = delete;
    QMGraphicsImp& operator=(const QMGraphicsImp&) = delete;

    // Blending is not offered on any platform: throws QMUnimplementedException.
    virtual void BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& foreColor);
    // Turns the surface into a bitmap of the rectangle's size whose bounds
    // are the rectangle; false when no bitmap can be made.
    virtual bool CreateOffscreenBitmap(const QMRect&) { return false; }
    // Equal end points draw a filled square, pen width by pen width, whose
    // top-left is the point.
    virtual void DrawLine(const QMPoint&, const QMPoint&, const QMPen&) {}
    // Each segment in order, through DrawLine.
    virtual void DrawLines(const QMLineList& lines, const QMPen& pen);
    virtual void DrawEllipse(const QMRect&, const QMPen&, const QMBrush&) {}
    // The note-flag image of the code (0 the black flag, 1 to 7 the flag in
    // a note colour) stretched into the rectangle; pixels outside the flag
    // stay as they are, and an unknown code draws nothing.
    virtual void DrawImage(int32_t, const QMRect&) {}
    // Copies the pixels of the source surface's rectangle to this one's.
    virtual void CopyBits(const QMGraphics&, const QMRect&, const QMRect&) {}
    // Filled in the brush's colour and framed in the pen's (its width and
    // height the frame's).
    virtual void DrawRegion(const QMRegion&, const QMPen&, const QMBrush&) {}
    virtual void DrawRect(const QMRect&, const QMPen&, const QMBrush&) {}
    // corner: the width and height of the rounded corners.
    virtual void DrawRoundRect(const QMRect&, const QMPoint&, const QMPen&, const QMBrush&) {}
    virtual void FillRect(const QMRect& rect, const QMColor& color) = 0;
    virtual void Draw3dRect(const QMRect&, const QMColor&, const QMColor&) {}
    // Thin: a thin black outline; otherwise a sunken edge on the button
    // face colour.
    virtual void DrawFrame(const QMRect&, bool) {}
    // Word-wrapped text from the rectangle's top in the alignment, on the
    // font's background colour where that is not the window colour.
    virtual void DrawTextInRect(const std::string&, const QMRect&, int32_t, const QMFontSpec&) {}
    // One line whose base line starts at the point.
    virtual void DrawTextAt(const std::string&, const QMPoint&, const QMFontSpec&) {}
    // Where rotated text of that size is laid out in the edges given.
    virtual QMRect GetRotatedTextRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t textWidth,
                                      int32_t textHeight) const;
    // Word-wrapped text in the rectangle, turned by the angle in degrees.
    // Here the angle is ignored: DrawTextInRect.
    virtual void DrawRotatedText(const std::string& text, const QMRect& rect, int32_t alignment,
                                 const QMFontSpec& font, int32_t angle);
    virtual int32_t GetColorDepth() const { return 0; }
    virtual QMRect GetClipBox() const { return QMRect(); }
    virtual int32_t GetDrawMode() const { return kQMDrawModeCopy; }
    virtual QMFontMetrics GetFontMetrics(const QMFontSpec&) const { return QMFontMetrics(); }
    virtual QMPoint GetOrigin() const { return QMPoint(); }
    virtual QMRect GetBounds() const { return QMRect(); }
    virtual QMPoint GetScrollPosition() const { return QMPoint(); }
    // The surface's scale in percent (100 unscaled).
    virtual int32_t GetZoomPercent() const { return 100; }
    // Shortened with "..." at its end (or, with pathEllipsis, in the middle
    // of a path) to fit the width.
    virtual std::string TruncateTextToWidth(const std::string& text, int32_t, const QMFontSpec&, bool) {
        return text;
    }
    virtual void InvertRegion(const QMRegion&, int32_t, int32_t) {}
    virtual bool IsPrinting() const { return false; }
    // A region without area removes the clip.
    virtual void SetClipRegion(const QMRegion&) {}
    virtual void SetDrawMode(int32_t) {}
    // The logical point drawn at the surface's top-left.
    virtual void SetOrigin(const QMPoint&) {}
    void SetOriginFromRect(const QMRect& rect) { SetOrigin(QMPoint(rect.x, rect.y)); }
    // Shifts drawing so that this point is drawn at the top-left.
    virtual void SetScrollPosition(const QMPoint&) {}
    // 100 logical units become `percent` device units both ways.
    virtual void SetZoomPercent(int32_t) {}
    virtual void ReservedHookA() {}
    virtual void ReservedHookB() {}
    virtual void ReservedHookC() {}
    virtual void ReservedHookD(bool) {}
    // Width and height of the text word-wrapped to the rectangle's width
    // (the facade has applied the font's case style).
    virtual QMPoint MeasureWrappedText(const std::string&, const QMFontSpec&, const QMRect&) { return QMPoint(); }
    // Width and height of one line of text (the facade has applied the
    // font's case style).
    virtual QMPoint MeasureText(const std::string& text, const QMFontSpec& font) = 0;

    // Two forms the text panes, the ruler and the print pages draw with:
    // one line of text in the font's text colour, centred on the box's
    // centre and turned `degrees` counterclockwise about it; and the points
    // joined in order by lines one unit wide.
    virtual void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                                 int32_t degrees) = 0;
    virtual void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) = 0;

    // The text engine's context that draws onto this surface, lent to an
    // engine document that draws here; null when there is none.
    virtual TxGraphicsContext* GetEngineContext() const { return nullptr; }
};

// A surface without a device: draws nothing and measures every text empty.
class QMNullGraphicsImp : public QMGraphicsImp {
public:
    using QMGraphicsImp::DrawLines;
    using QMGraphicsImp::DrawRotatedText;
    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
};
