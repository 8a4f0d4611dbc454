// Undo records. Every undo and redo is one replacement: the text the edit
// put in (the record's range) is taken out and the text it took out (a
// scrap, or the characters a keystroke deleted) is put back at the range's
// start. The record that redoes is the same replacement the other way.

#include "TxUndo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxEditKeys.h"
#include "TxInvalidate.h"
#include "TxMeasure.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxScrap.h"
#include "TxSelection.h"
#include "TxTextBlock.h"
#include "TxUndo_p.h"

namespace {

using namespace TxUndoDetail;

// One character a keystroke deleted: its byte and the indices of its
// style and paragraph records in the record's own lists.
struct TypedChar {
    uint8_t character;
    uint8_t spare;
    uint16_t style;
    uint16_t par;
    // For a paragraph break: 1 + the index of the format of the paragraph
    // after it, which the deletion joins to this one (0: none).
    uint16_t nextPar;
};
static_assert(sizeof(TypedChar) == 8);

// Releases what a record holds and clears it.
void Release(TxBlockRef record) {
    TxUndoRecord r = Get(record);
    if (r.savedText != 0) TxDisposeDocument(r.savedText);
    for (TxBlockRef b : {r.characters, r.styles, r.pars, r.ranges, r.savedArea, r.savedBlock, r.savedInfo})
        TxDisposeBlockIfAny(b);
    Put(record, TxUndoRecord{});
}

// Keeps the text of the ranges (one copied range each) and the ranges in
// the record.
void KeepRanges(TxDocRef document, TxUndoRecord& r, const std::vector<TxRange>& ranges) {
    if (ranges.empty()) return;
    r.savedText = TxCopyRangeList(document, ranges.data(), int32_t(ranges.size()));
    if (r.savedText == 0) TxRaiseFailure(TxGetDocumentMemory(document), kTxErrOutOfMemory, 0);
    r.ranges = TxNewBlockFromData(TxGetDocumentMemory(document), ranges.data(), sizeof(TxRange),
                                  int32_t(ranges.size()));
    r.selectionStart = ranges.front().start;
    r.selectionEnd = ranges.front().start;
}

// Keeps the text the edit about to be made takes out of the selection:
// each selected range.
void KeepSelection(TxDocRef document, TxUndoRecord& r) {
    KeepRanges(document, r, TxGetRangeList(document, nullptr, false));
}

// The ranges kept in a record.
std::vector<TxRange> KeptRanges(const TxUndoRecord& r) {
    std::vector<TxRange> ranges(r.ranges != 0 ? size_t(TxGetBlockCount(r.ranges)) : 0);
    for (size_t i = 0; i < ranges.size(); ++i) TxGetElement(r.ranges, int32_t(i), &ranges[i]);
    return ranges;
}

template <class Rec>
uint16_t OwnCopy(TxDocRef document, TxBlockRef* list, const Rec& record, int32_t grow) {
    if (*list == 0) *list = TxNewBlock(TxGetDocumentMemory(document), sizeof(Rec), 0, grow, true);
    for (int32_t i = 0; i < TxGetBlockCount(*list); ++i) {
        Rec kept;
        TxGetElement(*list, i, &kept);
        if (std::memcmp(&kept, &record, sizeof record) == 0) return uint16_t(i);
    }
    void* at = TxAppendElements(*list, 1, false);
    std::memcpy(at, &record, sizeof record);
    TxUnlockBlock(*list);
    return uint16_t(TxGetBlockCount(*list) - 1);
}

// The characters a backspace or forward delete at `p` takes out, as the
// key computes them: one caret step (a whole multi-byte character or
// grouped unit, a paragraph break with its line break), less collapsed
// hidden text at either end, which the key leaves alone.
TxRange KeyStep(TxDocRef document, int32_t verb, int32_t p) {
    const int32_t direction = verb == kTxUndoBackspace ? -1 : 1;
    const bool atCaret = TxGetPendingCount(document) == 0;
    const int32_t other = atCaret ? TxMoveByChars(direction, document, false, 0) : p + direction;
    TxRange step{std::min(p, other), std::max(p, other)};
    while (step.start < step.end && TxIsCollapsedHiddenAt(document, step.start)) ++step.start;
    while (step.end > step.start && TxIsCollapsedHiddenAt(document, step.end - 1)) --step.end;
    return step;
}

void KeepCharacter(TxDocRef document, TxUndoRecord& r, int32_t at) {
    TypedChar c{};
    c.character = uint8_t(std::max(TxCharAt(document, at), 0));
    c.style = OwnCopy(document, &r.styles, TxGetStyleRecord(document, TxStyleIndexAt(document, at)), 2);
    c.par = OwnCopy(document, &r.pars, TxGetParRecord(document, TxParIndexAt(document, at)), 1);
    if (TxCharClassAt(document, at, kTxClassParagraphEnd) != 0 && at + 1 < TxGetTextLength(document))
        c.nextPar = uint16_t(1 + OwnCopy(document, &r.pars, TxGetParRecord(document, TxParIndexAt(document, at + 1)), 1));
    if (r.characters == 0) r.characters = TxNewBlock(TxGetDocumentMemory(document), sizeof(TypedChar), 0, 8, true);
    void* slot = TxAppendElements(r.characters, 1, false);
    std::memcpy(slot, &c, sizeof c);
    TxUnlockBlock(r.characters);
}

// Keystrokes: typed characters, backspace and forward delete.
TxBlockRef PrepareTyping(TxDocRef document, int32_t verb, TxBlockRef previous) {
    const TxRange selection = TxGetSelectionRange(document);
    const bool caret = selection.start == selection.end;
    const int32_t p = selection.start + TxGetPendingCount(document);
    const int32_t length = TxGetTextLength(document);
    if (caret && ((verb == kTxUndoBackspace && p == 0) || (verb == kTxUndoForwardDelete && p >= length)))
        return previous;
    const bool deleting = caret && verb != kTxUndoTyping;
    const TxRange step = deleting ? KeyStep(document, verb, p) : TxRange{p, p};
    // Where the step leaves the caret's side: hidden text skipped between
    // them starts a record of its own, so the characters go back in place.
    const int32_t near = verb == kTxUndoBackspace ? step.end : step.start;
    TxBlockRef record = previous;
    TxUndoRecord r = previous != 0 ? Get(previous) : TxUndoRecord{};
    const bool continues = previous != 0 && r.verb == verb && r.end == p && caret && near == p;
    if (!continues) {
        if (record != 0) Release(record);
        else record = NewRecord(document);
        r = TxUndoRecord{};
        r.kind = r.verb = int16_t(verb);
        r.start = r.end = deleting ? near : p;
        if (!caret) {
            KeepSelection(document, r);
            r.start = r.end = selection.start;
            if (verb != kTxUndoTyping) {
                r.verb = kTxUndoBackspace;
                Put(record, r);
                return record;
            }
        }
    }
    if (verb == kTxUndoTyping) {
        r.end += 1;
    } else if (verb == kTxUndoBackspace) {
        // Backspaces collect from the last character back.
        for (int32_t at = step.end - 1; at >= step.start; --at) KeepCharacter(document, r, at);
        r.end -= step.end - step.start;
        r.start = std::min(r.start, r.end);
    } else {
        for (int32_t at = step.start; at < step.end; ++at) KeepCharacter(document, r, at);
    }
    Put(record, r);
    return record;
}

// Edits that replace a range: deleting (3), pasting (5) and inserting
// characters (7, 12, 13).
TxBlockRef PrepareReplacement(TxDocRef document, int32_t verb, void* data) {
    const TxRange selection = TxGetSelectionRange(document);
    TxBlockRef record = NewRecord(document);
    TxBlockOwner owner(record);
    TxUndoRecord r{};
    r.kind = r.verb = int16_t(verb);
    bool keepSelection = selection.start < selection.end;
    int32_t at = selection.start;
    int32_t inserted = 0;
    switch (verb) {
    case kTxUndoDelete: {
        const TxRange range = data != nullptr ? *static_cast<const TxRange*>(data) : selection;
        r.start = range.start;
        r.end = range.end;
        if (data != nullptr && range.start < range.end) KeepRanges(document, r, {range});
        else if (data == nullptr && keepSelection) KeepSelection(document, r);
        Put(record, r);
        return owner.Release();
    }
    case kTxUndoPaste: inserted = TxGetTextLength(TxDocRef(reinterpret_cast<uintptr_t>(data))); break;
    case kTxUndoInsert: inserted = *static_cast<const int32_t*>(data); break;
    case kTxUndoInsertTwo:
        inserted = 2;
        // At a given offset the selection stays: nothing of it is replaced.
        if (data != nullptr) {
            at = *static_cast<const int32_t*>(data);
            keepSelection = false;
        }
        break;
    case kTxUndoInsertAt: {
        const auto& insert = *static_cast<const TxUndoInsertData*>(data);
        at = insert.offset;
        inserted = insert.count;
        keepSelection = false;
        r.kind = kTxUndoInsert;
        break;
    }
    default: break;
    }
    r.start = at;
    r.end = at + inserted;
    if (keepSelection) KeepSelection(document, r);
    Put(record, r);
    return owner.Release();
}

TxBlockRef PrepareState(TxDocRef document, int32_t verb) {
    TxBlockOwner owner(NewRecord(document));
    TxUndoRecord r{};
    r.kind = r.verb = int16_t(verb);
    const TxRange selection = TxGetSelectionRange(document);
    r.start = selection.start;
    r.end = selection.end;
    Put(owner.Get(), r);  // owned from here on, should keeping the state fail
    KeepState(document, verb, r);
    Put(owner.Get(), r);
    return owner.Release();
}

// Sets the undo-running bit of the second attribute word for a scope.
class UndoRunning {
public:
    explicit UndoRunning(TxDocRef document) : fDocument(document), fBefore(TxGetAttributes2(document)) {
        TxSetAttributes2(document, fBefore | kTxAttr2UndoRunning);
    }
    ~UndoRunning() { TxSetAttributes2(fDocument, fBefore); }
    UndoRunning(const UndoRunning&) = delete;
    UndoRunning& operator=(const UndoRunning&) = delete;

private:
    TxDocRef fDocument;
    uint32_t fBefore;
};

std::vector<TypedChar> KeptCharacters(const TxUndoRecord& r) {
    std::vector<TypedChar> chars(r.characters != 0 ? size_t(TxGetBlockCount(r.characters)) : 0);
    for (size_t i = 0; i < chars.size(); ++i) TxGetElement(r.characters, int32_t(i), &chars[i]);
    // Backspaces collected the characters from the last one back.
    if (r.kind == kTxUndoBackspace) std::reverse(chars.begin(), chars.end());
    return chars;
}

// Gives each paragraph the kept characters went back into the format it
// had when they were deleted (a deleted paragraph break had made two
// paragraphs one).
void RestoreParagraph(TxDocRef document, const TxUndoRecord& r, uint16_t par, int32_t offset) {
    TxParInfo kept;
    TxGetElement(r.pars, par, &kept);
    if (TxSamePar(kept, TxGetParRecord(document, TxParIndexAt(document, offset)))) return;
    const int32_t index = TxAddParRecord(0, document, kept, kTxAddUndo);
    const TxRange paragraph = TxParagraphBounds(document, offset);
    TxApplyToRuns(document, TxRunKind::Paragraph, paragraph.start, paragraph.end,
                  [index](const TxStyleRun&) { return index; });
    TxInvalidateText(document, paragraph.start, paragraph.end);
}

void RestoreParagraphs(TxDocRef document, const TxUndoRecord& r, const std::vector<TypedChar>& chars, int32_t at) {
    const int32_t length = TxGetTextLength(document);
    for (size_t i = 0; i < chars.size(); ++i) {
        const int32_t offset = at + int32_t(i);
        RestoreParagraph(document, r, chars[i].par, offset);
        if (chars[i].nextPar != 0 && offset + 1 < length)
            RestoreParagraph(document, r, uint16_t(chars[i].nextPar - 1), offset + 1);
    }
    TxTidyRuns(document, TxTidy::Paragraphs);
}

// Puts the characters a keystroke deleted back at `at`, each in its own
// style; answers how many went in.
int32_t InsertKept(TxDocRef document, const TxUndoRecord& r, int32_t at) {
    const std::vector<TypedChar> chars = KeptCharacters(r);
    if (chars.empty()) return 0;
    std::string text;
    for (const TypedChar& c : chars) text += char(c.character);
    TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), at,
                 kTxInsertPlaceholder, 0, 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        TxStyleInfo style;
        TxGetElement(r.styles, chars[i].style, &style);
        const int32_t index = TxAddStyleRecord(0, document, style, kTxAddUndo);
        const int32_t offset = at + int32_t(i);
        TxApplyToRuns(document, TxRunKind::Style, offset, offset + 1, [index](const TxStyleRun&) { return index; });
    }
    TxTidyRuns(document, TxTidy::Styles);
    RestoreParagraphs(document, r, chars, at);
    return int32_t(chars.size());
}

