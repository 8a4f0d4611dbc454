#pragma once

// The Names Database dialog (Tools > Names Database...): the writer types
// the first letters of a name, Look Up (or Enter, which keeps the dialog
// open) lists every name of the names database that begins with them, in
// title case, with their count; Add to Typefill puts the chosen name into
// the active script's Characters list, so that Typefill completes it in a
// cue. Add to Typefill is greyed unless a script window is active. Close
// (or Escape) ends the dialog.

#include <QDialog>

#include "QMCharacterNamesDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMSPDocument;
class QPushButton;

class QPCharNamesDialog : public QDialog, public QMCharacterNamesDialog {
public:
    // `script`: the active script document, null when none is active.
    explicit QPCharNamesDialog(QMSPDocument* script, QWidget* parent = nullptr,
                               std::string databasePath = DefaultDatabasePath());

    // The prefix field's text looked up; the list and the count show the
    // names found.
    void LookUp();
    // The chosen name into the script's Characters list (the script is
    // then modified); nothing without a script or a chosen name.
    void AddToTypefill();

    QLineEdit& Prefix() const { return *fPrefix; }
    QListWidget& Names() const { return *fNames; }
    QLabel& Count() const { return *fCount; }
    QPushButton& LookUpButton() const { return *fLookUp; }
    QPushButton& AddButton() const { return *fAdd; }

    // Enter (OK) looks up and leaves the dialog open.
    void accept() override { LookUp(); }

protected:
    void ReportProblem(const std::string& problem) override;

private:
    QMSPDocument* fScript;
    QLineEdit* fPrefix = nullptr;
    QListWidget* fNames = nullptr;
    QLabel* fCount = nullptr;
    QPushButton* fLookUp = nullptr;
    QPushButton* fAdd = nullptr;
};
