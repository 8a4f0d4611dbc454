#pragma once

// The question before an automatic save over Qt: the message, Save and
// Don't Save, and the two check boxes; "Do not ask me this again but keep
// Auto-Save on" is greyed while "Turn Auto-Save off" is checked. The
// message wraps, and the window grows downward to hold it.

#include <QDialog>

#include "QMAskBeforeAutosaveDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

class QPAskBeforeAutosaveDialog : public QDialog, public QMAskBeforeAutosaveDlgImp {
public:
    QPAskBeforeAutosaveDialog(const std::string& message, const std::string& caption, const std::string& saveText);

    int Run() override;

    QPushButton* GetSaveButton() const { return fSave; }
    QPushButton* GetDontSaveButton() const { return fDontSave; }
    QCheckBox* GetDontAskAgainBox() const { return fDontAskAgain; }
    QCheckBox* GetTurnOffBox() const { return fTurnOff; }

private:
    QLabel* fMessage;
    QPushButton* fSave;
    QPushButton* fDontSave;
    QCheckBox* fDontAskAgain;
    QCheckBox* fTurnOff;
};