// Kinds that take only kept text back out (they inserted nothing).
bool PutsBackOnly(int32_t kind) {
    return kind == kTxUndoBackspace || kind == kTxUndoDelete || kind == kTxUndoForwardDelete;
}

// Puts the kept text of an edit over several ranges back, each copied
// range at the start of its own range (in order, so that the ranges before
// are back in place when a range's start is reached). Answers whether it
// could: the scrap holds one copied range per kept range.
bool PutBackInPlace(TxDocRef document, TxDocRef saved, const std::vector<TxRange>& ranges) {
    const std::vector<TxRange> copied = TxGetCopiedRanges(saved);
    if (ranges.size() < 2 || copied.size() != ranges.size()) return false;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const TxDocRef piece = TxCopyRange(saved, &copied[i]);
        if (piece == 0) TxRaiseFailure(TxGetDocumentMemory(document), kTxErrOutOfMemory, 0);
        DocOwner owner(piece);
        TxPasteDocument(document, piece, std::min(ranges[i].start, TxGetTextLength(document)), false, 0);
    }
    return true;
}

// Paragraph formats are whole-paragraph: text put back at [start, end)
// brings the formats its paragraphs had. The paragraph around `start` had
// the format of the first character put back, and the paragraph around
// `end` the format of the last one (the removal joined the rest of that
// paragraph to another), so the parts of those paragraphs outside the
// range take them again.
void RestoreParagraphsAround(TxDocRef document, int32_t start, int32_t end) {
    if (start >= end) return;
    const auto extend = [document](int32_t from, int32_t to, int32_t formatAt) {
        if (from >= to) return;
        const int32_t index = TxParIndexAt(document, formatAt);
        TxApplyToRuns(document, TxRunKind::Paragraph, from, to, [index](const TxStyleRun&) { return index; });
        TxInvalidateText(document, from, to);
    };
    extend(TxParagraphBounds(document, start).start, start, start);
    if (TxCharClassAt(document, end - 1, kTxClassParagraphEnd) == 0)
        extend(end, TxParagraphBounds(document, end - 1).end, end - 1);
    TxTidyRuns(document, TxTidy::Paragraphs);
}

