/*
 * Runs an interactive spelling check over the active pane's text, one problem at a time. Begin
 * makes a session and turns the selection or caret into a stretch from fPosition to fRangeEnd;
 * FindNextProblem searches it and stops at a problem or asks whether to go on. The replace,
 * ignore, learn and delete commands work on the current selection, so the problem must be selected
 * before they are called. They then move fPosition and, where the text's length changed,
 * fRangeEnd. Notifications stop the session or begin a new one when the active text changes.
 */
#include "QMSpellCheckDialog.h"

#include <cctype>

#include "QMAlert.h"
#include "QMDisplayMgr.h"
#include "QMDocumentNotifications.h"
#include "QMIgnoreUncapPolicy.h"
#include "QMNestedRangeSpec.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMScriptSpellingWords.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTxText.h"
#include "QMTxTextSpellMgr.h"
#include "QMUndoable.h"
#include "QMUserLiason.h"
#include "QMWaitCursor.h"

namespace {

// A deletion by a command.
constexpr int32_t kDeleteAction = 11;

std::string TextOf(QMTextInterface& text, const QMGenericRange<int>& range) {
    return text.GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

}  // namespace

QMSpellCheckDialog::QMSpellCheckDialog() {
    // Without a notification centre the dialog hears nothing, and a change of text is noticed by
    // FindNextProblem's own check.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) {
        center->AddObserver(this, QMNotificationNames::kSelectionChanged);
        center->AddObserver(this, QMNotificationNames::kActivePanelChanged);
        center->AddObserver(this, QMNotificationNames::kPaneActivated);
        center->AddObserver(this, QMNotificationNames::kActiveDocumentChanged);
    }
}

QMSpellCheckDialog::~QMSpellCheckDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

QMTextInterface* QMSpellCheckDialog::ActiveText() {
    QMTextDisplay* display = GetTextPane();
    return display ? display->GetTextInterface() : nullptr;
}

// Gives the word range at an offset, preferring a word that ends there. In "Hello world", if the
// text's own range for offset 5 starts at 5, the letter before it leads to the range 0 to 5
// instead.
QMGenericRange<int> QMSpellCheckDialog::WordAround(QMTextInterface& text, int32_t offset) {
    const QMGenericRange<int> around = text.ResolveRange(QMWordRangeSpec::InitAround(QMRangeSpec(offset, offset)));
    // At the end of a word the word is the one before: the text's word
    // ranges may also split where a format run (a misspelling mark) ends,
    // and a check begun between the word and what follows would take the
    // next word for a sentence's first.
    if (offset > 0 && around.GetStart() == offset &&
        std::isalnum(static_cast<unsigned char>(TextOf(text, QMGenericRange<int>(offset - 1, offset)).c_str()[0]))) {
        const QMGenericRange<int> before =
            text.ResolveRange(QMWordRangeSpec::InitAround(QMRangeSpec(offset - 1, offset - 1)));
        // The earlier range must reach the offset; otherwise the text's own answer stands.
        if (before.GetStart() < offset && before.GetEnd() >= offset) return before;
    }
    return around;
}

// Compares addresses without reading through fSessionText, which may belong to a text that is no
// longer active.
bool QMSpellCheckDialog::OnActiveText() {
    QMTextInterface* text = ActiveText();
    return fSession && text && fSessionText == text;
}

