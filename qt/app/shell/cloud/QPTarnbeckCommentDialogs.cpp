#include "QPTarnbeckCommentDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "QPConvert.h"

std::string QPCommentText(const QPlainTextEdit& edit) {
    QString text = edit.toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return QPFromQString(text);
}

namespace {

QPlainTextEdit* CommentEdit(QWidget* parent, const std::string& text) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("comment"));
    edit->setTabChangesFocus(true);
    QString shown = QPToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit->setPlainText(shown);
    return edit;
}

}  // namespace

QPSaveWithCommentDlg::QPSaveWithCommentDlg(QWidget* parent, std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate)
    : QDialog(parent), QMSaveWithCommentDlg(std::move(delegate)) {
    setObjectName(QStringLiteral("SaveWithCommentDialog"));
    auto* layout = new QFormLayout(this);
    fDraftName = new QLineEdit(this);
    fDraftName->setObjectName(QStringLiteral("draftName"));
    layout->addRow(QStringLiteral("&Draft Name:"), fDraftName);
    fComment = CommentEdit(this, {});
    layout->addRow(QStringLiteral("&Comment:"), fComment);
    auto* buttons = new QDialogButtonBox(this);
    fOK = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    fOK->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    setWindowTitle(QStringLiteral("Save with Comment"));
    if (QMSaveWithCommentDlgDelegate* shown = GetDelegate()) {
        fOK->setText(QPToQString(shown->GetOKText()));
        setWindowTitle(QPToQString(shown->GetCaption()));
    }
}

bool QPSaveWithCommentDlg::RunModal() {
    if (!fPresetComment.empty()) {
        QString shown = QPToQString(fPresetComment);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        fComment->setPlainText(shown);
    }
    if (!fPresetDraftName.empty()) fDraftName->setText(QPToQString(fPresetDraftName));
    return exec() == QDialog::Accepted;
}

std::string QPSaveWithCommentDlg::GetComment() const { return QPCommentText(*fComment); }
std::string QPSaveWithCommentDlg::GetDraftName() const { return QPFromQString(fDraftName->text()); }

void QPSaveWithCommentDlg::accept() {
    QDialog::accept();
    Commit();
}

std::unique_ptr<QMSaveWithCommentDlg> QPTarnbeckSaveWithCommentDialogFactory::CreateDialog(
    std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate) {
    return std::make_unique<QPSaveWithCommentDlg>(QApplication::activeWindow(), std::move(delegate));
}

QPTarnbeckAddDialog::QPTarnbeckAddDialog(QWidget* parent, const QMDocument& document, const std::string& draftName,
                                         const std::string& comment, QMTarnbeckAddDialog::Add add)
    : QDialog(parent), fModel(document, std::move(add)) {
    setObjectName(QStringLiteral("TarnbeckAddDialog"));
    setWindowTitle(QStringLiteral("Add Project"));
    auto* layout = new QFormLayout(this);
    fTitle = new QLineEdit(this);
    fTitle->setObjectName(QStringLiteral("projectTitle"));
    layout->addRow(QStringLiteral("&Project Title:"), fTitle);
    fDraftName = new QLineEdit(this);
    fDraftName->setObjectName(QStringLiteral("draftName"));
    layout->addRow(QStringLiteral("&Draft Name:"), fDraftName);
    fComment = CommentEdit(this, comment);
    layout->addRow(QStringLiteral("&Comment:"), fComment);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* addButton = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    addButton->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    fTitle->setText(QPToQString(fModel.GetInitialProjectTitle()));
    SelectProjectTitle();
    if (!draftName.empty()) fDraftName->setText(QPToQString(draftName));
}

void QPTarnbeckAddDialog::SelectProjectTitle() {
    fTitle->selectAll();
    fTitle->setFocus();
}

void QPTarnbeckAddDialog::accept() {
    if (fModel.OnAdd(QPFromQString(fTitle->text()), QPFromQString(fDraftName->text()), QPCommentText(*fComment)))
        QDialog::accept();
    else
        SelectProjectTitle();
}

void QPTarnbeckAddDialogFactory::ShowAddDialogWithTexts(QMDocument& document, const std::string& draftName,
                                                        const std::string& comment, QMTarnbeckAddDialog::Add add) {
    QPTarnbeckAddDialog dialog(QApplication::activeWindow(), document, draftName, comment, std::move(add));
    dialog.exec();
}
