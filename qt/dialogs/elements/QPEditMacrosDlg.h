#pragma once

// The Macros dialog: the script's macros, one at a time, on a copy of the
// list. Each macro's name, shortcut, the element it starts and the one it
// moves to afterwards, its text, its alias with the four alias options,
// and the elements the alias works in. New adds a macro named after the
// last numbered one; Delete removes any but the twenty fixed macros that
// the digit keys reach; "Apply Macros from..." takes every macro of
// another script file. OK hands the list back (GetMacros); Cancel drops
// every change.

#include <QDialog>
#include <QLineEdit>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QMMacroObject.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QMElementList;
class QMSPDocument;

// A field that takes one key with its modifiers as a macro's shortcut:
// a letter or a digit, with any of Shift, Ctrl and Alt (Alt or Shift+Alt
// alone would be menu keys, so their modifiers are dropped). Backspace or
// Delete without a modifier clears it.
class QPHotKeyEdit : public QLineEdit {
public:
    explicit QPHotKeyEdit(QWidget* parent = nullptr);
    // The shortcut code: Shift, Ctrl and Alt as "1" or "0", then the key;
    // empty for none.
    std::string GetCode() const { return fCode; }
    // A code of four characters or more sets the key, a shorter one clears it.
    void SetCode(const std::string& code);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string fCode;
};

class QPEditMacrosDlg : public QDialog {
public:
    QPEditMacrosDlg(QMMacroList macros, const QMElementList& elements, QWidget* parent = nullptr);

    // The edited list; complete after OK.
    const QMMacroList& GetMacros() const { return fMacros; }

    // Controls, for the tests.
    QListWidget* GetMacroList() const { return fList; }
    QLineEdit* GetNameEdit() const { return fName; }
    QLineEdit* GetTextEdit() const { return fText; }
    QLineEdit* GetAliasEdit() const { return fAlias; }
    QPHotKeyEdit* GetShortcutEdit() const { return fShortcut; }
    QComboBox* GetElementCombo() const { return fElement; }
    QComboBox* GetTransitionCombo() const { return fTransition; }
    QListWidget* GetActivateInList() const { return fActivateIn; }
    QCheckBox* GetOptionBox(uint32_t bit) const;
    QPushButton* GetNewButton() const { return fNew; }
    QPushButton* GetDeleteButton() const { return fDelete; }

    void accept() override;
    void NewMacro();
    void DeleteMacro();
    // Takes every macro of the file in place of the list; a file that
    // holds no script leaves the list and tells the writer why.
    void ApplyMacrosFrom(const std::string& path);

private:
    void SelectionChanged();
    void ShowMacro();
    void StoreMacro();
    void SelectRow(int32_t row);
    void FillList();
    void MakeCurrent(int32_t row);
    void ChooseFileToApply();

    QMMacroList fMacros;
    std::vector<std::string> fElementNames;
    std::string fNoneText;
    int32_t fCurrent = -1;

    QListWidget* fList = nullptr;
    QLineEdit* fName = nullptr;
    QPHotKeyEdit* fShortcut = nullptr;
    QComboBox* fElement = nullptr;
    QLineEdit* fText = nullptr;
    QComboBox* fTransition = nullptr;
    QLineEdit* fAlias = nullptr;
    QCheckBox* fWordOnly = nullptr;
    QCheckBox* fConfirm = nullptr;
    QCheckBox* fMatchCase = nullptr;
    QCheckBox* fSmartReplace = nullptr;
    QListWidget* fActivateIn = nullptr;
    QPushButton* fNew = nullptr;
    QPushButton* fDelete = nullptr;
};

// The macros of a script file (the program's XML or binary scripts and
// templates); none, with the reason in `why`, when it holds no script.
std::optional<QMMacroList> QPReadMacrosFromFile(const std::string& path, std::string& why);

// Document > Macros: the dialog over a copy of the script's macros; OK
// gives the script the edited list. True after OK.
bool QPRunMacrosDialog(QMSPDocument& script, QWidget* parent);
