#include "QMAutoContinueds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "QMDualDialogueBlock.h"
#include "QMElement.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMEmbeddedRef.h"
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
#include "QMScriptTextRuns.h"
#include "QMStringUtilities.h"
#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "QMUndoable.h"
#include "TxParagraphBounds.h"
#include "TxRecords.h"
#include "TxRuns.h"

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

void QMAutoContinuedsProcessor::ProcessRange(QMGenericRange<int> range, QMContinuedsWalk walk) {
    if (!fAutomatic) return;
    QMSPText& text = fScript.GetText();
    // Decided front to back, applied back to front so that no change moves
    // a cue still to come.
    const std::vector<QMContinuedChange> changes = CollectChanges(range, walk);
    if (changes.empty()) return;
    RevisionModeOff revisions(text.GetTextData().GetRevisionMgr());
    bool changed = false;
    for (auto change = changes.rbegin(); change != changes.rend();) {
        if (!change->add) {
            std::optional<QMUndoActionScope> undo;
            OpenAppendedUndo(undo, text, kRemoveContinuedAction);
            changed |= RemoveContinued(change->paragraphStart);
            ++change;
            continue;
        }
        // The marks added between two removals go in together: one insertion
        // of many pieces, the same undo steps as one insertion each.
        auto stop = std::find_if(change, changes.rend(), [](const QMContinuedChange& c) { return !c.add; });
        std::vector<QMTextPiece> pieces;
        for (auto add = stop; add != change;) {
            --add;
            if (std::optional<QMTextPiece> piece = ContinuedPiece(add->paragraphStart)) pieces.push_back(*piece);
        }
        if (!pieces.empty()) {
            std::optional<QMUndoActionScope> undo;
            OpenAppendedUndo(undo, text, kAddContinuedAction);
            text.InsertTexts(pieces);
            changed = true;
        }
        change = stop;
    }
    // One notice for the whole pass: the cues changed are the pass's.
    if (changed) PostChanged(text);
}

namespace {

// The speakers of one scene, most recent first, and the cues whose mark
// disagrees with them.
class SpeakerChain {
public:
    // `readBlock` gives the cues of the dual-dialogue block at an offset
    // back to Cue, left column first.
    SpeakerChain(const std::string& continued, std::vector<QMContinuedChange>& changes,
                 std::function<void(int32_t)> readBlock = {})
        : fContinued(continued), fChanges(changes), fReadBlock(std::move(readBlock)) {}

    void StartScene() {
        fSpeakers.clear();
        fBlocks.clear();
    }

    // A dual-dialogue block, read only when a cue after it is compared
    // with its speakers: a block costs far more to read than a paragraph.
    void Block(int32_t offset) { fBlocks.push_back(offset); }

    // A Character paragraph: its text without the return, where it starts,
    // whether it stands in a dual-dialogue column, how many columns its
    // paragraph has and whether it holds the caret (then it waits).
    void Cue(const std::string& cue, int32_t start, bool inColumn, int32_t columns, bool holdsCaret) {
        if (QMAutoContinuedsProcessor::IsVoiceOverCue(cue)) {
            fSpeakers.clear();
            fBlocks.clear();
            return;
        }
        const std::string name = TrimAtParenthesis(cue);
        if (!holdsCaret && !inColumn) {
            ReadBlocks();
            const bool repeat = std::any_of(fSpeakers.begin(), fSpeakers.end(),
                                            [&](const std::string& s) { return EqualsIgnoringAsciiCase(s, name); });
            if (repeat != QMAutoContinuedsProcessor::HasContinued(cue, fContinued)) fChanges.push_back({start, repeat});
        } else if (!inColumn) {
            // Its one column leaves it the only speaker: the blocks before
            // it no longer count.
            fBlocks.clear();
        }
        fSpeakers.push_front(name);
        fSpeakers.resize(std::min<size_t>(fSpeakers.size(), static_cast<size_t>(columns)));
    }

private:
    void ReadBlocks() {
        std::vector<int32_t> blocks;
        blocks.swap(fBlocks);
        for (const int32_t offset : blocks) fReadBlock(offset);
    }

