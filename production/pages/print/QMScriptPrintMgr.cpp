/*
 * Takes a script document from the print dialog to the finished job. Prepare decides whether
 * printing goes ahead, passing through the dialog and then, depending on the stored options, a
 * question or the format scan. Print sets up the context, the temporary margins and the hidden
 * notes, and then runs a QMPrintScript over the script's pages. The temporary changes are held by
 * local objects, so they last until Print returns.
 */
#include "QMScriptPrintMgr.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "QMAlert.h"
#include "QMCommonDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMFormatAssistantCheck.h"
#include "QMHeaderFooterMarginCheck.h"
#include "QMUnitConversions.h"
#include "QMMultiPageText.h"
#include "QMPreScanDialog.h"
#include "QMPrintOptions.h"
#include "QMPrintScript.h"
#include "QMPrinterMarginsScope.h"
#include "QMSPDocument.h"
#include "QMSPTextPrintPages.h"
#include "QMStringResource.h"

namespace {

constexpr int32_t kFormatAssistantOffString = 237;

QMSPDocument& ScriptOf(QMDocument* document) {
    // The cast also yields null for a null document, so that throws as well.
    auto* script = dynamic_cast<QMSPDocument*>(document);
    if (!script) throw std::invalid_argument("A script print manager prints script documents only.");
    return *script;
}

// The script text's own pages when it has them, otherwise the document's
// paper as its title page keeps it.
QMMultiPageText* PagedScriptText(QMSPDocument& document) {
    return dynamic_cast<QMMultiPageText*>(document.GetText());
}

QMRect ScriptPageRect(QMSPDocument& document) {
    const QMMultiPageText* paged = PagedScriptText(document);
    // Tried in order: the script text's own paper, the title page's, then the printer's page size.
    // Paper of 8.5 by 11 inches gives a rectangle of 612 by 792 points.
    if (!paged) paged = document.GetTitlePage().get();
    const QMPageSize paper = paged ? paged->GetPageSize() : QMMultiPageText::GetPrinterPageSize();
    return QMRect(0, 0, InchesToPoints(paper.width), InchesToPoints(paper.height));
}

}  // namespace

std::string QMFormatAssistantOffText() {
    return QMStringResource::TextOr(kFormatAssistantOffString,
                                    "To turn Format Assistant on again or to run it manually, go to the main menu "
                                    "bar and choose Tools and then Format Assistant.");
}

QMScriptPrintMgr::QMScriptPrintMgr(QMPrintSpec spec, QMDocument* document)
    : QMPrintMgr(std::move(spec), document), fScript(ScriptOf(document)) {}

QMScriptPrintMgr::~QMScriptPrintMgr() = default;

bool QMScriptPrintMgr::Prepare() {
    // Skipping the dialog skips the scan too, whatever the options say.
    if (fSkipDialog == QMSkipPrintDialog::kYes) return true;
    QMCommonDialogFactory* factory = QMCommonDialogFactory::Instance();
    if (!factory) return false;
    const std::unique_ptr<QMPrintDialog> dialog = factory->CreatePrintDialog(GetDocument());
    QMPrintSpec spec = GetPrintSpec();
    if (!dialog || !dialog->RunDialog(spec)) return false;
    // Three outcomes: scan turned off, print at once; scan on with asking, the writer chooses;
    // scan on without asking, it runs now and its result decides whether printing goes on.
    if (!QMPrintOptions::GetRunFormatAssistant()) return true;
    if (QMPrintOptions::GetRunFormatAssistantAsk()) return AskBeforeScanning();
    return RunFormatAssistantBeforePrinting(fScript.GetSPText());
}

bool QMScriptPrintMgr::AskBeforeScanning() {
    QMPreScanDialog question;
    const QMPreScanChoice choice = question.Run();
    // Closing the question prints nothing and changes no setting.
    if (choice == QMPreScanChoice::kCancelled) return false;
    // Both boxes are worded in the negative, so the stored settings are their opposites: ticking
    // "do not ask" stores false.
    QMPrintOptions::SetRunFormatAssistantAsk(!question.GetDoNotAsk());
    QMPrintOptions::SetRunFormatAssistant(!question.GetTurnOff());
    if (question.GetTurnOff()) ShowAlert(QMFormatAssistantOffText(), "", kQMAlertButtonsOK, InformationDialogType());
    // Turning the assistant off affects later printouts; if the writer also chose to scan now, the
    // scan still runs for this one.
    if (choice == QMPreScanChoice::kScanNow) return RunFormatAssistantBeforePrinting(fScript.GetSPText());
    return true;
}

// The order matters: lasting margin corrections come before the context is made, and the temporary
// margins need that context.
void QMScriptPrintMgr::Print() {
    QMSPText& text = fScript.GetSPText();
    // A header or footer the printer would clip is the writer's to fix
    // (for good) before the job takes its settings.
    if (QMMultiPageText* paged = PagedScriptText(fScript)) CheckHeaderFooterMargins(*paged, GetPrintSpec());
    QMPrintContext context = GetPrintSpec().CreatePrintContext();
    // The script's margins make room for what the printer cannot print on,
    // for this job only.
    std::optional<QMPrinterMarginsScope> margins;
    // Left empty when the script text is not on pages, since there are then no margins to adjust.
    if (QMMultiPageText* paged = PagedScriptText(fScript)) margins.emplace(*paged, context);
    StHideScriptNotes hideNotes(fScript);
    context.SetPageRect(ScriptPageRect(fScript));

    // Declared after the margins and the hidden notes and before the job, so it is destroyed after
    // the job that reads it and before those settings are released.
    QMSPTextPrintPages pages(text, fScript.GetTitlePage().get(), nullptr);
    const QMTitlePage titlePage =
        QMPrintOptions::Instance().printTitlePage ? QMTitlePage::kPrint : QMTitlePage::kOmit;
    QMPrintScript job(context, pages, fScript.GetPathName(), GetPrintSpec().GetDocumentName(), titlePage);
    job.RunJob();
}
