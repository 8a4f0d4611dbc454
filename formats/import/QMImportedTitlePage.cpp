/*
 * Joins the given lines with returns into the page's whole text, then formats it by offsets into
 * that string: indents and font over everything, alignment line by line.
 */
#include "QMImportedTitlePage.h"

#include <string>

#include "QMDefaultFonts.h"
#include "QMFontDesc.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"

namespace {

constexpr int32_t kOneInch = 72;

int32_t AlignmentOf(QMTitlePageLine::Place place) {
    switch (place) {
        case QMTitlePageLine::Place::kCentred: return 1;
        case QMTitlePageLine::Place::kRight: return 2;
        case QMTitlePageLine::Place::kLeft: break;
    }
    return 0;
}

}  // namespace

void QMPutImportedTitlePage(QMMultiPageText& text, const std::vector<QMTitlePageLine>& lines) {
    // Without lines the page keeps what it held.
    if (lines.empty()) return;
    text.DeleteRangeRaw(QMRangeSpec(0, text.GetTextLength()));
    std::string all;
    for (const QMTitlePageLine& line : lines) all += line.text + '\r';
    // The return after the last line would leave an empty paragraph at the foot of the page.
    all.pop_back();
    text.InsertTextRaw(all, QMRangeSpec(0, 0));
    const QMRangeSpec whole(0, text.GetTextLength());
    QMParagraphDesc indents = QMParagraphDesc::QMParagraphDescWithLeftIndent(kOneInch);
    // A page 612 points wide gives 540 here, one inch short of its right edge.
    indents.SetRightIndent(text.GetPageSize().WidthInPoints() - kOneInch);
    text.SetParagraphFormat(indents, whole);
    QMFontDesc font = QMFontDesc::QMFontDescWithName(std::string(kDefaultScriptFontName));
    font.SetSize(12);
    text.SetCharFormat(font, whole, QMPrepareUndo::kNo);
    int32_t start = 0;
    for (const QMTitlePageLine& line : lines) {
        const int32_t end = start + static_cast<int32_t>(line.text.size());
        text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(AlignmentOf(line.place)),
                                QMRangeSpec(start, end));
        // The extra one steps over the return: lines of 3 and 2 bytes take the ranges 0 to 3 and 4
        // to 6.
        start = end + 1;
    }
    text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    QMHeaderMgr& header = text.GetPageData().headerMgr;
    // The first-page setting is read and handed back unchanged, so only the shown state is
    // altered.
    header.SetHeaderShown(QMShown::kHidden, header.IsHeaderOnFirstPage() ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
}
