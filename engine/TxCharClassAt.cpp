/*
 * Answers what class the character at a text offset has, under the style in force there. An offset
 * outside the text and collapsed hidden text both give class 0. For a grouped style the answer
 * also depends on the character's place within its unit.
 */
#include "TxCharClassAt.h"

#include <vector>

#include "TxDocument.h"
#include "TxMeasure.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTextBlock.h"

namespace {

// A style of grouped characters: every unitSizeMinusOne + 1 characters of
// its run form one unit that the caret does not enter.
bool IsGroupStyle(const TxStyleInfo& style) { return style.unitSizeMinusOne > 0 && style.unitSizeMinusOne < 32766; }

}  // namespace

int32_t TxCharAt(TxDocRef document, int32_t offset) {
    if (offset < 0 || offset >= TxGetTextLength(document)) return -1;
    TxBlockRef locked = 0;
    int32_t following = 0;
    const uint8_t* c = TxLocateText(document, offset, &locked, &following);
    if (c == nullptr) return -1;
    // TxLocateText leaves the block locked, so the byte is copied out before the unlock, after
    // which the pointer must not be used.
    int32_t answer = *c;
    TxUnlockBlock(locked);
    return answer;
}

// False whenever the document does not collapse hidden text, even where the style is hidden.
bool TxIsCollapsedHiddenAt(TxDocRef document, int32_t offset) {
    if (!(TxGetAttributes(document) & kTxAttrHiddenCollapsed)) return false;
    if (offset < 0 || offset >= TxGetTextLength(document)) return false;
    return TxGetStyleRecord(document, TxStyleIndexAt(document, offset)).attributes[kTxAttrHidden] != 0;
}

uint32_t TxCharClassAt(TxDocRef document, int32_t offset, uint32_t mask) {
    int32_t c = TxCharAt(document, offset);
    if (c < 0) return 0;
    TxStyleInfo style = TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
    if ((TxGetAttributes(document) & kTxAttrHiddenCollapsed) && style.attributes[kTxAttrHidden]) return 0;
    uint8_t byte = uint8_t(c);
    if (!IsGroupStyle(style)) return TxCharacterClass(TxGetGlobals(document), style, &byte, 1, 0, mask);
    // A group's place is counted from the start of its style run.
    std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    int32_t runStart = runs[size_t(TxFindRun(document, TxRunKind::Style, offset))].offset;
    // With unitSizeMinusOne 2 and a run that starts at 10, offset 17 is 7 characters in, and 7 % 3
    // gives place 1 in its unit.
    int32_t within = (offset - runStart) % (style.unitSizeMinusOne + 1);
    // The buffer ends at the character asked for: place 1 needs two bytes, and the class is asked
    // for index 1.
    std::vector<uint8_t> unit(size_t(within + 1), byte);
    return TxCharacterClass(TxGetGlobals(document), style, unit.data(), within + 1, within, mask);
}
