#pragma once

// The Reformat dialog: walks the script paragraph by paragraph from the
// one that holds the selection, showing the current one selected in the
// script window clear of the dialog. A button per element (at most
// twelve, "[shortcut] name") gives the paragraph that element and moves
// on, as one undo step; Next, Previous and Delete step or delete. Keys
// typed on the buttons do the same: N or "(" next, P or "&" previous,
// Backspace, Delete or "." delete, an element's shortcut (its first
// character, in either case) that element; F1 is Previous, and F2 to F11
// reach the shortcuts Q to Z. A held key does not repeat. The pressed
// button shows pressed for a moment.

#include <QDialog>

#include <cstdint>
#include <vector>

#include "QMReformatDialog.h"

class QPushButton;
class QMElementList;

class QPReformatDialog : public QDialog, public QMReformatDialog {
public:
    // `pane` is the script window's core pane, `textWindow` the widget
    // that shows it.
    QPReformatDialog(QMTextPane& pane, QWidget& textWindow, const QMElementList& elements, QWidget* parent = nullptr);

    // True when the key was taken: what a key typed on a button does.
    bool FilterKey(int c);

    // The band of the script window the dialog covers, in the window's
    // coordinates.
    QMRect GetDialogBand() const;

    const std::vector<QPushButton*>& GetElementButtons() const { return fElementButtons; }
    // The grid's columns by rows: 4 by 2 for fewer than nine elements,
    // else 4 by 4.
    int GetGridRows() const { return fGridRows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Flash(QPushButton* button);
    // Tells the walk where the dialog stands now, before a step.
    void PlaceBand() { SetDialogBand(GetDialogBand()); }
    void RunSafely(void (QPReformatDialog::*step)());
    void ApplyAt(int32_t index);
    void StepNext() { Next(); }
    void StepPrevious() { Previous(); }
    void Delete() { DeleteParagraph(); }

    QMTextPane& fPane;
    QWidget& fTextWindow;
    std::vector<QPushButton*> fElementButtons;
    std::vector<std::string> fShortcuts;
    QPushButton* fNext = nullptr;
    QPushButton* fPrevious = nullptr;
    QPushButton* fDelete = nullptr;
    int fGridRows = 2;
};
