/*
 * Puts a link's text into the document first and then makes or changes the link over exactly the
 * characters inserted, through the overloads that take no text. Null or empty text goes straight
 * to those overloads. When the insertion yields an empty range, both functions return false
 * without touching any link. Characters already in the given range are not removed here; only its
 * start is used.
 */
#include "TxLinkText.h"

#include <algorithm>
#include <cstring>

#include "TxDocument.h"
#include "TxEdit.h"

namespace {

// Inserts the text at `at`; answers the range it now covers, or an empty
// range when nothing went in.
TxRange InsertLinkText(TxDocRef document, int32_t at, const char* text) {
    const int32_t length = int32_t(std::strlen(text));
    at = std::clamp(at, 0, TxGetTextLength(document));
    // A result of 0 means nothing was inserted. Otherwise three bytes put in at 10 give [10, 13).
    if (TxInsertText(document, reinterpret_cast<const uint8_t*>(text), length, at, kTxInsertBulk, 0, 0) == 0)
        return TxRange{at, at};
    return TxRange{at, at + length};
}

// A range given backwards, such as {9, 4}, becomes {4, 9}, so the text goes in at its lower end.
TxRange Ordered(TxRange range) {
    if (range.start > range.end) std::swap(range.start, range.end);
    return range;
}

}  // namespace

bool TxNewLinkSource(TxDocRef document, const TxRange* range, const char* name, const char* text, TxLinkProc proc,
                     int16_t style0, int16_t style1, int16_t style2, int32_t drawMode) {
    if (text == nullptr || *text == 0) return TxNewLinkSource(document, range, name, proc, style0, style1, style2, drawMode);
    const TxRange where = Ordered(range != nullptr ? *range : TxGetSelectionRange(document));
    const TxRange covered = InsertLinkText(document, where.start, text);
    if (covered.start == covered.end) return false;
    return TxNewLinkSource(document, &covered, name, proc, style0, style1, style2, drawMode);
}

bool TxChangeLinkSource(TxDocRef document, int32_t offset, const TxRange* range, const char* name, const char* text,
                        TxLinkProc proc, int16_t style0, int16_t style1, int16_t style2, int32_t drawMode) {
    if (text == nullptr || *text == 0)
        return TxChangeLinkSource(document, offset, range, name, proc, style0, style1, style2, drawMode);
    TxLinkRecord link;
    // Looked up before inserting, so that a missing link leaves the text unchanged and the link's
    // own range can stand in for a null one.
    if (!TxFindLinkSource(document, offset, &link, false)) return false;
    const TxRange where = Ordered(range != nullptr ? *range : TxRange{link.start, link.end});
    const TxRange covered = InsertLinkText(document, where.start, text);
    if (covered.start == covered.end) return false;
    // Text that went in at or before the offset moved it.
    const int32_t moved = offset >= covered.start ? offset + (covered.end - covered.start) : offset;
    // The link is found again by the shifted offset: with 3 characters inserted at 10, offset 12
    // is passed as 15, while 8 stays 8.
    return TxChangeLinkSource(document, moved, &covered, name, proc, style0, style1, style2, drawMode);
}
