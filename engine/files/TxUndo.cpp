// Undo records. Every undo and redo is one replacement: the text the edit
// put in (the record's range) is taken out and the text it took out (a
// scrap, or the characters a keystroke deleted) is put back at the range's
// start. The record that redoes is the same replacement the other way.

#include "TxUndo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxScrap.h"
#include "TxTextBlock.h"

namespace {

// One character a keystroke deleted: its byte and the indices of its
// style and paragraph records in the record's own lists.
struct TypedChar {
    uint8_t character;
    uint8_t spare;
    uint16_t style;
    uint16_t par;
    uint16_t spare2;
};
static_assert(sizeof(TypedChar) == 8);

TxMemoryGlobals* MemoryOf(TxDocRef document) { return TxGetGlobals(document)->memory; }

TxUndoRecord Get(TxBlockRef record) {
    TxUndoRecord r;
    TxGetElement(record, 0, &r);
    return r;
}

void Put(TxBlockRef record, const TxUndoRecord& r) { std::memcpy(TxGetElementPtr(record, 0, 0, false), &r, sizeof r); }

// Releases what a record holds and clears it.
void Release(TxBlockRef record) {
    TxUndoRecord r = Get(record);
    if (r.savedText != 0) TxDisposeDocument(r.savedText);
    for (TxBlockRef b : {r.characters, r.styles, r.pars, r.ranges, r.savedArea, r.savedBlock, r.savedInfo})
        TxDisposeBlockIfAny(b);
    Put(record, TxUndoRecord{});
}

TxBlockRef NewRecord(TxDocRef document) {
    return TxNewBlockWithId(MemoryOf(document), sizeof(TxUndoRecord), 1, 1, 0, true);
}

// Keeps the selection's text and range in the record.
void KeepSelection(TxDocRef document, TxUndoRecord& r, TxRange selection) {
    r.savedText = TxCopyRange(document, &selection);
    if (r.savedText == 0) TxRaiseFailure(MemoryOf(document), kTxErrOutOfMemory, 0);
    r.ranges = TxNewBlockFromData(MemoryOf(document), &selection, sizeof(TxRange), 1);
    r.selectionStart = selection.start;
    r.selectionEnd = selection.start;
}

template <class Rec>
uint16_t OwnCopy(TxDocRef document, TxBlockRef* list, const Rec& record, int32_t grow) {
    if (*list == 0) *list = TxNewBlock(MemoryOf(document), sizeof(Rec), 0, grow, true);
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

uint8_t CharAt(TxDocRef document, int32_t offset) {
    TxBlockRef locked = 0;
    int32_t count = 0;
    const uint8_t* chars = TxLocateText(document, offset, &locked, &count);
    const uint8_t c = chars != nullptr ? chars[0] : 0;
    if (locked != 0) TxUnlockBlock(locked);
    return c;
}

// Keystrokes: typed characters, backspace and forward delete.
TxBlockRef PrepareTyping(TxDocRef document, int32_t verb, TxBlockRef previous) {
    const TxRange selection = TxGetSelectionRange(document);
    const bool caret = selection.start == selection.end;
    const int32_t p = selection.start + TxGetPendingCount(document);
    const int32_t length = TxGetTextLength(document);
    if (caret && ((verb == kTxUndoBackspace && p == 0) || (verb == kTxUndoForwardDelete && p >= length)))
        return previous;
    TxBlockRef record = previous;
    TxUndoRecord r = previous != 0 ? Get(previous) : TxUndoRecord{};
    const bool continues = previous != 0 && r.verb == verb && r.end == p && caret;
    if (!continues) {
        if (record != 0) Release(record);
        else record = NewRecord(document);
        r = TxUndoRecord{};
        r.kind = r.verb = int16_t(verb);
        r.start = r.end = p;
        if (!caret) {
            KeepSelection(document, r, selection);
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
    } else {
        const int32_t at = verb == kTxUndoBackspace ? p - 1 : p;
        TypedChar c{};
        c.character = CharAt(document, at);
        c.style = OwnCopy(document, &r.styles, TxGetStyleRecord(document, TxStyleIndexAt(document, at)), 2);
        c.par = OwnCopy(document, &r.pars, TxGetParRecord(document, TxParIndexAt(document, at)), 1);
        if (r.characters == 0) r.characters = TxNewBlock(MemoryOf(document), sizeof(TypedChar), 0, 8, true);
        void* slot = TxAppendElements(r.characters, 1, false);
        std::memcpy(slot, &c, sizeof c);
        TxUnlockBlock(r.characters);
        if (verb == kTxUndoBackspace) {
            r.end -= 1;
            r.start = std::min(r.start, r.end);
        }
    }
    Put(record, r);
    return record;
}

TxBlockRef PrepareReplacement(TxDocRef document, int32_t verb, void* data) {
    const TxRange selection = TxGetSelectionRange(document);
    TxBlockRef record = NewRecord(document);
    TxBlockOwner owner(record);
    TxUndoRecord r{};
    r.kind = r.verb = int16_t(verb);
    if (verb == kTxUndoDelete) {
        const TxRange range = data != nullptr ? *static_cast<const TxRange*>(data) : selection;
        r.start = range.start;
        r.end = range.end;
        if (range.start < range.end) KeepSelection(document, r, range);
    } else {
        const int32_t inserted = verb == kTxUndoPaste ? TxGetTextLength(TxDocRef(reinterpret_cast<uintptr_t>(data)))
                                                      : *static_cast<const int32_t*>(data);
        r.start = selection.start;
        r.end = selection.start + inserted;
        if (selection.start < selection.end) KeepSelection(document, r, selection);
    }
    Put(record, r);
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

// Puts the characters a keystroke deleted back at `at`, each in its own
// style; answers how many went in.
int32_t InsertKept(TxDocRef document, const TxUndoRecord& r, int32_t at) {
    if (r.characters == 0) return 0;
    std::vector<TypedChar> chars(size_t(TxGetBlockCount(r.characters)));
    for (size_t i = 0; i < chars.size(); ++i) TxGetElement(r.characters, int32_t(i), &chars[i]);
    // Backspaces collected the characters from the last one back.
    if (r.kind == kTxUndoBackspace) std::reverse(chars.begin(), chars.end());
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
    TxTidyRuns(document, true, false);
    return int32_t(chars.size());
}

TxBlockRef Perform(TxDocRef document, TxBlockRef record, bool makeRedo) {
    const TxUndoRecord r = Get(record);
    const bool keptOnly = r.kind == kTxUndoBackspace || r.kind == kTxUndoDelete || r.kind == kTxUndoForwardDelete;
    const int32_t length = TxGetTextLength(document);
    const int32_t start = std::clamp(r.start, 0, length);
    const int32_t end = keptOnly ? start : std::clamp(r.end, start, length);
    TxBlockOwner redo(makeRedo ? NewRecord(document) : 0);
    TxUndoRecord back{};
    if (makeRedo && start < end) {
        const TxRange taken{start, end};
        back.savedText = TxCopyRange(document, &taken);
        if (back.savedText == 0) TxRaiseFailure(MemoryOf(document), kTxErrOutOfMemory, 0);
        Put(redo.Get(), back);  // owned from here on, should a failure follow
    }
    if (start < end) {
        const TxRange taken{start, end};
        TxDeleteText(document, &taken, 0);
    }
    int32_t inserted = InsertKept(document, r, start);
    if (r.savedText != 0) {
        TxPasteDocument(document, r.savedText, start + inserted, false, 0);
        inserted += TxGetTextLength(r.savedText);
    }
    TxSetSelectionRange(document, {start, start + inserted});
    if (!makeRedo) return 0;
    back.kind = back.verb = int16_t(-r.kind);
    back.start = start;
    back.end = start + inserted;
    back.userValue = r.userValue;
    Put(redo.Get(), back);
    return redo.Release();
}

}  // namespace

TxBlockRef TxPrepareUndo(TxDocRef document, int32_t verb, void* data) {
    TxBlockRef result = 0;
    const TxBlockRef previous = TxBlockRef(reinterpret_cast<uintptr_t>(data));
    const int32_t code = TxCatchFailure(MemoryOf(document), [&] {
        UndoRunning running(document);
        switch (verb) {
        case kTxUndoTyping:
        case kTxUndoBackspace:
        case kTxUndoForwardDelete: result = PrepareTyping(document, verb, previous); break;
        case kTxUndoDelete:
        case kTxUndoPaste:
        case kTxUndoInsert: result = PrepareReplacement(document, verb, data); break;
        default: TxRaiseFailure(MemoryOf(document), kTxErrBadArgument, verb);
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
    const int32_t code = TxCatchFailure(MemoryOf(document), [&] {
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
