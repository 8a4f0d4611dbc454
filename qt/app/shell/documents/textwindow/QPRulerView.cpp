/*
 * Keeps a ruler lined up with the paper of a text window and takes the guide line, focus and lock
 * state from that window and its text. The view is its own ruler client: it registers itself, then
 * watches the window's events, and each paint or resize there works out the origin again. The
 * destructor still uses the window, so the window must outlive the ruler.
 */
#include "QPRulerView.h"

#include <QEvent>
#include <QMouseEvent>

#include "QMMultiPageText.h"
#include "QPTxWindow.h"

QPRulerView::QPRulerView(QMMultiPageText& text, QPTxWindow& window, QWidget* parent)
    : QPRulerWidget(parent), QMTxTextRulerClient(text), fText(text), fWindow(window) {
    setFixedHeight(sizeHint().height());
    SetClient(this, true);
    fWindow.installEventFilter(this);
}

QPRulerView::~QPRulerView() {
    fWindow.removeEventFilter(this);
    SetClient(nullptr, true);
}

QMPoint QPRulerView::PaperOrigin() const {
    const int32_t zoom = fText.GetZoom() > 0 ? fText.GetZoom() : 100;
    const int32_t scrolled = fText.GetPageRect().x - fText.GetScrollPosition().x;
    const int32_t windowLeft = fWindow.mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    // Page and scroll positions are unzoomed, so their difference is scaled, in 64 bits against
    // overflow: 40 less 100 at 150 percent gives -90, added to the window's offset from the ruler.
    return QMPoint(windowLeft + static_cast<int32_t>(int64_t{scrolled} * zoom / 100), 0);
}

// The window paints after every scroll, zoom and resize: the ruler's zero
// follows the paper then.
bool QPRulerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &fWindow && (event->type() == QEvent::Paint || event->type() == QEvent::Resize)) FollowWindow();
    return QPRulerWidget::eventFilter(watched, event);
}

void QPRulerView::FollowWindow() {
    const QMPoint origin = PaperOrigin();
    if (origin.x != GetOrigin().x || origin.y != GetOrigin().y) SetOrigin(origin);
}

void QPRulerView::mouseMoveEvent(QMouseEvent* event) {
    // A drag goes on only while the text window it changes has the focus.
    if (!HasFocus()) return;
    QPRulerWidget::mouseMoveEvent(event);
}

QMRect QPRulerView::GetPageRect() {
    // Refreshed on every request, so that a changed page size reaches the ruler before the
    // rectangle is worked out.
    SetPaperWidthPoints(fText.GetPageSize().WidthInPoints());
    return QMTxTextRulerClient::GetPageRect();
}

void QPRulerView::ShowGuideLine(int32_t clientX) { fWindow.ShowGuide(clientX); }

void QPRulerView::HideGuideLine() { fWindow.HideGuide(); }

bool QPRulerView::HasFocus() { return fWindow.hasFocus(); }

bool QPRulerView::IsLocked() { return fText.IsReadOnly(); }
