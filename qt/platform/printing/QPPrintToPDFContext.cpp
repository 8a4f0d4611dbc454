#include "QPPrintToPDFContext.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <malloc.h>

#include "QMCodePage.h"
#include "QPConvert.h"
#include "QPGraphicsImp.h"
#include "QPPdfFontNames.h"
#include "QPPdfPaintEngine.h"

namespace {

constexpr int kPointsPerInch = 72;

// Qt's writer compresses every page through a 16 MiB buffer and a
// compressor of its own (a few hundred kilobytes of tables), taken and
// given back page by page. With the C library's defaults the buffer is
// mapped and unmapped for every page and the freed top of the heap goes
// back to the system, so that each page faults in fresh memory, which
// costs more than the compression itself. Blocks up to the largest size
// the library allows come from the heap instead, and freed memory up to
// that size stays with the program (set once, for the process; only the
// memory a page touched is ever resident).
void KeepFreedMemoryForPages() {
    static const bool kept = [] {
        constexpr int kMmapThreshold = 32 << 20;  // the C library's upper bound
        constexpr int kTrimThreshold = 64 << 20;
        return mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1 && mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
    }();
    (void)kept;
}

}  // namespace

int32_t QPPrintToPDFContext::GetPlacementResolution() const { return kQPPrintPlacementDotsPerInch; }

QPPrintToPDFContext::QPPrintToPDFContext(std::string path, QPPdfWriterKind writer)
    : QPPrintContext(nullptr), fPath(std::move(path)), fWriterKind(writer) {}

// The device goes with this object: an unfinished job is dropped first.
QPPrintToPDFContext::~QPPrintToPDFContext() { AbandonUnfinishedJob(); }

QPaintDevice* QPPrintToPDFContext::OpenDevice(const std::string& name) {
    if (fPath.empty()) {
        SetError("No file was named for the PDF.");
        return nullptr;
    }
    const QString path = QString::fromStdString(fPath);
    fFile = std::make_unique<QSaveFile>(path);
    if (!fFile->open(QIODevice::WriteOnly)) {
        SetError("The PDF file \"" + QMCodePage::FromUTF8(fPath) + "\" could not be written: " +
                 QPFromQString(fFile->errorString()));
        fFile.reset();
        return nullptr;
    }
    // Letter until the caller's page size came.
    if (!GetOwnPaper()) SetPageRect(GetPaperRect());
    if (fWriterKind == QPPdfWriterKind::kOwn) {
        const QMRect& paper = *GetOwnPaper();
        fOwnDevice = std::make_unique<QPPdfPaintDevice>(*fFile, QString::fromStdString(name),
                                                        QStringLiteral("Quillmate"), QSizeF(paper.width, paper.height));
        return fOwnDevice.get();
    }
    KeepFreedMemoryForPages();
    fWriter = std::make_unique<QPdfWriter>(fFile.get());
    fWriter->setResolution(kPointsPerInch);
    fWriter->setTitle(QString::fromStdString(name));
    fWriter->setCreator(QStringLiteral("Quillmate"));
    return fWriter.get();
}

bool QPPrintToPDFContext::NewDevicePage(QPaintDevice& device) {
    if (&device == fOwnDevice.get()) return fOwnDevice->NewPage();
    return QPPrintContext::NewDevicePage(device);
}

void QPPrintToPDFContext::ApplyPaper(QPaintDevice& device, const QMRect& paper) const {
    if (&device == fOwnDevice.get())
        fOwnDevice->SetPaperSize(QSizeF(paper.width, paper.height));
    else
        QPPrintContext::ApplyPaper(device, paper);
}

bool QPPrintToPDFContext::CloseDevice() {
    fWriter.reset();
    const bool own = fOwnDevice != nullptr;
    if (own && !fOwnDevice->Finish()) {
        SetError("The PDF file \"" + QMCodePage::FromUTF8(fPath) + "\" could not be written.");
        return false;
    }
    fOwnDevice.reset();
    if (!fFile->commit()) {
        SetError("The PDF file \"" + QMCodePage::FromUTF8(fPath) + "\" could not be saved: " +
                 QPFromQString(fFile->errorString()));
        fFile.reset();
        return false;
    }
    fFile.reset();
    // Fonts Qt left without a name get theirs; the file stands either way.
    if (!own) QPNameEmbeddedFonts(fPath);
    return true;
}

// The temporary file is removed; nothing reaches the file's name.
void QPPrintToPDFContext::DropDevice() {
    fWriter.reset();
    fOwnDevice.reset();
    if (fFile) fFile->cancelWriting();
    fFile.reset();
}