void SelectRanges(TxDocRef document, const std::vector<TxRange>& ranges) {
    std::vector<int32_t> pairs;
    for (const TxRange& r : ranges) pairs.insert(pairs.end(), {r.start, r.end});
    TxSetSelectionList(document, pairs.data(), int32_t(ranges.size()), 0, TxRedraw::No);
}

// An undo takes out the range the edit put in and puts back what it took
// out; when the edit took several ranges out, they go back each in its
// place, and the redo takes them out again.
TxBlockRef PerformReplacement(TxDocRef document, const TxUndoRecord& r, bool makeRedo) {
    const int32_t length = TxGetTextLength(document);
    const int32_t start = std::clamp(r.start, 0, length);
    const std::vector<TxRange> kept = KeptRanges(r);
    // What comes out: a redo of an edit over several ranges takes them all.
    std::vector<TxRange> taken;
    if (r.kind < 0 && kept.size() > 1) {
        taken = kept;
    } else {
        const int32_t end = PutsBackOnly(r.kind) ? start : std::clamp(r.end, start, length);
        if (start < end) taken.push_back({start, end});
    }
    TxBlockOwner redo(makeRedo ? NewRecord(document) : 0);
    TxUndoRecord back{};
    if (makeRedo && !taken.empty()) {
        KeepRanges(document, back, taken);
        Put(redo.Get(), back);  // owned from here on, should a failure follow
    }
    if (taken.size() == 1) {
        TxDeleteText(document, &taken.front(), 0);
    } else if (taken.size() > 1) {
        // As the edit took them: the selection of the ranges, deleted.
        SelectRanges(document, taken);
        TxDeleteText(document, nullptr, 0);
    }
    int32_t inserted = InsertKept(document, r, start);
    const bool inPlace = r.savedText != 0 && r.kind > 0 && PutBackInPlace(document, r.savedText, kept);
    if (r.savedText != 0 && !inPlace) {
        const int32_t at = start + inserted;
        TxPasteDocument(document, r.savedText, at, false, 0);
        inserted += TxGetTextLength(r.savedText);
        RestoreParagraphsAround(document, at, start + inserted);
    }
    if (inPlace) SelectRanges(document, kept);
    else TxSetSelectionRange(document, {start, start + inserted});
    if (!makeRedo) return 0;
    back.kind = back.verb = int16_t(-r.kind);
    back.start = start;
    back.end = start + inserted;
    back.userValue = r.userValue;
    if (inPlace) {
        // The redo takes the ranges out again: it keeps them, not their text.
        TxDisposeBlockIfAny(back.ranges);
        back.ranges = TxNewBlockFromData(TxGetDocumentMemory(document), kept.data(), sizeof(TxRange),
                                         int32_t(kept.size()));
    } else if (taken.size() > 1) {
        back.start = taken.front().start;
        back.end = back.start + inserted;
    }
    Put(redo.Get(), back);
    return redo.Release();
}

