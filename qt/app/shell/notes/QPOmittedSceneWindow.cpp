/*
 * Edits the text of an omitted scene's marker in a copy and puts it back on closing. Open finds
 * the marker, closes a window already up, fills the new one's body and shows it; the base class
 * calls StoreBody at the close if the text has changed. The window refers to the script's text
 * throughout, so that text has to outlive it.
 */
#include "QPOmittedSceneWindow.h"

#include <QApplication>

#include "QMDisplayMgr.h"
#include "QMEmbeddedObjectActions.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTxText.h"

QPointer<QPOmittedSceneWindow> QPOmittedSceneWindow::sOpen;

namespace {

QMTxText* TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

}  // namespace

QPOmittedSceneWindow* QPOmittedSceneWindow::Open(QMSPText& text, int32_t offset, const QPoint& anchor) {
    QMTxText* tx = TxOf(text);
    if (!tx) return nullptr;
    QMEmbeddedOmittedScene marker;
    // Only a hit exactly at the offset counts: asked for 40, a result of 52 opens nothing.
    if (tx->FindEmbeddedRef(marker, offset, QMEmbeddedRefKind::kOmittedScene) != offset) return nullptr;
    if (sOpen) sOpen->close();
    auto* window = new QPOmittedSceneWindow(text, marker.GetBoundEmbed(), QApplication::activeWindow());
    window->Body().Assign(marker.GetText());
    // Comes after Assign, because the text held now is what the close compares with.
    window->ShowBody();
    sOpen = window;
    // Where the window stood when this scene was last edited; else beside
    // the marker.
    const QMRect stored = marker.GetRect();
    window->ShowAt(stored.width > 0 && stored.height > 0 ? QRect(stored.x, stored.y, stored.width, stored.height)
                                                         : BesideAnchor(anchor));
    return window;
}

QPOmittedSceneWindow* QPOmittedSceneWindow::Current() { return sOpen.data(); }

QPOmittedSceneWindow::QPOmittedSceneWindow(QMSPText& text, TxBlockRef embed, QWidget* parent)
    : QPFloatingTextWindow(QStringLiteral("Omitted Scene"), parent), fText(text), fEmbed(embed) {
    AddTextWindow();
}

bool QPOmittedSceneWindow::StoreBody(QMTxText& body) {
    // geometry() leaves out the title bar and borders, as setGeometry in ShowAt does, so a
    // reopened window does not creep.
    const QRect frame = geometry();
    const QMRect place(frame.x(), frame.y(), frame.width(), frame.height());
    if (!QMStoreOmittedSceneText(fText, fEmbed, body, place)) return false;
    // The marker's text is part of the script: the script has changed.
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    if (auto* document = dynamic_cast<QMSPDocument*>(displays ? displays->GetActiveDocument() : nullptr);
        document && &document->GetSPText() == &fText)
        document->SetModified(true);
    return true;
}
