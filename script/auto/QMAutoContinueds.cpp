#include "QMAutoContinueds.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "QMMoreContinued.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMRangeSpec.h"
#include "QMRevisionMgr.h"
#include "QMSPParagraph.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kCharacter = 5;
constexpr int32_t kAddContinuedAction = 16;
constexpr int32_t kRemoveContinuedAction = 11;
constexpr char kOpenSingle = '\x91';
constexpr char kCloseSingle = '\x92';
constexpr char kOpenDouble = '\x93';
constexpr char kCloseDouble = '\x94';

std::string Straightened(std::string text) {
    for (char& c : text) {
        if (c == kOpenSingle || c == kCloseSingle) c = '\'';
        if (c == kOpenDouble || c == kCloseDouble) c = '"';
    }
    return text;
}

std::string WithoutReturn(std::string text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// "BOB (V.O.)" gives "BOB".
std::string TrimAtParenthesis(std::string cue) {
    cue = cue.substr(0, cue.find('('));
    Trim(cue, " \t\r");
    return cue;
}

// Automatic marks are never shown as revisions: revision mode is off
// while they are made.
class RevisionModeOff {
public:
    explicit RevisionModeOff(QMRevisionMgr& revisions) : fRevisions(revisions), fWasOn(revisions.GetRevisionMode()) {
        if (fWasOn) fRevisions.SetRevisionMode(false);
    }
    ~RevisionModeOff() {
        if (fWasOn) fRevisions.SetRevisionMode(true);
    }
    RevisionModeOff(const RevisionModeOff&) = delete;
    RevisionModeOff& operator=(const RevisionModeOff&) = delete;

private:
    QMRevisionMgr& fRevisions;
    bool fWasOn;
};

// The undo step of an automatic change joins the user's last action.
void OpenAppendedUndo(std::optional<QMUndoActionScope>& scope, QMSPText& text, int32_t actionID) {
    if (auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase()))
        scope.emplace(base->GetTxText(), actionID, QMUndoAppend::kYes);
}

void PostChanged(QMSPText& text) {
    QMNotificationCenter::Instance()->PostNamedMessage(std::string(QMNotificationNames::kCharacterContinuedChanged),
                                                       &text);
}

}  // namespace

QMAutoContinuedsProcessor::QMAutoContinuedsProcessor(QMScript& script)
    : fScript(script), fAutomatic(script.GetMoreContinued().automaticCharacterContinueds) {
    // Once in every idle period, after half a second of idleness.
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fInvoker = factory->CreateOneShotIdleInvoker(this, 500);
}

QMAutoContinuedsProcessor::~QMAutoContinuedsProcessor() { fInvoker.reset(); }

void QMAutoContinuedsProcessor::TextChanged(int32_t first, int32_t delta) { fPending.TextChanged(first, delta); }

void QMAutoContinuedsProcessor::Perform() {
    const bool automatic = fScript.GetMoreContinued().automaticCharacterContinueds;
    if (automatic != fAutomatic) {
        fAutomatic = automatic;
        AddPendingRange(fScript.GetText().GetDocumentRange());
    }
    if (!HasPendingWork()) return;
    ProcessRange(fPending.Take());
}

void QMAutoContinuedsProcessor::ProcessWholeText() {
    // A changed setting would queue the whole text at the next pass; this
    // pass covers it already.
    fAutomatic = fScript.GetMoreContinued().automaticCharacterContinueds;
    ProcessRange(fScript.GetText().GetDocumentRange());
}