TxBlockRef PerformState(TxDocRef document, const TxUndoRecord& r, bool makeRedo) {
    TxBlockOwner redo(makeRedo ? NewRecord(document) : 0);
    if (makeRedo) {
        TxUndoRecord back{};
        back.kind = back.verb = int16_t(-r.kind);
        back.start = r.start;
        back.end = r.end;
        back.userValue = r.userValue;
        Put(redo.Get(), back);
        KeepState(document, r.kind, back);
        Put(redo.Get(), back);
    }
    RestoreState(document, r);
    TxSetSelectionRange(document, {r.start, std::max(r.start, r.end)});
    if (std::abs(r.kind) == kTxUndoFormat) TxUpdateTypingStyle(document);
    return redo.Release();
}

TxBlockRef Perform(TxDocRef document, TxBlockRef record, bool makeRedo) {
    const TxUndoRecord r = Get(record);
    if (IsStateKind(r.kind)) return PerformState(document, r, makeRedo);
    return PerformReplacement(document, r, makeRedo);
}

}  // namespace

void TxUndoDetail::Put(TxBlockRef record, const TxUndoRecord& r) {
    std::memcpy(TxGetElementPtr(record, 0, 0, false), &r, sizeof r);
}

TxBlockRef TxUndoDetail::NewRecord(TxDocRef document) {
    return TxNewBlockWithId(TxGetDocumentMemory(document), sizeof(TxUndoRecord), 1, 1, 0, true);
}

