#include "QPOmittedSceneWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "QMDisplayMgr.h"
#include "QMEmbeddedObjectActions.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTxText.h"
#include "QPTxWindow.h"

QPointer<QPOmittedSceneWindow> QPOmittedSceneWindow::sOpen;

namespace {

constexpr int32_t kBodyInset = 4;
constexpr int32_t kAnchorGap = 20;

QMTxText* TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

// The text's characters and formats as the bytes of a fresh copy's record:
// equal bytes, equal text.
std::string StateOf(QMTxText& text) {
    const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(0, text.GetTextLength()));
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(*copy);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

// The frame kept whole inside the work area of the screen it is on.
QRect OnScreen(QRect frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return frame;
    const QRect area = screen->availableGeometry();
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    return frame;
}

}  // namespace

QPOmittedSceneWindow* QPOmittedSceneWindow::Open(QMSPText& text, int32_t offset, const QPoint& anchor) {
    QMTxText* tx = TxOf(text);
    if (!tx) return nullptr;
    QMEmbeddedOmittedScene marker;
    if (tx->FindEmbeddedRef(marker, offset, QMEmbeddedRefKind::kOmittedScene) != offset) return nullptr;
    if (sOpen) sOpen->close();
    auto* window = new QPOmittedSceneWindow(text, marker.GetBoundEmbed(), QApplication::activeWindow());
    window->fBody->Assign(marker.GetText());
    window->fBody->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    window->fBodyAsOpened = StateOf(*window->fBody);
    window->fTextWindow->PlugText(window->fBody.get());
    sOpen = window;
    // Where the window stood when this scene was last edited; else beside
    // the marker.
    const QMRect stored = marker.GetRect();
    const QRect frame = stored.width > 0 && stored.height > 0
                            ? QRect(stored.x, stored.y, stored.width, stored.height)
                            : QRect(anchor.x() + kAnchorGap, anchor.y(), kDefaultWidth, kDefaultHeight);
    window->setGeometry(OnScreen(frame));
    window->show();
    window->raise();
    window->activateWindow();
    window->fTextWindow->setFocus();
    return window;
}

QPOmittedSceneWindow* QPOmittedSceneWindow::Current() { return sOpen.data(); }

QPOmittedSceneWindow::QPOmittedSceneWindow(QMSPText& text, TxBlockRef embed, QWidget* parent)
    : QWidget(parent, Qt::Tool), fText(text), fEmbed(embed), fBody(std::make_unique<QMTxText>(nullptr, nullptr)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Omitted Scene"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    fTextWindow = new QPTxWindow(this);
    column->addWidget(fTextWindow, 1);
}

QPOmittedSceneWindow::~QPOmittedSceneWindow() {
    // The text window draws the body: it lets go of it first.
    if (fTextWindow) fTextWindow->PlugText(nullptr);
}

void QPOmittedSceneWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int32_t width = std::max(1, fTextWindow->width() - 2 * kBodyInset);
    fBody->SetViewRect(QMRect(kBodyInset, kBodyInset, width, 20000));
}

void QPOmittedSceneWindow::CommitEdit() {
    const std::string now = StateOf(*fBody);
    const QRect frame = geometry();
    const QMRect place(frame.x(), frame.y(), frame.width(), frame.height());
    if (now == fBodyAsOpened) return;
    if (!QMStoreOmittedSceneText(fText, fEmbed, *fBody, place)) return;
    fBodyAsOpened = now;
    // The marker's text is part of the script: the script has changed.
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    if (auto* document = dynamic_cast<QMSPDocument*>(displays ? displays->GetActiveDocument() : nullptr);
        document && &document->GetSPText() == &fText)
        document->SetModified(true);
}

// A second close (the window manager's after ours) does nothing more.
void QPOmittedSceneWindow::closeEvent(QCloseEvent* event) {
    if (!fClosing) {
        fClosing = true;
        CommitEdit();
    }
    event->accept();
}
