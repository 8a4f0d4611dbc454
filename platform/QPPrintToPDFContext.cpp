/*
 * Writes a print job as a PDF through a QPdfWriter on top of a QSaveFile. OpenDevice sets up both,
 * then either CloseDevice commits the file or DropDevice throws it away; both end the writer
 * before they touch the file.
 */
#include "QPPrintToPDFContext.h"

#include <QPdfWriter>
#include <QSaveFile>

#include "QMCodePage.h"
#include "QPConvert.h"

namespace {

constexpr int kPointsPerInch = 72;

}  // namespace

QPPrintToPDFContext::QPPrintToPDFContext(std::string path) : QPPrintContext(nullptr), fPath(std::move(path)) {}

// The device goes with this object: an unfinished job is dropped first.
QPPrintToPDFContext::~QPPrintToPDFContext() { AbandonUnfinishedJob(); }

QPagedPaintDevice* QPPrintToPDFContext::OpenDevice(const std::string& name) {
    if (fPath.empty()) {
        SetError("No file was named for the PDF.");
        return nullptr;
    }
    const QString path = QString::fromStdString(fPath);
    fFile = std::make_unique<QSaveFile>(path);
    // A folder that cannot be written to is noticed here, before any page is drawn.
    if (!fFile->open(QIODevice::WriteOnly)) {
        SetError("The PDF file \"" + QMCodePage::FromUTF8(fPath) + "\" could not be written: " +
                 QPFromQString(fFile->errorString()));
        fFile.reset();
        return nullptr;
    }
    fWriter = std::make_unique<QPdfWriter>(fFile.get());
    fWriter->setResolution(kPointsPerInch);
    fWriter->setTitle(QString::fromStdString(name));
    fWriter->setCreator(QStringLiteral("Quillmate"));
    // Letter until the caller's page size came.
    if (!GetOwnPaper()) SetPageRect(GetPaperRect());
    return fWriter.get();
}

bool QPPrintToPDFContext::CloseDevice() {
    // The writer may still write its last part as it goes, so it must be gone before commit()
    // gives the file its name.
    fWriter.reset();
    if (!fFile->commit()) {
        SetError("The PDF file \"" + QMCodePage::FromUTF8(fPath) + "\" could not be saved: " +
                 QPFromQString(fFile->errorString()));
        fFile.reset();
        return false;
    }
    fFile.reset();
    return true;
}

// The temporary file is removed; nothing reaches the file's name.
void QPPrintToPDFContext::DropDevice() {
    fWriter.reset();
    // fFile is null when nothing was opened or the job was already closed.
    if (fFile) fFile->cancelWriting();
    fFile.reset();
}
