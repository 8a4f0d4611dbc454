/*
 * Answers questions about characters by offset, loading text blocks where a search needs them.
 * Single characters go through TxLocateText, TxCharAt and TxCharClassAt, while the forward search
 * walks a block run by run and asks the style's character procedure itself. A lock taken for a
 * search ends with its scope; one taken for a caller passes to the caller's TxTextHold, or is
 * dropped at once when there is none.
 */
#include "TxTextAccess.h"

#include <algorithm>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

namespace {

// Bytes inside a multi-byte character or a grouped unit (not its first).
constexpr uint32_t kInsideCharacter = 0x3000;

using CharInfoProc = TxStyleProcTraits<kTxStyleProcCharInfo>::Proc;

// Asks the style's character information for every character of one text
// block from `from` on, style run by style run, as measuring hands text to
// the procedure. `visit` answers true to stop; the answer is whether it did.
template <class Visit>
bool VisitBlockInfo(TxDocRef document, int32_t blockIndex, int32_t from, uint32_t mask, Visit visit) {
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    if (block.text == 0 || from >= block.end) return false;
    TxStyleWalker walker;
    TxInitStyleWalker(document, from, &walker, false);
    TxBlockLock text(block.text);
    const uint8_t* chars = text.As<uint8_t>();
    int32_t at = from;
    while (at < block.end) {
        // The procedure gets the whole style run clipped to the block, not just the part from
        // `from` on, so it can look at the bytes before the one asked about. With a block 100 to
        // 200, a run 150 to 260 and `from` 160, it gets 50 characters and the index 10.
        const int32_t runStart = std::max(block.start, walker.styleRuns[walker.styleRun].offset);
        const int32_t runEnd = std::min(block.end, walker.StyleRunEnd());
        // A style without this procedure gives 0 for its characters; they are still visited but
        // meet no class.
        auto info = TxLookupProc<CharInfoProc>(walker.style.procs[kTxStyleProcCharInfo]);
        for (; at < runEnd; ++at) {
            uint32_t bits = info != nullptr ? info(document, &walker, chars + (runStart - block.start),
                                                   runEnd - runStart, at - runStart, mask)
                                            : 0;
            if (visit(at, bits, chars[at - block.start])) return true;
        }
        if (at >= block.end || TxWalkerNextRun(&walker) == 0) break;
    }
    return false;
}

}  // namespace

void TxTextHold::Release() {
    if (fBlock != 0) TxUnlockBlock(fBlock);
    fBlock = 0;
}

// Takes over a lock that already exists and makes none itself. The earlier block is unlocked
// first, and 0 leaves the hold empty.
void TxTextHold::Hold(TxBlockRef block) {
    Release();
    fBlock = block;
}

const uint8_t* TxGetTextPtr(TxDocRef document, int32_t offset, int32_t* length, TxTextHold* hold) {
    TxBlockRef locked = 0;
    int32_t count = 0;
    const uint8_t* text = TxLocateText(document, offset, &locked, &count);
    if (hold != nullptr)
        hold->Hold(locked);
    else if (locked != 0)
        TxUnlockBlock(locked);
    if (length != nullptr) *length = text != nullptr ? count : 0;
    return text;
}

uint32_t TxGetCharInfo(TxDocRef document, int32_t offset, uint32_t mask) {
    return TxCharClassAt(document, offset, mask);
}

int32_t TxCopyCharAt(TxDocRef document, int32_t offset, uint8_t* buffer, int32_t capacity) {
    const int32_t length = TxGetTextLength(document);
    if (offset < 0 || offset >= length || buffer == nullptr || capacity <= 0) return 0;
    // For a three-byte character at 10 to 12, offset 11 steps back to 10, and the loop below
    // copies until 13 starts a new character. A capacity of 2 returns just the first two bytes.
    int32_t first = offset;
    while (first > 0 && TxCharClassAt(document, first, kInsideCharacter) != 0) --first;
    int32_t count = 0;
    for (int32_t at = first; at < length && count < capacity; ++at) {
        if (at > first && TxCharClassAt(document, at, kInsideCharacter) == 0) break;
        const int32_t byte = TxCharAt(document, at);
        if (byte < 0) break;
        buffer[count++] = uint8_t(byte);
    }
    return count;
}

uint32_t TxFindCharClass(TxDocRef document, uint32_t classes, int32_t* offset, uint8_t* character) {
    const int32_t length = TxGetTextLength(document);
    int32_t at = std::clamp(*offset, 0, length);
    uint32_t found = 0;
    while (at < length) {
        const int32_t index = TxFindTextBlock(document, at, TxBlockFetch::Load);
        const bool hit = VisitBlockInfo(document, index, at, classes, [&](int32_t where, uint32_t bits, uint8_t c) {
            if ((bits & classes) == 0) return false;
            found = bits & classes;
            at = where;
            if (character != nullptr) *character = c;
            return true;
        });
        if (hit) {
            *offset = at;
            return found;
        }
        const TxTextBlock block = TxGetTextBlock(document, index);
        if (block.end <= at) break;  // a block that could not be read ends the search
        // An offset equal to a block's end belongs to the next block, so the next lookup moves on.
        at = block.end;
    }
    *offset = length;
    return 0;
}
