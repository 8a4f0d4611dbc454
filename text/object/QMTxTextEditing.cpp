// Reading and changing the characters of a text object, and its selection
// until the selection layer takes that over.

#include <algorithm>

#include "QMException.h"
#include "QMNestedRangeSpec.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "QMTxTextEditing.h"
#include "TxEdit.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxScrap.h"
#include "TxTextAccess.h"

namespace {

// Windows-1252 letters: ASCII, the accented letters 0xC0-0xDE / 0xE0-0xFE
// (less the multiplication and division signs) and four pairs below them.
uint8_t ToUpper1252(uint8_t c) {
    // A small letter lies 32 above its capital, so 0xE9 becomes 0xC9. 0xFF stays out of the range
    // because 0xFF - 32 is 0xDF, another small letter and not its capital; the switch sends it to
    // 0x9F.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return uint8_t(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// Undoes ToUpper1252 pair for pair. 0xD7 plus 32 would give the division sign, and 0xDF has no
// capital in this code page, so both come back unchanged.
uint8_t ToLower1252(uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return uint8_t(c + 32);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

// The characters of [start, end), block by block.
std::string CopyCharacters(TxDocRef document, int32_t start, int32_t end) {
    std::string result;
    // The caller must pass start <= end: a negative difference would turn into a huge size_t here.
    // The clamping in GetText sees to that.
    result.reserve(size_t(end - start));
    TxTextHold hold;
    for (int32_t at = start; at < end;) {
        int32_t count = 0;
        const uint8_t* chars = TxGetTextPtr(document, at, &count, &hold);
        // A missing or empty block ends the copy with what has been gathered so far. Without the
        // test on count, `at` would not advance and the loop would not end.
        if (!chars || count <= 0) break;
        // The last block may reach past the range: with `at` 10, end 25 and a block of 40
        // characters, 15 are taken.
        count = std::min(count, end - at);
        result.append(reinterpret_cast<const char*>(chars), size_t(count));
        at += count;
    }
    return result;
}

// Puts the case styles of the style runs over [start, end) into `text`
// (those characters); answers the parts of the text that belong to
// embedded objects, as offsets into `text`.
std::vector<std::pair<size_t, size_t>> ApplyRunStyles(TxDocRef document, int32_t start, int32_t end,
                                                      QMCaseStyles caseStyles, std::string& text) {
    std::vector<std::pair<size_t, size_t>> objects;
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    // A run reaches up to the offset of the next one, so the last entry serves as an end. Writing
    // i + 1 < size() also copes with an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        // Runs are clipped to the range. With runs at 0, 10 and 30 and the range [5, 20), the
        // first gives 5 to 10 and the second 10 to 20, which are offsets 0 to 5 and 5 to 15 in
        // `text`.
        const int32_t from = std::max(runs[i].offset, start);
        const int32_t to = std::min(runs[i + 1].offset, end);
        if (from >= to) continue;
        const TxStyleInfo style = TxGetStyleRecord(document, runs[i].index);
        // Gathered before the case test, since GetText may drop objects while it ignores case
        // styles. The pairs hold offset and length, ascending and without overlap.
        if (style.embedRef != 0) objects.emplace_back(size_t(from - start), size_t(to - from));
        if (caseStyles != QMCaseStyles::kApply) continue;
        const bool upper = style.attributes[kTxAttrAllCaps] != 0;
        const bool lower = style.attributes[kTxAttrAllLower] != 0;
        if (!upper && !lower) continue;
        for (int32_t at = from; at < to; ++at) {
            auto& c = reinterpret_cast<uint8_t&>(text[size_t(at - start)]);
            // Capitals win where a style sets both attributes. One byte replaces one byte, so the
            // offsets in `objects` stay right.
            c = upper ? ToUpper1252(c) : ToLower1252(c);
        }
    }
    return objects;
}

}  // namespace

std::string QMTxTextEditing::GetText(const QMRangeSpec& range, QMCaseStyles caseStyles, QMObjectMarks marks) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    const int32_t length = GetTextLength();
    // A range beyond the text is cut, not refused: in a text of 100 characters, 90 to 120 reads 90
    // to 100. The end is clamped against the start, so a reversed range reads as empty.
    const int32_t start = std::clamp(resolved.GetStart(), 0, length);
    const int32_t end = std::clamp(resolved.GetEnd(), start, length);
    std::string text = CopyCharacters(GetEngineDocument(), start, end);
    // With case styles ignored and object marks kept the raw characters are the answer, and the
    // walk over the runs is saved.
    if (text.empty() || (caseStyles == QMCaseStyles::kIgnore && marks == QMObjectMarks::kKeep)) return text;
    // The objects are erased from the last to the first, so that an erasure does not shift the
    // offsets still to come: for the pairs (3, 2) and (8, 2) the characters at 8 go first.
    const auto objects = ApplyRunStyles(GetEngineDocument(), start, end, caseStyles, text);
    // Only the characters that stand for objects go; a writer's own "[]"
    // is text like any other.
    if (marks == QMObjectMarks::kDrop)
        for (auto object = objects.rbegin(); object != objects.rend(); ++object)
            text.erase(object->first, object->second);
    return text;
}

