#pragma once

// "Open File As": whether a file that reads either way opens as a script
// or as a text document. "&Script" is the default button (Return);
// Escape and the close box cancel, and the caller opens nothing.

#include <QDialog>

#include "QMOpenFileAs.h"

class QPushButton;

class QPOpenFileAsDlg : public QDialog {
public:
    explicit QPOpenFileAsDlg(QWidget* parent = nullptr);

    // Shows the dialog modally.
    QMOpenAsChoice Run();

    QPushButton* GetScriptButton() const { return fScript; }
    QPushButton* GetTextButton() const { return fText; }

private:
    QPushButton* fScript;
    QPushButton* fText;
    bool fOpenAsText = false;
};
