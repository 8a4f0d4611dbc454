#pragma once

// The page geometry of the default printer, in points, over the print
// area of the registered print factory (Letter without one). Setting the
// page rectangle gives this description its own paper (the printable
// rectangle the paper inset by half an inch); the printer facts that
// other descriptions read stay as they are.

#include <cstdint>
#include <memory>
#include <optional>

#include "QMPrintAreaImp.h"
#include "QMRect.h"

class QMPrintContext;
class QMPrintSpec;

class QMPrintAreaInfo {
public:
    QMPrintAreaInfo();
    explicit QMPrintAreaInfo(std::shared_ptr<QMPrintAreaImp> area);
    virtual ~QMPrintAreaInfo();

    QMRect GetPageRect() const;
    void SetPageRect(const QMRect& paper);
    QMRect GetPrintableRect() const;
    QMRect GetDeviceRect() const { return fArea->GetDeviceRect(); }
    int32_t GetTopUnprintable(const QMPrintContext& context) const { return fArea->GetTopUnprintable(context); }
    int32_t GetBottomUnprintable(const QMPrintContext& context) const {
        return fArea->GetBottomUnprintable(context);
    }
    QMRect GetPageRectForContext(const QMPrintContext& context) const {
        return fArea->GetPageRectForContext(context);
    }
    QMRect GetPrintableRectForContext(const QMPrintContext& context) const {
        return fArea->GetPrintableRectForContext(context);
    }
    QMRect GetDeviceRectForContext(const QMPrintContext& context) const {
        return fArea->GetDeviceRectForContext(context);
    }
    // The unprintable strips of a new context of the settings.
    int32_t GetTopPrinterMargin(const QMPrintSpec& spec) const;
    int32_t GetBottomPrinterMargin(const QMPrintSpec& spec) const;

    static constexpr int32_t kPrintableInset = kQMPrintableInset;

private:
    std::shared_ptr<QMPrintAreaImp> fArea;
    std::optional<QMRect> fOwnPaper;
};