TxBlockRef TxPrepareUndo(TxDocRef document, int32_t verb, void* data) {
    TxBlockRef result = 0;
    const TxBlockRef previous = TxBlockRef(reinterpret_cast<uintptr_t>(data));
    const int32_t code = TxCatchFailure(TxGetDocumentMemory(document), [&] {
        UndoRunning running(document);
        switch (verb) {
        case kTxUndoTyping:
        case kTxUndoBackspace:
        case kTxUndoForwardDelete: result = PrepareTyping(document, verb, previous); break;
        case kTxUndoDelete:
        case kTxUndoPaste:
        case kTxUndoInsert:
        case kTxUndoInsertTwo:
        case kTxUndoInsertAt: result = PrepareReplacement(document, verb, data); break;
        case kTxUndoFormat:
        case kTxUndoPageArea:
        case kTxUndoVisibleArea:
        case kTxUndoExclusionArea:
        case kTxUndoDocInfo: result = PrepareState(document, verb); break;
        default: TxRaiseFailure(TxGetDocumentMemory(document), kTxErrBadArgument, verb);
        }
    });
    if (code != 0) return 0;
    TxCallHook<kTxHookUndoNotify>(document, result, verb, 0);
    return result;
}

TxBlockRef TxPerformUndo(TxDocRef document, TxBlockRef record, bool makeRedo, int32_t, int32_t* failure) {
    if (failure != nullptr) *failure = 0;
    if (record == 0) return 0;
    const int32_t changes = TxGetChangeCount(document);
    const int16_t kind = Get(record).kind;
    TxBlockRef redo = 0;
    const int32_t code = TxCatchFailure(TxGetDocumentMemory(document), [&] {
        UndoRunning running(document);
        redo = Perform(document, record, makeRedo);
    });
    TxCallHook<kTxHookUndoNotify>(document, record, 0, 1);
    TxSetChangeCount(document, changes + (kind > 0 ? -1 : 1));
    if (code != 0) {
        if (failure != nullptr) *failure = code;
        return 0;
    }
    return redo;
}

void TxDisposeUndo(TxBlockRef record) {
    if (record == 0 || !TxIsValidBlock(record)) return;
    Release(record);
    TxDisposeBlock(record);
}

int32_t TxGetUndoVerb(TxBlockRef record) { return record != 0 ? Get(record).kind : 0; }

void TxSetUndoUserValue(TxBlockRef record, int32_t value) {
    TxUndoRecord r = Get(record);
    r.userValue = value;
    Put(record, r);
}

int32_t TxGetUndoUserValue(TxBlockRef record) { return Get(record).userValue; }
