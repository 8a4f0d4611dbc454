/*
 * Shows one text document in a text window and owns it for as long as the window lives. Save, Save
 * As and Close are carried out here, and other commands pass to the text window. Closing goes
 * through closeEvent, which may refuse; the destructor then takes document and view apart.
 */
#include "QPTextWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "QMCommandUIObject.h"
#include "QMPlainTextDocument.h"
#include "QPCloseQuestion.h"
#include "QPScriptWindow.h"
#include "QPTextDocument.h"
#include "QPTxWindow.h"

QPTextWindow::QPTextWindow(std::unique_ptr<QPTextDocument> document, QWidget* parent)
    : QWidget(parent), fDocument(document.release()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fText = new QPTxWindow(this);
    layout->addWidget(fText);
    setFocusProxy(fText);
    fDocument->SetView(this);
    fText->SetCommandFactory(&fPaneCommands);
    fText->PlugText(fDocument->GetTextDocument().GetText());
}

// Plugged in again once the window has its real size, so that the text
// is laid out over the whole window.
void QPTextWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fShown) return;
    fShown = true;
    // Queued, so that it runs after the events already pending. With this window as the context
    // object, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { fText->PlugText(fDocument->GetTextDocument().GetText()); },
                              Qt::QueuedConnection);
}

// The text window lets go of the text before the document holding it is closed. No delete follows,
// since the end of the document is left to OnCloseDocument.
QPTextWindow::~QPTextWindow() {
    fText->PlugText(nullptr);
    QPTextDocument* document = fDocument;
    fDocument = nullptr;
    document->SetView(nullptr);
    document->OnCloseDocument();
}

bool QPTextWindow::OnCommand(int32_t commandID) {
    switch (commandID) {
        case QPScriptWindow::kSave: fDocument->SaveDocument(); return true;
        case QPScriptWindow::kSaveAs: fDocument->SaveAsPrompt(); return true;
        case QPScriptWindow::kClose:
            // In the document area the surrounding frame has to close, or it would stay behind
            // empty.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                frame->close();
            } else {
                close();
            }
            return true;
        default: return fText->DoCommand(commandID);
    }
}

bool QPTextWindow::OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QPScriptWindow::kSave || commandID == QPScriptWindow::kSaveAs ||
        commandID == QPScriptWindow::kClose) {
        item.Enable(true);
        return true;
    }
    return fText->UpdateCommand(commandID, item);
}

void QPTextWindow::closeEvent(QCloseEvent* event) {
    if (!QPMayCloseDocument(*fDocument)) {
        event->ignore();
        return;
    }
    event->accept();
}
