#include "QMPrintAreaInfo.h"

namespace {

constexpr QMRect kUSLetter{0, 0, 612, 792};

}  // namespace

QMPrintAreaInfo::QMPrintAreaInfo() { SetPageRect(kUSLetter); }

QMPrintAreaInfo QMPrintAreaInfo::Default() {
    QMPrintAreaInfo info;
    if (const QMPrinterPaperSource* source = QMPrinterPaperSource::Instance())
        info.SetPageRect(source->GetDefaultPaperRect());
    return info;
}

void QMPrintAreaInfo::SetPageRect(const QMRect& paper) {
    fPaper = paper;
    fPrintable = QMRect(paper.x + kPrintableInset, paper.y + kPrintableInset, paper.width - 2 * kPrintableInset,
                        paper.height - 2 * kPrintableInset);
}