// Starts a run from the present selection. A selected stretch is widened to whole words at both
// ends; a caret gives the stretch from its word to the end of the text or, after a request to
// wrap, to where the previous run began. Without a text there is no session and fFirstStart
// becomes kNoRun.
void QMSpellCheckDialog::Begin() {
    fCheckingSelection = fWrapped = fFinished = false;
    fSession.reset();
    fSessionText = nullptr;
    fSessionSender = nullptr;
    QMTxText* text = GetTxText();
    if (!text) {
        fFirstStart = kNoRun;
    } else {
        const QMGenericRange<int> selection = text->GetSelectionRange();
        // Restart compares these two with the selection, so a run just begun is kept while the
        // selection stays put.
        fProblemStart = selection.GetStart();
        fProblemEnd = selection.GetEnd();
        fSession = std::make_shared<QMTxTextSpellMgr>(text, QMIgnoreUncapPolicyFor(text));
        fSessionText = ActiveText();
        fSessionSender = fSessionText ? fSessionText->AsSender() : nullptr;
        if (selection.GetStart() < selection.GetEnd()) {
            fPosition = WordAround(*text, selection.GetStart()).GetStart();
            fRangeEnd = WordAround(*text, selection.GetEnd()).GetEnd();
            fCheckingSelection = true;
        } else {
            fPosition = WordAround(*text, selection.GetStart()).GetStart();
            if (fWrapRequested) {
                // fFirstStart still holds the earlier run's start here and is overwritten below,
                // so it has to be read first. A run begun at 400 in a text of 1000 covers 400 to
                // 1000, then 0 to 400.
                fRangeEnd = fFirstStart;
                fWrapped = true;
            } else {
                fRangeEnd = text->GetTextLength();
            }
        }
        fFirstStart = fPosition;
    }
    fWrapRequested = false;
    if (fSession) fSession->ResetContext(kContext);
}

void QMSpellCheckDialog::TeachScriptWords(QMSPText& script) {
    if (QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted()) QMTeachScriptWords(script, *engine);
}

QMSpellingProblem QMSpellCheckDialog::FindNextProblem() {
    if (fSession && !OnActiveText()) Begin();
    // The engine's words to accept become this script's (another script's
    // ignored words go), then its names and lists join them.
    if (fSession) fSession->UseOwnIgnoredWords();
    if (QMSPText* script = GetScriptText()) TeachScriptWords(*script);
    // A pass that found nothing asks once; the answers end or restart the
    // run, so the loop ends after at most three passes.
    while (fSession) {
        QMSpellingProblem problem;
        {
            // The inner block ends the wait cursor before a question can appear.
            const QMWaitCursor wait;
            problem = fSession->FindNextProblem(QMRangeSpec(fPosition, fRangeEnd), kContext);
        }
        if (problem.kind != kNothingToReport) {
            fProblemStart = problem.start;
            fProblemEnd = problem.end;
            // The position stays at the problem's start; the commands move it on, so calling again
            // without one searches from the same word.
            fPosition = problem.start;
            return problem;
        }
        QMTextInterface* text = ActiveText();
        // Read before the question: the caret goes here when the user declines, and also when a
        // checked selection is followed by the rest of the text.
        const int32_t selectionEnd = text ? text->ResolveRange(QMProgramRangeSpecs::Selection()).GetEnd() : 0;
        if (!AskToContinue()) {
            Select(QMRangeSpec(selectionEnd, selectionEnd));
            Begin();
            // Set after Begin, which clears it.
            fFinished = true;
            return QMSpellingProblem{};
        }
        if (fCheckingSelection) {
            Select(QMRangeSpec(selectionEnd, selectionEnd));
        } else {
            // The caret at 0, together with the wrap request left by AskToContinue, makes Begin
            // cover the part before the first start.
            Select(QMRangeSpec(0, 0));
        }
        Begin();
    }
    return QMSpellingProblem{};
}

// Returns true when another pass should follow. After a checked selection no wrap is requested, so
// the next Begin runs from the caret to the end of the text.
bool QMSpellCheckDialog::AskToContinue() {
    if (fCheckingSelection) {
        if (!AskYesNo(kSelectionChecked, kCheckRest)) return false;
        // The rest of the script after the selection, as a run started
        // there.
        return true;
    }
    // A run begun at 0 has left nothing before it, and a wrapped one has already come round, so
    // either ends without a question.
    if (fFirstStart == 0 || fWrapped) {
        Tell(kComplete);
        fFirstStart = kNoRun;
        return false;
    }
    if (!AskYesNo(kEndReached, kContinueFromStart)) return false;
    fWrapRequested = true;
    return true;
}

