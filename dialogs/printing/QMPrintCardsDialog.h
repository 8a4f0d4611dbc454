#pragma once

// The Print Cards dialog's choices, which the index-card printer reads:
// frame and background, selected cards only, the layout (one card per page
// at a card size, index card paper of 1 x 3, or a custom grid), the print
// offsets in hundredths of an inch, and the grid. The layout handlers below
// also decide which of the dialog's controls the writer may change; the
// window shows what they hold after each of them, so every platform dialog
// behaves alike.

enum class QMCardLayout : int { kIndexCards = 0, kIndexCardPaper = 1, kCustom = 2 };

// Card sizes of the index-cards layout.
enum class QMCardSize : int { k3x5 = 0, k4x6 = 1 };

// Which of the dialog's controls the chosen layout lets the writer change.
struct QMPrintCardsEnabling {
    bool cardSize = true;
    bool cardsAcross = false;
    bool cardsDown = false;
    bool frameCards = false;
    bool grayBackground = false;

    bool operator==(const QMPrintCardsEnabling&) const = default;
};

class QMPrintCardsDialog {
public:
    bool GetFrameCards() const { return fFrameCards; }
    bool GetPrintGrayBackground() const { return fGrayBackground; }
    bool GetSelectedCardsOnly() const { return fSelectedOnly; }
    int GetCardSize() const { return fCardSize; }
    int GetLayout() const { return fLayout; }
    double GetHorizontalAdjustment() const { return fHorizontal; }
    double GetVerticalAdjustment() const { return fVertical; }
    int GetCardsAcross() const { return fAcross; }
    int GetCardsDown() const { return fDown; }
    const QMPrintCardsEnabling& GetEnabling() const { return fEnabling; }

    void SetFrameCards(bool frame) { fFrameCards = frame; }
    void SetPrintGrayBackground(bool gray) { fGrayBackground = gray; }
    void SetSelectedCardsOnly(bool selected) { fSelectedOnly = selected; }
    void SetLayout(int layout) { fLayout = layout; }
    void SetCardSize(int size) { fCardSize = size; }
    // In hundredths of an inch.
    void SetAdjustments(double horizontal, double vertical) {
        fHorizontal = horizontal;
        fVertical = vertical;
    }
    void SetCardsAcross(int across) { fAcross = across; }
    void SetCardsDown(int down) { fDown = down; }

    // Every opening starts from index cards, 3x5, 3 across and 5 down.
    void InitializeCards();
    void ChooseIndexCards();
    void ChooseIndexCardPaper();
    void ChooseCustom();

private:
    void Enable(bool cardSize, bool grid);

    QMPrintCardsEnabling fEnabling;
    int fLayout = 0;
    int fCardSize = 0;
    bool fFrameCards = false;
    bool fGrayBackground = false;
    bool fSelectedOnly = false;
    double fHorizontal = 0;
    double fVertical = 0;
    int fAcross = 3;
    int fDown = 5;
};
