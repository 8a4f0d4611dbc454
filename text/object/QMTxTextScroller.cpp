/*
 * Moves a text's view over its document: it works out an offset or a distance and hands it to the
 * engine's scroll calls, which keep the position. The scroll calls take their drawing mode from
 * DrawMode, so a text that is suspended or in no window scrolls without drawing. Layout, character
 * rectangles and the display come from the text object, which is held by reference and must
 * outlive the scroller. News of a scroll goes out by two ways, the text's listener and the
 * notification center, and some methods leave one or both to their caller. A request to clamp the
 * scroll that comes during suspension is remembered until ClampIfAsked runs.
 */
#include "QMTxTextScroller.h"

#include <algorithm>
#include <string>

#include "QMDrawPrepMgr.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxLines.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxHighlight.h"
#include "TxScroll.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionPoints.h"

namespace {

// Second attribute word: the text does not scroll on that axis by itself.
constexpr uint32_t kNoHorizontalScroll = 0x80000;
constexpr uint32_t kNoVerticalScroll = 0x100000;
constexpr int32_t kScrollChanged = 8;

// Opens the display's drawing around a scroll, unless drawing is
// suspended.
class ScrollBracket {
public:
    // The display is kept from construction, so the destructor ends just what was begun here, even
    // if drawing is suspended in between. With no display, or while suspended, both ends do
    // nothing.
    explicit ScrollBracket(QMTxText& text) {
        if (text.GetDisplay() && !text.IsDrawingSuspended()) {
            fDisplay = text.GetDisplay();
            fDisplay->BeginDrawing();
        }
    }
    ~ScrollBracket() {
        if (fDisplay) fDisplay->EndDrawing();
    }
    // A copy would end the same drawing twice.
    ScrollBracket(const ScrollBracket&) = delete;
    ScrollBracket& operator=(const ScrollBracket&) = delete;

private:
    QMDrawPrepMgr* fDisplay = nullptr;
};

// Shared edges count as inside, so a rectangle holds itself.
bool RectHolds(const QMRect& outer, const QMRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The least move along one axis that puts [low, low + size) inside
// [from, to).
int32_t LeastMove(int64_t low, int64_t size, int64_t from, int64_t to) {
    // The result is added to the item's own coordinate. In [100, 300) an item of size 20 at 90
    // gives 10, and one at 290 gives -10. An item longer than the span cannot fit, and only one of
    // its edges is brought to the span's.
    if (low < from) return static_cast<int32_t>(from - low);
    if (low + size > to) return static_cast<int32_t>(to - (low + size));
    return 0;
}

}  // namespace

QMTxTextScroller::QMTxTextScroller(QMTxText& text) : fText(text) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->AddObserver(this, QMNotificationNames::kCheckMaxScroll, fText.AsSender());
}

QMTxTextScroller::~QMTxTextScroller() {
    // The center was given this object's address, so it must be taken out before the object goes.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

// The scroll itself still reaches the engine; only its drawing is dropped.
int32_t QMTxTextScroller::DrawMode(int32_t drawing) const {
    return fText.IsDrawingSuspended() || !fText.IsShownInWindow() ? kTxDrawNothing : drawing;
}

void QMTxTextScroller::PrepareDisplay() {
    if (fText.GetDisplay() && !fText.IsDrawingSuspended()) fText.GetDisplay()->BeginDrawing();
}

void QMTxTextScroller::PostScrolled() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kScrollPositionChanged, fText.AsSender());
}

// Nothing is announced here; the view's method of the same name then sets its surface's origin to
// the new position.
void QMTxTextScroller::ScrollToSelectionStart() {
    const int32_t start = fText.ResolveRange(QMSelectionRangeSpec()).GetStart();
    TxScrollToOffset(fText.GetEngineDocument(), start, 0, 0, 0, DrawMode(kTxDrawOffscreen));
}

