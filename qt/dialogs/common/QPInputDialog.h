#pragma once

// The one-line input dialog over Qt: a prompt, an edit field and OK and
// Cancel. The filter shapes the field (digits only, a length limit) and
// has the last word on OK: an entry it refuses keeps the dialog open with
// the cursor back in the field (the filter has told the user why).

#include <QDialog>

#include "QMInputFilter.h"

class QLabel;
class QLineEdit;
class QPushButton;

class QPInputDialog : public QDialog {
public:
    // The filter must outlive the dialog.
    QPInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                  const std::string& okButton, Filter& filter);

    // Runs modally: the entry confirmed, or status 1 and no text.
    QMInputDialogResult Run();

    QLineEdit* GetField() const { return fField; }
    QPushButton* GetOKButton() const { return fOK; }

    void accept() override;

private:
    Filter& fFilter;
    QLabel* fPrompt;
    QLineEdit* fField;
    QPushButton* fOK;
};
