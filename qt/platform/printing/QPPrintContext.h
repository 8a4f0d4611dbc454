#pragma once

// The print contexts of the window layer: a job on a Qt printer (CUPS), on
// the printer of a print preview, and (QPPrintToPDFContext) in a PDF file.
// Pages are drawn in points with (0, 0) at the paper's corner, through
// the engine's drawing context over the device and the program's drawing
// surface sharing its painter.
//
// A job is idle, started or over. A job that is not finished by
// EndDocument is abandoned when the context goes: nothing half-printed
// is sent on.

#include <QMarginsF>
#include <QSize>
#include <memory>
#include <optional>
#include <string>

#include "QMPrintContextImp.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"

class QPaintDevice;
class QPrinter;

// Whose device the context prints on.
enum class QPPrintDeviceKind { kPrinter, kPreview, kPDF };

class QPPrintContext : public QMPrintContextImp {
public:
    // A job on `printer`, which the context shares (a lent printer comes
    // with a deleter that does nothing); a null printer refuses the job.
    explicit QPPrintContext(std::shared_ptr<QPrinter> printer);
    ~QPPrintContext() override;

    bool StartDocument(const std::string& name) override;
    bool EndDocument() override;
    void AbortDocument() override;
    void StartPage() override;
    void EndPage() override;
    QMGraphics GetGraphics() override;
    QMRect GetPaperRect() const override;
    QMPoint GetPrintableOffset() const override;
    void SetPageRect(const QMRect& rect) override;
    bool IsPDF() const override { return GetKind() == QPPrintDeviceKind::kPDF; }
    // A PDF file (saved as PDF, or printed to a file in the print dialog)
    // and the preview on screen show revised pages in their colour.
    bool PrintsPageColors() const override;
    std::string GetLastError() const override { return fError; }

    virtual QPPrintDeviceKind GetKind() const { return QPPrintDeviceKind::kPrinter; }
    // Device dots per inch (72 while a job draws in points).
    virtual QSize GetResolution() const;
    // The dots per inch the printer places characters at: the page is laid
    // out in points, but every character's advance is whole dots of the
    // printer's own resolution, as its driver prints them (7.2 points a
    // character in 12-point Courier at 300, 600 or 1200 dots an inch).
    virtual int32_t GetPlacementResolution() const { return fPrinterDotsPerInch; }
    // The strips of the paper the device cannot print on, in points.
    virtual QMarginsF GetUnprintableMargins() const;
    // The engine's context over the device while the job is started;
    // null otherwise.
    QPGraphicsContext* GetEngineContext() { return fState == State::kStarted ? fEngineContext.get() : nullptr; }
    QPrinter* GetPrinter() const { return fPrinter.get(); }

protected:
    // The device of the job, ready to paint, or null with the error set.
    virtual QPaintDevice* OpenDevice(const std::string& name);
    // The device's next page; false when it refused one.
    virtual bool NewDevicePage(QPaintDevice& device);
    // The paper from the device's next page on (the first, before the
    // job draws).
    virtual void ApplyPaper(QPaintDevice& device, const QMRect& paper) const;
    // After the painter ended: the device's own finish (false with the
    // error set).
    virtual bool CloseDevice();
    // Drops whatever the device wrote.
    virtual void DropDevice();
    void SetError(const std::string& error) { fError = error; }
    const std::optional<QMRect>& GetOwnPaper() const { return fPaper; }
    // Abandons a started job; derived contexts call it from their
    // destructors, while their device still exists.
    void AbandonUnfinishedJob();

private:
    enum class State { kIdle, kStarted, kOver };

    void DropClip();

    std::shared_ptr<QPrinter> fPrinter;
    QPaintDevice* fDevice = nullptr;
    std::unique_ptr<QPGraphicsPlatform> fOwnPlatform;
    std::unique_ptr<QPGraphicsContext> fEngineContext;
    QPainter* fPainter = nullptr;  // the engine context's
    std::optional<QMRect> fPaper;
    State fState = State::kIdle;
    int32_t fPagesStarted = 0;
    int32_t fPrinterDotsPerInch = 0;  // the printer's own, before the job draws in points
    std::string fError;
};

// A job on the printer of a print preview (lent by the preview).
class QPPrintPreviewContext : public QPPrintContext {
public:
    using QPPrintContext::QPPrintContext;
    QPPrintDeviceKind GetKind() const override { return QPPrintDeviceKind::kPreview; }
};

// A Qt length in points, to the nearest whole point (halves up).
int32_t QPRoundPoints(double points);
