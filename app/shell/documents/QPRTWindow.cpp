/*
 * Puts a ruler above the text view of a rich text document and handles the commands that belong to
 * the document: undo, redo, print, page layout, watermark, and header and footer. OnOwnCommand
 * carries a command out and OnUpdateOwnCommand sets the state of its menu item. Both return false
 * for an ID they do not know.
 */
#include "QPRTWindow.h"

#include <QVBoxLayout>

#include "QMCommandIDs.h"
#include "QMPrintFactory.h"
#include "QMRTDocument.h"
#include "QMRTPageLayoutCommand.h"
#include "QMTextDocumentPrinter.h"
#include "QMWatermarkCommand.h"
#include "QPHeaderDlg.h"
#include "QPRTRulerView.h"

QPRTWindow::QPRTWindow(std::unique_ptr<QPRTDocument> document, QWidget* parent)
    : QPTextView(
          std::move(document), [](const QPRTDocument& rich) { return rich.GetRTDocument().GetText(); }, parent) {
    // The ruler needs the text and its window, which the base class has set up by now.
    fRuler = new QPRTRulerView(GetDocument().GetRTDocument().GetRichText(), GetTextWindow(), this);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(0, fRuler);
}

// The ruler lets go of the text window before the text goes.
QPRTWindow::~QPRTWindow() { delete fRuler; }

// The IDs tested here and in OnUpdateOwnCommand must stay the same set, or a command would run
// without its item being updated, or the reverse.
bool QPRTWindow::OnOwnCommand(int32_t commandID) {
    // The document's own undo history.
    if (commandID == QMCommandIDs::kUndo || commandID == QMCommandIDs::kRedo)
        return GetDocument().GetRTDocument().CreateCommand(commandID).Execute();
    if (commandID == QPChildFrame::kPrint) {
        Print();
        return true;
    }
    if (commandID == QMPageLayoutCommand::kCommandID || commandID == QMWatermarkCommand::kCommandID)
        return GetDocument().GetRTDocument().CreateCommand(commandID).Execute();
    if (commandID == QPChildFrame::kHeaderAndFooter) {
        // For a read-only document no dialog opens, yet the command still counts as handled.
        if (!GetDocument().GetRTDocument().IsReadOnly()) QPHeaderDlg::Open(GetDocument().GetRTDocument(), *this);
        return true;
    }
    return false;
}

void QPRTWindow::Print() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    QMTextDocumentPrinter printing(factory->CreateDefaultPrintSpec(), &GetDocument().GetRTDocument());
    // Printing goes ahead only when Prepare returns true; otherwise the printer object is dropped
    // and nothing is printed.
    if (printing.Prepare()) printing.Print();
}

bool QPRTWindow::OnUpdateOwnCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QMCommandIDs::kUndo || commandID == QMCommandIDs::kRedo)
        return GetDocument().GetRTDocument().CreateCommand(commandID).UpdateCommandUI(item);
    if (commandID == QPChildFrame::kPrint) {
        item.Enable(true);
        return true;
    }
    if (commandID == QMPageLayoutCommand::kCommandID || commandID == QMWatermarkCommand::kCommandID)
        return GetDocument().GetRTDocument().CreateCommand(commandID).UpdateCommandUI(item);
    if (commandID == QPChildFrame::kHeaderAndFooter) {
        item.Enable(!GetDocument().GetRTDocument().IsReadOnly());
        return true;
    }
    return false;
}
