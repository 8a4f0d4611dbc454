#include "TxSmartQuotes.h"

#include <algorithm>
#include <cstring>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxMeasure.h"

namespace {

// Indices of the curly quotes among the globals' special strings.
constexpr int kLeftSingle = 11, kRightSingle = 12, kLeftDouble = 13, kRightDouble = 14;
constexpr uint32_t kInsideMultiByte = 0x3000;

}  // namespace

void TxDefaultSmartQuoteProc(TxDocRef document, int32_t offset, uint32_t charFlags, uint8_t* chars, int32_t* count) {
    if (!(charFlags & kTxQuoteStraight) || chars == nullptr || count == nullptr) return;
    // The character that decides is the one before the offset, looking past
    // the inner bytes of a multi-byte character or a grouped unit. Block
    // boundaries are invisible to the writer, so the look goes across them;
    // only the text start opens without a character before it.
    int32_t before = std::min(offset, TxGetTextLength(document)) - 1;
    while (before >= 0 && TxCharClassAt(document, before, kInsideMultiByte) != 0) --before;
    bool opening = before < 0 || TxCharClassAt(document, before, kTxClassBlank) != 0;
    bool single = (charFlags & kTxQuoteSingle) != 0;
    int index = single ? (opening ? kLeftSingle : kRightSingle) : (opening ? kLeftDouble : kRightDouble);
    const uint8_t* string = TxGetGlobals(document)->specialStrings[index];
    int32_t length = std::min<int32_t>(string[0], 3);
    std::memcpy(chars, string + 1, size_t(length));
    *count = length;
}
