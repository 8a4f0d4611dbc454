/*
 * Carries a press on a tab mark or indent marker through to one recorded change of the text.
 * SetSource has to come before BeginTracking, which copies the source. MouseMoved shifts only the
 * copy and the guide line, and EndTracking compares copy with source and calls the client if they
 * differ. Positions stay in inches while dragging and become points on the way to the client. Each
 * dragger serves one drag after another, so EndTracking drops the copy and source, and a move or
 * end without a copy does nothing.
 */
#include "QMRulerDraggers.h"

#include <algorithm>
#include <optional>

#include "QMUnitConversions.h"
#include "QMMouseEvent.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxCmdHandler.h"
#include "QMUndoable.h"

namespace {

// An undo action on the client's undoable, when it has one.
class ClientUndoAction {
public:
    ClientUndoAction(QMRulerClient& client, int32_t actionID) {
        // Without an undoable the optional stays empty, and the changes made during its lifetime
        // still reach the client.
        if (QMUndoable* undoable = client.GetUndoable()) fScope.emplace(*undoable, actionID);
    }

private:
    std::optional<QMUndoActionScope> fScope;
};

// Kind 0 makes this a request to remove the stop at that position.
QMTabStop StopAt(double inches, int32_t kind) { return QMTabStop{InchesToPoints(inches), kind, true}; }

}  // namespace

void QMRuler::TabDragger::BeginTracking(QMMouseEvent&) {
    fCopy = std::make_unique<QMRulerTab>(fRuler, fSource->GetKind(), fSource->GetPosition());
    fSource->SetSelected(true);
    fCopy->SetSelected(true);
    // A new tab starts at -1, so it gets no guide line until a move gives the copy a place.
    if (fCopy->GetPosition() >= 0)
        fRuler.GetClient()->ShowGuideLine(
            fRuler.RulerToClientX(fRuler.InchesToPixels(fCopy->GetPosition()) + fRuler.GetOrigin().x));
}

void QMRuler::TabDragger::MouseMoved(QMMouseEvent& event) {
    if (!fCopy) return;
    const auto [x, y] = event.GetLocation();
    const QMRect bounds = fRuler.GetBand();
    const int32_t top = bounds.y - QMRulerSize::kBandTopInset;
    const int32_t bottom = bounds.y + bounds.height + QMRulerSize::kBandBottomInset;
    // The tab stays on the ruler from 5 pixels above the band to 6 below it; beyond that the copy
    // loses its position, and releasing there removes the stop.
    if (y < top || y > bottom) {
        if (fCopy->GetPosition() >= 0) fRuler.GetClient()->HideGuideLine();
        fCopy->SetPosition(QMRulerTab::kNoPosition);
        fRuler.UpdateNow();
        return;
    }
    const double position = fRuler.DragPosition(x);
    // Positions are snapped, so mouse moves within one sixteenth compare equal and redraw nothing.
    // A tab coming back from outside differs from -1 and gets its guide line again.
    if (position == fCopy->GetPosition()) return;
    fCopy->SetPosition(position);
    fRuler.UpdateNow();
    fRuler.GetClient()->ShowGuideLine(fRuler.RulerToClientX(fRuler.InchesToPixels(position) + fRuler.GetOrigin().x));
}

void QMRuler::TabDragger::EndTracking(QMMouseEvent&) {
    if (!fCopy) return;
    QMRulerClient& client = *fRuler.GetClient();
    client.HideGuideLine();
    const double from = fSource->GetPosition();
    const double to = fCopy->GetPosition();
    // A new tab torn off before release has -1 on both sides, so it leaves neither a stop nor an
    // undo action.
    if (from != to) {
        const QMRangeSpec& selection = QMProgramRangeSpecs::Selection();
        // From -1 to 2 is a new tab, from 2 to -1 a removal, and from 2 to 3 a move.
        const int32_t action = from < 0 ? QMTxUndoAction::kNewTab
                               : to < 0 ? QMTxUndoAction::kTabRemoved
                                        : QMTxUndoAction::kTabMoved;
        {
            // The scope encloses both calls, so taking the old stop away and setting the new one
            // belong to a single undo action.
            ClientUndoAction undo(client, action);
            if (from >= 0) client.SetTabStop(StopAt(from, 0), selection);
            if (to >= 0) client.SetTabStop(StopAt(to, fCopy->GetKind()), selection);
        }
        fSource->SetPosition(to);
        const QMRect band = fRuler.GetBand();
        // The strip is repainted across the whole band because default tab stops show only beyond
        // the last set stop, so one change can show or hide many of them.
        fRuler.InvalidateRulerRect(QMRect(band.x, band.y + band.height - QMRulerSize::kTabHeight, band.width,
                                          QMRulerSize::kTabHeight + QMRulerSize::kBandBottomInset));
    }
    // The source is last touched before AfterTabChange, which forgets marks without a position and
    // so drops a tab that was torn off.
    fSource->SetSelected(false);
    fCopy.reset();
    fSource = nullptr;
    fRuler.AfterTabChange();
}

void QMRuler::MarginDragger::SetSource(QMRulerMarginMarker* source, QMRulerMarginMarker* paired, QMMove move) {
    fSource = source;
    fPaired = paired;
    fMove = move;
}

