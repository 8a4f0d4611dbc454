#pragma once

// Prints a script's scenes as index cards: a grid of cards on each page
// (a custom grid, three down a sheet of index card paper, or one card per
// sheet of card stock), each card framed or not, on white or on a light
// gray page. A card shows the scene's number and heading, its title and
// its summary (or, with the script-text flag, the scene's opening text),
// in the script's index-card font.

#include "QMPrintCardsDialog.h"
#include "QMScenePrinter.h"

class QMIndexCardPrinter : public QMScenePrinter {
public:
    // A card keeps this far (points) from the next one across and down.
    static constexpr int32_t kGutter = 18;

    QMIndexCardPrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                       const std::vector<int32_t>& selected, bool scriptText = false);

    // Takes the dialog's choices (its offsets in hundredths of an inch);
    // card stock also sets the job's paper (landscape, 3 x 5 or 4 x 6
    // inches).
    void Configure(const QMPrintCardsDialog& dialog);

    int32_t GetItemsPerPage() const override { return fAcross * fDown; }
    bool HasGrayBackground() const override { return fGrayBackground; }
    QMRect GetBodyRect() const override;
    void DrawItem(QMGraphics& graphics, int32_t item, int32_t position) override;
    // Where the card at this position of a page goes.
    QMRect GetCardRect(int32_t position) const;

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
    double fHorizontalOffset = 0;
    double fVerticalOffset = 0;
    bool fScriptText = false;
};