QMGenericRange<int> QMAutoContinuedsProcessor::CueRange(int32_t paragraphStart) {
    QMSPText& text = fScript.GetText();
    const QMGenericRange<int> paragraph = text.GetParagraphRange(paragraphStart);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

void QMAutoContinuedsProcessor::ProcessRange(QMGenericRange<int> range) {
    if (!fAutomatic) return;
    QMSPText& text = fScript.GetText();
    const std::string& continued = fScript.GetMoreContinued().GetContinuedText();
    fScript.RebuildSceneListIfStale();
    // Decided front to back, applied back to front so that no change moves
    // a cue still to come.
    std::vector<std::pair<int32_t, bool>> changes;
    // The whole text's scenes are the scene list just brought up to date
    // (collected over the whole text the same way).
    const bool whole = range.GetStart() <= 0 && range.GetEnd() >= text.GetTextLength();
    const std::vector<QMScene> scenes = whole ? fScript.GetScenes() : fScript.CollectScenes(QMRangeSpec(range));
    for (size_t k = 0; k < scenes.size(); ++k) {
        const QMScene& scene = scenes[k];
        // The scenes collected follow one another: each ends where the next
        // one's heading starts, so the walk need not find its end again.
        const auto begin = k + 1 < scenes.size() ? QMSPParagraphIterator(fScript, scene.GetHeadingOffset(),
                                                                         scenes[k + 1].GetHeadingOffset())
                                                 : scene.BeginParagraphs();
        std::deque<std::string> speakers;
        for (auto i = begin; i != scene.EndParagraphs(); ++i) {
            if (i->GetTypeCode() != kCharacter) continue;
            const std::string cue = WithoutReturn(i->GetText());
            if (IsVoiceOverCue(cue)) {
                speakers.clear();
                continue;
            }
            const std::string name = TrimAtParenthesis(cue);
            const bool inColumn = i->GetColumnText() != nullptr;
            if (i->ContainsInsertionPoint()) {
                // Left alone while typed in, and looked at again later.
                AddPendingRange(i->GetRange());
            } else if (!inColumn) {
                const bool repeat = std::any_of(speakers.begin(), speakers.end(),
                                                [&](const std::string& s) { return EqualsIgnoringAsciiCase(s, name); });
                if (repeat != HasContinued(cue, continued)) changes.emplace_back(i->GetRange().GetStart(), repeat);
            }
            speakers.push_front(name);
            speakers.resize(std::min<size_t>(speakers.size(), static_cast<size_t>(i->GetColumnCount())));
        }
    }
    RevisionModeOff revisions(text.GetTextData().GetRevisionMgr());
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        std::optional<QMUndoActionScope> undo;
        OpenAppendedUndo(undo, text, change->second ? kAddContinuedAction : kRemoveContinuedAction);
        if (change->second)
            AddContinued(change->first);
        else
            RemoveContinued(change->first);
    }
}

void QMAutoContinuedsProcessor::AddContinued(int32_t paragraphStart) {
    QMSPText& text = fScript.GetText();
    const QMGenericRange<int> cue = CueRange(paragraphStart);
    const std::string current = text.GetText(cue);
    const std::string& continued = fScript.GetMoreContinued().GetContinuedText();
    if (continued.empty() || HasContinued(current, continued)) return;
    // The mark as the settings hold it, never curled by smart quotes, so
    // that it reads the same in the cue, at a page top and in every export.
    const std::string insert = !current.empty() && current.back() == ' ' ? continued : " " + continued;
    text.InsertText(insert, QMRangeSpec(cue.GetEnd(), cue.GetEnd()));
    PostChanged(text);
}

void QMAutoContinuedsProcessor::RemoveContinued(int32_t paragraphStart) {
    QMSPText& text = fScript.GetText();
    const QMGenericRange<int> cue = CueRange(paragraphStart);
    const std::string current = Straightened(text.GetText(cue));
    const std::string continued = Straightened(fScript.GetMoreContinued().GetContinuedText());
    if (continued.empty()) return;
    const size_t found = current.find(continued);
    // Only " (CONT'D)" as the mark was added: the space before it and the
    // mark go, never text typed after it nor the paragraph's return.
    if (found == std::string::npos || found == 0 || current[found - 1] != ' ') return;
    const int32_t from = cue.GetStart() + static_cast<int32_t>(found) - 1;
    text.DeleteRange(QMRangeSpec(from, from + 1 + static_cast<int32_t>(continued.size())));
    PostChanged(text);
}

void QMAutoContinuedsProcessor::RemoveAllContinueds() {
    QMSPText& text = fScript.GetText();
    const std::string& continued = fScript.GetMoreContinued().GetContinuedText();
    fScript.RebuildSceneListIfStale();
    std::vector<int32_t> cues;
    for (const QMScene& scene : fScript.CollectScenes(QMRangeSpec(text.GetDocumentRange())))
        for (auto i = scene.BeginParagraphs(); i != scene.EndParagraphs(); ++i)
            if (i->GetTypeCode() == kCharacter && i->GetColumnText() == nullptr &&
                HasContinued(WithoutReturn(i->GetText()), continued))
                cues.push_back(i->GetRange().GetStart());
    RevisionModeOff revisions(text.GetTextData().GetRevisionMgr());
    for (auto cue = cues.rbegin(); cue != cues.rend(); ++cue) {
        std::optional<QMUndoActionScope> undo;
        OpenAppendedUndo(undo, text, kRemoveContinuedAction);
        RemoveContinued(*cue);
    }
}

bool QMAutoContinuedsProcessor::HasContinued(const std::string& cue, const std::string& continued) {
    if (continued.empty()) return false;
    return Straightened(cue).find(Straightened(continued)) != std::string::npos;
}

bool QMAutoContinuedsProcessor::IsVoiceOverCue(const std::string& cue) {
    const size_t open = cue.find('(');
    if (open == std::string::npos) return false;
    std::string extension = cue.substr(open);
    Trim(extension, " \t\r");
    return EqualsIgnoringAsciiCase(extension, "(v.o.)");
}