// Keeps the run, and returns false, when its text is still active and the selection is exactly the
// last problem; selecting the problem just found therefore does not lose the run's place.
bool QMSpellCheckDialog::Restart() {
    QMTextInterface* text = ActiveText();
    if (OnActiveText()) {
        const QMGenericRange<int> selection = text->ResolveRange(QMProgramRangeSpecs::Selection());
        if (selection.GetStart() == fProblemStart && selection.GetEnd() == fProblemEnd) return false;
    }
    Begin();
    return true;
}

// Until Begin makes a new session, FindNextProblem returns an empty problem without searching.
void QMSpellCheckDialog::Stop() {
    fSession.reset();
    fSessionText = nullptr;
    fSessionSender = nullptr;
}

void QMSpellCheckDialog::SelectRange(const QMGenericRange<int>& range) {
    // Shown as the active selection even while the dialog has the focus.
    if (QMTextDisplay* display = GetTextPane(); display && display->GetTextInterface())
        display->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(range));
}

void QMSpellCheckDialog::ExtendRangeToEnd() { fRangeEnd = GetSearchRange().GetEnd(); }

// Without an active text display there is nothing to check, so the run ends instead of restarting.
QMSpellCheckDialog::Heard QMSpellCheckDialog::Update() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    if (displays && displays->GetActiveTextDisplay()) return Restart() ? Heard::kRestarted : Heard::kKept;
    Stop();
    return Heard::kStopped;
}

QMSpellCheckDialog::Heard QMSpellCheckDialog::Hear(const QMNotification& notification) {
    // These arrive also while windows are being destroyed, so they are
    // answered without asking the display manager for the active pane.
    const std::string name = notification.GetName();
    // A moved selection is reported to the caller but changes no state here; selections in other
    // texts are told apart by the sender.
    if (name == QMNotificationNames::kSelectionChanged)
        return fSession && notification.GetSender() == fSessionSender ? Heard::kRunSelectionMoved : Heard::kNothing;
    if (name == QMNotificationNames::kActiveDocumentChanged) {
        // A document closed; the run may be over its text, which is gone.
        Stop();
        return Heard::kStopped;
    }
    return Update();
}

void QMSpellCheckDialog::Notify(const QMNotification& notification) { Hear(notification); }

void QMSpellCheckDialog::Beep() {
    if (QMUserLiason* liaison = QMUserLiason::Instance()) liaison->Beep(0);
}

bool QMSpellCheckDialog::AskYesNo(const std::string& message, const std::string& detail) {
    return ShowAlert(message, detail, kQMAlertButtonsYesNo, QMDialogType()) == kQMAlertYes;
}

void QMSpellCheckDialog::Tell(const std::string& message) {
    ShowAlert(message, std::string(), kQMAlertButtonsOK, QMDialogType());
}

std::string QMSpellCheckDialog::GetWord() {
    QMTextInterface* text = ActiveText();
    if (!text) return std::string();
    return TextOf(*text, text->ResolveRange(QMProgramRangeSpecs::Selection()));
}

// Moves the stretch with the edit. Replacing a word at 10 to 13 by five characters puts the
// position at 15, and a range end of 100 becomes 102. An empty selection beeps and changes
// nothing.
void QMSpellCheckDialog::Replace(const std::string& replacement) {
    if (!OnActiveText()) return;
    QMTextInterface* text = ActiveText();
    if (!fSession || !text) return;
    const QMGenericRange<int> selection = text->ResolveRange(QMProgramRangeSpecs::Selection());
    if (selection.GetStart() >= selection.GetEnd()) {
        Beep();
        return;
    }
    ReplaceOnce(TextOf(*text, selection), replacement);
    const auto length = static_cast<int32_t>(replacement.size());
    fPosition = selection.GetStart() + length;
    fRangeEnd += length - (selection.GetEnd() - selection.GetStart());
}

