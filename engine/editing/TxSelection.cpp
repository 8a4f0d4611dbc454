/*
 * Sets and reports a document's selection, switches its active state and runs the idle step. A new
 * selection passes through offset resolving and unit snapping, and is then stored as pairs of
 * select points with a range count. A count of 0 marks the one stored pair as a caret. When redraw
 * is asked, the old caret is hidden before the points change, and the highlight is rebuilt from
 * the new points before it is shown. Activation and idling work on the document's attribute bits
 * and call out to style procedures and hooks.
 */
#include "TxSelection.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxFindWord.h"
#include "TxLineLookup.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"
#include "TxStyleInfo.h"

namespace {

constexpr uint32_t kAttr2IdleWhileInactive = 0x10000;
constexpr int kAttrBlink = 24;

TxWordBlanks WordsTakeBlanks(TxDocRef document) {
    return (TxGetAttributes(document) & kTxAttrWordsWithoutBlanks) ? TxWordBlanks::Without : TxWordBlanks::With;
}

// The word at `offset`; with TxEmptyWiden::Backwards the word that ends
// there, when there is one, is preferred.
TxUnit Word(TxDocRef document, int32_t offset, TxEmptyWiden prefer, TxWordBlanks blanks) {
    TxUnit u{offset, offset};
    // The backwards probe looks at the character before `offset`, without blanks, because trailing
    // blanks could move the end past `offset` and hide the match. If the word found from 2 is 0 to
    // 3, offset 3 takes it. Blanks are added by a second lookup once the match is certain.
    if (prefer == TxEmptyWiden::Backwards && offset > 0) {
        TxFindWord(document, offset - 1, &u.start, &u.end, TxEmptyWiden::Backwards, TxWordBlanks::Without);
        if (u.end == offset && u.start < offset) {
            if (blanks == TxWordBlanks::With)
                TxFindWord(document, offset - 1, &u.start, &u.end, TxEmptyWiden::Backwards, blanks);
            return u;
        }
    }
    // Also reached when the backwards probe found no word ending here; its result in `u` is then
    // overwritten.
    TxFindWord(document, offset, &u.start, &u.end, TxEmptyWiden::Forwards, blanks);
    return u;
}

// A run ends where the next one begins, and the last one at the text's end. With runs at 0, 5 and
// 12 in a text of 12, offset 7 gives 5 to 12. The final `min` keeps an end from passing the text
// length.
TxUnit StyleRun(TxDocRef document, int32_t offset) {
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    const int32_t length = TxGetTextLength(document);
    const int32_t at = TxFindRun(document, TxRunKind::Style, offset);
    const int32_t start = runs[size_t(at)].offset;
    const int32_t end = size_t(at) + 1 < runs.size() ? runs[size_t(at) + 1].offset : length;
    return {start, std::min(end, length)};
}

// Opens drawing for the scope when redraw is asked. It keeps the document
// it opened drawing for (none when it did not), so that the close always
// names a document it was given.
class MaybeDrawing {
public:
    MaybeDrawing(TxDocRef document, TxRedraw redraw) : fDocument(redraw == TxRedraw::Yes ? document : 0) {
        if (fDocument != 0) TxBeginDeviceDrawing(fDocument, nullptr);
    }
    ~MaybeDrawing() {
        if (fDocument != 0) TxEndDeviceDrawing(fDocument);
    }
    // A copy would end the same drawing a second time from its own destructor.
    MaybeDrawing(const MaybeDrawing&) = delete;
    MaybeDrawing& operator=(const MaybeDrawing&) = delete;

private:
    TxDocRef fDocument;
};

}  // namespace

// The order of the tests is the precedence when several unit flags are set: word and line together
// (0x000A) give the word. `backwards` matters for words alone.
TxUnit TxSelectionUnit(TxDocRef document, int32_t offset, int32_t modifiers, bool backwards) {
    if (modifiers & kTxSelWord) {
        const TxEmptyWiden prefer = backwards ? TxEmptyWiden::Backwards : TxEmptyWiden::Forwards;
        return Word(document, offset, prefer, WordsTakeBlanks(document));
    }
    if (modifiers & kTxSelParagraph) {
        const TxRange p = TxParagraphBounds(document, offset);
        return {p.start, p.end};
    }
    if (modifiers & kTxSelLine) {
        TxUnit u{};
        TxFindLine(document, offset, &u.start, &u.end);
        return u;
    }
    if (modifiers & kTxSelControlRun) {
        TxUnit u{};
        TxFindControlRun(document, offset, &u.start, &u.end, false);
        return u;
    }
    if (modifiers & kTxSelStyleRun) return StyleRun(document, offset);
    return {offset, offset};
}

