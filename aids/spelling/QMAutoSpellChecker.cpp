/*
 * Checks a text's spelling at idle time and marks the problems, working through a set of pending
 * ranges. Notifications feed that set: the checkers turn invalidation and option messages into
 * AddPendingRange calls. IsReady decides whether the visible work is worth a run, and ProcessRange
 * asks the session for problems and sets or clears marks. A problem at the caret goes back to the
 * pending set and is remembered in fWaitingAtCaret, which IsReady reads so that the same word is
 * not checked over and over. The script variant stops all of this when its script is destroyed.
 */
#include "QMAutoSpellChecker.h"

#include <algorithm>

#include "QMFontDesc.h"
#include "QMNestedRangeSpec.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPeriodicActionFactory.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTextInterface.h"
#include "QMScriptSpellingWords.h"
#include "QMTxTextSpellMgr.h"

namespace {

// Drawing of the text suspended for one scope, resumed without a redraw:
// the processor redraws once after its run when marks changed.
class SuspendedDrawing {
public:
    // Tied to a scope so that drawing resumes on every way out of ProcessRange, also the early
    // return when automatic checking is off.
    explicit SuspendedDrawing(QMTextInterface& text) : fText(text) { fText.SuspendDrawing(); }
    ~SuspendedDrawing() { fText.ResumeDrawing(QMRedraw::kNo); }
    SuspendedDrawing(const SuspendedDrawing&) = delete;
    SuspendedDrawing& operator=(const SuspendedDrawing&) = delete;

private:
    QMTextInterface& fText;
};

bool AutomaticChecking() {
    const QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    return engine == nullptr || engine->GetAutomaticSpellChecking();
}

}  // namespace

// ---- QMSpellCheckProcessor

QMSpellCheckProcessor::QMSpellCheckProcessor(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck)
    : QMTextProcessor(text, QMWatchEdits::kYes), fSpellCheck(std::move(spellCheck)), fAutomatic(AutomaticChecking()) {
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        SetInvoker(factory->CreatePeriodicIdleInvoker(this, kIdleRate));
}

QMGenericRange<int> QMSpellCheckProcessor::WordAtCaret() const {
    return GetText().ResolveRange(QMWordRangeSpec::InitAround(QMProgramRangeSpecs::Selection()));
}

bool QMSpellCheckProcessor::IsReady() {
    if (!IsEnabled()) return false;
    // Checking waits for the dictionaries rather than wait on them.
    if (const QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance(); engine && engine->IsPreloading())
        return false;
    const QMRangeRegion visible = VisiblePending();
    const std::vector<Range>& ranges = visible.GetRanges();
    if (ranges.empty()) return false;
    if (ranges.size() >= 2) return true;
    // The word being typed is not checked while it is the only work: the
    // word at the caret, or the problem the caret was found in or at,
    // while the caret still is.
    const Range only = ranges.front();
    if (only == WordAtCaret()) return false;
    const Range selection = GetText().ResolveRange(QMProgramRangeSpecs::Selection());
    const int32_t caret = selection.GetStart();
    // Say a problem at 18-25 was left waiting. While 18-25 is the only visible work and the caret
    // is anywhere from 18 to 25, nothing runs; with the caret at 26, or with text selected, it is
    // checked.
    const bool waiting = only == fWaitingAtCaret && selection.IsEmpty() && only.GetStart() <= caret &&
                         caret <= only.GetEnd();
    return !waiting;
}

void QMSpellCheckProcessor::ProcessPending(int32_t budget) {
    if (IsEnabled()) {
        // A switch is noticed by comparing with the setting last seen. While the processor is
        // disabled the old value is kept, so a switch made meanwhile is still caught on the first
        // run after enabling.
        const bool automatic = AutomaticChecking();
        if (automatic != fAutomatic) {
            fAutomatic = automatic;
            AddPendingRange(DocumentRange(), false);
        }
    }
    QMTextProcessor::ProcessPending(budget);
}

void QMSpellCheckProcessor::SetMark(const Range& range, int32_t value) {
    if (range.IsEmpty()) return;
    QMTextInterface& text = GetText();
    const QMRangeSpec spec(range);
    const QMFontDesc current = text.GetCharFormat(spec);
    // Text already carrying the value is left alone, so an unchanged word causes neither a format
    // change nor a MarkChanged call. Where the style read back is not valid, the value is written
    // in any case.
    if (current.IsAdornmentStyleValid() && current.GetAdornmentStyle() == value) return;
    MarkChanged(range);
    text.SetCharFormat(QMFontDesc::QMFontDescWithAdornmentStyle(value), spec, QMPrepareUndo::kNo);
}

