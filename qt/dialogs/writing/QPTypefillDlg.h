#pragma once

// The Typefill dialog: one tab per Typefill list of the script (Characters,
// Extensions, Scene Intros, Locations, Times, Transitions). A tab shows its
// list in order; the selected entry is edited in the name field, New adds
// an entry, Delete removes the selected one, Rebuild makes the list again
// from the script and Alphabetize puts it in name order; entries are moved
// by dragging. Scene Intros and Times also hold the separator that follows
// them in a scene heading. A tab's list is stored when the writer leaves
// the tab and on OK; Cancel puts every list back as it was. "Options..."
// edits the Typefill settings, kept as the program's preferences.

#include <QColor>
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "QMTypefillDialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QMSPText;

class QPTypefillPage : public QWidget {
public:
    QPTypefillPage(QMTypefillDialog& model, int32_t listKind, bool separated, QWidget* parent = nullptr);

    int32_t GetListKind() const { return fKind; }
    // The model's current list becomes this page's and fills the list.
    void Activate();
    // The list's entries, in their shown order, become the model's list.
    void Deactivate();

    void NewEntry();
    void DeleteEntry();
    void Rebuild();
    void Alphabetize();

    QListWidget* GetList() const { return fList; }
    QLineEdit* GetNameEdit() const { return fName; }
    // Null on a page without a separator.
    QLineEdit* GetSeparatorEdit() const { return fSeparator; }
    QPushButton* GetDeleteButton() const { return fDelete; }

private:
    void Fill();
    void ApplySelection();
    void NameEdited();
    std::vector<std::string> ShownNames() const;

    QMTypefillDialog& fModel;
    int32_t fKind;
    bool fCapitals = false;
    QLineEdit* fName = nullptr;
    QListWidget* fList = nullptr;
    QLineEdit* fSeparator = nullptr;
    QPushButton* fDelete = nullptr;
};

class QPTypefillDlg : public QDialog, public QMTypefillDialog {
public:
    explicit QPTypefillDlg(QMSPText& text, QWidget* parent = nullptr);

    QTabWidget* GetTabs() const { return fTabs; }
    QPTypefillPage* GetPage(int32_t listKind) const;

    void accept() override;
    void reject() override;

private:
    void TabChanged(int index);
    void RunOptions();

    QMSPText& fText;
    QTabWidget* fTabs = nullptr;
    std::vector<QPTypefillPage*> fPages;
    int fActive = -1;
};

// The Typefill settings (what completes, the pop-up and its colour) on a
// copy: a page of the Typefill Options dialog and of Tools > Options.
// Apply gives them to Typefill, which stores them as preferences.
class QPTypefillOptionsPage : public QWidget {
public:
    explicit QPTypefillOptionsPage(QWidget* parent = nullptr);
    void Apply();

private:
    void ShowColor();

    QCheckBox* fCharacter = nullptr;
    QCheckBox* fGuess = nullptr;
    QCheckBox* fTabToExtension = nullptr;
    QCheckBox* fSceneHeading = nullptr;
    QCheckBox* fTransition = nullptr;
    QCheckBox* fUseWindow = nullptr;
    QCheckBox* fAlphabetize = nullptr;
    QPushButton* fColorButton = nullptr;
    QColor fColor;
};

// The Typefill Options dialog: the page with OK and Cancel.
class QPTypefillOptionsDlg : public QDialog {
public:
    explicit QPTypefillOptionsDlg(QWidget* parent = nullptr);
    void accept() override;

private:
    QPTypefillOptionsPage* fPage = nullptr;
};

// Document > Typefill on the script; true after OK.
bool QPRunTypefillDialog(QMSPText& text, QWidget* parent);
