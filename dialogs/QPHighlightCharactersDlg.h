#pragma once

// "Highlight Characters": the script's characters, each with its highlight
// colour and whether its speeches are shown in it. A click on a colour
// swatch opens the highlight-colour menu (choosing a colour also turns the
// character's highlight on), a click on the check box toggles it, and
// "Display All" turns every highlight on or off. Nothing reaches the
// script before OK, and OK without a change stores nothing.

#include <vector>

#include <QDialog>

#include "QMHighlightCharactersDlgFactory.h"
#include "QMSPTextData.h"

class QCheckBox;
class QTableWidget;

class QPHighlightCharactersDlg : public QDialog {
public:
    QPHighlightCharactersDlg(QMSPText& text, QWidget* parent);

    // The characters as shown: the script's list, then the characters who
    // speak in the script and are not on it yet (not highlighted).
    const std::vector<QMCastHighlight>& GetEntries() const { return fEntries; }
    bool IsModified() const { return fModified; }
    QTableWidget& Table() const { return *fTable; }
    QCheckBox& DisplayAll() const { return *fDisplayAll; }

    // The colour menu's choice for a row; a choice equal to the current
    // colour changes nothing.
    void ChooseColour(int row);
    void ToggleRow(int row);
    void SetAll(bool on);
    // Stores a changed list into the script and tells the windows.
    void accept() override;

private:
    void Refresh();

    QMSPText& fText;
    std::vector<QMCastHighlight> fEntries;
    bool fModified = false;
    QTableWidget* fTable = nullptr;
    QCheckBox* fDisplayAll = nullptr;
};

class QPHighlightCharactersDlgFactory : public QMHighlightCharactersDlgFactory {
public:
    bool RunHighlightCharactersDialog(QMSPText& text) override;
};
