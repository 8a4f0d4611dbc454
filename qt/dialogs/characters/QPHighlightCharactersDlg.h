#pragma once

// "Highlight Characters": the script's characters, each with its highlight
// colour and whether its speeches are shown in it. A click on a colour
// swatch opens the highlight-colour menu (choosing a colour also turns the
// character's highlight on), a click on the check box toggles it, and
// "Display All" turns every highlight on or off. Nothing reaches the
// script before OK, and OK without a change stores nothing.
//
// The table is the window layer's list control, and the dialog its
// delegate: it answers each cell of the columns "Character", "Color" and
// " " (the check box), the two pictures by their number in its image list
// (0 and 1 the unchecked and checked box, 2 and on each row's swatch).

#include <QPixmap>
#include <vector>

#include <QDialog>

#include "QMHighlightCharactersDlgFactory.h"
#include "QMSPTextData.h"
#include "QPListCtrlDelegate.h"

class QCheckBox;
class QPCListCtrl;

class QPHighlightCharactersDlg : public QDialog, public QPListCtrlDelegate {
public:
    static constexpr const char* kCharacterColumn = "Character";
    static constexpr const char* kColorColumn = "Color";
    static constexpr const char* kCheckColumn = " ";

    QPHighlightCharactersDlg(QMSPText& text, QWidget* parent);

    // The characters as shown: the script's list, then the characters who
    // speak in the script and are not on it yet (not highlighted).
    const std::vector<QMCastHighlight>& GetEntries() const { return fEntries; }
    bool IsModified() const { return fModified; }
    QPCListCtrl& Table() const { return *fTable; }
    QCheckBox& DisplayAll() const { return *fDisplayAll; }

    // The colour menu's choice for a row; a choice equal to the current
    // colour changes nothing.
    void ChooseColour(int row);
    void ToggleRow(int row);
    void SetAll(bool on);
    // Stores a changed list into the script and tells the windows.
    void accept() override;

    // The list control's questions: a row at or past the end, or a column
    // the table does not have, answers an empty "Character" cell.
    QMDynamicTableCell GetCell(int32_t row, const std::string& columnTitle) override;
    // A click on the swatch runs the colour menu, on the box toggles it.
    void RowClicked(int32_t row, int32_t column) override;
    void ColumnClicked(int32_t) override {}
    void ColumnsResized() override {}
    void HeaderContextMenu(const QMPoint&) override {}
    void RowDoubleClicked(int32_t, int32_t) override {}
    bool CanDragRows() override { return false; }

private:
    void Refresh();
    void BuildImages();

    QMSPText& fText;
    std::vector<QMCastHighlight> fEntries;
    bool fModified = false;
    QPCListCtrl* fTable = nullptr;
    std::vector<QPixmap> fImages;
    QCheckBox* fDisplayAll = nullptr;
};

class QPHighlightCharactersDlgFactory : public QMHighlightCharactersDlgFactory {
public:
    bool RunHighlightCharactersDialog(QMSPText& text) override;
};
