#include "QPRTWindow.h"

#include "QMPrintFactory.h"
#include "QMRTDocument.h"
#include "QMRTPageLayoutCommand.h"
#include "QMTextDocumentPrinter.h"
#include "QMWatermarkCommand.h"
#include "QPHeaderDlg.h"

QPRTWindow::QPRTWindow(std::unique_ptr<QPRTDocument> document, QWidget* parent)
    : QPTextView(
          std::move(document), [](const QPRTDocument& rich) { return rich.GetRTDocument().GetText(); }, parent) {}

bool QPRTWindow::OnOwnCommand(int32_t commandID) {
    if (commandID == QPChildFrame::kPrint) {
        Print();
        return true;
    }
    if (commandID == QMPageLayoutCommand::kCommandID || commandID == QMWatermarkCommand::kCommandID)
        return GetDocument().GetRTDocument().CreateCommand(commandID).Execute();
    if (commandID == QPChildFrame::kHeaderAndFooter) {
        if (!GetDocument().GetRTDocument().IsReadOnly()) QPHeaderDlg::Open(GetDocument().GetRTDocument(), *this);
        return true;
    }
    return false;
}

void QPRTWindow::Print() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    QMTextDocumentPrinter printing(factory->CreateDefaultPrintSpec(), &GetDocument().GetRTDocument());
    if (printing.Prepare()) printing.Print();
}

bool QPRTWindow::OnUpdateOwnCommand(int32_t commandID, QMCommandUIObject& item) {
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