uint8_t QMTxTextEditing::GetCharAt(const QMTextPosition& position) {
    const int32_t offset = GetOffset(position);
    // A position outside the text, its end included, reads as a blank instead of reaching the
    // engine.
    if (offset < 0 || offset >= GetTextLength()) return ' ';
    return QMTxWrapper::GetCharAt(offset);
}

int32_t QMTxTextEditing::GetOffsetInParagraph(const QMTextPosition& position) {
    const int32_t offset = GetOffset(position);
    return offset - GetParagraphRange(offset).GetStart();
}

void QMTxTextEditing::InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                          QMRedraw redraw) {
    // The check comes before anything is touched, so a refused edit leaves text, selection and
    // undo steps as they were.
    CheckEditable();
    const DisplayBracket bracket(*this);
    const QMTextUpdateHold hold(*this, redraw);

    // Range and selection are taken before the deletion below, which can move the selection;
    // `onSelection` must tell whether the caller's range was the selection at the start.
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMGenericRange<int> selection = GetSelectionRange();
    const bool onSelection = resolved.GetStart() == selection.GetStart() && resolved.GetEnd() == selection.GetEnd();
    const int32_t start = resolved.GetStart();
    QMFontDesc kept;
    if (start < resolved.GetEnd()) {
        // The format has to be read while the old characters are still there. Attributes that
        // differ within the range come back marked not valid, so putting the format on the new
        // text does not impose them.
        if (keepFormat == QMKeepFormat::kYes) kept = GetCharFormat(QMRangeSpec(resolved));
        DeleteText(QMRangeSpec(resolved));
    }
    // An empty text over a range is a plain deletion, for which DeleteText has already recorded
    // the step and told the listener.
    if (text.empty()) return;

    const auto length = static_cast<int32_t>(text.size());
    // An insertion step takes length and offset, a deletion step start and end; mixing them up
    // would undo the wrong characters.
    PrepareUndo(QMTxStepKind::kInsertion, QMUndoStepValues{length, start, nullptr, 0});
    // Read again because the deletion may have moved the selection. The characters go in with the
    // selection at `start`, and this copy is what puts it back afterwards.
    const QMGenericRange<int> before = GetSelectionRange();
    if (before.GetStart() != start) SetSelection(QMRangeSpec::QMRangeSpecAtOffset(start), QMRedraw::kNo);
    // Kind 2 inserts every character given, the engine's ignored one too.
    TxInsertText(GetEngineDocument(), reinterpret_cast<const uint8_t*>(text.data()), length, start,
                 kTxInsertPlaceholder, 0, DrawMode());
    if (before.GetStart() != start) {
        // The writer's selection stays where it was, moved along when the
        // text went in before it.
        const int32_t shift = before.GetStart() > start ? length : 0;
        // With the selection at 50, five characters put in at 10 move it to 55, and put in at 60
        // they leave it at 50. The selection's start decides the shift for both ends.
        SetSelection(QMRangeSpec(before.GetStart() + shift, before.GetEnd() + shift), redraw);
    }
    NotifyListener(onSelection ? QMTextChange::kSelectionTouched : QMTextChange::kText, QMDelivery::kLater);
    // Last, because the range covers the new characters, which must exist by now. It records a
    // format step apart from the insertion's.
    if (keepFormat == QMKeepFormat::kYes) SetFontDesc(kept, QMRangeSpec(start, start + length), QMPrepareUndo::kYes);
}

