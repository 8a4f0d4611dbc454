#include "QPPrintPreview.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

QPrintPreviewDialog* QPOpenPrintPreview(QWidget* parent, std::function<void(QPrinter&)> print) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Without a system printer Qt's printer is a PDF writer with no file,
    // which the print job refuses; the preview draws the pages itself and
    // writes nothing, so a file name in a private folder stands in.
    auto folder = std::make_shared<QTemporaryDir>();
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        printer->setOutputFileName(folder->filePath(QStringLiteral("preview.pdf")));
    auto* preview = new QPrintPreviewDialog(printer.get(), parent);
    preview->setObjectName(QStringLiteral("PrintPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(preview, &QObject::destroyed, preview, [printer, folder] {});
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [print = std::move(print)](QPrinter* target) { print(*target); });
    preview->open();
    if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) pages->updatePreview();
    return preview;
}
