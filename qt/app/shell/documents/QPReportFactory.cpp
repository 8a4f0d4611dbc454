/*
 * Opens a new document window for a report and returns a target through which the report is
 * written. Each creating method shows the document first, then wraps it, its text and an output of
 * the matching kind in a target. The target holds references to the document and the text, which
 * belong to the window by then, so it must not outlive them. The report goes into GetOutput, and
 * Finish comes last, since it gives the title and turns drawing on again.
 */
#include "QPReportFactory.h"

#include <QApplication>

#include "QMPoint.h"
#include "QMRTDocument.h"
#include "QMRTText.h"
#include "QMRangeSpec.h"
#include "QMTextOptions.h"
#include "QMReportHeaderFooter.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScriptReportOutput.h"
#include "QMTxReportOutput.h"
#include "QMTxText.h"
#include "QPDocumentWindows.h"
#include "QPMainFrameInterface.h"
#include "QPRTDocument.h"
#include "QPRTView.h"
#include "QPReportDialogs.h"
#include "QPSPDocument.h"

namespace {

// The report's document, text and output: drawing waits until the report
// is written; then its page header and footer go in and the pages are laid
// out again for them.
template <class Document, class Output>
class Target : public QMReportTarget {
public:
    template <class Source>
    Target(Document& document, QMMultiPageText& text, Source& source)
        : fDocument(document), fText(text), fOutput(source) {
        // Paired with one resume, made either by Finish or by the destructor; fSuspended records
        // which of them still owes it.
        fText.SuspendDrawing();
    }
    ~Target() override {
        // Reached with the flag set when Finish never ran or threw on its way, so an abandoned
        // report does not leave its window frozen.
        if (fSuspended) fText.ResumeDrawing(QMRedraw::kYes);
    }
    QMReportOutput& GetOutput() override { return fOutput; }
    void Finish(const std::string& title) override {
        fDocument.SetTitle(title);
        QMInstallReportHeaderFooter(fText.GetPageData().headerMgr, fOutput.GetHeaderFooter());
        fText.SetPageArea(fText.GetPageRect());
        // The caret and the view go to the top first: drawing resumed with
        // the caret at the end would lay the whole report out to show it.
        fText.SetSelection(QMRangeSpec(0, 0), QMRedraw::kNo);
        fText.SetScrollPosition(QMPoint(0, 0));
        // Cleared before the resume, so that the destructor does not resume a second time.
        fSuspended = false;
        fText.ResumeDrawing(QMRedraw::kYes);
        fText.InvalidateView();
    }

private:
    Document& fDocument;
    QMMultiPageText& fText;
    Output fOutput;
    bool fSuspended = true;
};

}  // namespace

bool QPReportFactory::RunReportDialog(int32_t commandID, QMDocument& document) {
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    // Only script documents have report dialogs; any other kind is answered with false and no
    // dialog.
    if (script == nullptr) return false;
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    return QPRunReportDialog(commandID, *script, frame ? frame->GetWindow() : QApplication::activeWindow());
}

std::unique_ptr<QMReportTarget> QPReportFactory::CreateScriptReportWindow() {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    if (frame == nullptr) return nullptr;
    auto owned = std::make_unique<QPSPDocument>();
    // Taken before the move below: ownership goes to the window, but the document stays at the
    // same address, so the reference still holds.
    QPSPDocument& document = *owned;
    if (frame->GetDocumentWindows().ShowNewScript(std::move(owned)) == nullptr) return nullptr;
    QMSPText& script = document.GetScriptDocument().GetSPText();
    auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetBase());
    if (base == nullptr) return nullptr;
    // Layout and drawing are controlled on the base's text, while the output writes through the
    // script above it.
    return std::make_unique<Target<QPSPDocument, QMScriptReportOutput>>(document, base->GetTxText(), script);
}

std::unique_ptr<QMReportTarget> QPReportFactory::CreateTextReportWindow() {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    if (frame == nullptr) return nullptr;
    auto owned = std::make_unique<QPRTDocument>();
    QPRTDocument& document = *owned;
    frame->GetDocumentWindows().ShowRichText(std::move(owned));
    QMRTText& text = document.GetRTDocument().GetRichText();
    // Here one text plays both parts: it is laid out by the target and written to by the output.
    return std::make_unique<Target<QPRTDocument, QMTxReportOutput>>(document, text, text);
}
