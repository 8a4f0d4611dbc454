/*
 * Gives a text its regular calls, a timer for the caret and idle time for unfinished layout, and
 * passes keys, selection and scrolling on to it. The text and the scrollable are asked for anew on
 * each call, and a call that gets null does nothing.
 */
#include "QMTextPane.h"

#include "QMPeriodicActionFactory.h"
#include "QMScrollable.h"
#include "QMTextInterface.h"

QMTextPane::QMTextPane() {
    // Every idle call may take a slice of pending layout.
    constexpr double kEveryIdleCall = 1000.0;
    // Without a factory both invokers stay null, and nothing calls the two actions from here.
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance()) {
        fInvoker = factory->CreatePeriodicTimerInvoker(this, kCaretRate);
        fLayoutInvoker = factory->CreatePeriodicIdleInvoker(&fPendingLayout, kEveryIdleCall);
    }
}

// The timer and the idle action go first, so they never run a
// half-destroyed pane.
QMTextPane::~QMTextPane() {
    fInvoker.reset();
    fLayoutInvoker.reset();
}

void QMTextPane::PendingLayout::Perform() {
    QMTextInterface* text = fPane.GetTextInterface();
    // True only when this slice was the one that finished the layout. On the following call
    // nothing is pending, so the flag falls back to false and IsReady stops asking for idle time.
    fRefreshNext = text != nullptr && text->IsLayoutPending() && !text->ContinuePendingLayout();
}

bool QMTextPane::PendingLayout::IsReady() {
    QMTextInterface* text = fPane.GetTextInterface();
    return text != nullptr && (text->IsLayoutPending() || fRefreshNext);
}

void QMTextPane::Perform() {
    if (QMTextInterface* text = GetTextInterface()) text->Idle();
}

void QMTextPane::KeyDown(QMKeyEvent& event) {
    if (QMTextInterface* text = GetTextInterface()) text->CharTyped(event);
}

void QMTextPane::SelectRange(const QMRangeSpec& range, QMRedraw redraw) {
    if (QMTextInterface* text = GetTextInterface()) text->SelectRange(range, redraw);
}

void QMTextPane::ScrollTo(const QMPoint& position) {
    if (QMScrollable* scrollable = GetScrollable()) scrollable->SetScrollPosition(position);
}

void QMTextPane::ScrollByParts(int32_t horizontalPart, int32_t verticalPart) {
    if (QMScrollable* scrollable = GetScrollable()) scrollable->ScrollByParts(horizontalPart, verticalPart);
}

void QMTextPane::MouseDragged(QMMouseEvent& event) { GetMouseListener().MouseMoved(event); }

void QMTextPane::SetMouseListener(std::shared_ptr<QMMouseListener> listener) { fMouseListener = std::move(listener); }

QMMouseListener& QMTextPane::GetMouseListener() {
    // One listener shared by all panes without their own, so callers get a reference and need no
    // null check.
    static QMMouseListener nothing;
    return fMouseListener ? *fMouseListener : nothing;
}
