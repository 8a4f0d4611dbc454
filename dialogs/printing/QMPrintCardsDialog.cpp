#include "QMPrintCardsDialog.h"

void QMPrintCardsDialog::InitializeCards() {
    ChooseIndexCards();
    SelectCardsAcross("3");
    SelectCardsDown("5");
}

void QMPrintCardsDialog::ChooseIndexCards() {
    EnableCardSize(true);
    EnableCardsAcross(false);
    EnableCardsDown(false);
    EnableFrameCards(false);
    EnableGrayBackground(false);
    SetLayout(int(QMCardLayout::kIndexCards));
    SetCardSize(int(QMCardSize::k3x5));
}

void QMPrintCardsDialog::ChooseIndexCardPaper() {
    EnableCardSize(false);
    EnableCardsAcross(false);
    EnableCardsDown(false);
    EnableFrameCards(false);
    EnableGrayBackground(false);
    SetLayout(int(QMCardLayout::kIndexCardPaper));
}

void QMPrintCardsDialog::ChooseCustom() {
    EnableCardSize(false);
    EnableCardsAcross(true);
    EnableCardsDown(true);
    EnableFrameCards(true);
    EnableGrayBackground(true);
    SetLayout(int(QMCardLayout::kCustom));
}
