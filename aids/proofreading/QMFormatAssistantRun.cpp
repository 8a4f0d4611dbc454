/*
 * Checks a script in slices before it prints and decides from the outcome whether printing goes
 * ahead. RunBeforePrinting gives the action taker to the runner; each DoStep moves fNext further
 * through a copy of the paragraphs and gathers the problem count and the first problem's index,
 * which are read after the run. On a problem the caret is placed before the assistant is shown,
 * because its search starts from the selection. The options function stands apart and carries two
 * print preferences into a dialog and back.
 */
#include "QMFormatAssistantRun.h"

#include <algorithm>
#include <exception>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDisplayMgr.h"
#include "QMFormatAssistantFactory.h"
#include "QMIncrementalActionRunner.h"
#include "QMPrintOptions.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStringResource.h"
#include "QMStringResourceFactory.h"
#include "QMTextDisplay.h"

namespace {

constexpr int32_t kCancelledString = 240;

std::string CancelledText() {
    if (QMStringResourceFactory::Instance()) {
        try {
            std::string shipped = QMStringResource(kCancelledString).GetString();
            if (!shipped.empty()) return shipped;
        } catch (const std::exception&) {
            // The built-in text serves.
        }
    }
    return kQMFormatAssistantCancelledText;
}

// Puts the caret where a forward search of the Format Assistant meets
// the paragraph first: in the paragraph before it (the last paragraph when
// it is the first).
void PlaceCaretBefore(QMSPText& script, const QMScriptParagraphs& paragraphs, int32_t index) {
    // A problem at index 4 puts the caret at the start of paragraph 3; at index 0 of 10 paragraphs
    // it goes to paragraph 9, from which a forward search wraps round to 0.
    const int32_t before = index > 0 ? index - 1 : paragraphs.Count() - 1;
    const int32_t caret = paragraphs.Range(before).GetStart();
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    // The display takes the selection only when it shows this very script; otherwise the selection
    // is set on the script itself, so another text on display keeps its own.
    if (display && ScriptTextOf(display->GetTextInterface()) == &script)
        display->SelectRange(QMRangeSpec(caret, caret), QMRedraw::kYes);
    else
        script.SetSelection(QMGenericRange<int>(caret, caret));
}

}  // namespace

QMProofreaderIncrementalActionTaker::QMProofreaderIncrementalActionTaker(QMSPText& script)
    : fParagraphs(script) {}

bool QMProofreaderIncrementalActionTaker::DoStep(int32_t& counter) {
    // A script of 1000 paragraphs takes three steps, ending at 400, 800 and 1000; fNext keeps the
    // place between calls.
    const int32_t end = std::min(fParagraphs.Count(), fNext + kParagraphsPerStep);
    for (; fNext < end; ++fNext) {
        if (!fChecks.Evaluate(fParagraphs, fNext)) continue;
        if (fFirst < 0) {
            fFirst = fParagraphs.Range(fNext).GetStart();
            fFirstIndex = fNext;
        }
        ++fProblems;
    }
    const int32_t reached = fNext < fParagraphs.Count() ? fParagraphs.Range(fNext).GetStart() : GetStepCount();
    // Progress counts characters, as GetStepCount does, so the differences add up to the text
    // length once the last paragraph is checked.
    counter += reached - fCounted;
    fCounted = reached;
    return fNext < fParagraphs.Count();
}

bool QMFormatAssistantPrintCheck::RunBeforePrinting(QMSPText& text) {
    QMProofreaderIncrementalActionTaker pass(text);
    QMIncrementalActionRunner::Result result;
    {
        QMIncrementalActionRunner runner(QMProofreaderTexts::Get(QMProofreaderTexts::kProgressTitle), std::string(),
                                         &pass);
        result = runner.Run();
    }
    // Cancelling is handled before the problem count, so problems found up to then do not move the
    // caret.
    if (result == QMIncrementalActionRunner::kCancelled)
        return ShowAlert(CancelledText(), "", kQMAlertButtonsYesNo, QuestionDialogType()) == kQMAlertYes;
    if (pass.GetProblemCount() == 0) return true;
    PlaceCaretBefore(text, pass.GetParagraphs(), pass.GetFirstProblemIndex());
    if (QMFormatAssistantFactory* factory = QMFormatAssistantFactory::Instance()) factory->ShowFormatAssistant();
    return false;
}

int RunFormatAssistantOptions() {
    QMFormatAssistantOptionsDialog dialog;
    if (QMFormatAssistantOptionsDialogImp* imp = dialog.GetImp()) {
        imp->SetScanBeforePrinting(QMPrintOptions::GetRunFormatAssistant());
        imp->SetAskBeforePrinting(QMPrintOptions::GetRunFormatAssistantAsk());
    }
    const int answer = dialog.Run();
    if (answer == QMFormatAssistantOptionsDialog::kOK) {
        QMPrintOptions::SetRunFormatAssistant(dialog.GetImp()->GetScanBeforePrinting());
        QMPrintOptions::SetRunFormatAssistantAsk(dialog.GetImp()->GetAskBeforePrinting());
    }
    return answer;
}
