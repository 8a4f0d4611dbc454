/*
 * Runs the font chooser and prepares the print dialog. For a script document, CreatePrintDialog
 * gathers revision names and paper name at once, but hands over page and scene lookups as
 * callbacks that work on the script when called.
 */
#include "QPCommonDialogFactory.h"

#include <QApplication>

#include "QMFontDesc.h"
#include "QMMultiPageText.h"
#include "QMPrintScript.h"
#include "QMSPDocument.h"
#include "QMSPTextPrintPages.h"
#include "QMScenePages.h"
#include "QMSPText.h"
#include "QPFontDialog.h"
#include "QPOpenFileAsDlg.h"
#include "QPPrintDialog.h"

bool QPCommonDialogFactory::ChooseFont(QMFontDesc& descriptor) {
    QPFontDialog dialog(descriptor, QApplication::activeWindow());
    // On cancel the descriptor is left untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    descriptor = dialog.Result();
    return true;
}

std::unique_ptr<QMPrintDialog> QPCommonDialogFactory::CreatePrintDialog(QMDocument* document) {
    auto* script = dynamic_cast<QMSPDocument*>(document);
    // A null document also ends here, as dynamic_cast of null gives null.
    if (!script) return std::make_unique<QPPrintDialog>();
    QPScriptPrintInfo info;
    for (const QMRevisionObject& set : script->GetSPText().GetTextData().GetRevisionMgr().GetRevisionSets())
        info.revisionLabels.push_back(set.GetName());
    // The lists are read against the script's pages as a printout lays
    // them out.
    info.pageListError = [script](const std::string& rangeText) {
        // The pages are set up anew for each check, so the answer follows the script's current
        // state. The callbacks hold the bare script pointer, so the document must outlive any call
        // to them.
        QMSPTextPrintPages pages(script->GetSPText(), script->GetTitlePage().get(), nullptr);
        pages.BeginPages();
        // The error is copied into a string of its own before EndPages closes the run that
        // BeginPages opened.
        std::string error = QMPageRangeError(pages, rangeText);
        pages.EndPages();
        return error;
    };
    info.scenePages = [script](const std::string& sceneList) {
        return ConvertSceneRangeToPages(sceneList, script->GetScript());
    };
    // For a text that isn't multi-page, the paper name keeps its default.
    if (auto* paged = dynamic_cast<QMMultiPageText*>(script->GetText())) info.paperName = paged->GetPageSize().name;
    return std::make_unique<QPPrintDialog>(QMPrintDialogKind::kScript, std::move(info));
}

QMOpenAsChoice QPCommonDialogFactory::AskOpenFileAs() { return QPOpenFileAsDlg().Run(); }
