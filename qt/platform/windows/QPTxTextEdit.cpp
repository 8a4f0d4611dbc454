/*
 * Joins a Qt widget to a text pane: Qt events come in, are turned into the pane's own key and
 * mouse types, and go to the pane's handlers, while drawing goes out through a graphics context
 * built over the text's engine document. The window number given at construction ties the paint
 * surface to this widget until destruction. A mouse drag is held in one tracker from press to
 * release.
 */
#include "QPTxTextEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "QMKeyMap.h"
#include "QMMouseEvent.h"
#include "QMTxText.h"
#include "QPConvert.h"
#include "QPGraphicsPlatform.h"
#include "QPKeyboard.h"
#include "QPTxGraphics.h"
#include "QPWidgetSurface.h"
#include "TxGraphicsPlatform.h"

namespace {

// Null when the program runs on another graphics platform, so callers test it; the window number
// then stays 0, which the destructor takes as never registered.
QPGraphicsPlatform* QtPlatform() { return dynamic_cast<QPGraphicsPlatform*>(&TxGetGraphicsPlatform()); }

QMMouseEvent ToPaneEvent(const QMouseEvent* event, int32_t clickCount) {
    const QPoint at = event->position().toPoint();
    return QMMouseEvent(QPModifiersOf(event->modifiers()), static_cast<QMClockValue>(event->timestamp()), clickCount, {at.x(), at.y()});
}

}  // namespace

QPTxTextEdit::QPTxTextEdit(QWidget* parent, QMHideWindow hideWindow)
    : QPBackedWindow(parent), QMTxTextEdit(hideWindow) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    if (QPGraphicsPlatform* platform = QtPlatform()) fWindowId = platform->RegisterWindow(this);
}

// The text stops drawing here before the window leaves the platform.
QPTxTextEdit::~QPTxTextEdit() {
    if (QMTxText* text = GetTextObject()) {
        text->SetDisplay(nullptr);
        text->ResetPaintSurface();
    }
    if (QPGraphicsPlatform* platform = QtPlatform(); platform && fWindowId != 0) platform->UnregisterWindow(fWindowId);
}

// The widget stays visible unless the pane was built with kYes, but IsShown() answers false either
// way.
void QPTxTextEdit::Hide() {
    if (HidesWindow() == QMHideWindow::kYes) hide();
    fShown = false;
}

// A field shows its text whether or not it has the focus; a disabled one is
// greyed over.
void QPTxTextEdit::Invalidate() {
    // Needs a text object, since CreateGraphics() dereferences it. The text is drawn first;
    // update() then asks Qt for a later paint.
    QMGraphics graphics = CreateGraphics();
    Draw(graphics, isEnabled() ? QMPaneState::kActive : QMPaneState::kInactive);
    update();
}

void QPTxTextEdit::changeEvent(QEvent* event) {
    QPBackedWindow::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) Invalidate();
}

void QPTxTextEdit::ShowAt(const QMRect& rect) {
    MoveTo(rect);
    show();
    // Focus comes after show() because Qt gives the keyboard focus only to a visible widget.
    setFocus(Qt::OtherFocusReason);
    FitToRect(rect);
    fShown = true;
    Invalidate();
}

void QPTxTextEdit::MoveTo(const QMRect& rect) { setGeometry(rect.x, rect.y, rect.width, rect.height); }

QMGraphics QPTxTextEdit::CreateGraphics() {
    // The context the field's document draws into now: the backing image.
    return QMGraphics(std::make_shared<QPTxGraphics>(GetTextObject()->GetEngineDocument()));
}

// Takes the border off each side: a 100 by 20 frame at (0, 0) gives 96 by 16 at (2, 2). A frame
// narrower than 4 gives width 0, not a negative one.
QMRect QPTxTextEdit::GetTextRect(const QMRect& frame) {
    return QMRect(frame.x + kBorder, frame.y + kBorder, std::max(0, frame.width - 2 * kBorder),
                  std::max(0, frame.height - 2 * kBorder));
}

QMPaintSurface QPTxTextEdit::CreatePaintSurface() {
    return QMPaintSurface(std::make_shared<QPWidgetSurface>(this, fWindowId));
}

void QPTxTextEdit::keyPressEvent(QKeyEvent* event) {
    // Comes before the switch so that keys which return early are tracked too.
    QPKeyState::Track(*event);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
        case Qt::Key_Tab: PostTabKey(shift); return;
        // Qt usually reports Shift+Tab as Backtab, so this counts as shifted whatever the
        // modifiers say.
        case Qt::Key_Backtab: PostTabKey(true); return;
        case Qt::Key_Escape: PostEscapeKey(); return;
        default: break;
    }
    const QMKey key = QPMakeKey(*event);
    // A letter with Control or Alt is a shortcut for the window's menus,
    // not something to type; neither is a key that types nothing.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Control with an arrow is no character key, so it still reaches HandleKey().
    if (key.GetCode() == QMKeyCodes::kNoKey || (shortcut && key.IsCharacterKey())) {
        QPBackedWindow::keyPressEvent(event);
        return;
    }
    HandleKey(key);
}

void QPTxTextEdit::focusInEvent(QFocusEvent* event) {
    QPBackedWindow::focusInEvent(event);
    AttachDisplay();
    Invalidate();
}

void QPTxTextEdit::focusOutEvent(QFocusEvent* event) {
    QPBackedWindow::focusOutEvent(event);
    DetachDisplay();
    Invalidate();
    // Sent last, once the display is detached and the field redrawn.
    PostLoseFocus();
}

void QPTxTextEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || fTracker) return;
    setFocus(Qt::MouseFocusReason);
    QMMouseEvent press = ToPaneEvent(event, 1);
    fTracker = GetMouseListener().MouseDown(press);
    if (fTracker) fTracker->BeginTracking(press);
}

void QPTxTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!fTracker) return;
    QMMouseEvent moved = ToPaneEvent(event, 1);
    MouseDragged(moved);
}

void QPTxTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !fTracker) return;
    QMMouseEvent release = ToPaneEvent(event, 1);
    // The field is cleared before the calls, so an event arriving during them finds no drag in
    // progress.
    QMMouseListener* tracker = fTracker;
    fTracker = nullptr;
    tracker->EndTracking(release);
    tracker->MouseUp(release);
}

// Qt sends this in place of the second press, so no tracker starts and the release that follows is
// ignored.
void QPTxTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    SelectWordAt(QMPoint(at.x(), at.y()));
}
