#pragma once

// Printing into a PDF file through QPdfWriter: pages of the context's
// page rectangle (Letter until it is set), in points, with no margins.
// The file is written beside its final name and takes that name only
// when EndDocument finished it; a job that fails or is abandoned leaves
// no file behind, and an older file of that name stays as it was.

#include <memory>
#include <string>

#include "QPPrintContext.h"

class QPdfWriter;
class QSaveFile;

class QPPrintToPDFContext : public QPPrintContext {
public:
    // `path` is a native file name (UTF-8).
    explicit QPPrintToPDFContext(std::string path);
    ~QPPrintToPDFContext() override;

    QPPrintDeviceKind GetKind() const override { return QPPrintDeviceKind::kPDF; }
    // Characters stand at whole dots of 1200 an inch, Qt's own resolution
    // for a PDF and a printer's as fine as any.
    int32_t GetPlacementResolution() const override;
    const std::string& GetOutputPath() const { return fPath; }

protected:
    QPagedPaintDevice* OpenDevice(const std::string& name) override;
    bool CloseDevice() override;
    void DropDevice() override;

private:
    std::string fPath;
    std::unique_ptr<QSaveFile> fFile;
    std::unique_ptr<QPdfWriter> fWriter;
};