void TxGetSelection(TxDocRef document, int32_t* start, int32_t* end) {
    const TxRange r = TxGetSelectionRange(document);
    if (start != nullptr) *start = r.start;
    if (end != nullptr) *end = r.end;
}

void TxSetSelection(TxDocRef document, int32_t start, int32_t end, int32_t modifiers, TxRedraw redraw) {
    TxDocLock(document)->caretPoint = TxPoint{};
    MaybeDrawing drawing(document, redraw);
    if (redraw == TxRedraw::Yes) TxDisplayVerb(document, kTxHideCaret);
    // Noted before the offsets are resolved, since -1 can't be recognised afterwards. An end kept
    // this way is not snapped to a unit.
    const bool keepEnd = (modifiers & kTxSelExtend) && end == -1;
    const bool keepStart = (modifiers & kTxSelExtend) && start == -1;
    end = TxResolveOffset(document, end);
    start = TxResolveOffset(document, start);
    uint16_t flags = kTxPointNeedsLocating;
    if (modifiers & kTxSelWord) {
        // The start prefers a word ending there and leaves blanks out; the end looks forwards and
        // takes blanks as the document's attribute says.
        if (!keepStart) start = Word(document, start, TxEmptyWiden::Backwards, TxWordBlanks::Without).start;
        if (!keepEnd) end = Word(document, end, TxEmptyWiden::Forwards, WordsTakeBlanks(document)).end;
        if (start != end) flags = kTxPointNeedsLocating | kTxPointMadeByUnit;
    } else if (modifiers & (kTxSelParagraph | kTxSelLine | kTxSelControlRun | kTxSelStyleRun)) {
        // Each end is snapped by itself, so the range grows to whole units at both sides. With
        // paragraphs 0 to 10 and 10 to 25, a range of 3 to 12 becomes 0 to 25.
        if (!keepStart) start = TxSelectionUnit(document, start, modifiers, false).start;
        if (!keepEnd) end = TxSelectionUnit(document, end, modifiers, false).end;
    }
    TxSelectPoint first = TxMakeSelectPoint(start, flags), second = TxMakeSelectPoint(end, flags);
    std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
    int32_t ranges = TxGetSelectionCount(document);
    if (modifiers & kTxSelAddRange) {
        // A caret is stored as two points with a count of 0, so this drops it before the first
        // range is added. With two ranges the four points stay, and the new pair makes six points
        // and a count of 3.
        points.resize(size_t(ranges) * 2);
        points.push_back(first);
        points.push_back(second);
        ++ranges;
    } else {
        points = {first, second};
        ranges = start != end ? 1 : 0;
    }
    TxSetSelectPoints(document, points, ranges);
    // A caret is its own anchor. For a range the anchor is left alone here; TxMoveSelection sets
    // it after this call.
    if (ranges == 0) TxDocLock(document)->anchorOffset = start;
    TxDocLock(document)->attributes |= kTxAttrSelectionChanged;
    if (redraw == TxRedraw::Yes) {
        TxRebuildHighlight(document, TxKeepPrevious::No);
        TxDisplayVerb(document, kTxShowSelection);
    }
    if (ranges == 0) TxUpdateTypingStyle(document);
}

void TxSetSelectionList(TxDocRef document, const int32_t* pairs, int32_t pairCount, int32_t base, TxRedraw redraw) {
    if (pairs == nullptr || pairCount <= 0) return;
    MaybeDrawing drawing(document, redraw);
    if (redraw == TxRedraw::Yes) TxDisplayVerb(document, kTxHideCaret);
    std::vector<TxSelectPoint> points;
    // Reads two offsets per pair, so `pairs` must hold 2 * pairCount values. Sums below 0 become
    // 0, which keeps a negative offset from being resolved as a special value: 3 and 9 with base
    // -5 give 0 and 4.
    for (int32_t i = 0; i < 2 * pairCount; ++i)
        points.push_back(TxMakeSelectPoint(TxResolveOffset(document, std::max(pairs[i] + base, 0))));
    TxSetSelectPoints(document, points, pairCount);
    TxDocLock(document)->caretPoint = TxPoint{};
    if (redraw == TxRedraw::Yes) {
        TxRebuildHighlight(document, TxKeepPrevious::No);
        TxDisplayVerb(document, kTxShowSelection);
    }
}

