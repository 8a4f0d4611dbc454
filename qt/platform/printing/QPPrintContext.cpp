#include "QPPrintContext.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "QMException.h"
#include "QPGraphicsImp.h"
#include "QPPdfFontNames.h"

namespace {

constexpr int32_t kPointsPerInch = 72;
// Resolutions below this are a screen's, not a printer's.
constexpr int32_t kFinestCoarsePrinter = 300;
constexpr QMRect kLetter{0, 0, 612, 792};

[[noreturn]] void ThrowPrintError(const std::string& error) { throw QMException(error, 0); }

}  // namespace

int32_t QPRoundPoints(double points) { return static_cast<int32_t>(std::floor(points + 0.5)); }

QPPrintContext::QPPrintContext(std::shared_ptr<QPrinter> printer) : fPrinter(std::move(printer)) {}

QPPrintContext::~QPPrintContext() { AbandonUnfinishedJob(); }

void QPPrintContext::AbandonUnfinishedJob() { AbortDocument(); }

QPaintDevice* QPPrintContext::OpenDevice(const std::string& name) {
    // Without a printer Qt falls back to writing a PDF to no file at all.
    if (!fPrinter || (fPrinter->outputFormat() == QPrinter::PdfFormat && fPrinter->outputFileName().isEmpty())) {
        SetError("No printer is available.");
        return nullptr;
    }
    fPrinter->setDocName(QString::fromStdString(name));
    // A printer made at the screen's resolution (a preview's) says nothing
    // of how it prints: its characters stand as a fine printer's would.
    if (fPrinterDotsPerInch == 0)
        fPrinterDotsPerInch = fPrinter->resolution() >= kFinestCoarsePrinter ? fPrinter->resolution() : kQPPrintPlacementDotsPerInch;
    // Points from the paper's corner, as every page is laid out.
    fPrinter->setFullPage(true);
    fPrinter->setResolution(kPointsPerInch);
    return fPrinter.get();
}

bool QPPrintContext::CloseDevice() {
    if (fPrinter && fPrinter->printerState() == QPrinter::Error) {
        SetError("The printer reported an error.");
        return false;
    }
    // A job printed to a PDF file: fonts Qt left without a name get theirs.
    if (fPrinter && fPrinter->outputFormat() == QPrinter::PdfFormat && !fPrinter->outputFileName().isEmpty())
        QPNameEmbeddedFonts(fPrinter->outputFileName().toStdString());
    return true;
}

void QPPrintContext::DropDevice() {}

bool QPPrintContext::PrintsPageColors() const {
    if (GetKind() != QPPrintDeviceKind::kPrinter) return true;
    return fPrinter && fPrinter->outputFormat() == QPrinter::PdfFormat;
}