void QMTxTextScroller::ScrollActiveEndIntoView() {
    if (!IsVerticalAutoScroll()) return;
    const TxDocRef document = fText.GetEngineDocument();
    int32_t active = fText.ResolveRange(QMAnchoredRangeSpec(1)).GetStart();
    const int32_t anchored = fText.ResolveRange(QMAnchoredRangeSpec(0)).GetStart();
    const int32_t length = fText.GetTextLength();
    // A moving end at a line's edge shows the character beside it on the
    // same line, not the neighbouring line.
    if (anchored < active && active > 0 && QMTxFindLine(document, active - 1) == QMTxFindLine(document, active)) {
        // At the start of a line the character before lies on another line, so the test above
        // fails and the offset stays as it is.
        if (fText.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(active)).Right() < 0) --active;
    } else if (active < anchored && active < length &&
               QMTxFindLine(document, active) == QMTxFindLine(document, active + 1)) {
        TxRect visible, page;
        TxGetAreaBounds(document, &page, &visible);
        if (visible.right < fText.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(active)).Right()) ++active;
    }
    // The engine moves the pixels in view and draws only what the move
    // uncovered (a line, as a writer types on below the window), not the
    // whole window again; each line through the offscreen bitmap, which
    // erases the uncovered strip where it shows no text.
    const ScrollBracket bracket(fText);
    const int32_t moved = TxScrollToOffset(document, active, 0, 1, 0, DrawMode(kTxDrawOffscreen));
    // Only the low 16 bits of the result count: 0 there means no move, whatever the upper half
    // holds, and nothing is posted.
    if (static_cast<int16_t>(moved) == 0) return;
    PostScrolled();
}

bool QMTxTextScroller::IsHorizontalAutoScroll() {
    return (TxGetAttributes2(fText.GetEngineDocument()) & kNoHorizontalScroll) == 0;
}

// The bit forbids scrolling, so turning it on clears the bit and turning it off sets it; the other
// attributes are carried over.
void QMTxTextScroller::SetHorizontalAutoScroll(bool on) {
    const TxDocRef document = fText.GetEngineDocument();
    const uint32_t attributes = TxGetAttributes2(document);
    TxSetAttributes2(document, on ? attributes & ~kNoHorizontalScroll : attributes | kNoHorizontalScroll);
}

bool QMTxTextScroller::IsVerticalAutoScroll() {
    return (TxGetAttributes2(fText.GetEngineDocument()) & kNoVerticalScroll) == 0;
}

void QMTxTextScroller::SetVerticalAutoScroll(bool on) {
    const TxDocRef document = fText.GetEngineDocument();
    const uint32_t attributes = TxGetAttributes2(document);
    TxSetAttributes2(document, on ? attributes & ~kNoVerticalScroll : attributes | kNoVerticalScroll);
}

void QMTxTextScroller::ScrollBy(int32_t horizontal, int32_t vertical) {
    PrepareDisplay();
    // Through the off-screen image: drawn straight to the window, the strip
    // the scroll uncovers keeps what was there where no text is drawn.
    TxScrollBy(fText.GetEngineDocument(), horizontal, vertical, DrawMode(kTxDrawOffscreen));
    // Only the listener is told here. The view's ScrollBy posts the position change after this
    // returns, so posting here too would announce it twice.
    fText.NotifyListener(kScrollChanged, QMDelivery::kLater);
}

// Tells no one: the view first moves its surface's origin to the new position, then notifies and
// posts.
void QMTxTextScroller::ScrollByParts(int32_t horizontalPart, int32_t verticalPart) {
    PrepareDisplay();
    TxSetScrollValues(fText.GetEngineDocument(), horizontalPart, verticalPart, DrawMode(kTxDrawOffscreen));
}