void QMSpellCheckProcessor::ProcessRange(const Range& range, std::vector<Range>& again) {
    QMTextInterface& text = GetText();
    // A text that takes no edits takes no marks either.
    if (text.IsReadOnly()) return;
    const Range whole = text.ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec(range)));
    // Widened only, never narrowed: the result takes in both the paragraph and the range asked
    // for, even if one reaches beyond the other.
    int32_t start = std::min(whole.GetStart(), range.GetStart());
    const int32_t end = std::max(whole.GetEnd(), range.GetEnd());
    const SuspendedDrawing suspended(text);
    if (!AutomaticChecking()) {
        SetMark(Range(start, end), kUnmarked);
        return;
    }
    QMSpellCheck& session = GetSpellCheck();
    session.ResetEngineState(0);
    const Range selection = text.ResolveRange(QMProgramRangeSpecs::Selection());
    const bool caret = selection.IsEmpty();
    // Start of the text whose marks are not settled yet. Say 0-40 holds problems at 5-8 and 20-25
    // and the caret is at 22: 0-5 is unmarked, 5-8 marked, 20-25 is left to wait without moving
    // this value, and the last call unmarks 8-40, which takes in the waiting word.
    int32_t unmarkedFrom = start;
    while (start < end) {
        const QMSpellingProblem problem = session.FindNextMisspelling(QMRangeSpec(start, end), 0);
        // A problem that ends at or before start would never move the loop on, so it ends the
        // search just as finding nothing does.
        if (problem.kind == QMSpellingResult::kNothingFound || problem.end <= start) break;
        const int32_t at = selection.GetStart();
        // Both ends count as touching, so a caret just behind the last letter still holds the mark
        // back. With text selected there is no caret, and each problem found is marked.
        if (!caret || at < problem.start || at > problem.end) {
            SetMark(Range(unmarkedFrom, problem.start), kUnmarked);
            SetMark(Range(problem.start, problem.end), kMarked);
            unmarkedFrom = problem.end;
        } else {
            // The word being typed: unmarked for now, looked at again
            // once the caret has left it.
            const Range word = WordAtCaret();
            SetMark(word, kUnmarked);
            again.push_back(word);
            again.push_back(Range(problem.start, problem.end));
            // What waits, as the pending set will hold it (touching
            // stretches merge).
            const bool touch = !word.IsEmpty() && word.GetStart() <= problem.end && problem.start <= word.GetEnd();
            // IsReady compares this with a single pending range, so it needs the merged extent:
            // word 20-25 and problem 18-22 wait as 18-25.
            fWaitingAtCaret = touch ? Range(std::min(word.GetStart(), problem.start), std::max(word.GetEnd(), problem.end))
                                    : Range(problem.start, problem.end);
        }
        start = problem.end;
    }
    SetMark(Range(unmarkedFrom, end), kUnmarked);
}

// ---- QMAutoSpellChecker

QMAutoSpellChecker::QMAutoSpellChecker(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck)
    : QMSpellCheckProcessor(text, std::move(spellCheck)) {
    GetSpellCheck().SetOwnerMarker(QMSpellCheck::kOwnedByChecker);
    GetSpellCheck().AddCacheObserver(this);
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->AddObserver(this, QMSpellingInvalidateRangeMessage::kName, GetText().AsSender());
    center->AddObserver(this, QMSpellCheckEngineImp::kOptionsChanged);
    SetEnabled(true);
    AddPendingRange(DocumentRange(), false);
}

QMAutoSpellChecker::~QMAutoSpellChecker() {
    // The session is shared and may live on after the checker, so the checker takes itself off the
    // session's observers first.
    GetSpellCheck().RemoveCacheObserver(this);
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
}

void QMAutoSpellChecker::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (message == nullptr) return;
    const std::string name = message->GetName();
    // Handled before the sender test below, because this message is not tied to one text and may
    // come without a sender.
    if (name == QMSpellCheckEngineImp::kOptionsChanged) {
        AddPendingRange(DocumentRange(), true);
        return;
    }
    if (notification.GetSender() != GetText().AsSender()) return;
    if (const auto* invalidate = dynamic_cast<const QMSpellingInvalidateRangeMessage*>(message))
        OnInvalidateRange(*invalidate);
}

std::string QMAutoSpellChecker::TextOf(const Range& range) const {
    return GetText().GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

void QMAutoSpellChecker::LearnWordAt(const Range& range) {
    // Learnt before the invalidation, so that the new check already accepts the word. Only the
    // visible text is asked for again here.
    GetSpellCheck().LearnWord(TextOf(range));
    GetSpellCheck().InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMAutoSpellChecker::IgnoreWordAt(const Range& range) {
    GetSpellCheck().IgnoreAll(TextOf(range));
    GetSpellCheck().InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMAutoSpellChecker::IgnoreRange(const Range& range) {
    GetSpellCheck().AddIgnoredRange(range);
    GetSpellCheck().InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMAutoSpellChecker::ResetEngine() { GetSpellCheck().ResetEngineState(0); }

QMSpellingResult QMAutoSpellChecker::FindMisspelling(const Range& range) {
    return GetSpellCheck().FindNextMisspelling(QMRangeSpec(range), 0);
}

void QMAutoSpellChecker::OnInvalidateRange(const QMSpellingInvalidateRangeMessage& message) {
    QMSpellCheck* sender = message.GetSpellCheck();
    if (sender != &GetSpellCheck() && sender != nullptr && sender->GetOwnerMarker() == QMSpellCheck::kOwnedByChecker)
        return;
    AddPendingRange(GetText().ResolveRange(message.GetRange()), message.GetPendingSet());
}

// ---- QMSPAutoSpellChecker

QMSPAutoSpellChecker::QMSPAutoSpellChecker(QMSPText& script, QMTextInterface& text,
                                           std::shared_ptr<QMSpellCheck> spellCheck)
    : QMAutoSpellChecker(text, std::move(spellCheck)), fScript(script) {
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kScriptDestroyed, &script.GetScript());
}

void QMSPAutoSpellChecker::Notify(const QMNotification& notification) {
    // Tested before anything else, because fScript must not be used once the script goes;
    // fScriptGone then turns away messages that still arrive.
    if (notification.GetName() == QMNotificationNames::kScriptDestroyed) {
        // The script and its text go: processing stops for good.
        fScriptGone = true;
        SetEnabled(false);
        QMNotificationCenter::Instance()->RemoveObserver(this, "");
        return;
    }
    if (fScriptGone) return;
    const QMMessage* message = notification.GetMessage();
    if (message == nullptr || message->GetName() != QMSpellCheck::kUpdateCache) {
        QMAutoSpellChecker::Notify(notification);
        return;
    }
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    if (!IsEnabled() || engine == nullptr) return;
    // The script's names and places are words to accept.
    QMTeachScriptWords(fScript, *engine);
}