void QMRuler::MarginDragger::BeginTracking(QMMouseEvent&) {
    fCopy = std::make_unique<QMRulerMarginMarker>(fRuler, fSource->GetKind());
    fCopy->SetPosition(fSource->GetPosition());
    fCopy->SetSelected(true);
    fSource->SetSelected(true);
    // Only this move uses the paired marker, which must not be null here.
    if (fMove == QMMove::kBoth) {
        fPairedCopy = std::make_unique<QMRulerMarginMarker>(fRuler, fPaired->GetKind());
        fPairedCopy->SetPosition(fPaired->GetPosition());
        fPairedCopy->SetSelected(true);
        fPaired->SetSelected(true);
    }
    fRuler.GetClient()->ShowGuideLine(
        fRuler.RulerToClientX(fRuler.InchesToPixels(fCopy->GetPosition()) + fRuler.GetOrigin().x));
    // The indents from before the drag are kept here; Limit and ChangedIndents both measure
    // against them.
    fDesc = fRuler.GetClient()->GetParagraphSpec(QMProgramRangeSpecs::Selection());
}

// Left and right indents count from the paper's edge, the first-line indent from the left indent.
// With left 1, first 0.5 and right 7.5 inches, the left marker stops at 6.5 alone but at 6 when it
// takes the first line along, and the right marker stops at 2.5.
double QMRuler::MarginDragger::Limit(double position) const {
    const double left = fDesc.GetLeftIndent() / 72.0;
    const double right = fDesc.GetRightIndent() / 72.0;
    const double first = fDesc.GetFirstIndent() / 72.0;
    const double gap = QMRulerSize::kIndentGap;
    switch (fCopy->GetKind()) {
        case QMMarkerKind::kLeft:
            position = std::min(position, right - gap);
            if (fMove == QMMove::kBoth && first > 0) position = std::min(position, right - gap - first);
            break;
        case QMMarkerKind::kFirstLine: position = std::min(position, right - gap); break;
        case QMMarkerKind::kRight: position = std::max({position, left + gap, left + first + gap}); break;
    }
    const double upper = fRuler.PaperWidthInches() - QMRulerSize::kEdgeLimit;
    // The lower edge is applied last, so it wins on paper too narrow for both limits.
    return std::max(QMRulerSize::kEdgeLimit, std::min(position, upper));
}

void QMRuler::MarginDragger::MouseMoved(QMMouseEvent& event) {
    if (!fCopy) return;
    // Limiting follows snapping, so an indent that lies off the sixteenths can still set the
    // stopping place.
    const double position = Limit(QMRuler::SnapInches(fRuler.PixelsToInches(event.GetLocation().first)));
    const double moved = position - fCopy->GetPosition();
    if (moved == 0) return;
    fCopy->SetPosition(position);
    // Adding the same distance keeps the first line's offset from the left marker.
    if (fPairedCopy) fPairedCopy->SetPosition(fPairedCopy->GetPosition() + moved);
    fRuler.UpdateNow();
    fRuler.GetClient()->ShowGuideLine(fRuler.RulerToClientX(fRuler.InchesToPixels(position) + fRuler.GetOrigin().x));
}

QMParagraphDesc QMRuler::MarginDragger::ChangedIndents() const {
    QMParagraphDesc desc;
    const double now = fCopy->GetPosition();
    switch (fCopy->GetKind()) {
        case QMMarkerKind::kRight: desc.SetRightIndent(InchesToPoints(now)); break;
        // The marker shows a place on the paper while the attribute is relative to the left
        // indent: a marker at 2 inches over a left indent of 72 points gives 72.
        case QMMarkerKind::kFirstLine: desc.SetFirstIndent(InchesToPoints(now) - fDesc.GetLeftIndent()); break;
        case QMMarkerKind::kLeft: {
            desc.SetLeftIndent(InchesToPoints(now));
            if (fPairedCopy) {
                desc.SetFirstIndent(InchesToPoints(fPairedCopy->GetPosition() - now));
            } else {
                // The first line keeps its place on the paper.
                const double before = fSource->GetPosition();
                // Moving left from 1 to 1.5 inches with a first indent of 36 points gives 36 -
                // (108 - 72) = 0, so the first line still starts at 108 points.
                desc.SetFirstIndent(fDesc.GetFirstIndent() -
                                    (static_cast<int32_t>(now * 72) - static_cast<int32_t>(before * 72)));
            }
            break;
        }
    }
    return desc;
}

void QMRuler::MarginDragger::EndTracking(QMMouseEvent&) {
    if (!fCopy) return;
    QMRulerClient& client = *fRuler.GetClient();
    client.HideGuideLine();
    if (fCopy->GetPosition() != fSource->GetPosition()) {
        // The indents are computed before the source moves, because ChangedIndents reads the
        // source for the old left position.
        const QMParagraphDesc desc = ChangedIndents();
        fSource->SetPosition(fCopy->GetPosition());
        if (fPairedCopy) fPaired->SetPosition(fPairedCopy->GetPosition());
        ClientUndoAction undo(client, QMTxUndoAction::kIndents);
        client.SetParagraphDesc(desc, QMProgramRangeSpecs::Selection());
    }
    fSource->SetSelected(false);
    if (fPaired) fPaired->SetSelected(false);
    fCopy.reset();
    fPairedCopy.reset();
    fSource = nullptr;
    fPaired = nullptr;
}
