/*
 * Hosts a palette's contents in a tool window and reports the window's moves, sizes, closes and
 * activation changes to them. CreatePalette gives the window its title and frame, and Show brings
 * it up. A close request is refused and handed to the contents, so the same window serves every
 * later Show.
 */
#include "QPFloatingPalette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

#include "QMLog.h"
#include "QMPreference.h"
#include "QPMainFrame.h"

QPFloatingPaletteImp::QPFloatingPaletteImp(QPFloatingPaletteInterface& contents)
    : QWidget(QPMainFrame::Get(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      fContents(contents) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the contents' widget a child of this window, which deletes it with itself
    // unless the widget goes first.
    if (QWidget* inside = fContents.GetPaletteWindow()) layout->addWidget(inside);
    if (parentWidget()) parentWidget()->installEventFilter(this);
}

bool QPFloatingPaletteImp::eventFilter(QObject* watched, QEvent* event) {
    // The palette goes with the main window: a window manager would leave a
    // tool window of a closed main window standing.
    if (watched == parentWidget() && event->type() == QEvent::Hide && isVisible()) hide();
    return QWidget::eventFilter(watched, event);
}

void QPFloatingPaletteImp::CreatePalette(const std::string& preferenceKey, const std::string& title) {
    QMRect frame;
    // The default goes in first, so that it stands when there are no settings to read.
    GetDefaultFrame(frame);
    if (const auto settings = QMPreference::Find())
        settings->GetRect(preferenceKey, frame);
    else
        QMLog::Warning("a palette's place could not be read: the program's settings are not set up");
    // A stored frame of no size is no place to open.
    if (frame.width <= 0 || frame.height <= 0) GetDefaultFrame(frame);
    setWindowTitle(QString::fromStdString(title));
    SetFrame(frame);
}

void QPFloatingPaletteImp::Relayout() {
    // The contents arrange themselves first; activating the layout then applies what they changed.
    fContents.OnPaletteLayout();
    if (layout()) layout()->activate();
}

void QPFloatingPaletteImp::GetFrame(QMRect& frame) const {
    // Leaves out the title bar and border, as setGeometry does in SetFrame, so storing and
    // restoring a frame does not shift it.
    const QRect place = geometry();
    frame = QMRect(place.x(), place.y(), place.width(), place.height());
}

void QPFloatingPaletteImp::SetFrame(const QMRect& frame) {
    setGeometry(frame.x, frame.y, frame.width, frame.height);
    update();
}

void QPFloatingPaletteImp::Show() {
    show();
    raise();
}

void QPFloatingPaletteImp::SetFocus() {
    // The window is activated first, since a widget receives keys only in the active window.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

bool QPFloatingPaletteImp::HasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

void QPFloatingPaletteImp::closeEvent(QCloseEvent* event) {
    // The palette is kept: its contents decide to hide it.
    event->ignore();
    fContents.OnPaletteClose();
}

void QPFloatingPaletteImp::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fContents.OnPaletteMove();
}

void QPFloatingPaletteImp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fContents.OnPaletteSize(width(), height());
    update();
}

void QPFloatingPaletteImp::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Other changes, such as a new title or font, arrive here too and must not reach the contents
    // as activation.
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) fContents.OnPaletteActivate();
    else fContents.OnPaletteDeactivate();
}
