/*
 * Asks for a file name in Qt's save dialog and writes the document there as PDF. The factory makes
 * a QPSaveAsPDFDialog for a script or a text; its Run sets up the dialog, lets ChooseFile settle
 * the path, and saves through the export format for that kind. Only the script kind has the title
 * page box.
 */
#include "QPSaveAsPDFDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

#include <filesystem>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMException.h"
#include "QMFileNameRules.h"
#include "QMFileSpec.h"
#include "QMPDFExportFormats.h"
#include "QMSaveAsFormat.h"
#include "QMSaveAsPDFDialog.h"
#include "QPConvert.h"

namespace {

constexpr const char* kExtension = ".pdf";

// The file the writer chose with ".pdf" on it, or nothing when they
// cancelled. A name the extension changed is asked about again when such a
// file exists (the dialog asked about the name as typed).
std::optional<std::string> ChooseFile(QFileDialog& dialog) {
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // File names are the system's UTF-8 bytes.
        const std::string typed = dialog.selectedFiles().front().toStdString();
        const std::string path = QMFileNameRules::AcceptedPath(typed, kExtension);
        std::error_code error;
        // An unchanged name was already confirmed in the dialog. The error code keeps exists from
        // throwing; a path that cannot be examined counts as free.
        if (path == typed || !std::filesystem::exists(path, error)) return path;
        const auto answer = QMFileNameRules::ConfirmReplace(path, [](const std::string& question) {
            return ShowAlert(question, {}, kQMAlertButtonsYesNo, WarningDialogType()) == kQMAlertYes;
        });
        if (answer == QMFileNameRules::QMReplaceAnswer::kAccept) return path;
        // Any other answer reopens the dialog, now showing the name with its extension, so that
        // the writer sees which file the question was about.
        dialog.selectFile(QString::fromStdString(std::filesystem::path(path).filename().string()));
    }
}

}  // namespace

// The document is held by reference and must outlive the dialog object.
QPSaveAsPDFDialog::QPSaveAsPDFDialog(Kind kind, QMDocument& document, std::string title, std::string defaultName)
    : fKind(kind), fDocument(document), fTitle(std::move(title)), fDefaultName(std::move(defaultName)) {}

bool QPSaveAsPDFDialog::Run() {
    const QMPDFExportObject names;
    QFileDialog dialog(QApplication::activeWindow(),
                       QPToQString(fTitle.empty() ? std::string(QPSaveAsPDFDialogTexts::kTitle) : fTitle));
    dialog.setObjectName(QStringLiteral("SaveAsPDFDialog"));
    // The title page box is added to the dialog's own layout, which a native dialog would not
    // show.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only the part before the first "|" is a Qt filter; without one, find gives npos and the
    // whole text is used.
    dialog.setNameFilter(QPToQString(names.GetDescription().substr(0, names.GetDescription().find('|'))));
    // Qt adds this suffix only to a name that has none; one such as "Act.2" comes back as typed
    // and is left to AcceptedPath.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QString::fromStdString(QMFileNameRules::InitialName(fDefaultName, "pdf", {kExtension})));
    QCheckBox* titlePage = nullptr;
    if (fKind == Kind::kScript) {
        titlePage = new QCheckBox(QString::fromLatin1(QPSaveAsPDFDialogTexts::kIncludeTitlePage), &dialog);
        titlePage->setObjectName(QStringLiteral("IncludeTitlePage"));
        titlePage->setChecked(QMSaveAsPDFDialog::GetIncludeTitlePage());
        // The box takes a new last row across all columns: in a grid of 4 rows and 3 columns, row
        // 4 with a span of 3.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(titlePage, grid->rowCount(), 0, 1, grid->columnCount());
    }
    const std::optional<std::string> path = ChooseFile(dialog);
    if (!path) return false;
    QMSaveAsFormat format;
    if (titlePage) {
        // Stored once a file is chosen and before writing, so a cancel leaves the preference alone
        // while a failed save still keeps the choice.
        QMSaveAsPDFDialog::SetIncludeTitlePage(titlePage->isChecked());
        format = QMSaveAsFormat(new QMSPToPDFExportObject(titlePage->isChecked()));
    } else {
        format = QMSaveAsFormat(new QMTextToPDFExportObject);
    }
    try {
        format.SaveDocument(fDocument, QMFileSpec::QMFileSpecFromPath(*path), QMSaveCopy::kCopy);
    } catch (const QMException& failure) {
        ShowAlert(QPSaveAsPDFDialogTexts::kFailed, failure.GetMessage(), kQMAlertButtonsOK, WarningDialogType());
        // The caller gets false for a cancel as well; the failure has already been shown here.
        return false;
    }
    return true;
}

std::unique_ptr<QMSaveAsPDFDialogImp> QPSaveAsPDFDialogImpFactory::CreateScriptPDFDialog(
    QMDocument& document, const std::string& title, const std::string& defaultName) {
    return std::make_unique<QPSaveAsPDFDialog>(QPSaveAsPDFDialog::Kind::kScript, document, title, defaultName);
}

std::unique_ptr<QMSaveAsPDFDialogImp> QPSaveAsPDFDialogImpFactory::CreateTextPDFDialog(
    QMDocument& document, const std::string& title, const std::string& defaultName) {
    return std::make_unique<QPSaveAsPDFDialog>(QPSaveAsPDFDialog::Kind::kText, document, title, defaultName);
}
