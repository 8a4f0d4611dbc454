// The text object's selection and what lies under a window point.

#include <algorithm>
#include <vector>

#include "QMRangeSpec.h"
#include "QMNotificationNames.h"
#include "QMTxConversions.h"
#include "QMTxTextSelection.h"
#include "TxDocument.h"
#include "TxEmbedOps.h"
#include "TxHighlight.h"
#include "TxHooks.h"
#include "TxSelection.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"

namespace {

// A range no longer than this that only grows the selection at one end
// is grown in place, so the engine redraws only what it added.
constexpr int32_t kGrowInPlaceLimit = 10000;
// Active states of the selection and the caret.
constexpr int16_t kActive = 1;
constexpr int16_t kInactive = 2;

TxRedraw EngineRedraw(QMRedraw redraw) { return redraw == QMRedraw::kYes ? TxRedraw::Yes : TxRedraw::No; }

// A shape of the document's globals, disposed at the end of the scope.
class ScopedShape {
public:
    explicit ScopedShape(TxDocRef document) : fShape(TxNewShape(TxGetGlobals(document), nullptr)) {}
    ~ScopedShape() { TxDisposeShape(fShape); }
    // Copying is ruled out because two holders of one shape would each dispose of it.
    ScopedShape(const ScopedShape&) = delete;
    ScopedShape& operator=(const ScopedShape&) = delete;
    TxBlockRef Get() const { return fShape; }

private:
    TxBlockRef fShape;
};

}  // namespace

// The two ends may come in either order and may lie outside the text: they are sorted, then
// clamped. In a text of length 6, a range resolved as 9 to 4 selects 4 to 6. Nothing is announced
// here; callers that need the notification go through SetSelection.
void QMTxTextSelection::SelectRange(const QMRangeSpec& range, QMRedraw redraw) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    const int32_t length = GetTextLength();
    const int32_t start = std::clamp(std::min(resolved.GetStart(), resolved.GetEnd()), 0, length);
    const int32_t end = std::clamp(std::max(resolved.GetStart(), resolved.GetEnd()), 0, length);
    const TxDocRef document = GetEngineDocument();
    TxSetSelection(document, start, end, 0, EngineRedraw(redraw));
    if (redraw == QMRedraw::kYes && start == end) TxDrawSelection(document, kTxShowCaret);
}

// There are three outcomes: an unchanged range returns early without a notification, a range that
// grows the old one at a single end extends it in place, and anything else is set afresh by
// SelectRange. The last two are announced, even when no redraw was asked for.
void QMTxTextSelection::SetSelection(const QMRangeSpec& range, QMRedraw redraw) {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    // Read before the engine selection changes, since the tests below compare the new range with
    // it.
    const QMGenericRange<int> old = GetSelectionRange();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const int32_t length = GetTextLength();
    const int32_t start = std::clamp(std::min(resolved.GetStart(), resolved.GetEnd()), 0, length);
    const int32_t end = std::clamp(std::max(resolved.GetStart(), resolved.GetEnd()), 0, length);
    // Only a non-empty range counts as unchanged. A caret set again at the same offset carries on
    // and is announced, which RestoreCaret depends on.
    if (start < end && start == old.GetStart() && end == old.GetEnd()) return;
    const TxDocRef document = GetEngineDocument();
    const bool growsAtEnd = start == old.GetStart() && old.GetEnd() < end;
    const bool growsAtStart = end == old.GetEnd() && start < old.GetStart();
    // The limit applies to the whole new range, not to the part added: a range of 9999 may grow in
    // place, one of 10000 goes through SelectRange.
    if (end - start < kGrowInPlaceLimit && (growsAtEnd || growsAtStart)) {
        // The engine grows by offsets and redraws only the difference: its
        // own drawing form would track the new end through the mouse,
        // which lands elsewhere in a text not laid out in a window.
        const int32_t delta = growsAtEnd ? end - old.GetEnd() : start - old.GetStart();
        // The delta is signed: growing 5 to 8 into 5 to 12 moves by 4, growing it into 2 to 8
        // moves by -3. The move itself draws nothing, so the highlight is brought up to date below
        // when a redraw is wanted.
        TxMoveSelection(document, delta, kTxSelExtend, TxRedraw::No);
        if (redraw == QMRedraw::kYes) {
            TxRebuildHighlight(document, TxKeepPrevious::Yes);
            TxUpdateHighlight(document);
        }
    } else {
        SelectRange(QMRangeSpec(start, end), redraw);
    }
    Post(QMNotificationNames::kSelectionChanged);
}

// A caret beyond the end of the text is left alone; SetSelection would otherwise clamp it and
// announce a caret that has moved.
void QMTxTextSelection::RestoreCaret() {
    const QMGenericRange<int> selection = GetSelectionRange();
    if (selection.GetStart() != selection.GetEnd() || selection.GetStart() > GetTextLength()) return;
    SetSelection(QMRangeSpec(selection), QMRedraw::kNo);
}