    const std::string& fContinued;
    std::vector<QMContinuedChange>& fChanges;
    std::function<void(int32_t)> fReadBlock;
    std::deque<std::string> fSpeakers;
    std::vector<int32_t> fBlocks;
};

// The cues of a dual-dialogue block's columns, left then right, each
// column's paragraphs in turn (an empty column has one), as the paragraph
// objects walk them.
void ColumnCues(QMSPText& text, QMDualDialogueBlock& block, SpeakerChain& chain) {
    const QMElementList& elements = text.GetElementList();
    for (QMDualDialogueColumn* column : {&block.GetLeftText(), &block.GetRightText()}) {
        for (int32_t at = 0;;) {
            const QMGenericRange<int> paragraph = column->GetParagraphRange(at);
            const QMElement* element = elements.FindByParagraphStyle(column->GetStyleSheetID(at));
            const int32_t code = element ? element->GetTypeCode() : QMDefaultElement().GetTypeCode();
            if (code == kCharacter) chain.Cue(WithoutReturn(column->GetText(paragraph)), paragraph.GetStart(), true, 2, false);
            const int32_t end = paragraph.GetEnd();
            if (end >= column->GetTextLength() || end <= at) break;
            at = end;
        }
    }
}

// The paragraphs of a script text whose base is an engine text, read from
// its characters and runs; a paragraph whose styles no element claims
// counts as the default element's.
class RunWalk {
public:
    RunWalk(QMSPText& text, QMTxText& engineText)
        : fRuns(text, engineText),
          fEngineText(engineText),
          fCaret(text.Resolve(QMRangeSpec(fRuns.Selection())).GetStart()) {}

    int32_t Length() const { return fRuns.Length(); }
    int32_t ParagraphEnd(int32_t offset) const { return fRuns.ParagraphEnd(offset); }
    int32_t TypeCodeAt(int32_t offset) {
        return fRuns.TypeCodeAt(offset, [] { return QMDefaultElement().GetTypeCode(); });
    }

    // The paragraph's text without its return.
    std::string Cue(int32_t start, int32_t end) const {
        const std::string& chars = fRuns.Chars();
        if (end > start && chars[static_cast<size_t>(end - 1)] == '\r') --end;
        return chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }

    bool HoldsCaret(int32_t start, int32_t end) const { return fCaret >= start && fCaret <= end; }

    // Whether a dual-dialogue block stands at the offset: only where its
    // mark does, and then the embed found there says, without reading the
    // block's columns.
    bool HoldsBlock(int32_t offset) {
        if (offset >= Length() || fRuns.Chars()[static_cast<size_t>(offset)] != '[') return false;
        QMEmbeddedRef probe;
        return fEngineText.FindEmbeddedRefBefore(probe, offset, offset + 1, QMEmbeddedRefKind::kDualDialogue) ==
               offset;
    }

private:
    QMScriptTextRuns fRuns;
    QMTxText& fEngineText;
    int32_t fCaret;
};

}  // namespace

