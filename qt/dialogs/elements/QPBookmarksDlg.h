#pragma once

// The Bookmarks dialog over Qt: the script's bookmarks in script order, the
// selected one's name to edit, Delete (also Backspace in the list), Goto
// (also a double click), OK to write the list back to the script and Cancel
// to drop every change. Buttons that need a bookmark are greyed while none
// is selected.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "QMEditBookmarksDialog.h"
#include "QMEditBookmarksDialogFactory.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class QPBookmarksDlg : public QDialog {
public:
    QPBookmarksDlg(QMEditBookmarksDialog& model, QWidget* parent = nullptr);

    QListWidget* GetList() const { return fList; }
    QLineEdit* GetNameEdit() const { return fName; }
    QPushButton* GetDeleteButton() const { return fDelete; }
    QPushButton* GetGotoButton() const { return fGoto; }
    QPushButton* GetOKButton() const { return fOK; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectionChanged();
    void NameEdited();
    void DeleteCurrent();
    void GoToCurrent();

    QMEditBookmarksDialog& fModel;
    QListWidget* fList = nullptr;
    QLineEdit* fName = nullptr;
    QPushButton* fDelete = nullptr;
    QPushButton* fGoto = nullptr;
    QPushButton* fOK = nullptr;
    int32_t fCurrent = -1;
};

// The model whose Run shows the dialog modally over the active window.
class QPEditBookmarksDialog : public QMEditBookmarksDialog {
public:
    using QMEditBookmarksDialog::QMEditBookmarksDialog;
    void Run() override;
};

class QPEditBookmarksDialogFactory : public QMEditBookmarksDialogFactory {
public:
    QMEditBookmarksDialog* CreateEditBookmarksDialog(QMTextDisplay& display) override;
};
