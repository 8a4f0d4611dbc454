/*
 * Lays cards out on printed pages and draws each one as a QMIndexCard. Configure() turns the
 * dialog's choices into a layout, a grid and offsets, and has to run before the page is divided
 * up, since the page geometry is worked out from those fields on each call. For a card, DrawItem()
 * asks for the rectangle at its position, which comes from BodyRectOf() and then CardRectIn(), and
 * passes it to PrintCard().
 */
#include "QMIndexCardPrinter.h"

#include <algorithm>
#include <cmath>

#include "QMIndexCardPrefs.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneItem.h"
#include "QMScript.h"

namespace {

constexpr int32_t kPaperInsetX = 126;  // 1.75 in
constexpr int32_t kPaperInsetY = 72;   // 1 in

}  // namespace

int32_t QMInchesToPoints(double inches) { return static_cast<int32_t>(std::floor(inches * 72.0 + 0.5)); }

QMIndexCardPrinter::QMIndexCardPrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                                       const std::vector<int32_t>& selected, bool showScriptText)
    : QMScenePrinter(std::move(spec), std::move(jobName), script, selected), fShowScriptText(showScriptText) {}

void QMIndexCardPrinter::Configure(const QMPrintCardsDialog& dialog) {
    fFrameCards = dialog.GetFrameCards();
    fGrayBackground = dialog.GetPrintGrayBackground();
    SetSelectionOnly(dialog.GetSelectedCardsOnly());
    // One across and three down is the grid for index card paper; the other two layouts replace it
    // below. Custom counts are raised to at least 1 because CardRectIn() divides by them.
    fAcross = 1;
    fDown = 3;
    fLayout = dialog.GetLayout();
    if (fLayout == int32_t(QMCardLayout::kCustom)) {
        fAcross = std::max(1, dialog.GetCardsAcross());
        fDown = std::max(1, dialog.GetCardsDown());
    } else if (fLayout == int32_t(QMCardLayout::kIndexCards)) {
        fAcross = fDown = 1;
        fCardSize = dialog.GetCardSize();
        // The settings share their platform part: the job takes the card.
        QMPrintSpec shared = GetPrintSpec();
        // The job's paper is the page as it prints: a card lying on its
        // long side, 6 x 4 or 5 x 3 inches.
        shared.SetOrientation(QMPageOrientation::kLandscape);
        if (fCardSize == int32_t(QMCardSize::k4x6)) shared.SetPaperSize(6, 4);
        else shared.SetPaperSize(5, 3);
    }
    // The offsets are kept in inches and become points in BodyRectOf(): 25 hundredths is 0.25
    // inch, or 18 points.
    fHorizontalOffset = dialog.GetHorizontalAdjustment() / 100.0;
    fVerticalOffset = dialog.GetVerticalAdjustment() / 100.0;
}

// On index card paper the adjustments move the rectangle without resizing it, and the heading
// height plays no part. A page of 612 x 792 points leaves 360 x 648, so three cards down get 216
// points each before the gutter.
QMRect QMIndexCardPrinter::BodyRectOf(const QMRect& page, int32_t headingHeight) const {
    switch (fLayout) {
        case int32_t(QMCardLayout::kIndexCardPaper):
            return QMRect(page.x + QMInchesToPoints(fHorizontalOffset) + kPaperInsetX,
                          page.y + QMInchesToPoints(fVerticalOffset) + kPaperInsetY,
                          std::max(0, page.width - 2 * kPaperInsetX), std::max(0, page.height - 2 * kPaperInsetY));
        case int32_t(QMCardLayout::kIndexCards): return page;
        default: return BodyBelowHeading(page, headingHeight);
    }
}

QMRect QMIndexCardPrinter::GetBodyRect() const { return BodyRectOf(GetPageRect(), GetHeadingHeight()); }

// The gutter comes off the right and bottom of each cell, those at the page edge included. In a
// body of 540 x 600 with 3 across and 2 down, cells are 180 x 300, and position 4 (column 1, row
// 1) gives a card of 162 x 282 at 180, 300 from the body's corner.
QMRect QMIndexCardPrinter::CardRectIn(const QMRect& body, int32_t position) const {
    const int32_t cellWidth = body.width / fAcross;
    const int32_t cellHeight = body.height / fDown;
    return QMRect(body.x + cellWidth * (position % fAcross), body.y + cellHeight * (position / fAcross),
                  cellWidth - kGutter, cellHeight - kGutter);
}

void QMIndexCardPrinter::PrintCard(QMGraphics& graphics, int32_t scene, const QMRect& bounds) const {
    QMScript& script = GetScript();
    const QMFontSpec font = script.GetText().GetTextData().GetIndexCardPrefs().GetFont();
    // With the focus, neither selected nor current: no placeholder texts.
    QMIndexCard card(scene, bounds, &script, graphics, font, QMSceneItemFlags{true, false, false, fFrameCards},
                     fShowScriptText);
    card.Draw();
}

void QMIndexCardPrinter::DrawItem(QMGraphics& graphics, int32_t item, int32_t position) {
    PrintCard(graphics, item, GetCardRect(position));
}
