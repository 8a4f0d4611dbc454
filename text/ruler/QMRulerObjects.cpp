// The objects drawn on the ruler: tab marks, the tab well and the three
// indent markers, their places, presses and glyphs.

#include <algorithm>
#include <vector>

#include "QMColor.h"
#include "QMGraphics.h"
#include "QMMouseEvent.h"
#include "QMRuler.h"
#include "QMRulerDraggers.h"

namespace {

QMColor MarkColor(bool selected) { return selected ? QMColor::HighlightColor() : QMColor::WindowTextColor(); }

// The glyph of a tab kind with its stem at x from y down 6 pixels: a foot
// to the left unless left, to the right unless right, a dot for decimal.
void DrawTabGlyph(QMGraphics& graphics, int32_t kind, int32_t x, int32_t y, const QMColor& color) {
    const int32_t foot = y + QMRulerSize::kTabHeight - 1;
    graphics.FillRect(QMRect(x, y, 1, QMRulerSize::kTabHeight), color);
    if (kind != static_cast<int32_t>(QMRulerTabKind::kLeft)) graphics.FillRect(QMRect(x - 3, foot, 4, 1), color);
    if (kind != static_cast<int32_t>(QMRulerTabKind::kRight)) graphics.FillRect(QMRect(x, foot, 4, 1), color);
    if (kind == static_cast<int32_t>(QMRulerTabKind::kDecimal)) graphics.FillRect(QMRect(x + 2, y + 2, 1, 1), color);
}

// A filled triangle 9 wide, 8 high, pointing down or up.
void DrawTriangle(QMGraphics& graphics, const QMRect& box, bool pointsDown, const QMColor& color) {
    for (int32_t row = 0; row < QMRulerSize::kMarkerHeight; ++row) {
        const int32_t fromTip = pointsDown ? QMRulerSize::kMarkerHeight - 1 - row : row;
        // Going away from the tip, the rows are 1, 3, 3, 5, 5, 7, 7 and 9 pixels wide.
        const int32_t half = std::min(4, (fromTip + 1) / 2);
        const int32_t centre = box.x + 4;
        graphics.FillRect(QMRect(centre - half, box.y + row, 2 * half + 1, 1), color);
    }
}

}  // namespace

// New objects join the end of the list and are drawn last, which puts a drag copy above its
// source. The list holds plain pointers, so the ruler must outlive the object.
QMRulerObject::QMRulerObject(QMRuler& ruler) : fRuler(ruler) { fRuler.AddObject(this); }

QMRulerObject::~QMRulerObject() {
    // Leaving the list comes first, so the repaint asked for next no longer finds this object.
    fRuler.RemoveObject(this);
    Invalidate();
}

void QMRulerObject::Invalidate() const {
    if (fBounds.HasArea()) fRuler.InvalidateRulerRect(fBounds);
}

QMRulerTab::QMRulerTab(QMRuler& ruler, int32_t kind, double position) : QMRulerObject(ruler), fKind(kind) {
    // With no position this returns at once, since the field already starts at -1, and the bounds
    // stay empty.
    SetPosition(position);
}

void QMRulerTab::SetPosition(double inches) {
    // An unchanged position is skipped unless the tab should be visible but has no bounds yet.
    if (inches == fPosition && (inches < 0 || GetBounds().HasArea())) return;
    // The old place is invalidated before the bounds change and the new one after, so the mark is
    // erased and redrawn.
    Invalidate();
    if (inches < 0) {
        SetBounds(QMRect());
    } else {
        const QMRect band = Ruler().GetBand();
        // The bounds are centred on the position: 2 inches at 72 pixels per inch start at 140, and
        // Draw puts the stem at 140 + 4 = 144.
        SetBounds(QMRect(Ruler().InchesToPixels(inches) - QMRulerSize::kTabWidth / 2,
                         band.y + band.height - QMRulerSize::kTabHeight, QMRulerSize::kTabWidth,
                         QMRulerSize::kTabHeight));
    }
    Invalidate();
    fPosition = inches;
}

QMMouseListener* QMRulerTab::MouseDown(QMMouseEvent&) {
    // The ruler's one tab dragger is reused, so the pressed tab is handed over before it is
    // returned as the tracker.
    Ruler().GetTabDragger().SetSource(this);
    return &Ruler().GetTabDragger();
}

