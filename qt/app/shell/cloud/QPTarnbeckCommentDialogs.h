#pragma once

// The small cloud dialogs: "Save with Comment" (also "Edit Draft and
// Comment" and "Set as Current Draft with Comment", by delegate) and
// "Add Project".

#include <QDialog>

#include "QMTarnbeckAddDialogFactory.h"
#include "QMTarnbeckSaveWithCommentDialogFactory.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Opens with the texts it is given; OK hands what the writer typed to the
// delegate, which also names the dialog and its OK button.
class QPSaveWithCommentDlg : public QDialog {
public:
    QPSaveWithCommentDlg(QWidget* parent, std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate,
                         const std::string& comment, const std::string& draftName);

    void accept() override;

private:
    std::shared_ptr<QMSaveWithCommentDlgDelegate> fDelegate;
    QLineEdit* fDraftName;
    QPlainTextEdit* fComment;
    QPushButton* fOK;
};

class QPTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {
public:
    void RunDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate, const std::string& comment,
                   const std::string& draftName) override;
};

// Opens with the document's name as the title, selected; Add asks the model,
// which keeps the dialog open for an invalid title.
class QPTarnbeckAddDialog : public QDialog {
public:
    QPTarnbeckAddDialog(QWidget* parent, const QMDocument& document, const std::string& draftName,
                        const std::string& comment, QMTarnbeckAddDialog::Add add);

    void accept() override;

private:
    void SelectProjectTitle();

    QMTarnbeckAddDialog fModel;
    QLineEdit* fTitle;
    QLineEdit* fDraftName;
    QPlainTextEdit* fComment;
};

class QPTarnbeckAddDialogFactory : public QMTarnbeckAddDialogFactory {
public:
    void ShowAddDialogWithTexts(QMDocument& document, const std::string& draftName, const std::string& comment,
                                QMTarnbeckAddDialog::Add add) override;
};

// A multi-line edit's text with its line breaks as CR LF.
std::string QPCommentText(const QPlainTextEdit& edit);
