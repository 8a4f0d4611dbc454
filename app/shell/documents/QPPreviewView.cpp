#include "QPPrintPreview.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

QPrintPreviewDialog* QPOpenPrintPreview(QWidget* parent, std::function<void(QPrinter&)> print, int firstPage) {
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
    // Showing the dialog draws its pages (once: asking again would draw
    // every page a second time).
    preview->open();
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    if (pages == nullptr || firstPage <= 1 || firstPage > pages->pageCount()) return preview;
    // Moving the pages scrolls the view but tells nobody when the page was
    // already taken as current, so the dialog's page box and arrows would
    // still name the first page under another one: they are told.
    pages->setCurrentPage(firstPage);
    emit pages->previewChanged();
    return preview;
}
