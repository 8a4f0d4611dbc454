#include "QPPrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>

#include "QMPrintSpec.h"
#include "QPPrinterChoice.h"

std::string QPPrintDialog::RangeTextOf(const QPrinter& printer) {
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1) return "";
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
    if (dialog.exec() != QDialog::Accepted) return false;
    spec.SetPageRange(RangeTextOf(*printer));
    if (choice) choice->SetChosenPrinter(std::move(printer));
    return true;
}
