#pragma once

// Index cards on paper: card stock (one card a sheet, 3x5 or 4x6 inches),
// index card paper (three cards down a page between fixed margins, moved
// by the printing adjustments) or a custom grid of cards across and down,
// under the scene printer's heading line. Lengths are points. Each card is
// a QMIndexCard drawn as the pane draws it, without placeholder texts.

#include <cstdint>
#include <string>
#include <vector>

#include "QMGraphics.h"
#include "QMPrintCardsDialog.h"
#include "QMRect.h"
#include "QMScenePrinter.h"

// Inches to whole points, halves upward (2.5 gives 3, -2.5 gives -2).
int32_t QMInchesToPoints(double inches);

class QMIndexCardPrinter : public QMScenePrinter {
public:
    // A card keeps this far (points) from the next one across and down.
    static constexpr int32_t kGutter = 18;

    // `showScriptText`: cards show the scene's script text, not its summary.
    QMIndexCardPrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                       const std::vector<int32_t>& selected, bool showScriptText = false);

    // Takes the dialog's choices (its offsets in hundredths of an inch);
    // card stock also sets the job's paper (landscape, 3 x 5 or 4 x 6
    // inches).
    void Configure(const QMPrintCardsDialog& dialog);

    int32_t GetItemsPerPage() const override { return fAcross * fDown; }
    bool HasGrayBackground() const override { return fGrayBackground; }
    QMRect GetBodyRect() const override;
    void DrawItem(QMGraphics& graphics, int32_t item, int32_t position) override;

    // The rectangle the cards share on a page with this printable
    // rectangle and a heading line this high.
    QMRect BodyRectOf(const QMRect& page, int32_t headingHeight) const;
    // Card `position` of a page (row by row) within the cards' rectangle.
    QMRect CardRectIn(const QMRect& body, int32_t position) const;
    // Where the card at this position of the page being printed goes.
    QMRect GetCardRect(int32_t position) const { return CardRectIn(GetBodyRect(), position); }
    // One card of the scene in the rectangle, as the pane draws it.
    void PrintCard(QMGraphics& graphics, int32_t scene, const QMRect& bounds) const;

    int32_t GetLayout() const { return fLayout; }
    int32_t GetCardsAcross() const { return fAcross; }
    int32_t GetCardsDown() const { return fDown; }

protected:
    std::string JobTitlePrefix() const override { return "Index Cards of"; }

private:
    bool fFrameCards = true;
    bool fGrayBackground = false;
    int32_t fLayout = int32_t(QMCardLayout::kCustom);
    int32_t fAcross = 1;
    int32_t fDown = 3;
    int32_t fCardSize = int32_t(QMCardSize::k3x5);
    double fHorizontalOffset = 0;  // inches
    double fVerticalOffset = 0;
    bool fShowScriptText = false;
};
