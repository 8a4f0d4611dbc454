#pragma once

// The dialogs that work on a script's characters:
// - the character picker: one character of the active script, chosen from
//   a sorted list (the character table's "Show Character..." asks it);
// - Replace Character (Document > Replace Character): the character to
//   rename, chosen from the script's characters, and the new name typed;
//   a name that is already a character is asked about first;
// - Cast List Element Options (Document > Cast List Element Options): the
//   order in which the automatic cast lists name the characters
//   (alphabetical, order of appearance, or a custom order dragged into
//   place in the list, which is greyed unless the custom order is chosen).

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "QMReplaceCharacterDlg.h"
#include "QMCharacterPickerDlgFactory.h"
#include "QMReplaceCharacterDlgFactory.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QMScript;

class QPCharacterPicker : public QDialog {
public:
    QPCharacterPicker(const std::string& title, QMScript& script, QWidget* parent);

    QComboBox& Names() const { return *fNames; }
    QPushButton& OKButton() const { return *fOK; }
    // The name chosen with OK; empty before.
    const std::string& GetResult() const { return fResult; }
    void accept() override;

private:
    std::string fResult;
    QComboBox* fNames = nullptr;
    QPushButton* fOK = nullptr;
};

class QPReplaceCharacterDlg : public QDialog, public QMReplaceCharacterDlg {
public:
    static constexpr const char* kExistsWarning =
        "A character with that name already exists in your script. Continuing with the replace may result in "
        "loss of data.";

    QPReplaceCharacterDlg(QMSPDocument& document, QWidget* parent);

    QComboBox& OldName() const { return *fOldName; }
    QLineEdit& NewName() const { return *fNewName; }
    QPushButton& OKButton() const { return *fOK; }
    // Whether OK renamed a character.
    bool Renamed() const { return fRenamed; }
    // Checks the new name, asks when it is a character already (Cancel
    // keeps the dialog open), renames and closes.
    void accept() override;

private:
    std::vector<QMCharacterRecord> fRecords;
    QComboBox* fOldName = nullptr;
    QLineEdit* fNewName = nullptr;
    QPushButton* fOK = nullptr;
    bool fRenamed = false;
};

class QPScriptCastListDlg : public QDialog {
public:
    QPScriptCastListDlg(QMSPDocument& document, QWidget* parent);

    QRadioButton& Choice(int option) const { return *fChoices[static_cast<size_t>(option)]; }
    QListWidget& List() const { return *fList; }
    bool IsModified() const { return fModified; }
    // The order as shown: the choice and the names from the top.
    QMCastListChoice GetChoice() const;
    // Moves a name as a drop of its row onto another does.
    void MoveRow(int from, int to);

private:
    void ChoiceChanged();

    std::vector<QRadioButton*> fChoices;
    QListWidget* fList = nullptr;
    bool fModified = false;
};

class QPCharacterDlgFactory : public QMCharacterPickerDlgFactory {
public:
    std::string PickCharacter(const std::string& title) override;
};

class QPReplaceCharacterDlgFactory : public QMReplaceCharacterDlgFactory {
public:
    bool RunReplaceCharacterDialog(QMSPDocument& document) override;
    std::optional<QMCastListChoice> RunCastListDialog(QMSPDocument& document) override;
};
