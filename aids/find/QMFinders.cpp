/*
 * Moves the selection of a text display to a scene, paragraph, page, revised stretch or script
 * note. A finder first gets from the display the kind of text it needs and returns quietly when
 * that is missing. It then works out a target from the selection or from the name given, and hands
 * it to GoToParagraphData or to the display's own select-and-show calls. A step that finds no
 * target beeps and leaves the selection alone, while an unknown scene number or page label raises
 * an alert.
 */
#include "QMFinders.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "QMAlert.h"
#include "QMDeletionMgr.h"
#include "QMDialogFactory.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMMultiPageText.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMParDataFinder.h"
#include "QMParDataObject.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMRevisionMgr.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextRevisedRuns.h"
#include "QMSPTxTextBase.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"
#include "QMUserLiason.h"

namespace {

using Range = QMGenericRange<int>;

void Beep() {
    if (auto* liason = QMUserLiason::Instance()) liason->Beep(0);
}

// A null display gives a null script, so a caller that has tested the result may dereference the
// display without another check.
QMSPText* ScriptOf(QMTextDisplay* display) {
    return display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
}

QMTxText* TxTextOf(QMTextDisplay* display) {
    return display ? dynamic_cast<QMTxText*>(display->GetTextInterface()) : nullptr;
}

// The text interface is used unchecked. Callers must first have obtained a script, a paginated
// text or another non-null interface from the same display.
Range SelectionOf(QMTextDisplay& display) {
    return display.GetTextInterface()->ResolveRange(QMProgramRangeSpecs::Selection());
}

void ShowRange(QMTextDisplay& display, Range range) {
    display.Activate();
    display.SelectRange(QMRangeSpec(range), QMRedraw::kYes);
    // The range was selected just above, so the Selection() spec names that same range here and
    // this call serves to scroll it into view.
    display.SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMProgramRangeSpecs::Selection());
}

// The paragraph after (or before) the selection's paragraph whose style is
// that of the element; beeps when there is none.
void StepToParagraphOf(const QMElement& element, QMDirection direction, QMTextDisplay& display, QMTxText& text) {
    // The match is by paragraph style ID and not by element name, so paragraphs of another element
    // with the same style ID would be found too.
    const int32_t style = element.GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID();
    // Only the start of the selection counts: a selection over several paragraphs steps from its
    // first one. Forward, kSkip keeps the search from answering the paragraph it starts in.
    const QMTextPosition from(SelectionOf(display).GetStart());
    const int32_t found =
        direction == QMDirection::kForward
            ? text.FindNextParagraphOfStyle(style, QMTxText::QMCurrentParagraph::kSkip, 0, nullptr, from)
            : text.FindPreviousParagraphOfStyle(style, from);
    if (found < 0) {
        Beep();
        return;
    }
    GoToParagraphData(QMParDataObject({}, found), display);
}

}  // namespace

// Scenes.

void QMSceneFinder::Find(const std::string& number, QMTextDisplay* display) {
    QMSPText* script = ScriptOf(display);
    QMSceneNumberMgr* numbers = script ? script->GetSceneNumberMgr() : nullptr;
    // An empty number returns here without an alert; the alert below is for a number that was
    // given but is not in the script.
    if (!numbers || number.empty()) return;
    const int32_t offset = numbers->FindParDataText(QMParDataKind::kSceneNumber, number);
    if (offset < 0) {
        ShowAlert(kNoSuchScene, {}, kQMAlertButtonsOK, QMDialogType());
        return;
    }
    GoToParagraphData(QMParDataObject(number, offset), *display);
}

void QMSceneFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string&) {
    QMSPText* script = ScriptOf(display);
    QMTxText* text = TxTextOf(display);
    const QMElement* heading = script ? script->GetElementList().GetSceneHeadingElement() : nullptr;
    // The heading comes from the script's own element list, so a script without a scene heading
    // element has nothing to step to and there is no beep.
    if (!heading || !text) return;
    StepToParagraphOf(*heading, direction, *display, *text);
}

// Paragraphs.

void QMParagraphFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string& element) {
    QMSPText* script = ScriptOf(display);
    QMTxText* text = TxTextOf(display);
    if (!script || !text) return;
    const QMElementList& elements = script->GetElementList();
    const QMElement* found = elements.FindByName(element);
    // The element name wins over the display name, so a text that is one element's name and
    // another's display name picks the former.
    if (!found) found = elements.FindByDisplayName(element);
    if (!found) return;
    StepToParagraphOf(*found, direction, *display, *text);
}