void QMRulerTab::Draw(QMGraphics& graphics) {
    if (fPosition < 0) return;
    const QMRect bounds = GetBounds();
    DrawTabGlyph(graphics, fKind, bounds.x + QMRulerSize::kTabWidth / 2, bounds.y, MarkColor(IsSelected()));
}

QMRulerTabWell::QMRulerTabWell(QMRuler& ruler) : QMRulerObject(ruler) { Place(); }

void QMRulerTabWell::Place() {
    const QMRect band = Ruler().GetBand();
    SetBounds(QMRect(4, band.y, QMRulerSize::kWellWidth, band.height));
}

QMMouseListener* QMRulerTabWell::MouseDown(QMMouseEvent&) {
    // Kind 4 wraps to 4 % 4 + 1 = 1, so the kind stays a valid tab kind.
    fKind = fKind % 4 + 1;
    Invalidate();
    return nullptr;
}

void QMRulerTabWell::Draw(QMGraphics& graphics) {
    // Placing again on every draw lets the well follow a band whose position or height has
    // changed.
    Place();
    const QMRect bounds = GetBounds();
    if (!bounds.HasArea()) return;
    graphics.FillRect(bounds, QMColor::ButtonShadowColor());
    // The face is inset at the top and left only, leaving a one-pixel shadow on those two sides.
    graphics.FillRect(QMRect(bounds.x + 1, bounds.y + 1, bounds.width - 1, bounds.height - 1),
                      QMColor::ButtonFaceColor());
    const int32_t top = bounds.y + (bounds.height - QMRulerSize::kTabHeight) / 2;
    DrawTabGlyph(graphics, fKind, bounds.x + bounds.width / 2, top, QMColor::WindowTextColor());
}

// Until SetPosition is called the position is -1 and the bounds are empty, so the marker is not
// drawn.
QMRulerMarginMarker::QMRulerMarginMarker(QMRuler& ruler, QMMarkerKind kind) : QMRulerObject(ruler), fKind(kind) {}

// There is no early return for an equal position, so setting the same inches again recomputes the
// bounds after a change of zoom or band.
void QMRulerMarginMarker::SetPosition(double inches) {
    Invalidate();
    const QMRect band = Ruler().GetBand();
    const int32_t x = Ruler().InchesToPixels(inches) - QMRulerSize::kMarkerWidth / 2;
    // The first-line marker starts 3 pixels above the band; the other triangles end at its bottom.
    // The left marker's 14 pixels therefore reach 6 below the band, which is the room for its box.
    const int32_t y = fKind == QMMarkerKind::kFirstLine ? band.y - 3 : band.y + band.height - QMRulerSize::kMarkerHeight;
    const int32_t height = fKind == QMMarkerKind::kLeft ? QMRulerSize::kLeftMarkerHeight : QMRulerSize::kMarkerHeight;
    SetBounds(QMRect(x, y, QMRulerSize::kMarkerWidth, height));
    fPosition = inches;
    Invalidate();
}

QMMouseListener* QMRulerMarginMarker::MouseDown(QMMouseEvent& event) {
    using Move = QMRuler::MarginDragger::QMMove;
    const int32_t y = event.GetLocation().second;
    // Only the left marker has a box under its 8-pixel triangle. A press there moves left and
    // first line together, while one on the triangle moves the left indent alone.
    const bool onBox = fKind == QMMarkerKind::kLeft && y >= GetBounds().y + QMRulerSize::kMarkerHeight;
    QMRuler::MarginDragger& dragger = Ruler().GetMarginDragger();
    dragger.SetSource(this, Ruler().GetMarker(QMMarkerKind::kFirstLine), onBox ? Move::kBoth : Move::kOne);
    return &dragger;
}

void QMRulerMarginMarker::Draw(QMGraphics& graphics) {
    if (fPosition < 0) return;
    const QMRect bounds = GetBounds();
    const QMColor color = IsSelected() ? QMColor::HighlightColor() : QMColor::ButtonShadowColor();
    const QMRect triangle(bounds.x, bounds.y, QMRulerSize::kMarkerWidth, QMRulerSize::kMarkerHeight);
    // The first-line marker points down into the band, the left and right markers point up.
    DrawTriangle(graphics, triangle, fKind == QMMarkerKind::kFirstLine, color);
    if (fKind == QMMarkerKind::kLeft)
        graphics.FillRect(QMRect(bounds.x, bounds.y + QMRulerSize::kMarkerHeight, bounds.width,
                                 bounds.height - QMRulerSize::kMarkerHeight),
                          color);
}
