/*
 * Finds the next revised stretch by walking the engine's style runs from an offset until one has a
 * non-zero revision id.
 */
#include "QMSPTextRevisedRuns.h"

#include <algorithm>

#include "QMRevisionStyling.h"
#include "QMTxText.h"
#include "TxStyleWalker.h"

std::optional<QMRevisedRun> QMSPTextRevisedRuns::FindNextRevisedRun(int32_t offset) const {
    const int32_t length = fText.GetTextLength();
    if (offset < 0 || offset >= length) return std::nullopt;
    TxStyleWalker walker;
    TxInitStyleWalker(fText.GetEngineDocument(), offset, &walker, false);
    for (;;) {
        const int32_t id = walker.style.attributes[kQMRevisionAttribute];
        const int32_t end = std::min(walker.StyleRunEnd(), length);
        // Both ends are clipped: a style run 10–40, asked for from 25 in a text of length 30,
        // gives 25–30.
        if (id != 0 && end > walker.offset) return QMRevisedRun{std::max(walker.offset, offset), end, id};
        if (!TxWalkerNextRun(&walker)) return std::nullopt;
    }
}
