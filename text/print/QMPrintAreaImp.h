#pragma once

// The paper and printable geometry of the default printer, in points, as
// the platform's print area reports it, and per print context for the
// device of that context.
//
// The default printer's facts are read once into a page cache that every
// print area of one print factory shares (QMPrinterPageCache); nothing but
// a refresh from the printer changes it, so the page size of one document
// never becomes another's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "QMRect.h"

class QMPrintContext;

// What a printer reports of its paper: the paper and the part of it the
// device can print on, in points.
struct QMPrinterFacts {
    QMRect paper;
    QMRect device;
};

enum class QMPaperFallback { kNo, kYes };

// The default printer's geometry: paper, the paper inset by half an inch
// (the printable rectangle) and the device's printable extent.
struct QMPrinterPages {
    QMRect paper;
    QMRect printable;
    QMRect device;
    QMPaperFallback fallback = QMPaperFallback::kNo;
};

inline constexpr int32_t kQMPrintableInset = 36;
inline constexpr QMRect kQMLetterPaper{0, 0, 612, 792};

// The paper inset by half an inch on each side.
QMRect QMPrintableRectOf(const QMRect& paper);

// The geometry of a printer's facts: without a printer Letter (its device
// extent the printable rectangle); paper narrower than 4 inches is taken
// as Letter with half-inch margins, the device rectangle too.
QMPrinterPages QMPagesForPrinter(const std::optional<QMPrinterFacts>& facts);

// The program-wide cache of the default printer's geometry, filled from
// the printer on the first read and again on Refresh only.
class QMPrinterPageCache {
public:
    using Asker = std::function<std::optional<QMPrinterFacts>()>;
    explicit QMPrinterPageCache(Asker askDefaultPrinter) : fAsk(std::move(askDefaultPrinter)) {}

    const QMPrinterPages& Get();
    void Refresh() { fPages = QMPagesForPrinter(fAsk()); }

private:
    Asker fAsk;
    std::optional<QMPrinterPages> fPages;
};

class QMPrintAreaImp {
public:
    QMPrintAreaImp() = default;
    virtual ~QMPrintAreaImp() = default;
    QMPrintAreaImp(const QMPrintAreaImp&) = delete;
    QMPrintAreaImp& operator=(const QMPrintAreaImp&) = delete;

    // The default printer's (cached) rectangles.
    virtual QMRect GetPageRect() = 0;
    virtual QMRect GetPrintableRect() = 0;
    virtual QMRect GetDeviceRect() = 0;
    // The strips at the top and bottom of the paper that the context's
    // device cannot print on; 0 for a context that is not a printer's.
    virtual int32_t GetTopUnprintable(const QMPrintContext& context) = 0;
    virtual int32_t GetBottomUnprintable(const QMPrintContext& context) = 0;
    // The rectangles of the context's device; the cached ones for a
    // context that is not a printer's.
    virtual QMRect GetPageRectForContext(const QMPrintContext& context) = 0;
    virtual QMRect GetPrintableRectForContext(const QMPrintContext& context) = 0;
    virtual QMRect GetDeviceRectForContext(const QMPrintContext& context) = 0;
    // Reads the default printer's facts again.
    virtual void Refresh() = 0;
};

// A print area over a page cache; its contexts are never a printer's, so
// it answers the cached rectangles and no unprintable strips. The base of
// the platform's areas, and with a cache of no printer, the area of a
// program without printing.
class QMCachedPrintArea : public QMPrintAreaImp {
public:
    explicit QMCachedPrintArea(std::shared_ptr<QMPrinterPageCache> cache) : fCache(std::move(cache)) {}

    QMRect GetPageRect() override { return fCache->Get().paper; }
    QMRect GetPrintableRect() override { return fCache->Get().printable; }
    QMRect GetDeviceRect() override { return fCache->Get().device; }
    int32_t GetTopUnprintable(const QMPrintContext&) override { return 0; }
    int32_t GetBottomUnprintable(const QMPrintContext&) override { return 0; }
    QMRect GetPageRectForContext(const QMPrintContext&) override { return GetPageRect(); }
    QMRect GetPrintableRectForContext(const QMPrintContext&) override { return GetPrintableRect(); }
    QMRect GetDeviceRectForContext(const QMPrintContext&) override { return GetDeviceRect(); }
    void Refresh() override { fCache->Refresh(); }

protected:
    QMPrinterPageCache& Cache() { return *fCache; }

private:
    std::shared_ptr<QMPrinterPageCache> fCache;
};
