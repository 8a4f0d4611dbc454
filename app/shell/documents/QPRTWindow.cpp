#include "QPRTWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "QMCommandUIObject.h"
#include "QMPrintFactory.h"
#include "QMRTDocument.h"
#include "QMRTPageLayoutCommand.h"
#include "QMTextDocumentPrinter.h"
#include "QPCloseQuestion.h"
#include "QPRTDocument.h"
#include "QPScriptWindow.h"
#include "QPTxWindow.h"

QPRTWindow::QPRTWindow(std::unique_ptr<QPRTDocument> document, QWidget* parent)
    : QWidget(parent), fDocument(document.release()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fText = new QPTxWindow(this);
    layout->addWidget(fText);
    setFocusProxy(fText);
    fDocument->SetView(this);
    fText->SetCommandFactory(&fPaneCommands);
    fText->PlugText(fDocument->GetRTDocument().GetText());
}

// Plugged in again once the window has its real size, so that the pages
// are laid out for the whole window.
void QPRTWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fShown) return;
    fShown = true;
    QMetaObject::invokeMethod(this, [this] { fText->PlugText(fDocument->GetRTDocument().GetText()); },
                              Qt::QueuedConnection);
}

QPRTWindow::~QPRTWindow() {
    fText->PlugText(nullptr);
    QPRTDocument* document = fDocument;
    fDocument = nullptr;
    document->SetView(nullptr);
    document->OnCloseDocument();
}

bool QPRTWindow::OnCommand(int32_t commandID) {
    switch (commandID) {
        case QPScriptWindow::kSave: fDocument->SaveDocument(); return true;
        case QPScriptWindow::kSaveAs: fDocument->SaveAsPrompt(); return true;
        case QPScriptWindow::kClose:
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                frame->close();
            } else {
                close();
            }
            return true;
        case QPScriptWindow::kPrint: Print(); return true;
        default: break;
    }
    // The document's own commands (Page Layout) before the text's.
    if (commandID == QMPageLayoutCommand::kCommandID)
        return fDocument->GetRTDocument().CreateCommand(commandID).Execute();
    return fText->DoCommand(commandID);
}

void QPRTWindow::Print() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    QMTextDocumentPrinter printing(factory->CreateDefaultPrintSpec(), &fDocument->GetRTDocument());
    if (printing.Prepare()) printing.Print();
}

bool QPRTWindow::OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QPScriptWindow::kSave || commandID == QPScriptWindow::kSaveAs ||
        commandID == QPScriptWindow::kClose || commandID == QPScriptWindow::kPrint) {
        item.Enable(true);
        return true;
    }
    if (commandID == QMPageLayoutCommand::kCommandID)
        return fDocument->GetRTDocument().CreateCommand(commandID).UpdateCommandUI(item);
    return fText->UpdateCommand(commandID, item);
}

void QPRTWindow::closeEvent(QCloseEvent* event) {
    if (!QPMayCloseDocument(*fDocument)) {
        event->ignore();
        return;
    }
    event->accept();
}
