/*
 * Finds the style run that covers a text offset and answers that run's style flags, with the run's
 * bounds cut to the text length on request.
 */
#include "TxStyleFlagsAt.h"

#include <algorithm>
#include <vector>

#include "TxDocument.h"
#include "TxEditKeys.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"

uint32_t TxGetStyleFlagsAt(TxDocRef document, int32_t offset, TxRange* run) {
    const int32_t length = TxGetTextLength(document);
    if (offset < 0) offset = TxGetSelectionPoint(document);
    // The length itself stays allowed, so a caret at the text end still finds a run.
    offset = std::clamp(offset, 0, length);
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    const int32_t at = TxFindRun(document, TxRunKind::Style, offset);
    if (run != nullptr) {
        run->start = runs[size_t(at)].offset;
        // The terminator lies beyond the text; the run ends at the text end.
        const int32_t next = size_t(at) + 1 < runs.size() ? runs[size_t(at) + 1].offset : length;
        run->end = std::min(next, length);
    }
    return TxGetStyleRecord(document, runs[size_t(at)].index).styleFlags;
}