void QMTxTextSelection::SetSelectionList(const std::vector<QMGenericRange<int>>& ranges) {
    const int32_t length = GetTextLength();
    std::vector<int32_t> pairs;
    pairs.reserve(ranges.size() * 2);
    for (const QMGenericRange<int>& range : ranges) {
        const QMGenericRange<int> resolved = ResolveRange(QMRangeSpec(range));
        pairs.push_back(std::clamp(resolved.GetStart(), 0, length));
        pairs.push_back(std::clamp(resolved.GetEnd(), 0, length));
    }
    // The array is flat, start then end, while the count is of ranges. In a text of length 10, the
    // ranges 2 to 5 and 8 to 20 become 2, 5, 8, 10 with a count of 2. Unlike SetSelection, this
    // posts no notification.
    TxSetSelectionList(GetEngineDocument(), pairs.data(), static_cast<int32_t>(ranges.size()), 0, TxRedraw::No);
}

void QMTxTextSelection::ShowCaret() { TxDrawSelection(GetEngineDocument(), kTxShowCaret); }

bool QMTxTextSelection::IsActive() {
    int16_t selection = 0;
    int16_t caret = 0;
    TxGetActiveState(GetEngineDocument(), &selection, &caret);
    // The caret's state alone decides; SetActive always gives the selection and the caret the same
    // state.
    return caret == kActive;
}

void QMTxTextSelection::SetActive(QMSwitch active) {
    const int16_t state = active == QMSwitch::kOn ? kActive : kInactive;
    TxSetActiveState(GetEngineDocument(), state, state, IsDrawingSuspended() ? TxRedraw::No : TxRedraw::Yes);
}

void QMTxTextSelection::DrawHighlightAgain() {
    const TxDocRef document = GetEngineDocument();
    // These tests come before the bracket, so the display is prepared only when there is a
    // highlight to draw.
    if (!IsActive() || IsDrawingSuspended() || TxGetSelectionCount(document) == 0) return;
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    TxDisplayVerb(document, kTxShowSelection);
}

void QMTxTextSelection::Idle() {
    if (IsActive()) TxIdle(GetEngineDocument());
}

int32_t QMTxTextSelection::GetOffsetAtPoint(const QMPoint& point) {
    const TxDocRef document = GetEngineDocument();
    const TxPoint origin = TxGetDeviceOrigin(document);
    // The device origin is handed over negated, vertical part first: an origin of v 20, h 10
    // becomes -20, -10.
    const TxPoint lessOrigin{-origin.v, -origin.h};
    return TxPointToOffset(document, QMPointToEnginePoint(point), &lessOrigin);
}

int32_t QMTxTextSelection::PlaceCaretAtPoint(const QMPoint& point) {
    const TxDocRef document = GetEngineDocument();
    const TxPoint at = QMPointToEnginePoint(point);
    // The press must come before the release. Its own result is dropped; the caller gets the
    // release's.
    TxDragSelect(document, at, kTxTrackClick, 0, 0, true);
    return TxDragSelect(document, at, kTxTrackRelease, 0, 0, true);
}

// The first match wins, so the order matters: outside the text, then the selection, then an
// embedded object, then plain text. An embedded object inside the highlight is therefore reported
// as kSelection.
QMPointKind QMTxTextSelection::ClassifyPoint(const QMPoint& point) {
    const QMRect bounds = GetVisibleBounds();
    if (point.x < bounds.x || point.x >= bounds.Right() || point.y < bounds.y || point.y >= bounds.Bottom())
        return QMPointKind::kElsewhere;
    const TxDocRef document = GetEngineDocument();
    const TxPoint at = QMPointToEnginePoint(point);
    const uint16_t where = TxWindowToDocPoint(document, at, nullptr);
    if (!(where & kTxPointInVisible) || !(where & kTxPointInText)) return QMPointKind::kElsewhere;
    const QMGenericRange<int> selection = GetSelectionRange();
    const QMGenericRange<int> visible = GetVisibleRange();
    // Building the shape is skipped for a caret and for a selection out of sight. Ranges that
    // merely touch do not overlap: a selection of 5 to 10 with 10 to 40 visible fails the last
    // test.
    if (selection.GetStart() < selection.GetEnd() && selection.GetStart() < visible.GetEnd() &&
        visible.GetStart() < selection.GetEnd()) {
        const ScopedShape shape(document);
        const TxRange range{selection.GetStart(), selection.GetEnd()};
        TxGetSelectionShape(document, &range, shape.Get());
        TxScaling scaling;
        TxGetScaling(document, &scaling);
        const TxPoint origin = TxGetDeviceOrigin(document);
        // The point is still in window coordinates, so the hit test is given the device origin and
        // the scaling to match it to the shape.
        if (TxShapeContainsPoint(shape.Get(), at, &origin, nullptr, &scaling) != 0) return QMPointKind::kSelection;
    }
    int32_t offset = 0;
    if (TxEmbedAtPoint(document, at, &offset, nullptr, TxEmbedHit::Find) != 0) return QMPointKind::kEmbed;
    return QMPointKind::kText;
}
