/*
 * Links a document to the Qt widget and window that show it. The title and modified state flow out
 * to the widget, the commands go to the revert, PDF and launcher code, and status texts borrow the
 * main window's status bar until they are restored. The view may be absent or destroyed first, so
 * its uses are guarded by a null check.
 */
#include "QPDocument.h"

#include <QMdiSubWindow>
#include <QStatusBar>
#include <QWidget>

#include "QMApplicationLauncher.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDocument.h"
#include "QMRevertCommand.h"
#include "QMSaveAsPDFDialog.h"
#include "QMStringResourceKeys.h"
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

bool QPDocument::DoDocumentCommand(int32_t commandID) {
    QMDocument* document = GetDocument();
    if (!document) return false;
    // Execute() may close this document, so its result is returned at once and no member is used
    // afterwards.
    if (commandID == QMCommandIDs::kRevert) return QMRevertCommand(document).Execute();
    if (commandID == QMCommandIDs::kSaveAsPDF) {
        QMSaveDocumentAsPDF(*document);
        return true;
    }
    if (commandID == QMCommandIDs::kRegisterScript) {
        // The launcher tells the writer when no browser shows the page.
        if (QMApplicationLauncher* launcher = QMApplicationLauncher::Instance())
            launcher->OpenURL(QMStringKeys::kRegisterScriptAddress.GetResourceString());
        return true;
    }
    return false;
}

bool QPDocument::UpdateDocumentCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QMCommandIDs::kRevert) return QMRevertCommand(GetDocument()).UpdateCommandUI(item);
    if (commandID == QMCommandIDs::kSaveAsPDF || commandID == QMCommandIDs::kRegisterScript) {
        item.Enable(GetDocument() != nullptr);
        return true;
    }
    return false;
}

// A refusal from CanClose() leaves everything as it was. Otherwise the modified flag must be
// cleared before window->close(), or the window could still ask about saving.
void QPDocument::Close() {
    if (!CanClose()) return;
    if (!fView) {
        QMFilePlatformDocument::Close();
        return;
    }
    // The changes are given up: the window closes without asking, and the
    // file is free to be opened again before the window is gone.
    SetModified(false);
    ReleaseFile();
    QWidget* window = fView;
    // Inside an MDI area the view sits in a frame, and it is the frame that has to close.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) window = frame;
    window->close();
}

void QPDocument::UpdateAllViews() {
    if (fView) fView->update();
}

// The title is kept even without a view, so a later SetView() can show it.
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
    // Only the first text saves the bar's message. If the bar reads A and then B and C are shown,
    // A stays saved and RestoreStatusText() brings it back; a second restore does nothing.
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
