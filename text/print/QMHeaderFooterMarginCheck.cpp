#include "QMHeaderFooterMarginCheck.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMProgramRangeSpecs.h"

namespace {

constexpr int kFix = 0;

}  // namespace

int AskToFixHeaderFooterMargins() {
    return ShowAlert(kQMHeaderFooterMarginsText, {}, kQMAlertButtonsOKCancel, WarningDialogType(), 0, "Fix",
                     "Ignore");
}

void CheckHeaderFooterMargins(QMMultiPageText& text, const QMPrintSpec& spec) {
    const int32_t top = QMPrintAreaInfo().GetTopPrinterMargin(spec);
    const int32_t bottom = QMPrintAreaInfo().GetBottomPrinterMargin(spec);
    QMMultiPageData& data = text.GetPageData();
    if (data.headerOffset >= top && data.footerOffset >= bottom) return;
    if (AskToFixHeaderFooterMargins() != kFix) return;
    if (data.footerOffset < bottom) data.footerOffset = bottom;
    if (data.headerOffset < top) data.headerOffset = top;
    // Either margin moves the text's page area: pages end elsewhere, and
    // the header and footer are measured again where they now stand.
    data.headerMgr.ForgetHeights();
    text.SetPageArea(text.GetPageRect());
    text.InvalidateRange(QMProgramRangeSpecs::Document());
}
