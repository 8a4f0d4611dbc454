/*
 * Ties a ruler to the rich text in one text window. An event filter on the window moves the
 * ruler's origin along with the paper, and the guide line, focus and lock queries are answered
 * from the window and its text.
 */
#include "QPRTRulerView.h"

#include <QEvent>
#include <QMouseEvent>

#include "QMMultiPageText.h"
#include "QPTxWindow.h"

QPRTRulerView::QPRTRulerView(QMMultiPageText& text, QPTxWindow& window, QWidget* parent)
    : QPRulerWidget(parent), QMTxTextRulerClient(text), fText(text), fWindow(window) {
    setFixedHeight(sizeHint().height());
    SetClient(this, true);
    fWindow.installEventFilter(this);
}

QPRTRulerView::~QPRTRulerView() {
    // The text window must still exist here, so the ruler has to be destroyed before it.
    fWindow.removeEventFilter(this);
    SetClient(nullptr, true);
}

QMPoint QPRTRulerView::PaperOrigin() const {
    const int32_t zoom = fText.GetZoom() > 0 ? fText.GetZoom() : 100;
    const int32_t scrolled = fText.GetPageRect().x - fText.GetScrollPosition().x;
    const int32_t windowLeft = fWindow.mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    // With the page at 20, the scroll position at 120, zoom 150 and the window 40 pixels right of
    // the ruler, the origin is 40 + (-100 * 150 / 100) = -110. The product is taken in 64 bits so
    // that it cannot overflow.
    return QMPoint(windowLeft + static_cast<int32_t>(int64_t{scrolled} * zoom / 100), 0);
}

// The window paints after every scroll, zoom and resize: the ruler's zero
// follows the paper then.
bool QPRTRulerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &fWindow && (event->type() == QEvent::Paint || event->type() == QEvent::Resize)) FollowWindow();
    return QPRulerWidget::eventFilter(watched, event);
}

void QPRTRulerView::FollowWindow() {
    const QMPoint origin = PaperOrigin();
    if (origin.x != GetOrigin().x || origin.y != GetOrigin().y) SetOrigin(origin);
}

void QPRTRulerView::mouseMoveEvent(QMouseEvent* event) {
    // A drag goes on only while the text window it changes has the focus.
    if (!HasFocus()) return;
    QPRulerWidget::mouseMoveEvent(event);
}

QMRect QPRTRulerView::GetPageRect() {
    // The paper width is set anew at each query, so a changed page size reaches the ruler.
    SetPaperWidthPoints(fText.GetPageSize().WidthInPoints());
    return QMTxTextRulerClient::GetPageRect();
}

void QPRTRulerView::ShowGuideLine(int32_t clientX) { fWindow.ShowGuide(clientX); }

void QPRTRulerView::HideGuideLine() { fWindow.HideGuide(); }

bool QPRTRulerView::HasFocus() { return fWindow.hasFocus(); }

bool QPRTRulerView::IsLocked() { return fText.IsReadOnly(); }
