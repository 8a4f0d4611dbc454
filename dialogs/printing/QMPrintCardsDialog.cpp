#include "QMPrintCardsDialog.h"

void QMPrintCardsDialog::InitializeCards() {
    ChooseIndexCards();
    SetCardsAcross(3);
    SetCardsDown(5);
}

// The custom grid alone takes the across and down lists, the frame and the
// gray background.
void QMPrintCardsDialog::Enable(bool cardSize, bool grid) {
    fEnabling = QMPrintCardsEnabling{cardSize, grid, grid, grid, grid};
}

void QMPrintCardsDialog::ChooseIndexCards() {
    Enable(true, false);
    SetLayout(int(QMCardLayout::kIndexCards));
    SetCardSize(int(QMCardSize::k3x5));
}

void QMPrintCardsDialog::ChooseIndexCardPaper() {
    Enable(false, false);
    SetLayout(int(QMCardLayout::kIndexCardPaper));
}

void QMPrintCardsDialog::ChooseCustom() {
    Enable(false, true);
    SetLayout(int(QMCardLayout::kCustom));
}
