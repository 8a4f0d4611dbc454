#include "TxParagraphBounds.h"

#include <cstring>

#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxTextBlock.h"

namespace {

uint8_t ParagraphChar(TxDocRef document) {
    return uint8_t(TxGetGlobals(document)->specialChars[kTxCharParagraph]);
}

// The loaded block that holds `i`: `known` when it does (a block both
// searches of one call start in is found once), else found.
TxTextBlock BlockHolding(TxDocRef document, int32_t i, const TxTextBlock* known) {
    if (known != nullptr && i >= known->start && i < known->end) return *known;
    return TxGetTextBlock(document, TxFindTextBlock(document, i, TxBlockFetch::Load));
}

// The offset just after the nearest paragraph break before `offset`, or 0.
// The text is read block by block backwards.
int32_t StartBefore(TxDocRef document, int32_t offset, const TxTextBlock* known) {
    uint8_t mark = ParagraphChar(document);
    for (int32_t i = offset - 1; i >= 0;) {
        TxTextBlock block = BlockHolding(document, i, known);
        if (block.text == 0 || i < block.start || i >= block.end) return 0;
        int32_t found = -1;
        {
            TxBlockLock lock(block.text);
            const uint8_t* text = lock.As<uint8_t>();
            // The nearest mark at or before i in this block.
            const void* hit = memrchr(text, mark, size_t(i - block.start + 1));
            if (hit != nullptr) found = i = block.start + int32_t(static_cast<const uint8_t*>(hit) - text);
            else i = block.start - 1;
        }
        if (found < 0) continue;  // i is now the previous block's last character
        if (TxIsParagraphBreakAt(found + 1, document)) return found + 1;
        i = found - 1;
    }
    return 0;
}

// The offset just after the next paragraph break at or after `offset`, or
// the text length.
int32_t EndFrom(TxDocRef document, int32_t offset, const TxTextBlock* known) {
    uint8_t mark = ParagraphChar(document);
    int32_t length = TxGetTextLength(document);
    for (int32_t i = offset; i < length;) {
        TxTextBlock block = BlockHolding(document, i, known);
        if (block.text == 0 || i < block.start || i >= block.end) return length;
        int32_t found = -1;
        {
            TxBlockLock lock(block.text);
            const uint8_t* text = lock.As<uint8_t>();
            // The nearest mark at or after i in this block.
            const void* hit = std::memchr(text + (i - block.start), mark, size_t(block.end - i));
            if (hit != nullptr) found = i = block.start + int32_t(static_cast<const uint8_t*>(hit) - text);
            else i = block.end;
        }
        if (found < 0) continue;  // i is now the next block's first character
        if (TxIsParagraphBreakAt(found + 1, document)) return found + 1;
        i = found + 1;
    }
    return length;
}

}  // namespace

bool TxIsParagraphBreakAt(int32_t offset, TxDocRef document) {
    if (offset <= 0) return true;
    // Read in place: every paragraph's bounds ask this at both its ends.
    const TxStyleInfo& style = TxLists::Style(TxLists::Of(document).styles, TxStyleIndexAt(document, offset - 1));
    return style.attributes[kTxAttrHidden] == 0 && !(style.styleFlags & kTxStyleNotParagraphBreak);
}

void TxDefaultParagraphBoundsProc(TxDocRef document, int32_t offset, int32_t* start, int32_t* end) {
    int32_t length = TxGetTextLength(document);
    offset = offset < 0 ? 0 : offset > length ? length : offset;
    // The start's search begins in the block that holds the character
    // before the offset, the end's in the one that holds the offset: that
    // block is found once when it is the same one (blocks are found in the
    // order the two searches find them).
    const int32_t at = offset > 0 ? offset - 1 : offset;
    TxTextBlock held{};
    const TxTextBlock* known = nullptr;
    if (start != nullptr && end != nullptr && at < length) {
        held = TxGetTextBlock(document, TxFindTextBlock(document, at, TxBlockFetch::Load));
        known = &held;
    }
    if (start != nullptr) *start = StartBefore(document, offset, known);
    if (end != nullptr) *end = EndFrom(document, offset, known);
}
