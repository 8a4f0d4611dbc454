/*
 * Turns the card dialog's choices into a grid and places one scene in each cell of it. Configure
 * has to run before pages are counted or drawn, because it sets the layout, the grid and the
 * offsets that the other methods read. GetBodyRect picks the printable area for the layout,
 * GetCardRect divides it into cells, and DrawItem hands the resulting rectangle to
 * QMDrawIndexCard.
 */
#include "QMIndexCardPrinter.h"

#include <cmath>

#include "QMColor.h"
#include "QMFontMetrics.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMPrintContext.h"
#include "QMSPTextData.h"
#include "QMSceneDrawing.h"
#include "QMScript.h"

namespace {

// Inches to whole points, halves up.
int32_t Points(double inches) { return static_cast<int32_t>(std::floor(inches * 72 + 0.5)); }

constexpr int32_t kPaperInsetX = 126;  // 1.75 in
constexpr int32_t kPaperInsetY = 72;   // 1 in

}  // namespace

QMIndexCardPrinter::QMIndexCardPrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                                       const std::vector<int32_t>& selected, bool scriptText)
    : QMScenePrinter(std::move(spec), std::move(jobName), script, selected), fScriptText(scriptText) {}

void QMIndexCardPrinter::Configure(const QMPrintCardsDialog& dialog) {
    fFrameCards = dialog.GetFrameCards();
    fGrayBackground = dialog.GetPrintGrayBackground();
    SetSelectionOnly(dialog.GetSelectedCardsOnly());
    // The grid starts from one across and three down each time, so nothing stays from an earlier
    // call; index card paper uses it unchanged.
    fAcross = 1;
    fDown = 3;
    fLayout = dialog.GetLayout();
    if (fLayout == int32_t(QMCardLayout::kCustom)) {
        // At least one each way, since GetCardRect divides by both counts.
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
    // Hundredths of an inch become inches: 25 gives 0.25, which Points turns into 18 points.
    fHorizontalOffset = dialog.GetHorizontalAdjustment() / 100.0;
    fVerticalOffset = dialog.GetVerticalAdjustment() / 100.0;
}

QMRect QMIndexCardPrinter::GetBodyRect() const {
    const QMRect page = GetPageRect();
    switch (fLayout) {
        case int32_t(QMCardLayout::kIndexCardPaper): {
            // The offsets shift the body without resizing it, and only in this layout. A page of
            // 612 x 792 points leaves a body of 360 x 648.
            const int32_t left = page.x + Points(fHorizontalOffset) + kPaperInsetX;
            const int32_t top = page.y + Points(fVerticalOffset) + kPaperInsetY;
            return QMRect(left, top, std::max(0, page.width - 2 * kPaperInsetX),
                          std::max(0, page.height - 2 * kPaperInsetY));
        }
        case int32_t(QMCardLayout::kIndexCards): return page;
        default: return QMScenePrinter::GetBodyRect();
    }
}

QMRect QMIndexCardPrinter::GetCardRect(int32_t position) const {
    const QMRect body = GetBodyRect();
    const int32_t cellWidth = body.width / fAcross;
    const int32_t cellHeight = body.height / fDown;
    // Positions fill a row from left to right before going down: with two across, position 3 is
    // the second card of the second row. The gutter comes off the right and bottom of each cell,
    // so a 360 x 648 body with one across and three down has cells of 360 x 216 and cards of 342 x
    // 198.
    return QMRect(body.x + cellWidth * (position % fAcross), body.y + cellHeight * (position / fAcross),
                  cellWidth - kGutter, cellHeight - kGutter);
}

void QMIndexCardPrinter::DrawItem(QMGraphics& graphics, int32_t item, int32_t position) {
    QMScript& script = GetScript();
    QMDrawIndexCard(graphics, script.GetScene(item), GetCardRect(position),
                    script.GetText().GetTextData().GetIndexCardPrefs().GetFont(), fFrameCards, fScriptText);
}
