/*
 * Opens a rich text window for a report and returns a target that writes into its text. Drawing is
 * suspended from the target's construction until Finish, which sets the title and shows the top.
 */
#include "QPReportWindows.h"

#include "QMPoint.h"
#include "QMRTDocument.h"
#include "QMRangeSpec.h"
#include "QMTextOptions.h"
#include "QMTxReportOutput.h"
#include "QMTxText.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPRTDocument.h"
#include "QPRTWindow.h"

namespace {

class RichTextTarget : public QMReportTarget {
public:
    RichTextTarget(QPRTDocument& document, QMTxText& text) : fDocument(document), fText(text), fOutput(text) {
        fText.SuspendDrawing();
    }
    // A target dropped without Finish still resumes drawing here; fSuspended keeps a finished one
    // from resuming twice.
    ~RichTextTarget() override {
        if (fSuspended) fText.ResumeDrawing(QMRedraw::kYes);
    }
    QMReportOutput& GetOutput() override { return fOutput; }
    void Finish(const std::string& title) override {
        fDocument.SetTitle(title);
        fSuspended = false;
        fText.ResumeDrawing(QMRedraw::kYes);
        fText.SetSelection(QMRangeSpec(0, 0), QMRedraw::kNo);
        fText.SetScrollPosition(QMPoint(0, 0));
        fText.InvalidateView();
    }

private:
    QPRTDocument& fDocument;
    QMTxText& fText;
    QMTxReportOutput fOutput;
    bool fSuspended = true;
};

}  // namespace

std::unique_ptr<QMReportTarget> QPReportWindows::OpenReportDocument(bool) {
    QPMainFrame* frame = QPMainFrame::Get();
    if (frame == nullptr) return nullptr;
    auto owned = std::make_unique<QPRTDocument>();
    // The reference stays valid after the move, since only ownership changes hands. The target
    // keeps it, so the document must outlive the target.
    QPRTDocument& document = *owned;
    frame->GetDocumentWindows().ShowRichText(std::move(owned));
    QMTxText* text = document.GetRTDocument().GetText();
    if (text == nullptr) return nullptr;
    return std::make_unique<RichTextTarget>(document, *text);
}
