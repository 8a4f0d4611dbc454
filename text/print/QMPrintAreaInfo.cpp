/*
 * Answers page geometry from a shared print area, except that a paper set through SetPageRect
 * takes over the page and printable rectangles of this object; the device rectangle and the
 * per-context answers still come from the area.
 */
#include "QMPrintAreaInfo.h"

#include "QMPrintContext.h"
#include "QMPrintFactory.h"

namespace {

std::shared_ptr<QMPrintAreaImp> RegisteredArea() {
    // A missing factory and a factory that returns no area both fall through to a cache without a
    // printer, which yields Letter.
    if (QMPrintFactory* factory = QMPrintFactory::Instance())
        if (std::shared_ptr<QMPrintAreaImp> area = factory->CreatePrintArea()) return area;
    return std::make_shared<QMCachedPrintArea>(
        std::make_shared<QMPrinterPageCache>([] { return std::optional<QMPrinterFacts>(); }));
}

}  // namespace

QMPrintAreaInfo::QMPrintAreaInfo() : fArea(RegisteredArea()) {}

QMPrintAreaInfo::QMPrintAreaInfo(std::shared_ptr<QMPrintAreaImp> area) : fArea(std::move(area)) {}

QMPrintAreaInfo::~QMPrintAreaInfo() = default;

QMRect QMPrintAreaInfo::GetPageRect() const { return fOwnPaper ? *fOwnPaper : fArea->GetPageRect(); }

void QMPrintAreaInfo::SetPageRect(const QMRect& paper) { fOwnPaper = paper; }

QMRect QMPrintAreaInfo::GetPrintableRect() const {
    return fOwnPaper ? QMPrintableRectOf(*fOwnPaper) : fArea->GetPrintableRect();
}

int32_t QMPrintAreaInfo::GetTopPrinterMargin(const QMPrintSpec& spec) const {
    // The context is made for this query alone; no document is started on it here.
    return GetTopUnprintable(spec.CreatePrintContext());
}

int32_t QMPrintAreaInfo::GetBottomPrinterMargin(const QMPrintSpec& spec) const {
    return GetBottomUnprintable(spec.CreatePrintContext());
}