void TxGetActiveState(TxDocRef document, int16_t* selection, int16_t* caret) {
    const uint32_t attributes = TxGetAttributes(document);
    // Answers 1 or 2 and never 0, so the values can be handed back to TxSetActiveState to restore
    // both states.
    if (selection != nullptr) *selection = (attributes & kTxAttrSelectionInactive) ? 2 : 1;
    if (caret != nullptr) *caret = (attributes & kTxAttrCaretInactive) ? 2 : 1;
}

namespace {

void NotifyActivation(TxDocRef document, int16_t selection, int16_t caret, TxRedraw redraw) {
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    const int32_t length = TxGetTextLength(document);
    // The last entry is not visited as a run, because each run takes its end from the entry after
    // it. `runs` is a local copy, so a procedure that changes the document's runs does not disturb
    // the loop.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const TxStyleInfo style = TxGetStyleRecord(document, runs[i].index);
        if (!(style.styleFlags & kTxStyleActivation) || runs[i].offset >= length) continue;
        auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcActivate>::Proc>(style.procs[kTxStyleProcActivate]);
        if (proc == nullptr) continue;
        // The selection state goes in the high 16 bits and the caret state in the low ones:
        // selection 2 with caret 1 is 0x00020001.
        const int32_t states = (int32_t(uint16_t(selection)) << 16) | uint16_t(caret);
        proc(document, &style, runs[i].offset, std::min(runs[i + 1].offset, length), nullptr, states,
             redraw == TxRedraw::Yes ? 1 : 0);
    }
}

}  // namespace

// The document counts as active only while neither inactive bit is set. Changing one state while
// the other stays inactive stores the bit but notifies no style.
void TxSetActiveState(TxDocRef document, int16_t selection, int16_t caret, TxRedraw redraw) {
    uint32_t attributes = TxGetAttributes(document);
    const bool wasActive = !(attributes & (kTxAttrSelectionInactive | kTxAttrCaretInactive));
    if (selection == 1) attributes &= ~kTxAttrSelectionInactive;
    if (selection == 2) attributes |= kTxAttrSelectionInactive;
    if (caret == 1) attributes &= ~kTxAttrCaretInactive;
    if (caret == 2) attributes |= kTxAttrCaretInactive;
    TxDocLock(document)->attributes = attributes;
    const bool active = !(attributes & (kTxAttrSelectionInactive | kTxAttrCaretInactive));
    const bool caretOnly = TxGetSelectionCount(document) == 0;
    if (active == wasActive) {
        if (redraw == TxRedraw::Yes && caretOnly && active) {
            TxDrawingBracket drawing(document);
            TxDisplayVerb(document, kTxShowSelection);
        }
        return;
    }
    // Read back from the attributes, so that the procedures get 1 or 2 even where the caller
    // passed 0.
    int16_t s = 0, c = 0;
    TxGetActiveState(document, &s, &c);
    if (redraw == TxRedraw::No) {
        NotifyActivation(document, s, c, redraw);
        return;
    }
    TxDrawingBracket drawing(document);
    // Styles are told before the caret is shown active, but after it is shown inactive.
    if (active) NotifyActivation(document, s, c, redraw);
    if (caretOnly) TxDisplayVerb(document, active ? kTxShowActive : kTxShowInactive);
    if (!active) NotifyActivation(document, s, c, redraw);
}

int32_t TxIdle(TxDocRef document) {
    const uint32_t now = uint32_t(std::time(nullptr));
    bool tick;
    {
        TxDocLock d(document);
        // Compared as unsigned seconds to match the cast used when storing. `state` is 1 for the
        // first call in a new second and 2 for further calls within it.
        tick = now != uint32_t(d->lastTick);
        if (tick) d->lastTick = int32_t(now);
    }
    const int32_t state = tick ? 1 : 2;
    // Runs before the activity test, so the hook is also called for inactive documents, and
    // outside the lock's scope.
    TxCallHook<kTxHookIdle>(document, state);
    const uint32_t attributes = TxGetAttributes(document);
    if (attributes & (kTxAttrSelectionInactive | kTxAttrCaretInactive | kTxAttrNoCaret)) return 0;
    const int32_t inserted = TxFlushPendingText(document) != 0 ? 1 : 0;
    // Counted after the flush, because inserting pending text can change the selection.
    if (TxGetSelectionCount(document) == 0) {
        TxDrawingBracket drawing(document);
        TxDisplayVerb(document, state);
    }
    return inserted;
}