void QMTxTextEditing::InsertTexts(const std::vector<QMTextPiece>& pieces, QMRedraw redraw,
                                  const std::function<void(const QMTextPiece&)>& afterEach) {
    // Nothing to insert returns before the check, so an empty list is accepted by a read-only text
    // too.
    if (pieces.empty()) return;
    CheckEditable();
    const QMGenericRange<int> selection = GetSelectionRange();
    // Where the selection holds a piece's offset, the single insertion's own
    // rules decide whether it stays before the piece or takes it in: the
    // pieces then go in one at a time.
    const bool held = std::any_of(pieces.begin(), pieces.end(), [&](const QMTextPiece& piece) {
        // Both ends count: a caret at 10 holds a piece at offset 10.
        return piece.offset >= selection.GetStart() && piece.offset <= selection.GetEnd();
    });
    if (held) {
        // The offsets refer to the text before any insertion. Going from the last piece to the
        // first keeps them true: a piece put in at 20 does not move the place at 5.
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
            InsertText(piece->text, QMRangeSpec::QMRangeSpecAtOffset(piece->offset), QMKeepFormat::kYes, redraw);
            // InsertText returns early for an empty piece, so there is nothing to report.
            if (afterEach && !piece->text.empty()) afterEach(*piece);
        }
        return;
    }
    const DisplayBracket bracket(*this);
    const QMTextUpdateHold hold(*this, redraw);
    std::vector<TxInsertPiece> engine;
    // The engine's pieces point into the strings of `pieces` without copying them, so that vector
    // must stay unchanged until TxInsertPieces returns, also inside `afterEach`.
    engine.reserve(pieces.size());
    for (const QMTextPiece& piece : pieces)
        engine.push_back(TxInsertPiece{piece.offset, reinterpret_cast<const uint8_t*>(piece.text.data()),
                                       static_cast<int32_t>(piece.text.size())});
    // The selection moves along with every piece that goes in before it.
    int32_t shift = 0;
    bool inserted = false;
    // The first callback records the undo step of a piece, the second finishes a piece that is in:
    // selection shift, format step, then the caller's `afterEach`, which therefore finds the
    // format already set.
    TxInsertPieces(
        GetEngineDocument(), engine.data(), static_cast<int32_t>(engine.size()),
        [&](int32_t i) {
            const TxInsertPiece& piece = engine[size_t(i)];
            PrepareUndo(QMTxStepKind::kInsertion, QMUndoStepValues{piece.count, piece.offset, nullptr, 0});
        },
        [&](int32_t i) {
            const TxInsertPiece& piece = engine[size_t(i)];
            inserted = true;
            // Both offsets refer to the text before the insertions. With the caret at 50 and
            // pieces of 3 at 10, 4 at 30 and 5 at 60 the shift is 7 and the caret ends at 57.
            // Equality cannot occur, as `held` has taken that case.
            if (selection.GetStart() > piece.offset) shift += piece.count;
            // The format kept at an insertion point: its own step, as
            // InsertText records it.
            SetFontDesc(QMFontDesc(), QMRangeSpec(piece.offset, piece.offset + piece.count), QMPrepareUndo::kYes);
            if (afterEach) afterEach(pieces[size_t(i)]);
        });
    // The flag is set by the second callback alone, so when no piece went in neither selection nor
    // listener is troubled.
    if (!inserted) return;
    SetSelection(QMRangeSpec(selection.GetStart() + shift, selection.GetEnd() + shift), redraw);
    NotifyListener(QMTextChange::kText, QMDelivery::kLater);
}

