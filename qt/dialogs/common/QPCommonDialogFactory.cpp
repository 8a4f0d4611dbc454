#include "QPCommonDialogFactory.h"

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QMFontDesc.h"
#include "QMAlert.h"
#include "QMCastEntryList.h"
#include "QMDialogTypes.h"
#include "QMException.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMSaveAsDialog.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMPrintScript.h"
#include "QMSPDocument.h"
#include "QMSPTextPrintPages.h"
#include "QMScenePages.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QPFontDialog.h"
#include "QPOpenFileAsDlg.h"
#include "QPPrintDialog.h"

bool QPCommonDialogFactory::ChooseFont(QMFontDesc& descriptor) {
    QPFontDialog dialog(descriptor, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    descriptor = dialog.Result();
    return true;
}

namespace {

// The characters who speak in the script's scenes, each once, in the
// script's cast order.
std::vector<std::string> CharacterNames(QMScript& script) {
    script.RebuildSceneListIfStale();
    QMCastEntryList all;
    const QMCastOrder order = script.GetCastOrder();
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            if (entry.speaking) all.Add(entry.name, "", true, order);
    }
    std::vector<std::string> names;
    for (const QMCastEntry& entry : all.GetEntries()) names.push_back(entry.name);
    return names;
}

// The sets from the last full revision (or the first set) on, with the
// active one marked when it is among them.
void ListRevisions(QMRevisionMgr& revisions, QPScriptPrintLists& lists) {
    const auto& sets = revisions.GetRevisionSets();
    if (sets.empty()) return;
    const int32_t first = std::max(revisions.GetLastFullRevisionIndex(), 0);
    for (size_t i = static_cast<size_t>(first); i < sets.size(); ++i) lists.revisionLabels.push_back(sets[i].GetName());
    const int32_t active = revisions.GetActiveSetIndex();
    lists.activeRevision = active >= first ? active - first : -1;
}

std::filesystem::file_time_type WrittenAt(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

// Asks for a PDF file and exports the script into it through the PDF
// save format (with the title page as the print options say). The export
// writes beside the file and tells the writer of a failure itself, so a
// file written just now is the sign of success.
bool ExportScriptPDF(QMSPDocument& document) {
    auto* dialogs = QMSaveAsDialogFactory::Instance();
    if (!dialogs) return false;
    const QMSaveAsFormat pdf = QMFindSaveFormat(QMDocumentKind::kScript, QMPDFExportObject().GetDescription());
    // A document without a window has no name to propose.
    const std::string name =
        document.GetPlatformDocument() ? document.GetDocumentName(QMDocumentNameMode::kWithoutExtension) : "";
    const auto choice =
        dialogs->RunSaveAsDialog(document, {pdf.GetDescription()}, {pdf.GetExtension()}, "Print to PDF", name);
    if (!choice) return false;
    const std::string path = choice->file.GetPath();
    const auto before = WrittenAt(path);
    // Called from a button: a failure is told here, never thrown into Qt.
    try {
        pdf.SaveDocument(document, choice->file, QMSaveCopy::kCopy);
    } catch (const QMException& failure) {
        ShowAlert("The PDF file could not be written.", failure.GetMessage(), kQMAlertButtonsOK,
                  WarningDialogType());
        return false;
    }
    const auto after = WrittenAt(path);
    return after != std::filesystem::file_time_type::min() && after != before;
}

}  // namespace

std::unique_ptr<QMPrintDialog> QPCommonDialogFactory::CreatePrintDialog(QMDocument* document) {
    auto* script = dynamic_cast<QMSPDocument*>(document);
    if (!script) return std::make_unique<QPGenericPrintDialog>();
    QPScriptPrintInfo info;
    ListRevisions(script->GetSPText().GetTextData().GetRevisionMgr(), info.lists);
    info.lists.characterNames = CharacterNames(script->GetScript());
    info.exportPDF = [script] { return ExportScriptPDF(*script); };
    info.storePageRange = [script](const std::string& range) { script->SetPrintPageRange(range); };
    // The lists are read against the script's pages as a printout lays
    // them out.
    info.pageListError = [script](const std::string& rangeText) {
        QMSPTextPrintPages pages(script->GetSPText(), script->GetTitlePage().get(), nullptr);
        pages.BeginPages();
        std::string error = QMPageRangeError(pages, rangeText);
        pages.EndPages();
        return error;
    };
    info.scenePages = [script](const std::string& sceneList) {
        return ConvertSceneRangeToPages(sceneList, script->GetScript());
    };
    if (auto* paged = dynamic_cast<QMMultiPageText*>(script->GetText())) {
        info.paperName = paged->GetPageSize().name;
        info.paperWidth = paged->GetPageSize().width;
        info.paperHeight = paged->GetPageSize().height;
    }
    return std::make_unique<QPPrintScriptDlg>(std::move(info));
}

QMOpenAsChoice QPCommonDialogFactory::AskOpenFileAs() { return QPOpenFileAsDlg().Run(); }
