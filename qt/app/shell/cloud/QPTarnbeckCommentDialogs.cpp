/*
 * Builds and runs two modal forms that collect a draft name and a comment, one of them also a
 * project title. Each factory puts its dialog on the stack and runs exec, so the call returns only
 * after the dialog has closed, and the result travels through the delegate or the Add callback
 * rather than a return value. Comments have CR LF line breaks outside the dialogs and LF inside
 * the edit: CommentEdit converts on the way in, QPCommentText on the way out.
 */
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

// Existing CR LF pairs are reduced to LF first. Without that step "a CR LF b" would come out as "a
// CR CR LF b".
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
    // Tab moves on to the next field instead of being typed into the comment.
    edit->setTabChangesFocus(true);
    QString shown = QPToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit->setPlainText(shown);
    return edit;
}

}  // namespace

QPSaveWithCommentDlg::QPSaveWithCommentDlg(QWidget* parent, std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate,
                                           const std::string& comment, const std::string& draftName)
    : QDialog(parent), fDelegate(std::move(delegate)) {
    setObjectName(QStringLiteral("SaveWithCommentDialog"));
    auto* layout = new QFormLayout(this);
    fDraftName = new QLineEdit(this);
    fDraftName->setObjectName(QStringLiteral("draftName"));
    fDraftName->setText(QPToQString(draftName));
    layout->addRow(QStringLiteral("&Draft Name:"), fDraftName);
    fComment = CommentEdit(this, comment);
    layout->addRow(QStringLiteral("&Comment:"), fComment);
    auto* buttons = new QDialogButtonBox(this);
    fOK = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    fOK->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this connection reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    setWindowTitle(QStringLiteral("Save with Comment"));
    // The delegate may be null; the dialog then keeps the "Save" button and the title set above.
    if (fDelegate) {
        fOK->setText(QPToQString(fDelegate->GetOKText()));
        setWindowTitle(QPToQString(fDelegate->GetCaption()));
    }
}

// The dialog is closed before Commit runs, so whatever the delegate does happens with the form
// already hidden. The fields can still be read, because closing does not destroy them.
void QPSaveWithCommentDlg::accept() {
    QDialog::accept();
    if (fDelegate) fDelegate->Commit(QPCommentText(*fComment), QPFromQString(fDraftName->text()));
}

void QPTarnbeckSaveWithCommentDialogFactory::RunDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate,
                                                       const std::string& comment, const std::string& draftName) {
    // The delegate is moved into the dialog, which holds its share of it until exec has returned.
    QPSaveWithCommentDlg dialog(QApplication::activeWindow(), std::move(delegate), comment, draftName);
    dialog.exec();
}

// The model is built before the body runs, since the first title comes from it.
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
    // Comes after setText, as there would be no text to select before.
    SelectProjectTitle();
    if (!draftName.empty()) fDraftName->setText(QPToQString(draftName));
}

void QPTarnbeckAddDialog::SelectProjectTitle() {
    fTitle->selectAll();
    fTitle->setFocus();
}

// The model decides: the dialog closes only if OnAdd returns true. Otherwise it stays open with
// all entries kept and the title selected, so that typing replaces it.
void QPTarnbeckAddDialog::accept() {
    if (fModel.OnAdd(QPFromQString(fTitle->text()), QPFromQString(fDraftName->text()), QPCommentText(*fComment)))
        QDialog::accept();
    else
        SelectProjectTitle();
}

void QPTarnbeckAddDialogFactory::ShowAddDialogWithTexts(QMDocument& document, const std::string& draftName,
                                                        const std::string& comment, QMTarnbeckAddDialog::Add add) {
    QPTarnbeckAddDialog dialog(QApplication::activeWindow(), document, draftName, comment, std::move(add));
    // OnAdd is called from accept, thus while exec is still running.
    dialog.exec();
}
