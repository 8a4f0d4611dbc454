/*
 * Raises the margins to the printer's limits on construction and restores them on destruction; the
 * text must outlive the scope.
 */
#include "QMPrinterMarginsScope.h"

#include <algorithm>

#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMPrintContext.h"

QMPrinterMarginsScope::QMPrinterMarginsScope(QMMultiPageText& text, const QMPrintContext& context)
    : fText(text),
      fTopMargin(text.GetPageData().topMargin),
      fBottomMargin(text.GetPageData().bottomMargin) {
    const QMPrintAreaInfo area;
    // The larger value wins: a margin of 30 against a strip of 40 becomes 40, while 50 stays 50.
    const int32_t top = std::max(fTopMargin, area.GetTopUnprintable(context));
    const int32_t bottom = std::max(fBottomMargin, area.GetBottomUnprintable(context));
    // Leaves fFit unchanged, so the destructor skips a needless layout.
    if (top == fTopMargin && bottom == fBottomMargin) return;
    fFit = QMMarginFit::kEnlarged;
    text.GetPageData().topMargin = top;
    text.GetPageData().bottomMargin = bottom;
    text.SetPageArea(text.GetPageRect());
}

QMPrinterMarginsScope::~QMPrinterMarginsScope() {
    if (fFit == QMMarginFit::kUnchanged) return;
    fText.GetPageData().topMargin = fTopMargin;
    fText.GetPageData().bottomMargin = fBottomMargin;
    fText.SetPageArea(fText.GetPageRect());
}