// Only the start of the range is brought into view; its end plays no part.
void QMTxTextScroller::ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) {
    const ScrollBracket bracket(fText);
    const TxDocRef document = fText.GetEngineDocument();
    const int32_t start = fText.ResolveRange(range).GetStart();
    QMRect visible = QMScaleRectFromView(document, fText.GetVisibleBounds());
    // Laid out before the character is measured below, so the target comes from the paragraph's
    // fresh lines.
    fText.RelayoutParagraphAt(QMTextPosition(start));
    if (mode == QMScrollMode::kWithMargins) {
        // Empty bounds would make both margins zero, so the engine's own area stands in. An area
        // 600 wide and 900 high gives margins of 200 and 300.
        if (visible == QMRect()) {
            TxRect page, area;
            TxGetAreaBounds(document, &page, &area);
            visible = QMRectFromEdges(area);
        }
        TxScrollToOffset(document, start, visible.width / 3, visible.height / 3, 0, DrawMode(kTxDrawOffscreen));
        PostScrolled();
        return;
    }
    const QMRect target = fText.GetCharRect(QMCoords::kScrolled, QMScaled::kNo, QMTextPosition(start));
    if (mode == QMScrollMode::kLeast && RectHolds(visible, target)) return;
    QMRect inner = visible;
    // A height of 800 leaves a band of 600 that starts 100 below the top.
    inner.y += visible.height / 8;
    inner.height -= 2 * (visible.height / 8);
    // The sides are drawn in only when the target is not already strictly between them, so a
    // character in view sideways causes no sideways move.
    if (!(target.x > visible.x && target.Right() < visible.Right())) {
        inner.x += visible.width / 4;
        inner.width -= 2 * (visible.width / 4);
    }
    int32_t dx = 0;
    // With the view at 0 and 800 high, a target 20 high at 1000 moves by -1000 here, to the very
    // top. Near the top it moves by -900, and the least move is -320, which sets its bottom at
    // 700.
    int32_t dy = visible.y - target.y;
    if (mode == QMScrollMode::kLeast) {
        dx = LeastMove(target.x, target.width, inner.x, inner.Right());
        dy = LeastMove(target.y, target.height, inner.y, inner.Bottom());
    } else if (mode == QMScrollMode::kNearTop) {
        dy = inner.y - target.y;
    }
    TxScrollBy(document, dx, dy, DrawMode(kTxDrawOffscreen));
    PostScrolled();
}

void QMTxTextScroller::ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) {
    const ScrollBracket bracket(fText);
    const TxDocRef document = fText.GetEngineDocument();
    const QMRect bounds = fText.GetVisibleBounds();
    // Points take the vertical value first. The bounds are turned into document coordinates
    // because the rectangle and the line are compared in them.
    const TxPoint topLeft = TxWindowToDocumentPoint(document, TxPoint{bounds.y, bounds.x}, nullptr);
    const TxPoint bottomRight =
        TxWindowToDocumentPoint(document, TxPoint{int32_t(bounds.Bottom()), int32_t(bounds.Right())}, nullptr);
    const QMRect visible(topLeft.h, topLeft.v, bottomRight.h - topLeft.h, bottomRight.v - topLeft.v);
    const int32_t visibleBottom = visible.y + visible.height;
    const QMGenericRange<int> resolved = fText.ResolveRange(range);
    fText.RelayoutParagraphAt(QMTextPosition(resolved.GetEnd()));
    // Room on each side of the rectangle, zero where it reaches past the view. The larger side is
    // used, and a tie goes below.
    const int32_t above = rect.y > visible.y ? rect.y - visible.y : 0;
    const int32_t rectBottom = rect.y + rect.height;
    const int32_t below = rectBottom < visibleBottom ? visibleBottom - rectBottom : 0;
    const QMRect line = fText.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(resolved.GetStart()));
    const bool lineHoldsView = RectHolds(line, visible);
    if (lineHoldsView && !line.Intersects(rect)) return;
    int32_t top = line.y;
    if (below < above) {
        // With the view from 0, the rectangle at 300 and less room below, a line whose top is
        // between 0 and 250 stays; otherwise its top goes to 50.
        if (line.y <= visible.y || line.y >= rect.y - above / 6) top = visible.y + above / 6;
    } else if (line.y <= rectBottom || line.y >= visibleBottom - below / 6) {
        // With a view of 0 to 600 and a rectangle from 200 to 300, the room below is 300. A line
        // at 250 goes to 350, while one between 300 and 550 stays.
        top = rectBottom + below / 6;
    }
    if (top == line.y) return;
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    int32_t distance = top - line.y;
    // The line was measured unscaled, so the distance takes the document's zoom before it is
    // scrolled by.
    TxScaleValue(scaling.scale, 0, &distance);
    TxScrollBy(document, 0, distance, DrawMode(kTxDrawOffscreen));
    fText.NotifyListener(kScrollChanged, QMDelivery::kLater);
}

