#pragma once

// The Print Cards dialog over Qt, shown before index cards print: the
// layout (index cards at 3x5 or 4x6, index card paper, or a custom grid
// of 1 to 6 across and down), frame cards, a gray background and selected
// cards only. Every opening starts from index cards, 3x5, 3 across and 5
// down; the three check boxes and the print offsets keep their last values.
// The owner keeps the dialog for its whole life and hands its choices to
// the card printer.

#include <QDialog>

#include "QMPrintCardsDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class QPPrintCardsDlg : public QDialog {
public:
    explicit QPPrintCardsDlg(QWidget* parent = nullptr);

    // What the writer chose at the last OK.
    const QMPrintCardsDialog& Choices() const { return fChoices; }

    // Fills the controls and starts from index cards at every opening.
    int exec() override;
    void accept() override;
    // Edits the print offsets in the Printing Adjustments dialog.
    void RunAdjustments();

private:
    // Shows the layout, the card size, the grid and which controls the
    // layout lets the writer change, as the choices hold them.
    void ShowChoices();

    QRadioButton* fIndexCardsRadio;
    QRadioButton* fPaperRadio;
    QRadioButton* fCustomRadio;
    QComboBox* fCardSizeList;
    QComboBox* fAcrossList;
    QComboBox* fDownList;
    QCheckBox* fFrameBox;
    QCheckBox* fGrayBox;
    QCheckBox* fSelectedBox;

    QMPrintCardsDialog fChoices;
};