void QPPrintContext::ApplyPaper(QPaintDevice& device, const QMRect& paper) const {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    if (!paged) return;
    // The exact size: a size near a standard one is not snapped to it.
    QPageLayout layout(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    paged->setPageLayout(layout);
}

bool QPPrintContext::NewDevicePage(QPaintDevice& device) {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    return paged != nullptr && paged->newPage();
}

bool QPPrintContext::StartDocument(const std::string& name) {
    if (fState == State::kStarted) return true;
    if (fState == State::kOver) {
        SetError("This print job is over.");
        return false;
    }
    fError.clear();
    QPaintDevice* device = OpenDevice(name);
    if (!device) return false;
    if (fPaper) ApplyPaper(*device, *fPaper);
    auto* platform = dynamic_cast<QPGraphicsPlatform*>(TxInstalledGraphicsPlatform());
    if (!platform) {
        if (!fOwnPlatform) fOwnPlatform = std::make_unique<QPGraphicsPlatform>(kPointsPerInch);
        platform = fOwnPlatform.get();
    }
    fEngineContext = std::make_unique<QPGraphicsContext>(*platform, device, kPointsPerInch);
    fEngineContext->SetPlacementResolution(GetPlacementResolution());
    // The painter is begun here, once: beginning it again on a finished
    // device would start the output over.
    fPainter = fEngineContext->ActivePainter();
    if (!fPainter) {
        fEngineContext.reset();
        DropDevice();
        if (fError.empty()) SetError("The printer could not be opened.");
        return false;
    }
    fDevice = device;
    fState = State::kStarted;
    fPagesStarted = 0;
    return true;
}

// The first page is open from the start of the job; each further page
// begins with a new page of the device.
void QPPrintContext::StartPage() {
    if (fState != State::kStarted) ThrowPrintError("The print job has not started.");
    if (fPagesStarted > 0 && !NewDevicePage(*fDevice)) {
        SetError("The printer refused a new page.");
        ThrowPrintError(fError);
    }
    if (fPagesStarted > 0) DropClip();
    ++fPagesStarted;
}

// A print preview's new page takes over the clip the painter last held on
// the page before (the last run's), though the painter says it has none,
// and would hide what does not lie inside it: the paper's colour, the
// text. Each page starts unclipped; the engine's context sets its own
// clip again when it draws.
void QPPrintContext::DropClip() {
    if (!fPainter || !fPainter->isActive()) return;
    const QTransform mapping = fPainter->worldTransform();
    fPainter->setWorldTransform(QTransform());
    constexpr int kFar = 1 << 24;
    fPainter->setClipRect(QRect(-kFar, -kFar, 2 * kFar, 2 * kFar), Qt::ReplaceClip);
    fPainter->setClipping(false);
    fPainter->setWorldTransform(mapping);
    if (fEngineContext) fEngineContext->ForgetAppliedState();
}

void QPPrintContext::EndPage() {
    if (fPrinter && GetKind() != QPPrintDeviceKind::kPDF && fPrinter->printerState() == QPrinter::Error) {
        SetError("The printer reported an error.");
        ThrowPrintError(fError);
    }
}

bool QPPrintContext::EndDocument() {
    if (fState != State::kStarted) {
        SetError("The print job has not started.");
        return false;
    }
    const bool ended = fPainter->isActive() && fPainter->end();
    fState = State::kOver;
    if (!ended) {
        if (fError.empty()) SetError("The printer could not finish the job.");
        DropDevice();
        return false;
    }
    if (!CloseDevice()) {
        DropDevice();
        return false;
    }
    return true;
}

void QPPrintContext::AbortDocument() {
    if (fState != State::kStarted) return;
    fState = State::kOver;
    if (fPrinter && GetKind() != QPPrintDeviceKind::kPDF) fPrinter->abort();
    if (fPainter->isActive()) fPainter->end();
    DropDevice();
}

QMGraphics QPPrintContext::GetGraphics() {
    return QMGraphics(std::make_shared<QPGraphicsImp>(fState == State::kStarted ? fPainter : nullptr));
}

QMRect QPPrintContext::GetPaperRect() const {
    if (fPaper) return *fPaper;
    if (!fPrinter || GetKind() == QPPrintDeviceKind::kPDF) return kLetter;
    const QRectF paper = fPrinter->pageLayout().fullRectPoints();
    return QMRect(0, 0, QPRoundPoints(paper.width()), QPRoundPoints(paper.height()));
}

QMarginsF QPPrintContext::GetUnprintableMargins() const {
    if (!fPrinter || GetKind() == QPPrintDeviceKind::kPDF) return QMarginsF();
    QPageLayout layout = fPrinter->pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins();
}

QMPoint QPPrintContext::GetPrintableOffset() const {
    const QMarginsF margins = GetUnprintableMargins();
    return QMPoint(QPRoundPoints(margins.left()), QPRoundPoints(margins.top()));
}

void QPPrintContext::SetPageRect(const QMRect& rect) {
    fPaper = rect;
    // A started job takes the paper from its next page on.
    if (fState == State::kStarted) ApplyPaper(*fDevice, rect);
}

QSize QPPrintContext::GetResolution() const {
    if (fDevice) return QSize(fDevice->logicalDpiX(), fDevice->logicalDpiY());
    if (fPrinter) return QSize(fPrinter->resolution(), fPrinter->resolution());
    return QSize(kPointsPerInch, kPointsPerInch);
}
