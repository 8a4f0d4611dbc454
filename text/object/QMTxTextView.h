#pragma once

// The text object's view (QMTxText's second layer): its geometry in the
// window (QMTxTextGeometry.cpp), and scrolling and drawing through its
// scroller (QMTxTextScroll.cpp).

#include <cstdint>

#include <memory>

#include "QMTxTextBase.h"

class QMTxTextScroller;

class QMTxTextView : public QMTxTextBase {
public:
    ~QMTxTextView() override;

    // Answers whether drawing is still suspended; an unbalanced resume
    // leaves the count at 0.
    bool ResumeDrawing(QMRedraw redraw) override;

    // Geometry (QMTxTextGeometry.cpp). Rectangles are x, y, width, height.
    // The view rectangle is the page area's bounds, in document units;
    // a new size lays the text out again, a new place only moves it.
    QMRect GetViewRect() const;
    void SetViewRect(const QMRect& rect);
    void SetVisibleRect(const QMRect& rect);
    // The window flag makes the view the surface's bounds; the margin flag
    // centres the page in a wider surface.
    virtual void CenterPageInView();
    QMRect WindowRectToDoc(const QMRect& rect) const;
    QMRect GetRangeBounds(const QMRangeSpec& range, QMCoords coords, QMScaled scaled);
    QMRect GetCaretRect(const QMTextPosition& position);
    QMRect GetVisibleBounds() override { return fPaintSurface.GetBounds(); }
    // An empty line's rectangle is one unit wide.
    QMRect GetLineRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) override;
    QMRect GetCharRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) override;
    void InvalidateView() override;
    void InvalidateRange(const QMRangeSpec& range) override;
    // Where a document rectangle is drawn in the window: less the scroll
    // position, through the zoom.
    QMRect DocumentRectToWindow(const QMRect& rect) const;
    // The part of the window the text shows (the engine's visible area).
    QMRect GetVisibleWindowRect() const;
    // Has the window draw the rectangle (window coordinates) again.
    void InvalidateWindowRect(const QMRect& rect);
    int32_t GetZoom() override;
    // Throws QMException for a zoom of 0 or below or past 32767 percent.
    void SetZoom(int32_t percent) override;
    bool AreInvisiblesShown() override;
    void ShowInvisibles(QMSwitch show) override;
    bool IsSmartQuotesOn() override;
    void SetSmartQuotes(QMSwitch on) override;
    // The vertical gap between repeats of the page area.
    int32_t GetPageGap() const;
    void SetPageGap(int32_t gap);
    // A page of the text is being imaged into another device.
    bool IsPrinting() const;

    // Scrolling, through the text's scroller (QMTxTextScroll.cpp).
    void ScrollToSelectionStart() override;
    void ScrollActiveEndIntoView() override;
    bool IsHorizontalAutoScroll() override;
    void SetHorizontalAutoScroll(bool on) override;
    bool IsVerticalAutoScroll() override;
    void SetVerticalAutoScroll(bool on) override;
    // Announces the new scroll position.
    void ScrollBy(int32_t horizontal, int32_t vertical) override;
    // The surface follows the new position; announced as a scroll.
    void ScrollByParts(int32_t horizontalPart, int32_t verticalPart) override;
    void ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) override;
    void ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) override;
    QMPoint GetScrollPosition() override;
    void SetScrollPositionAndNotify(const QMPoint& position) override;
    void SetScrollPosition(const QMPoint& position) override;
    QMPoint GetMaxScrollPosition() override;
    int32_t GetVerticalScrollUnit() override;
    int32_t GetHorizontalScrollUnit() override;
    // The surface the program's graphics factory (QMTxFactory) makes over
    // the context the document draws into now.
    QMGraphics CreateGraphics() override;
    // The page areas painted and the whole text drawn through the surface:
    // into its engine context when it has one (at the document's scaling),
    // else into the document's own; then AfterDraw.
    void Draw(QMGraphics& graphics);
    // The same drawing as far as it meets the rectangle (in the surface's
    // pixels): the page areas, lines, page frames and headers that meet it
    // are drawn, the rest is left alone. What lands inside the rectangle is
    // what Draw puts there; outside it, a drawing that meets the rectangle
    // (a header) may still be drawn whole.
    void DrawArea(QMGraphics& graphics, const QMRect& area);
    // Whether something drawn around the lines has changed since it was
    // last drawn (a page whose colour an edit changed), so that drawing
    // only the changed lines again would leave it as it was.
    virtual bool NeedsWholeDrawing() { return false; }
    // Draws the whole text through a surface of its own (CreateGraphics).
    virtual void Redraw();

protected:
    using QMTxTextBase::QMTxTextBase;

    // After Draw has drawn the text.
    virtual void AfterDraw() {}

    // Made by QMTxText once the whole text exists: it scrolls the text.
    std::unique_ptr<QMTxTextScroller> fScroller;

private:
    void PostScrolled();
    // Draw without the display bracket.
    void DrawThrough(QMGraphics& graphics, const QMRect* area = nullptr);
};
