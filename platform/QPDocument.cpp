/*
 * Passes the document's title, modified mark and status text on to Qt. The title is kept here, so
 * it can be set before there is a view and is shown once SetView is called. The view is held by a
 * QPointer, which turns null when the widget is destroyed, hence the tests before use.
 */
#include "QPDocument.h"

#include <QStatusBar>
#include <QWidget>

#include "QMDocument.h"
#include "QMWindow.h"
#include "QPConvert.h"
#include "QPMainStatusBar.h"

QPDocument::QPDocument(std::unique_ptr<QMDocument> document) : QMFilePlatformDocument(std::move(document)) {}

QPDocument::~QPDocument() = default;

void QPDocument::SetView(QWidget* view) {
    fView = view;
    ShowTitle();
}

void QPDocument::ShowTitle() {
    if (!fView) return;
    // "[*]" is where Qt shows the modified mark.
    fView->setWindowTitle(QPToQString(fTitle) + QStringLiteral("[*]"));
    fView->setWindowModified(IsModified());
}

void QPDocument::UpdateAllViews() {
    if (fView) fView->update();
}

void QPDocument::SetTitle(const std::string& title) {
    fTitle = title;
    ShowTitle();
    if (fWindow) fWindow->SetTitle(title);
}

void QPDocument::ModifiedChanged() {
    if (fView) fView->setWindowModified(IsModified());
}

void QPDocument::ShowStatusText(const std::string& text) {
    QStatusBar* bar = QPMainStatusBar();
    if (!bar) return;
    // Only the first text saves the message it covers. If "A" and then "B" are shown over "Ready",
    // restoring brings back "Ready", not "A".
    if (!fStatusShown) fReplacedStatus = bar->currentMessage();
    fStatusShown = true;
    bar->showMessage(QPToQString(text));
}

void QPDocument::RestoreStatusText() {
    QStatusBar* bar = QPMainStatusBar();
    if (!bar || !fStatusShown) return;
    fStatusShown = false;
    if (fReplacedStatus.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(fReplacedStatus);
}

QMWindowState QPDocument::GetWindowState() const {
    return fWindow ? fWindow->GetState() : QMFilePlatformDocument::GetWindowState();
}
