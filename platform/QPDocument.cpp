#include "QPDocument.h"

#include <QStatusBar>
#include <QWidget>

#include "QMCodePage.h"
#include "QMDocument.h"
#include "QMWindow.h"
#include "QPMainStatusBar.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(QMCodePage::ToUTF8(text)); }

}  // namespace

QPDocument::QPDocument(std::unique_ptr<QMDocument> document) : QMFilePlatformDocument(std::move(document)) {}

QPDocument::~QPDocument() = default;

void QPDocument::SetView(QWidget* view) {
    fView = view;
    ShowTitle();
}

void QPDocument::ShowTitle() {
    if (!fView) return;
    // "[*]" is where Qt shows the modified mark.
    fView->setWindowTitle(ToQString(fTitle) + QStringLiteral("[*]"));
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
    if (!fStatusShown) fReplacedStatus = bar->currentMessage();
    fStatusShown = true;
    bar->showMessage(ToQString(text));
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
