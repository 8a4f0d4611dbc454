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

class QPSaveWithCommentDlg : public QDialog, public QMSaveWithCommentDlg {
public:
    QPSaveWithCommentDlg(QWidget* parent, std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate);

    bool RunModal() override;
    std::string GetComment() const override;
    std::string GetDraftName() const override;

    void accept() override;

private:
    QLineEdit* fDraftName;
    QPlainTextEdit* fComment;
    QPushButton* fOK;
};

class QPTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {
public:
    std::unique_ptr<QMSaveWithCommentDlg> CreateDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate) override;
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
