#include "QMGridLines.h"

#include <algorithm>
#include <vector>

#include "QMScriptLineHeight.h"
#include "TxDocument.h"
#include "TxEmbed.h"
#include "TxHooks.h"
#include "TxLineBuilder.h"
#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxStyleWalker.h"

namespace {

struct LineType {
    int32_t nominal = 0;  // the largest grid line of its faces
    int32_t object = 0;   // the tallest object's height (a dual-dialogue block)
};

// An object in the text, sized by its box rather than by a face.
bool HoldsObject(const TxStyleInfo& style) {
    return style.embedRef != 0 && (style.styleFlags & kTxStyleEmbedObject) != 0;
}

// Whether run r of a run list (with its terminator) holds a text offset: the
// terminator holds nothing, so offsets at or past it belong to the run before.
bool Holds(const TxSharedRuns& runs, size_t r, int32_t offset) {
    return runs[r].offset <= offset && (r + 2 == runs.size() || offset < runs[r + 1].offset);
}

// The style index at a text offset, from the runs the builder walks (the
// layout changes no run while it builds): the walker stands in the line or
// just past it, so its run or the one before mostly holds the offset; else
// the list is searched. The document's list when the builder holds none.
int32_t StyleIndexAt(TxDocRef document, const TxStyleWalker& walker, int32_t offset) {
    const TxSharedRuns& runs = walker.styleRuns;
    if (runs.size() < 2) return TxStyleIndexAt(document, offset);
    const size_t near = std::min(walker.styleRun, runs.size() - 2);
    if (Holds(runs, near, offset)) return runs[near].index;
    if (near > 0 && Holds(runs, near - 1, offset)) return runs[near - 1].index;
    // The first run starting past the offset, then the one before it.
    size_t low = 0;
    size_t high = runs.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (offset < runs[mid].offset)
            high = mid;
        else
            low = mid + 1;
    }
    const size_t at = low == 0 ? 0 : low - 1;
    return runs[std::min(at, runs.size() - 2)].index;
}

LineType TypeOfLine(TxDocRef document, const TxLineBuilderState& builder, const TxLineRecord* first,
                    int32_t count) {
    LineType type;
    int32_t previous = -1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = StyleIndexAt(document, builder.walker, builder.blockStart + first[i].offset);
        // Pieces of one style in a row: the first decides for them all.
        if (index == previous) continue;
        previous = index;
        // The walker holds its run's record as the builder measured with it.
        TxStyleInfo record;
        const TxStyleInfo* style = &builder.walker.style;
        if (index != builder.walker.styleIndex) {
            record = TxGetStyleRecord(document, index);
            style = &record;
        }
        if (HoldsObject(*style)) {
            type.object = std::max(type.object, style->ascent + style->descent);
            continue;
        }
        type.nominal = std::max(type.nominal, QMScriptLineHeight(style->pointSize));
    }
    return type;
}

}  // namespace

void QMGridLineMeasure(TxDocRef document, TxLineBuilderState* builder, TxLineRecord* first, int32_t count, TxRect* line,
                       const TxParInfo* format) {
    if (count > 0 && format && builder) {
        const LineType type = TypeOfLine(document, *builder, first, count);
        const int32_t natural = line->bottom - line->top;
        if (type.nominal > 0 && natural > 0) {
            // A line holding an object keeps the object's whole height.
            const int32_t kept = std::max(type.nominal, type.object);
            const int32_t shrink = natural - kept;
            for (int32_t i = 0; i < count; ++i) {
                first[i].rect.bottom -= shrink;
                first[i].baseline = int16_t(std::max(0, first[i].baseline * kept / natural));
            }
            line->bottom -= shrink;
        }
    }
    TxDefaultLineMeasure(document, builder, first, count, line, format);
}

int32_t QMGridLineBuilder(TxDocRef document, TxLineBuilderState* builder) {
    const int32_t first = builder->current;
    const int32_t placed = TxDefaultLineBuilder(document, builder);
    // The builder keeps the tallest height a piece had before it was
    // measured: the line ends where its measured pieces end.
    if (builder->current <= first) return placed;
    int32_t bottom = builder->lineBounds.top;
    for (int32_t i = first; i < builder->current; ++i)
        bottom = std::max(bottom, builder->pieces[size_t(i)].rect.bottom);
    builder->lineBounds.bottom = bottom;
    return placed;
}

void QMInstallGridLines(TxDocRef document) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookLineMeasure] = TxRegisterProc(&QMGridLineMeasure);
    hooks.slot[kTxHookLineBuilder] = TxRegisterProc(&QMGridLineBuilder);
    TxSetDocumentHooks(document, hooks, true);
}
