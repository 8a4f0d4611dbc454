/*
 * Prints outline rows stacked below the page's heading line. PreparePage() measures a row with the
 * printing graphics and stores the height in fRowHeight, from which GetItemsPerPage() and
 * DrawItem() both work, so the count of rows and their places agree.
 */
#include "QMOutlinePrinter.h"

#include <algorithm>

#include "QMIndexCardPrefs.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneItem.h"
#include "QMScript.h"

namespace {

// A printed row is drawn as in a pane with the focus, neither selected
// nor current: no placeholder texts.
const QMSceneItemFlags kPrinted{true, false, false, false};

}  // namespace

// The height is kept at 1 or more, here and in PreparePage(), because GetItemsPerPage() divides by
// it.
QMOutlinePrinter::QMOutlinePrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                                   const std::vector<int32_t>& selected, bool showTitle, bool showSummary,
                                   bool showAction, int32_t rowHeight)
    : QMScenePrinter(std::move(spec), std::move(jobName), script, selected), fRowHeight(std::max(1, rowHeight)) {
    fFields.title = showTitle;
    fFields.summary = showSummary;
    fFields.action = showAction;
}

QMFontSpec QMOutlinePrinter::Font() const { return GetScript().GetText().GetTextData().GetIndexCardPrefs().GetFont(); }

void QMOutlinePrinter::PreparePage(QMGraphics& graphics) {
    const QMRect page = GetPageRect();
    QMOutlineRow sample(0, page.width, &GetScript(), graphics, Font(), kPrinted, fFields, page.y, page.x);
    fRowHeight = std::max(1, sample.GetRowHeight());
}

// Only whole rows count: a body of 648 points with rows of 40 takes 16. At least one row is
// reported even when the body is lower than a row.
int32_t QMOutlinePrinter::GetItemsPerPage() const { return std::max(1, GetBodyRect().height / fRowHeight); }

void QMOutlinePrinter::DrawItem(QMGraphics& graphics, int32_t item, int32_t position) {
    const QMRect page = GetPageRect();
    QMOutlineRow(item, page.width, &GetScript(), graphics, Font(), kPrinted, fFields,
                 page.y + GetHeadingHeight() + fRowHeight * position, page.x)
        .Draw();
}
