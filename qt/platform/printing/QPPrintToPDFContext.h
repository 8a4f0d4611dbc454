#pragma once

// Printing into a PDF file: pages of the context's page rectangle (Letter
// until it is set), in points, with no margins. The program's own writer
// (QPPdfPaintDevice) writes it; Qt's QPdfWriter stays as the other writer.
// The file is written beside its final name and takes that name only
// when EndDocument finished it; a job that fails or is abandoned leaves
// no file behind, and an older file of that name stays as it was.

#include <memory>
#include <string>

#include "QPPrintContext.h"

class QPdfWriter;
class QPPdfPaintDevice;
class QSaveFile;

// Which writer makes the file.
enum class QPPdfWriterKind { kOwn, kQt };

class QPPrintToPDFContext : public QPPrintContext {
public:
    // `path` is a native file name (UTF-8).
    explicit QPPrintToPDFContext(std::string path, QPPdfWriterKind writer = QPPdfWriterKind::kOwn);
    ~QPPrintToPDFContext() override;

    QPPrintDeviceKind GetKind() const override { return QPPrintDeviceKind::kPDF; }
    // Characters stand at whole dots of 1200 an inch, Qt's own resolution
    // for a PDF and a printer's as fine as any.
    int32_t GetPlacementResolution() const override;
    const std::string& GetOutputPath() const { return fPath; }

protected:
    QPaintDevice* OpenDevice(const std::string& name) override;
    bool NewDevicePage(QPaintDevice& device) override;
    void ApplyPaper(QPaintDevice& device, const QMRect& paper) const override;
    bool CloseDevice() override;
    void DropDevice() override;

private:
    std::string fPath;
    QPPdfWriterKind fWriterKind;
    std::unique_ptr<QSaveFile> fFile;
    std::unique_ptr<QPdfWriter> fWriter;
    std::unique_ptr<QPPdfPaintDevice> fOwnDevice;
};
