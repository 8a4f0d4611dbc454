#pragma once

// The print dialog as a writer leaves it after choosing "Print to File
// (PDF)" with a file name, and the common dialogs that hand it out, for
// the window tests that print through the program's own print path.

#include <QPrinter>

#include <memory>
#include <string>
#include <utility>

#include "QMCommonDialogFactory.h"
#include "QMPrintDialog.h"
#include "QMPrintSpec.h"
#include "QPPrinterChoice.h"

namespace qmtest {

class PdfPrintDialog : public QMPrintDialog {
public:
    explicit PdfPrintDialog(std::string path) : fPath(std::move(path)) {}
    bool RunDialog(QMPrintSpec& spec) override {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(fPath));
        auto* choice = dynamic_cast<QPPrinterChoice*>(spec.GetImp());
        if (!choice) return false;
        choice->SetChosenPrinter(printer);
        return true;
    }

private:
    std::string fPath;
};

class PdfDialogs : public QMCommonDialogFactory {
public:
    explicit PdfDialogs(std::string path) : fPath(std::move(path)) {}
    bool ChooseFont(QMFontDesc&) override { return false; }
    std::unique_ptr<QMPrintDialog> CreatePrintDialog(QMDocument*) override {
        return std::make_unique<PdfPrintDialog>(fPath);
    }

private:
    std::string fPath;
};

}  // namespace qmtest
