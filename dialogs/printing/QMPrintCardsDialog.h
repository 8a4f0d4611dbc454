#pragma once

// What the index-card printer reads of the Print Cards dialog: frame and
// background, selected cards only, the layout (one card per page at a card
// size, index card paper of 1 x 3, or a custom grid), the print offsets in
// hundredths of an inch, and the grid. The layout handlers below set the
// controls through the dialog's own operations, so every platform dialog
// behaves alike.

#include <string>

enum class QMCardLayout : int { kIndexCards = 0, kIndexCardPaper = 1, kCustom = 2 };

// Card sizes of the index-cards layout.
enum class QMCardSize : int { k3x5 = 0, k4x6 = 1 };

class QMPrintCardsDialog {
public:
    virtual ~QMPrintCardsDialog() = default;

    virtual bool GetFrameCards() const = 0;
    virtual bool GetPrintGrayBackground() const = 0;
    virtual bool GetSelectedCardsOnly() const = 0;
    virtual int GetCardSize() const = 0;
    virtual int GetLayout() const = 0;
    virtual void SetLayout(int layout) = 0;
    virtual void SetCardSize(int) {}
    virtual double GetHorizontalAdjustment() const = 0;
    virtual double GetVerticalAdjustment() const = 0;
    virtual int GetCardsAcross() const = 0;
    virtual int GetCardsDown() const = 0;
    virtual void EnableCardSize(bool) = 0;
    virtual void EnableCardsAcross(bool) = 0;
    virtual void EnableCardsDown(bool) = 0;
    virtual void EnableFrameCards(bool) = 0;
    virtual void EnableGrayBackground(bool) = 0;
    // Selects the entry that begins with the text.
    virtual void SelectCardsAcross(const std::string& text) = 0;
    virtual void SelectCardsDown(const std::string& text) = 0;

    // Every opening starts from index cards, 3x5, 3 across and 5 down.
    void InitializeCards();
    void ChooseIndexCards();
    void ChooseIndexCardPaper();
    void ChooseCustom();
};