bool QMParagraphFinder::FindText(const std::string& text, QMDirection direction, QMTextDisplay* display) {
    if (!display || !display->GetTextInterface() || text.empty()) return false;
    // The engine reaches the text only through this pointer. It is set before the engine is used
    // and cleared after the search, so the engine keeps no display between calls that might be
    // destroyed meanwhile.
    fEngine.fDisplay = display;
    // From the selection: forward past its end, backward before its start.
    fEngine.ResetSearch();
    // Match case is on, whole word off and the wrap prompt suppressed, so running off the text
    // ends in the beep below and not in a question.
    const bool found = fEngine.FindNext(text, true, false, direction == QMDirection::kBackward, true);
    fEngine.fDisplay = nullptr;
    if (!found) Beep();
    return found;
}

// Pages.

void QMPageFinder::Find(const std::string& label, QMTextDisplay* display) {
    auto* pages = display ? dynamic_cast<QMMultiPageText*>(display->GetTextInterface()) : nullptr;
    if (!pages) return;
    const QMTextPosition focus(SelectionOf(*display).GetStart());
    // When the label is already that of the page holding the selection's start, the selection
    // stays where it is and is not moved to the top of the page.
    if (pages->GetPageLabelAt(focus, QMLayout::kUpdate) == label) return;
    const int32_t index = pages->ParsePageLabel(label);
    int32_t offset = -1;
    // The offset stays -1 unless the index is a real page, so a label that cannot be parsed and a
    // page beyond the count both end in the alert below.
    if (index != kQMPageNotFound && index >= 0 && index < pages->GetPageCount(QMLayout::kUpdate))
        offset = pages->ResolveRange(QMPageRangeSpec(index)).GetStart();
    if (offset < 0) {
        ShowAlert(MakeResourceString(QMStringKeys::kCore[48]), {}, kQMAlertButtonsOK, QMDialogType());
        return;
    }
    display->Activate();
    display->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(offset, offset));
}

void QMPageFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string&) {
    auto* pages = display ? dynamic_cast<QMMultiPageText*>(display->GetTextInterface()) : nullptr;
    if (!pages) return;
    const int32_t current = pages->GetPageIndexAt(QMTextPosition(SelectionOf(*display).GetStart()), QMLayout::kUpdate);
    // The tests below cover `current` as well as `wanted`: with no page found, a current of -1
    // stepping forward would give 0 and look like a valid first page. With ten pages, forward from
    // index 9 gives 10, which beeps.
    const int32_t wanted = current + (direction == QMDirection::kForward ? 1 : -1);
    // Past the last page or before the first: there is no label to go to.
    if (current < 0 || wanted < 0 || wanted >= pages->GetPageCount(QMLayout::kUpdate)) {
        Beep();
        return;
    }
    // Find takes a label, so the index is turned into one here and parsed back there.
    Find(pages->GetPageLabel(wanted), display);
}

// Revisions.

namespace {

// The revised stretches of one set: its runs in the text and its deletion
// marks (a mark is a caret's width, at its offset).
class RevisedStretches {
public:
    RevisedStretches(QMSPText& script, QMTxText& text, int32_t id) {
        const QMSPTextRevisedRuns runs(text);
        for (auto run = runs.FindNextRevisedRun(0); run; run = runs.FindNextRevisedRun(run->end)) {
            if (run->id == id) fRuns.push_back({run->start, run->end});
            // The next search starts at this run's end. A run that does not advance could be
            // returned again without end, so the walk stops there.
            if (run->end <= run->start) break;
        }
        for (const QMDeletionRun& mark : script.GetScript().GetDeletionMgr().GetDeletionRuns())
            if (mark.GetRevisionID() == id) fRuns.push_back({mark.GetOffset(), mark.GetOffset()});
        // Next and Previous depend on this order. At equal starts the shorter range comes first,
        // so a deletion mark stands before a run that begins at the same offset.
        std::ranges::sort(fRuns, [](Range a, Range b) {
            return a.GetStart() != b.GetStart() ? a.GetStart() < b.GetStart() : a.GetEnd() < b.GetEnd();
        });
    }

