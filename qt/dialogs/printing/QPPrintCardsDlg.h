#pragma once

// The Print Cards dialog over Qt, shown before index cards print: the
// layout (index cards at 3x5 or 4x6, index card paper, or a custom grid
// of 1 to 6 across and down), frame cards, a gray background and selected
// cards only. Every opening starts from index cards, 3x5, 3 across and 5
// down; the three check boxes and the print offsets keep their last values.
// The owner keeps the dialog for its whole life and hands it to the card
// printer as the card print model.

#include <QDialog>

#include "QMPrintCardsDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class QPPrintCardsDlg : public QDialog, public QMPrintCardsDialog {
public:
    explicit QPPrintCardsDlg(QWidget* parent = nullptr);

    bool GetFrameCards() const override { return fFrameCards; }
    bool GetPrintGrayBackground() const override { return fGrayBackground; }
    bool GetSelectedCardsOnly() const override { return fSelectedOnly; }
    int GetCardSize() const override { return fCardSize; }
    int GetLayout() const override { return fLayout; }
    void SetLayout(int layout) override;
    void SetCardSize(int size) override;
    double GetHorizontalAdjustment() const override { return fHorizontal; }
    double GetVerticalAdjustment() const override { return fVertical; }
    int GetCardsAcross() const override { return fAcross; }
    int GetCardsDown() const override { return fDown; }
    void EnableCardSize(bool enable) override;
    void EnableCardsAcross(bool enable) override;
    void EnableCardsDown(bool enable) override;
    void EnableFrameCards(bool enable) override;
    void EnableGrayBackground(bool enable) override;
    void SelectCardsAcross(const std::string& text) override;
    void SelectCardsDown(const std::string& text) override;

    // Fills the controls and starts from index cards at every opening.
    int exec() override;
    void accept() override;
    // Edits the print offsets in the Printing Adjustments dialog.
    void RunAdjustments();

private:
    QRadioButton* fIndexCardsRadio;
    QRadioButton* fPaperRadio;
    QRadioButton* fCustomRadio;
    QComboBox* fCardSizeList;
    QComboBox* fAcrossList;
    QComboBox* fDownList;
    QCheckBox* fFrameBox;
    QCheckBox* fGrayBox;
    QCheckBox* fSelectedBox;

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
