#include "QPPreviewView.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "QPMainFrameInterface.h"

QPPreviewView::QPPreviewView(QPrinter* printer, QWidget* parent, PageLabel label)
    : QPrintPreviewDialog(printer, parent), fLabel(std::move(label)) {}

QPPreviewView::~QPPreviewView() {
    if (!fLabel) return;
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get()) frame->RestoreStatusMessage();
}

QPPreviewView* QPPreviewView::Open(QWidget* parent, std::function<void(QPrinter&)> print, int firstPage,
                                   PageLabel label) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Without a system printer Qt's printer is a PDF writer with no file,
    // which the print job refuses; the preview draws the pages itself and
    // writes nothing, so a file name in a private folder stands in.
    auto folder = std::make_shared<QTemporaryDir>();
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        printer->setOutputFileName(folder->filePath(QStringLiteral("preview.pdf")));
    auto* preview = new QPPreviewView(printer.get(), parent, std::move(label));
    preview->setObjectName(QStringLiteral("PrintPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(preview, &QObject::destroyed, preview, [printer, folder] {});
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [print = std::move(print)](QPrinter* target) { print(*target); });
    // Showing the dialog draws its pages (once: asking again would draw
    // every page a second time).
    preview->open();
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    if (pages == nullptr) return preview;
    if (preview->fLabel) {
        // The page in sight changes when the pages are laid out again, as
        // they scroll, and after each of the window's own buttons (which
        // move the pages without telling).
        const auto show = [preview] { QTimer::singleShot(0, preview, [preview] { preview->ShowPageNumber(); }); };
        QObject::connect(pages, &QPrintPreviewWidget::previewChanged, preview, show);
        for (QScrollBar* bar : pages->findChildren<QScrollBar*>())
            QObject::connect(bar, &QScrollBar::valueChanged, preview, show);
        for (QAction* action : preview->findChildren<QAction*>())
            QObject::connect(action, &QAction::triggered, preview, show);
        // A message another window shows meanwhile (the script window's key
        // hint) is its own to clear: once the bar is empty again it names the
        // pages in sight again.
        if (QPMainFrameInterface* frame = QPMainFrameInterface::Get())
            if (QStatusBar* bar = frame->GetStatusBar())
                QObject::connect(bar, &QStatusBar::messageChanged, preview, [preview, show](const QString& message) {
                    if (message.isEmpty() && preview->isVisible()) show();
                });
    }
    if (firstPage > 1 && firstPage <= pages->pageCount()) {
        // Moving the pages scrolls the view but tells nobody when the page
        // was already taken as current, so the dialog's page box and
        // arrows would still name the first page under another one: they
        // are told.
        pages->setCurrentPage(firstPage);
        emit pages->previewChanged();
    } else {
        preview->ShowPageNumber();
    }
    return preview;
}

std::string QPPreviewView::PagesText(const std::string& first, const std::string& last) {
    return first == last ? first : first + " through " + last;
}

std::string QPPreviewView::ShownPagesText() const {
    auto* pages = findChild<QPrintPreviewWidget*>();
    if (!fLabel || pages == nullptr || pages->pageCount() < 1) return {};
    const int count = pages->pageCount();
    const int first = std::clamp(pages->currentPage(), 1, count);
    int shown = 1;
    if (pages->viewMode() == QPrintPreviewWidget::FacingPagesView) shown = 2;
    if (pages->viewMode() == QPrintPreviewWidget::AllPagesView) return PagesText(fLabel(0), fLabel(count - 1));
    const int last = std::min(first + shown - 1, count);
    return PagesText(fLabel(first - 1), fLabel(last - 1));
}

void QPPreviewView::ShowPageNumber() {
    const std::string text = ShownPagesText();
    if (text.empty()) return;
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get()) frame->ShowStatusMessage(text);
}
