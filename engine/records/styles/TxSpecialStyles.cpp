/*
 * Hands stretches of text to the procedures of the styles that cover them. The requested range is
 * clamped to the text and cut into parts, and the bytes of each part are copied out just before
 * its procedure is called. The list of parts is complete before the first call, while style and
 * text are read part by part, so a later call gets the text as earlier procedures left it.
 */
#include "TxSpecialStyles.h"

#include <algorithm>
#include <vector>

#include "TxDocument.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxTextBlock.h"

namespace {

struct Part {
    int32_t runStart;
    int32_t start;
    int32_t end;
    int32_t styleIndex;
};

// The parts of [start, end) cut at style runs and text blocks, for runs
// whose style carries `flag`. Collected before any procedure runs, because a
// procedure may change the runs.
std::vector<Part> PartsToTell(TxDocRef document, int32_t start, int32_t end, uint32_t flag) {
    std::vector<Part> parts;
    std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    // Stopping one short leaves out the terminator, which serves only as the end of the last run.
    // With runs at 0 and 5, a block ending at 7 and the range [3, 9), the parts are [3, 5), [5, 7)
    // and [7, 9); the last two both keep run start 5.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        int32_t runStart = runs[i].offset, runEnd = runs[i + 1].offset;
        int32_t from = std::max(start, runStart), to = std::min(end, runEnd);
        if (from >= to) continue;
        if (!(TxGetStyleRecord(document, runs[i].index).styleFlags & flag)) continue;
        while (from < to) {
            TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, from, TxBlockFetch::Load));
            int32_t partEnd = std::min(to, block.end);
            if (partEnd <= from) break;  // never loop on a block that holds nothing
            parts.push_back({runStart, from, partEnd, runs[i].index});
            from = partEnd;
        }
    }
    return parts;
}

std::vector<uint8_t> TextOf(TxDocRef document, int32_t start, int32_t end) {
    std::vector<uint8_t> text;
    text.reserve(size_t(end - start));
    while (start < end) {
        TxBlockRef locked = 0;
        int32_t following = 0;
        const uint8_t* c = TxLocateText(document, start, &locked, &following);
        // A failed lookup ends the copy early, so the result can be shorter than the range.
        if (c == nullptr) break;
        int32_t n = std::min(following, end - start);
        text.insert(text.end(), c, c + n);
        // The bytes are already copied, so the block need not stay locked while a procedure runs.
        TxUnlockBlock(locked);
        if (n <= 0) break;
        start += n;
    }
    return text;
}

}  // namespace

void TxNotifySpecialStyles(TxDocRef document, int32_t value, int32_t verb, int32_t start, int32_t count, int32_t type,
                           int32_t value1, int32_t value2, int32_t /*value3*/) {
    int32_t length = TxGetTextLength(document);
    start = std::clamp(start, 0, length);
    // A negative count gives an empty range; in a text of 10, start 8 with count 5 becomes [8,
    // 10).
    int32_t end = std::clamp(start + std::max(count, 0), start, length);
    if (start == end) return;
    uint32_t flag = type == kTxNotifyActivation ? kTxStyleActivation : kTxStyleTextNotifications;
    for (const Part& part : PartsToTell(document, start, end, flag)) {
        // The procedure gets a pointer to this local copy, so what it writes there does not reach
        // the document's record.
        TxStyleInfo style = TxGetStyleRecord(document, part.styleIndex);
        std::vector<uint8_t> text = TextOf(document, part.start, part.end);
        int32_t n = int32_t(text.size());
        if (type == kTxNotifyTextValue) {
            using Proc = TxStyleProcTraits<kTxStyleProcTextValue>::Proc;
            if (auto proc = TxLookupProc<Proc>(style.procs[kTxStyleProcTextValue]))
                proc(value, document, verb, &style, part.runStart, part.start, text.data(), n);
        } else if (type == kTxNotifyText) {
            using Proc = TxStyleProcTraits<kTxStyleProcText>::Proc;
            if (auto proc = TxLookupProc<Proc>(style.procs[kTxStyleProcText]))
                proc(document, verb, &style, part.runStart, part.start, text.data(), n);
        } else if (type == kTxNotifyActivation) {
            using Proc = TxStyleProcTraits<kTxStyleProcActivate>::Proc;
            if (auto proc = TxLookupProc<Proc>(style.procs[kTxStyleProcActivate]))
                proc(document, &style, part.start, part.end, text.data(), value1, value2);
        }
    }
}
