/*
 * Lets the word walker, which knows nothing of documents, run over a document's text. TxWordBounds
 * fills a TxWordText with the length, the limits of one text block and two callbacks that look up
 * classes and units on demand, then hands it to the overload that does the walking. TxFindWord and
 * TxFindControlRun differ only in the mode they pass to it. TxAlignToCharacter does without the
 * walker and steps one position at a time by character class.
 */
#include "TxFindWord.h"

#include <algorithm>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxEditKeys.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"
#include "TxWordBounds.h"

namespace {

constexpr uint32_t kInsideCharacter = 0x3000;

}  // namespace

void TxWordBounds(TxDocRef document, int32_t offset, uint32_t mode, int32_t* start, int32_t* end,
                  bool emptyBackwards) {
    const int32_t length = TxGetTextLength(document);
    // Any negative offset is replaced, not just -1. This has to come before the clamp, which would
    // turn it into 0.
    if (offset < 0) offset = TxGetSelectionPoint(document);
    offset = std::clamp(offset, 0, length);

    TxWordText text;
    text.textLength = length;
    // An empty text has no last character (length - 1 would be -1), so no block is looked up and
    // the block limits keep their initial values.
    if (length > 0) {
        // The walker stays inside the block that holds the offset (the
        // block before it at the text end).
        const int32_t index = TxFindTextBlock(document, std::min(offset, length - 1), TxBlockFetch::Load);
        TxTextBlock block = TxGetTextBlock(document, index);
        text.blockStart = block.start;
        text.blockEnd = block.end;
    }
    text.classOf = [document](int32_t at, uint32_t mask) { return TxCharClassAt(document, at, mask); };
    text.unitAt = [document](int32_t at, int32_t* runStart) {
        TxStyleWalker walker;
        TxInitStyleWalker(document, at, &walker, false);
        *runStart = walker.styleRuns[walker.styleRun].offset;
        // Only sizes the classifier groups count as units.
        const int32_t minusOne = walker.style.unitSizeMinusOne;
        // A stored 1 gives units of 2 characters; 0, negative values and 32766 or more give 1.
        return minusOne > 0 && minusOne < 32766 ? minusOne + 1 : 1;
    };
    TxWordBounds(text, offset, mode, start, end, emptyBackwards);
}

void TxFindWord(TxDocRef document, int32_t offset, int32_t* start, int32_t* end, TxEmptyWiden widen,
                TxWordBlanks blanks) {
    TxWordBounds(document, offset, blanks == TxWordBlanks::With ? kTxWordModeWithBlanks : kTxWordMode, start, end,
                 widen == TxEmptyWiden::Backwards);
}

void TxFindControlRun(TxDocRef document, int32_t offset, int32_t* start, int32_t* end, bool emptyBackwards) {
    TxWordBounds(document, offset, kTxControlRunMode, start, end, emptyBackwards);
}

int32_t TxAlignToCharacter(TxDocRef document, int32_t offset, int32_t limit, int32_t direction) {
    const int32_t length = TxGetTextLength(document);
    offset = std::clamp(offset, 0, length);
    if (direction >= 0) {
        // A limit behind the offset is pulled up to it, so nothing moves: offset 5 with limit 3
        // stays at 5.
        limit = std::clamp(limit, offset, length);
        while (offset < limit && TxCharClassAt(document, offset, kInsideCharacter) != 0) ++offset;
    } else {
        limit = std::clamp(limit, 0, offset);
        while (offset > limit && TxCharClassAt(document, offset, kInsideCharacter) != 0) --offset;
    }
    return offset;
}
