/*
 * Applies one style sheet id to many ranges, range by range through the text object or, while
 * drawing is suspended, straight through the engine in at most two calls.
 */
#include "QMStyleSheetRanges.h"

#include "QMRangeSpec.h"
#include "QMStyleSheetID.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxNamedStyles.h"

void QMSetStyleSheetIDOnRanges(QMTxText& text, const QMStyleSheetID& id,
                               const std::vector<QMGenericRange<int>>& ranges) {
    if (!text.IsDrawingSuspended()) {
        for (const QMGenericRange<int>& range : ranges) text.SetStyleSheetID(id, QMRangeSpec(range));
        return;
    }
    std::vector<TxRange> engineRanges;
    engineRanges.reserve(ranges.size());
    // Offsets are resolved once, before either engine call, so both passes cover the same
    // characters.
    for (const QMGenericRange<int>& range : ranges)
        engineRanges.push_back(QMRangeToEngine(text.ResolveRange(QMRangeSpec(range))));
    const TxDocRef document = text.GetEngineDocument();
    // An id part of 0 skips its pass.
    if (id.GetStyleID() != 0) TxApplyNamedStyleToRanges(document, engineRanges, id.GetStyleID(), 0);
    if (id.GetParagraphStyleID() != 0) TxApplyNamedParStyleToRanges(document, engineRanges, id.GetParagraphStyleID(), 0);
}