void QMTxTextEditing::DeleteText(const QMRangeSpec& range) {
    CheckEditable();
    const DisplayBracket bracket(*this);
    const QMGenericRange<int> selection = GetSelectionRange();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const int32_t start = resolved.GetStart();
    // Not const, as the mark may be left out. In a paragraph from 0 to 10 with its mark at 9, and
    // more text after it, deleting 4 to 10 becomes 4 to 9, while 0 to 10 goes whole. The mark
    // alone, 9 to 10, is one character and is deleted.
    int32_t end = resolved.GetEnd();
    if (start >= end) return;
    // A range that ends with a paragraph's mark but starts inside that
    // paragraph leaves the mark: the next paragraph keeps its own format.
    if (end - start > 1 && GetParagraphRange(start).GetStart() != start &&
        GetParagraphRange(end - 1).GetEnd() == end && end != GetTextLength())
        --end;
    // Recorded with the trimmed end and before the engine call, so the step covers just the
    // characters that go.
    PrepareUndo(QMTxStepKind::kDeletion, QMUndoStepValues{start, end, nullptr, 0});
    DeleteRangeRaw(QMRangeSpec(start, end));
    // Judged by the selection from before the deletion. For the range 3 to 8 a caret at 5 counts
    // as overlapped, a caret at 3 or at 8 does not.
    const bool overlapped = selection.GetStart() < end && start < selection.GetEnd();
    if (overlapped) Post(QMNotificationNames::kSelectionChanged);
    Post(QMNotificationNames::kTextChanged);
    Post(QMNotificationNames::kCheckMaxScroll);
    if (GetSelectionRange().GetStart() == start) RestoreCaret();
    NotifyListener(overlapped ? QMTextChange::kSelectionTouched : QMTextChange::kText, QMDelivery::kLater);
}

QMGenericRange<int> QMTxTextEditing::PasteText(QMTextInterface& source, const QMRangeSpec& range) {
    CheckEditable();
    auto* other = dynamic_cast<QMTxText*>(&source);
    // Refused before any change, since the engine's paste needs the other text's document.
    if (!other) throw QMException("Only text objects can be pasted into a text object", 0);
    PrepareDisplay();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMGenericRange<int> selection = GetSelectionRange();
    const bool onSelection = resolved.GetStart() == selection.GetStart() && resolved.GetEnd() == selection.GetEnd();
    const QMTextUpdateHold hold(*this, QMRedraw::kYes);
    if (resolved.GetStart() < resolved.GetEnd()) DeleteText(QMRangeSpec(resolved));
    SelectRange(QMRangeSpec::QMRangeSpecAtOffset(resolved.GetStart()), QMRedraw::kNo);
    // The paste goes where the selection really landed, and the answered range is counted from
    // there.
    const int32_t caret = GetSelectionRange().GetStart();
    // The deletion above has its own step from DeleteText; this one carries the source document.
    PrepareUndo(QMTxStepKind::kPaste, QMUndoStepValues{0, 0, nullptr, other->GetEngineDocument()});
    const int32_t pasted = other->GetTextLength();
    if (pasted > 0) TxPasteDocument(GetEngineDocument(), other->GetEngineDocument(), caret, false, DrawMode());
    Post(QMNotificationNames::kSelectionChanged);
    Post(QMNotificationNames::kTextChanged);
    NotifyListener(onSelection ? QMTextChange::kSelectionTouched : QMTextChange::kText, QMDelivery::kLater);
    // Counted from the source's length as read before the paste; an empty source gives an empty
    // range at the caret.
    return QMGenericRange<int>(caret, caret + pasted);
}