    // Forward: the first stretch after `from` (the rest of a run that holds
    // it; a mark right at `from` is where the writer stands already),
    // widened over the runs that touch it.
    std::optional<Range> Next(int32_t from) const {
        // With runs 10-20 and 20-25 and a mark at 20, a search from 12 takes the rest of the first
        // run, 12-20. The mark and the second run both start no later than 20, so the result grows
        // to 12-25.
        auto at = std::ranges::find_if(fRuns, [&](Range r) { return r.GetEnd() > from; });
        if (at == fRuns.end()) return std::nullopt;
        Range found(std::max(at->GetStart(), from), at->GetEnd());
        for (++at; at != fRuns.end() && at->GetStart() <= found.GetEnd(); ++at)
            found = Range(found.GetStart(), std::max(found.GetEnd(), at->GetEnd()));
        return found;
    }

    // Backward: the stretch that ends last before `to` (the part of a run
    // that holds it before `to`), widened over the runs that touch it.
    std::optional<Range> Previous(int32_t to) const {
        // The same ranges searched back from 22 give 20-22 first. The mark and the run 10-20 both
        // end at 20 and so touch it, which makes the result 10-22.
        auto at = std::find_if(fRuns.rbegin(), fRuns.rend(), [&](Range r) { return r.GetStart() < to; });
        if (at == fRuns.rend()) return std::nullopt;
        Range found(at->GetStart(), std::min(at->GetEnd(), to));
        for (++at; at != fRuns.rend() && at->GetEnd() >= found.GetStart(); ++at)
            found = Range(std::min(found.GetStart(), at->GetStart()), found.GetEnd());
        return found;
    }

private:
    std::vector<Range> fRuns;
};

}  // namespace

void QMRevisionFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string& set) {
    QMSPText* script = ScriptOf(display);
    QMTxText* text = TxTextOf(display);
    if (!script || !text) return;
    QMRevisionMgr& revisions = script->GetTextData().GetRevisionMgr();
    const QMRevisionObject* chosen = set.empty() ? nullptr : revisions.FindSetByName(set);
    // GetActiveRevision returns a reference, so it is asked only when the script has at least one
    // set. A name that matches no set leaves `chosen` null, and the command ends without a beep.
    if (set.empty() && !revisions.GetRevisionSets().empty()) chosen = &revisions.GetActiveRevision();
    if (!chosen) return;
    const RevisedStretches stretches(*script, *text, chosen->GetID());
    const Range selection = SelectionOf(*display);
    // Searching from the far edge of the selection in either direction keeps a stretch that was
    // just selected from being found again.
    const std::optional<Range> found = direction == QMDirection::kForward ? stretches.Next(selection.GetEnd())
                                                                           : stretches.Previous(selection.GetStart());
    if (!found) {
        Beep();
        return;
    }
    ShowRange(*display, *found);
}

// Script notes.

void QMScriptNoteFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string&) {
    QMSPText* script = ScriptOf(display);
    if (!script) return;
    QMSPParagraphDataMgr& paragraphs = script->GetParagraphDataMgr();
    const Range selection = SelectionOf(*display);
    // Paragraphs are compared by their starts, so notes in the paragraph that holds the
    // selection's start are passed over both ways.
    const Range here = script->GetParagraphRange(selection.GetStart());
    std::optional<Range> found;
    int32_t note = -1;
    for (int32_t i = 0; i < paragraphs.GetRunCount(); ++i) {
        const QMSPParagraphRun* run = paragraphs.GetRun(i);
        if (!run || run->GetNoteIds().empty()) continue;
        const Range paragraph = script->GetParagraphRange(run->GetStart());
        const bool ahead = direction == QMDirection::kForward && paragraph.GetStart() > here.GetStart();
        const bool behind = direction == QMDirection::kBackward && paragraph.GetStart() < here.GetStart();
        // The loop relies on the runs being in text order. Forward stops at the first match, while
        // backward goes on overwriting `found`, so the last match before the selection remains.
        // With notes in paragraphs starting at 100, 300 and 500 and the caret in the one at 300,
        // forward gives 500 and backward 100.
        if (ahead || behind) {
            found = paragraph;
            note = run->GetNoteIds().front();
        }
        if (ahead) break;
    }
    if (!found) {
        Beep();
        return;
    }
    GoToParagraphData(QMParDataObject({}, found->GetStart()), *display);
    // The navigator's script-note list and pane show the paragraph's
    // first note.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostMessage(QMNotification(QMSelectScriptNoteMessage(note), display->AsSender()));
}