void QMSpellCheckDialog::ReplaceAllOccurrences(const std::string& replacement) {
    if (!OnActiveText()) return;
    QMTextInterface* text = ActiveText();
    if (!fSession || !text) return;
    ResetSearch();
    const QMGenericRange<int> selection = text->ResolveRange(QMProgramRangeSpecs::Selection());
    if (selection.GetStart() >= selection.GetEnd() || text->IsReadOnly()) {
        Beep();
        return;
    }
    const int32_t oldLength = text->GetTextLength();
    // Decided before the replacements change the length, so that a stretch reaching the end of the
    // text can be set to the new end afterwards.
    const bool toEnd = fRangeEnd >= oldLength;
    ReplaceAll(TextOf(*text, selection), replacement, true, true);
    // The search stood at the selection's end; it ends there, moved by the
    // replacements before it.
    const int32_t position = text->ResolveRange(QMProgramRangeSpecs::Selection()).GetStart();
    fRangeEnd = toEnd ? text->GetTextLength() : fRangeEnd + position - selection.GetEnd();
    fPosition = position;
}

void QMSpellCheckDialog::IgnoreOnce() {
    if (!OnActiveText()) return;
    QMTextInterface* text = ActiveText();
    if (!fSession || !text) return;
    // Passes the selected range, where IgnoreAll passes the word itself.
    fSession->IgnoreOnce(text->ResolveRange(QMProgramRangeSpecs::Selection()));
    Skip();
    // Announced after the word is ignored, so the visible part is checked again under the new
    // verdict.
    fSession->InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMSpellCheckDialog::IgnoreAll() {
    if (!OnActiveText()) return;
    if (!fSession) return;
    fSession->IgnoreAll(GetWord());
    Skip();
    fSession->InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMSpellCheckDialog::Learn() {
    if (!OnActiveText()) return;
    QMTextInterface* text = ActiveText();
    if (!fSession || !text || !fLearnAllowed) return;
    std::string word = GetWord();
    const size_t period = word.rfind('.');
    // Cuts the word at its last period, so "Corp." is learnt as "Corp".
    if (period != std::string::npos) word.resize(period);
    fSession->LearnWord(word);
    fPosition = text->ResolveRange(QMProgramRangeSpecs::Selection()).GetEnd();
}

// Deletes the selection, optionally with the character before it. For the second word of "the
// the", at 4 to 7, the deleted range is 3 to 7; the position becomes 3 and the range end drops by
// 4.
void QMSpellCheckDialog::DeleteSelection(bool withPrecedingCharacter) {
    if (!OnActiveText()) return;
    QMTextInterface* text = ActiveText();
    if (!fSession || !text) return;
    QMGenericRange<int> range = text->ResolveRange(QMProgramRangeSpecs::Selection());
    if (range.GetStart() >= range.GetEnd() || text->IsReadOnly()) {
        Beep();
        return;
    }
    // At offset 0 there is no preceding character to take, and the selection is deleted alone.
    if (withPrecedingCharacter && range.GetStart() > 0) range = QMGenericRange<int>(range.GetStart() - 1, range.GetEnd());
    {
        std::unique_ptr<QMUndoActionScope> step;
        // A text that is not undoable is still edited, just without an undo action around the
        // deletion.
        if (auto* undoable = dynamic_cast<QMUndoable*>(text))
            step = std::make_unique<QMUndoActionScope>(*undoable, kDeleteAction);
        text->DeleteText(QMRangeSpec(range));
    }
    fPosition = range.GetStart();
    fRangeEnd -= range.GetEnd() - range.GetStart();
}

// Moves the search past the selected word without changing the text. With an empty selection the
// position stays where it was and the user hears a beep.
void QMSpellCheckDialog::Skip() {
    QMTextInterface* text = ActiveText();
    if (!text) return;
    const QMGenericRange<int> selection = text->ResolveRange(QMProgramRangeSpecs::Selection());
    if (selection.GetStart() < selection.GetEnd()) fPosition = selection.GetEnd();
    else Beep();
}