QMGenericRange<int> QMTxTextEditing::ReplaceText(const std::string& text, const QMRangeSpec& range) {
    // Resolved before the insertion, because the same range may mean other offsets once text and
    // selection have changed.
    const int32_t start = ResolveRange(range).GetStart();
    // The insertion and the scroll to it are drawn once, at the end.
    const QMTextUpdateHold hold(*this, QMRedraw::kYes);
    // The check for a read-only text is left to InsertText, which makes it before changing
    // anything.
    InsertText(text, range, QMKeepFormat::kYes, QMRedraw::kYes);
    Post(QMNotificationNames::kTextChanged);
    const int32_t end = start + static_cast<int32_t>(text.size());
    SelectRange(QMRangeSpec::QMRangeSpecAtOffset(end), QMRedraw::kNo);
    Post(QMNotificationNames::kSelectionChanged);
    ScrollToSelectionStart();
    Post(QMNotificationNames::kScrollPositionChanged);
    return QMGenericRange<int>(start, end);
}

void QMTxTextEditing::TypeText(const std::string& text) {
    CheckEditable();
    if (text.empty()) return;
    const DisplayBracket bracket(*this);
    // The scope has to be open before the step is prepared and stay open until the insertion is
    // done, so that both belong to one action.
    const QMUndoActionScope action(*this, 1);
    PrepareUndo(QMTxStepKind::kTyping, QMUndoStepValues{0, 0, &text, 0});
    // The offset -1 stands where InsertText passes a real one: typed text goes to the selection.
    const int32_t changed = TxInsertText(GetEngineDocument(), reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<int32_t>(text.size()), -1, kTxInsertTyped, 0, DrawMode());
    // Typed text may wait in the engine's buffer; what is read next must
    // see it.
    TxFlushPendingText(GetEngineDocument());
    // Tested after the flush, so the buffer is emptied in either case; without a change no notice
    // goes out.
    if (changed == 0) return;
    NotifyListener(QMTextChange::kSelectionTouched, QMDelivery::kLater);
    Post(QMNotificationNames::kTextChanged);
}

// DeleteText does its engine work through this. Other callers must check for a read-only text
// themselves, as no raw call here does.
void QMTxTextEditing::DeleteRangeRaw(const QMRangeSpec& range) {
    const TxRange resolved = QMRangeToEngine(ResolveRange(range));
    if (resolved.start < resolved.end) TxDeleteText(GetEngineDocument(), &resolved, DrawMode());
}

// Just the start of the range counts: nothing is deleted, and the range's end has no effect.
void QMTxTextEditing::InsertTextRaw(std::string_view text, const QMRangeSpec& range) {
    if (text.empty()) return;
    TxInsertText(GetEngineDocument(), reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()),
                 ResolveRange(range).GetStart(), kTxInsertPlaceholder, 0, 0);
}

// `at` goes to the engine as it is, without resolving or clamping, and the length of `text` says
// how many characters are replaced.
bool QMTxTextEditing::ReplaceCharsInPlaceRaw(int32_t at, std::string_view text) {
    return TxReplaceCharsInPlace(GetEngineDocument(), at, reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<int32_t>(text.size()), DrawMode());
}

// The same engine call as in PasteText, but the selection stays out of it and the range's end is
// ignored, so nothing is replaced.
void QMTxTextEditing::InsertTextFrom(const QMTxText& other, const QMRangeSpec& range) {
    if (other.GetTextLength() == 0) return;
    TxPasteDocument(GetEngineDocument(), other.GetEngineDocument(), ResolveRange(range).GetStart(), false,
                    DrawMode());
}

void QMTxTextEditing::MoveSelectionBy(int32_t count, QMRedraw redraw) {
    const QMGenericRange<int> selection = GetSelectionRange();
    // A selection collapses to a caret counted from its start: 10 to 15 moved by 3 gives a caret
    // at 13, moved by -2 one at 8.
    SelectRange(QMRangeSpec::QMRangeSpecAtOffset(selection.GetStart() + count), redraw);
}