std::vector<QMContinuedChange> QMAutoContinuedsProcessor::CollectChanges(QMGenericRange<int> range,
                                                                        QMContinuedsWalk walk) {
    QMSPText& text = fScript.GetText();
    const std::string& continued = fScript.GetMoreContinued().GetContinuedText();
    fScript.RebuildSceneListIfStale();
    std::vector<QMContinuedChange> changes;
    SpeakerChain chain(continued, changes, [&](int32_t offset) {
        if (const std::shared_ptr<QMDualDialogueBlock> block = text.GetBase().GetDualDialogueAt(offset))
            ColumnCues(text, *block, chain);
    });
    // The whole text's scenes are the scene list just brought up to date
    // (collected over the whole text the same way).
    const bool whole = range.GetStart() <= 0 && range.GetEnd() >= text.GetTextLength();
    const std::vector<QMScene> scenes = whole ? fScript.GetScenes() : fScript.CollectScenes(QMRangeSpec(range));
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    std::optional<RunWalk> runs;
    if (walk == QMContinuedsWalk::kFastest && base != nullptr) runs.emplace(text, base->GetTxText());
    for (size_t k = 0; k < scenes.size(); ++k) {
        const QMScene& scene = scenes[k];
        chain.StartScene();
        // The scenes collected follow one another: each ends where the next
        // one's heading starts, so the walk need not find its end again.
        int32_t first = scene.GetHeadingOffset();
        int32_t sceneEnd = k + 1 < scenes.size() ? scenes[k + 1].GetHeadingOffset() : -1;
        if (sceneEnd < 0) {
            const QMGenericRange<int> own = scene.GetRange();
            if (!scene.IsValid() || own.GetStart() > own.GetEnd()) continue;
            first = own.GetStart();
            sceneEnd = own.GetEnd();
        }
        if (!runs) {
            const QMSPParagraphIterator begin(fScript, first, sceneEnd);
            for (auto i = begin; i != scene.EndParagraphs(); ++i) {
                if (i->GetTypeCode() != kCharacter) continue;
                const bool holdsCaret = i->GetColumnText() == nullptr && i->ContainsInsertionPoint();
                // Left alone while typed in, and looked at again later.
                if (holdsCaret) AddPendingRange(i->GetRange());
                chain.Cue(WithoutReturn(i->GetText()), i->GetRange().GetStart(), i->GetColumnText() != nullptr,
                          i->GetColumnCount(), holdsCaret);
            }
            continue;
        }
        // The same paragraphs as the objects' walk: the scene's first one as
        // a plain paragraph, then each after the one before's end, the
        // columns of a dual-dialogue block in its place, up to the scene's
        // end or an empty paragraph.
        for (int32_t at = first;;) {
            const bool block = at != first && runs->HoldsBlock(at);
            // Each paragraph after the first starts where the one before it
            // ended; the first is the scene's heading.
            int32_t start = at;
            int32_t end = 0;
            if (at == first) {
                const QMGenericRange<int> own = text.GetParagraphRange(at);
                start = own.GetStart();
                end = own.GetEnd();
            } else {
                end = runs->ParagraphEnd(at);
            }
            if (block) {
                chain.Block(at);
            } else if (runs->TypeCodeAt(at) == kCharacter) {
                const bool holdsCaret = runs->HoldsCaret(start, end);
                if (holdsCaret) AddPendingRange({start, end});
                chain.Cue(runs->Cue(start, end), start, false, 1, holdsCaret);
            }
            if (end == sceneEnd || end <= start) break;
            at = end;
        }
    }
    return changes;
}

std::optional<QMTextPiece> QMAutoContinuedsProcessor::ContinuedPiece(int32_t paragraphStart) {
    QMSPText& text = fScript.GetText();
    const QMGenericRange<int> cue = CueRange(paragraphStart);
    const std::string current = text.GetText(cue);
    const std::string& continued = fScript.GetMoreContinued().GetContinuedText();
    if (continued.empty() || HasContinued(current, continued)) return std::nullopt;
    // The mark as the settings hold it, never curled by smart quotes, so
    // that it reads the same in the cue, at a page top and in every export.
    return QMTextPiece{cue.GetEnd(), !current.empty() && current.back() == ' ' ? continued : " " + continued};
}

bool QMAutoContinuedsProcessor::RemoveContinued(int32_t paragraphStart) {
    QMSPText& text = fScript.GetText();
    const QMGenericRange<int> cue = CueRange(paragraphStart);
    const std::string current = Straightened(text.GetText(cue));
    const std::string continued = Straightened(fScript.GetMoreContinued().GetContinuedText());
    if (continued.empty()) return false;
    const size_t found = current.find(continued);
    // Only " (CONT'D)" as the mark was added: the space before it and the
    // mark go, never text typed after it nor the paragraph's return.
    if (found == std::string::npos || found == 0 || current[found - 1] != ' ') return false;
    const int32_t from = cue.GetStart() + static_cast<int32_t>(found) - 1;
    text.DeleteRange(QMRangeSpec(from, from + 1 + static_cast<int32_t>(continued.size())));
    return true;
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
    bool changed = false;
    for (auto cue = cues.rbegin(); cue != cues.rend(); ++cue) {
        std::optional<QMUndoActionScope> undo;
        OpenAppendedUndo(undo, text, kRemoveContinuedAction);
        changed |= RemoveContinued(*cue);
    }
    if (changed) PostChanged(text);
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
