/*
 * Runs Qt's print dialog on a printer object and, once confirmed, copies the outcome into the
 * print spec and, for scripts, the shared print options. Qt writes the writer's choices into the
 * printer itself, so page range and page order are read from it after exec.
 */
#include "QPPrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPageRanges>
#include <QPrinter>
#include <algorithm>
#include <memory>

#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QPPrinterChoice.h"
#include "QPScriptPrintOptions.h"

QPPrintDialog::QPPrintDialog(QMPrintDialogKind kind, std::vector<std::string> revisionLabels)
    : fKind(kind), fRevisionLabels(std::move(revisionLabels)) {}

// Pages 3 to 7 give "3-7" and page 4 alone gives "4". An end before the start is raised to the
// start, so from 4 to 2 also gives "4".
std::string QPPrintDialog::RangeTextOf(const QPrinter& printer) {
    if (printer.printRange() != QPrinter::PageRange) return "";
    // Pages typed as a list ("1-3,5") keep their form.
    if (!printer.pageRanges().isEmpty()) return printer.pageRanges().toString().toStdString();
    if (printer.fromPage() < 1) return "";
    const int from = printer.fromPage();
    const int to = std::max(from, printer.toPage());
    return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}

bool QPPrintDialog::RunDialog(QMPrintSpec& spec) {
    auto* choice = dynamic_cast<QPPrinterChoice*>(spec.GetImp());
    std::shared_ptr<QPrinter> printer = choice ? choice->GetChosenPrinter() : nullptr;
    if (!printer) printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);

    QMPrintOptions& options = QMPrintOptions::Instance();
    QPScriptPrintOptions* script = nullptr;
    if (fKind == QMPrintDialogKind::kScript) {
        // The dialog is the tab's parent and deletes it, so the tab must be read before this
        // function returns.
        script = new QPScriptPrintOptions(fRevisionLabels, &dialog);
        script->Show(options);
        dialog.setOptionTabs({script});
        printer->setPageOrder(options.printBackwards ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    }
    if (dialog.exec() != QDialog::Accepted) return false;

    spec.SetPageRange(RangeTextOf(*printer));
    if (script) {
        script->Take(options);
        options.printBackwards = printer->pageOrder() == QPrinter::LastPageFirst;
        options.Save();
    }
    // This comes last because the move empties the pointer that the range and page order are read
    // through.
    if (choice) choice->SetChosenPrinter(std::move(printer));
    return true;
}
