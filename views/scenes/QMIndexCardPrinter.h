#pragma once

// Index cards on paper: card stock (one card a sheet, 3x5 or 4x6 inches),
// index card paper (three cards down a page between fixed margins, moved
// by the printing adjustments) or a custom grid of cards across and down.
// Lengths are points. Each card is a QMIndexCard drawn as the pane draws
// it, without placeholder texts.

#include <cstdint>
#include <vector>

#include "QMGraphics.h"
#include "QMRect.h"

class QMScript;

// The Print Cards choices.
struct QMPrintCardsSettings {
    enum Layout : int32_t { kCardStock = 0, kCardPaper = 1, kCustom = 2 };
    int32_t layout = kCardStock;
    bool largeCards = false;  // 4x6 rather than 3x5 (card stock)
    int32_t across = 1;       // custom grid
    int32_t down = 3;
    bool frameCards = false;
    bool selectedOnly = false;
    double adjustH = 0;  // hundredths of an inch, card paper only
    double adjustV = 0;
};

// Inches to whole points, halves away from zero upward (2.5 gives 3,
// -2.5 gives -2).
int32_t QMInchesToPoints(double inches);

class QMIndexCardPrinter {
public:
    QMIndexCardPrinter(QMScript& script, bool showScriptText, const QMPrintCardsSettings& settings);

    int32_t GetAcross() const { return fAcross; }
    int32_t GetDown() const { return fDown; }
    int32_t GetCardsPerPage() const { return fAcross * fDown; }
    // Card stock sets the paper to the card (width, height in points);
    // {0, 0} keeps the printer's paper.
    QMPoint GetPaperSize() const;
    // The rectangle the cards share, from the page's printable one.
    QMRect GetPrintableRect(const QMRect& pageRect) const;
    // Card i of a page (row by row), 18 points apart.
    QMRect GetCardRect(const QMRect& printable, int32_t i) const;
    // The pages' scenes, cards per page at a time.
    std::vector<std::vector<int32_t>> Paginate(const std::vector<int32_t>& scenes) const;
    void PrintCard(QMGraphics& graphics, int32_t sceneIndex, const QMRect& bounds) const;
    void PrintPage(QMGraphics& graphics, const QMRect& pageRect, const std::vector<int32_t>& scenes) const;

private:
    QMScript& fScript;
    bool fShowScriptText;
    QMPrintCardsSettings fSettings;
    int32_t fAcross = 1;
    int32_t fDown = 3;
};
