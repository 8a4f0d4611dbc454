/*
 * Translates a mouse gesture into TxDragSelect calls for press, drag and release, in that order,
 * unless an action takes it over. The press records the selection in fPressSelection and may set
 * fActionState, which silences the drags until MouseUp clears it. The engine changes the selection
 * without telling the rest of the program, so press and release each compare it with the recorded
 * one and post the notification.
 */
#include "QMTxMouseListener.h"

#include "QMDrawPrepMgr.h"
#include "QMMouseEvent.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxSelection.h"

namespace {

TxPoint EnginePoint(const QMMouseEvent& event) {
    const auto [x, y] = event.GetLocation();
    return QMPointToEnginePoint(QMPoint(x, y));
}

int32_t Modifiers(const QMMouseEvent& event) { return static_cast<int32_t>(QMEngineClickModifiers(event)); }

// The engine moves the selection under the mouse itself; what follows the
// caret (the element list, the ruler, open dialogs) hears of it here, as
// it does of a key's or a command's move.
void AnnounceIfMoved(QMTxText& text, const QMGenericRange<int>& before) {
    const QMGenericRange<int> now = text.GetSelectionRange();
    if (now.GetStart() == before.GetStart() && now.GetEnd() == before.GetEnd()) return;
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kSelectionChanged, text.AsSender());
}

// Prepares a display for the release and ends its drawing afterwards.
class ReleaseBracket {
public:
    // A text may have no display, so the bracket accepts null and then does nothing.
    explicit ReleaseBracket(QMDrawPrepMgr* display) : fDisplay(display) {
        if (fDisplay) fDisplay->BeginDrawing();
    }
    ~ReleaseBracket() {
        if (fDisplay) fDisplay->EndDrawing();
    }
    ReleaseBracket(const ReleaseBracket&) = delete;
    ReleaseBracket& operator=(const ReleaseBracket&) = delete;

private:
    QMDrawPrepMgr* fDisplay;
};

}  // namespace

QMTxMouseListener::QMTxMouseListener(QMTxText& text) : fText(&text) { fText->SetMouseListener(this); }

// Unregistering keeps the text from holding a pointer to a destroyed listener; the text must still
// exist at this point.
QMTxMouseListener::~QMTxMouseListener() { fText->SetMouseListener(nullptr); }

void QMTxMouseListener::PrepareDisplay() {
    if (QMDrawPrepMgr* display = fText->GetDisplay(); display && !fText->IsDrawingSuspended()) display->BeginDrawing();
}

QMMouseListener* QMTxMouseListener::MouseDown(QMMouseEvent& event) {
    PrepareDisplay();
    fPressSelection = fText->GetSelectionRange();
    const TxPoint point = EnginePoint(event);
    // An action left from an earlier press is stale: it does not run.
    if (fClickAction) {
        fClickAction.reset();
        fActionState = ActionState::kRan;
    }
    TxDragSelect(fText->GetEngineDocument(), point, kTxTrackClick, Modifiers(event), 0, false);
    // The engine call above can lead the text's hooks to set this action. Moving it out first
    // empties the member, so the action runs once and may itself set another without being
    // destroyed while it runs.
    if (std::unique_ptr<QMMouseAction> action = std::move(fClickAction)) {
        fActionState = ActionState::kRan;
        action->Run(event);
    }
    fText->HandleMouseEvent(event);
    AnnounceIfMoved(*fText, fPressSelection);
    return this;
}

void QMTxMouseListener::MouseDragged(QMMouseEvent& event) {
    if (fActionState == ActionState::kRan) return;
    PrepareDisplay();
    // The drag action is kept and runs again for each move until the release drops it.
    if (fDragAction) {
        fDragAction->Run(event);
        return;
    }
    TxDragSelect(fText->GetEngineDocument(), EnginePoint(event), kTxTrackDrag, Modifiers(event) | kTxSelDragging, 0,
                 true);
}

void QMTxMouseListener::MouseUp(QMMouseEvent& event) {
    // Declared first so that it is destroyed last: drawing ends only after the selection has
    // changed and been announced.
    const ReleaseBracket bracket(fText->GetDisplay());
    TxDragSelect(fText->GetEngineDocument(), EnginePoint(event), kTxTrackRelease, Modifiers(event), 0, false);
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    // A gesture that selected a range keeps it even with Control down; only a bare caret grows to
    // its sentence.
    if (selection.GetStart() >= selection.GetEnd() && event.IsControlDown())
        fText->SetSelection(QMSentenceRangeSpec(QMProgramRangeSpecs::Selection()), QMRedraw::kYes);
    fActionState = ActionState::kNone;
    fDragAction.reset();
    // The comparison is with the selection before the press. A caret moved from 5 to 12 is
    // announced by the press and, if still at 12, again here.
    AnnounceIfMoved(*fText, fPressSelection);
}
