#pragma once

// The print dialog as a writer leaves it after choosing "Print to File
// (PDF)" with a file name, and the common dialogs that hand it out, for
// the window tests that print through the program's own print path; and
// Qt's own print dialog answered the same way once it shows.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <filesystem>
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

// Chooses "Print to File (PDF)" in Qt's own print dialog, names the file
// and prints, once the dialog shows.
inline void AnswerPrintDialogWithFile(const std::filesystem::path& pdf) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pdf] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        for (auto* printers : dialog->findChildren<QComboBox*>()) {
            const int toFile = printers->findText(QStringLiteral("Print to File"), Qt::MatchStartsWith);
            if (toFile >= 0) printers->setCurrentIndex(toFile);
        }
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(QString::fromStdString(pdf.string()));
        dialog->accept();
    });
    poll->start(50);
}

}  // namespace qmtest