QMPoint QMTxTextScroller::GetScrollPosition() {
    int16_t horizontal = 0, vertical = 0, horizontalMax = 0, verticalMax = 0;
    TxGetScrollValues(fText.GetEngineDocument(), &horizontal, &vertical, &horizontalMax, &verticalMax);
    return QMPoint(horizontal, vertical);
}

void QMTxTextScroller::SetScrollPositionAndNotify(const QMPoint& position) {
    PrepareDisplay();
    SetScrollPosition(position);
    fText.NotifyListener(kScrollChanged, QMDelivery::kLater);
    PostScrolled();
}

// The quiet form: neither the listener nor the center hears of it.
void QMTxTextScroller::SetScrollPosition(const QMPoint& position) {
    TxScrollToValues(fText.GetEngineDocument(), position.x, position.y, 0, DrawMode(kTxDrawOffscreen));
}

QMPoint QMTxTextScroller::GetMaxScrollPosition() {
    int16_t horizontal = 0, vertical = 0, horizontalMax = 0, verticalMax = 0;
    TxGetScrollValues(fText.GetEngineDocument(), &horizontal, &vertical, &horizontalMax, &verticalMax);
    return QMPoint(horizontalMax, verticalMax);
}

int32_t QMTxTextScroller::GetVerticalScrollUnit() {
    int32_t horizontal = 0, vertical = 0, horizontalExtra = 0, verticalExtra = 0;
    TxGetScrollUnits(fText.GetEngineDocument(), &horizontal, &vertical, &horizontalExtra, &verticalExtra);
    return vertical;
}

int32_t QMTxTextScroller::GetHorizontalScrollUnit() {
    int32_t horizontal = 0, vertical = 0, horizontalExtra = 0, verticalExtra = 0;
    TxGetScrollUnits(fText.GetEngineDocument(), &horizontal, &vertical, &horizontalExtra, &verticalExtra);
    return horizontal;
}

void QMTxTextScroller::Notify(const QMNotification& notification) {
    if (notification.GetName() != QMNotificationNames::kCheckMaxScroll || notification.GetSender() != fText.AsSender()) return;
    ClampScroll();
}

void QMTxTextScroller::ClampIfAsked() {
    if (!fClampAsked) return;
    // Cleared before the call, because ClampScroll sets it again if drawing is still suspended;
    // clearing it afterwards would lose that request.
    fClampAsked = false;
    ClampScroll();
}

void QMTxTextScroller::ClampScroll() {
    if (fText.IsDrawingSuspended()) {
        // Several requests during one suspension become a single clamp.
        fClampAsked = true;
        return;
    }
    const ScrollBracket bracket(fText);
    const TxDocRef document = fText.GetEngineDocument();
    const int32_t shown = TxIsCaretShown(document);
    // The caret is hidden while the pixels may move, and comes back only if it was shown before.
    TxDrawSelection(document, kTxHideCaret);
    const int32_t changed = TxClampScroll(document, DrawMode(kTxDrawOffscreen));
    if (shown) TxDrawSelection(document, kTxShowCaret);
    if (changed) PostScrolled();
}
