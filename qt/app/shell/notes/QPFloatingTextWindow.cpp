#include "QPFloatingTextWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "QPTxWindow.h"

namespace {

// Room around the text inside the text window.
constexpr int32_t kBodyInset = 4;

// A text as the bytes of the record of a fresh text holding its characters
// and formats (and nothing of how a window shows it): equal bytes, equal
// text and styles.
std::string StateOf(QMTxText& text) {
    const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(0, text.GetTextLength()));
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(*copy);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

// The frame moved into the work area of the screen under its top-left
// corner; a frame larger than the area keeps its top-left corner in it.
QRect OnScreen(QRect frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return frame;
    const QRect area = screen->availableGeometry();
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    return frame;
}

}  // namespace

QPFloatingTextWindow::QPFloatingTextWindow(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Tool), fBody(std::make_unique<QMTxText>(nullptr, nullptr)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    fColumn = new QVBoxLayout(this);
    fColumn->setContentsMargins(2, 2, 2, 2);
}

QPFloatingTextWindow::~QPFloatingTextWindow() {
    // The text window draws the body: it lets go of it first.
    if (fTextWindow) fTextWindow->PlugText(nullptr);
}

void QPFloatingTextWindow::AddRow(QLayout* row) { fColumn->addLayout(row); }

void QPFloatingTextWindow::AddTextWindow() {
    fTextWindow = new QPTxWindow(this);
    fColumn->addWidget(fTextWindow, 1);
}

void QPFloatingTextWindow::ShowBody() {
    fBody->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    fBodyAsShown = StateOf(*fBody);
    fTextWindow->PlugText(fBody.get());
}

void QPFloatingTextWindow::ShowAt(const QRect& frame) {
    setGeometry(OnScreen(frame));
    show();
    raise();
    activateWindow();
    fTextWindow->setFocus();
}

QRect QPFloatingTextWindow::BesideAnchor(const QPoint& anchor) {
    return QRect(anchor.x() + kAnchorGap, anchor.y(), kDefaultWidth, kDefaultHeight);
}

void QPFloatingTextWindow::CommitEdit() {
    std::string now = StateOf(*fBody);
    if (now == fBodyAsShown) return;
    if (StoreBody(*fBody)) fBodyAsShown = std::move(now);
}

void QPFloatingTextWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int32_t width = std::max(1, fTextWindow->width() - 2 * kBodyInset);
    fBody->SetViewRect(QMRect(kBodyInset, kBodyInset, width, 20000));
}

void QPFloatingTextWindow::closeEvent(QCloseEvent* event) {
    if (!fClosing) {
        fClosing = true;
        WriteBackOnClose();
    }
    event->accept();
}
