#pragma once

// The question asked before an automatic save: Save or Don't Save, with two
// check boxes whose choices the caller reads afterwards and keeps in its
// own settings: not to ask again (saving on as before), and to turn
// automatic saving off. The dialog stores nothing itself.

#include <string>

#include "QMModalDialog.h"

class QMAskBeforeAutosaveDlgImp {
public:
    QMAskBeforeAutosaveDlgImp(std::string message, std::string caption, std::string saveText)
        : fMessage(std::move(message)), fCaption(std::move(caption)), fSaveText(std::move(saveText)) {}
    virtual ~QMAskBeforeAutosaveDlgImp() = default;
    QMAskBeforeAutosaveDlgImp(const QMAskBeforeAutosaveDlgImp&) = delete;
    QMAskBeforeAutosaveDlgImp& operator=(const QMAskBeforeAutosaveDlgImp&) = delete;

    // Shows the question modally: kQMAlertYes for Save, kQMAlertNo for
    // Don't Save, kQMAlertCancel for Escape.
    virtual int Run() = 0;

    // What the window shows: the caption and the message, and the Save
    // button's text only when one was given (empty: the button keeps
    // "&Save").
    const std::string& GetCaption() const { return fCaption; }
    const std::string& GetMessage() const { return fMessage; }
    const std::string& GetSaveButtonText() const { return fSaveText; }

    bool GetDontAskAgain() const { return fDontAskAgain; }
    bool GetTurnAutoSaveOff() const { return fTurnAutoSaveOff; }

protected:
    void SetChoices(bool dontAskAgain, bool turnAutoSaveOff) {
        fDontAskAgain = dontAskAgain;
        fTurnAutoSaveOff = turnAutoSaveOff;
    }

private:
    bool fDontAskAgain = false;
    bool fTurnAutoSaveOff = false;
    std::string fMessage;
    std::string fCaption;
    std::string fSaveText;
};

class QMAskBeforeAutosaveDialog : public QMModalDialog<QMAskBeforeAutosaveDlgImp> {
public:
    // Asks the dialog factory for the platform dialog.
    QMAskBeforeAutosaveDialog(const std::string& message, const std::string& caption, const std::string& saveText);

    // The answer; Cancel where no dialog is shown.
    int Run();
    // The choices in the check boxes; false without a dialog.
    bool GetDontAskAgain() const { return GetImp() && GetImp()->GetDontAskAgain(); }
    bool GetTurnAutoSaveOff() const { return GetImp() && GetImp()->GetTurnAutoSaveOff(); }
};
