#include "QMTxHooks.h"

#include <algorithm>

#include "QMTxText.h"
#include "TxDocument.h"
#include "TxHooks.h"
#include "TxLineBuilder.h"
#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxProcTable.h"

namespace {

// Lines a unit or two tighter or one looser by the text's line-height
// adjustment, and tighter still by a negative extra leading.
void QMLineSpacingHook(TxDocRef document, TxLineBuilderState* state, TxLineRecord* first, int32_t count,
                       TxRect* line, const TxParInfo* format) {
    TxDefaultLineMeasure(document, state, first, count, line, format);
    const QMTxText* text = QMTextOwning(document);
    if (!text) return;
    int32_t adjustment = std::min(format ? format->extraLeading : 0, 0);
    switch (text->GetDisplayData().lineHeightAdjustment) {
        case -1: adjustment -= 2; break;
        case 0: adjustment -= 1; break;
        case 2: adjustment += 1; break;
        default: break;
    }
    if (adjustment == 0) return;
    for (int32_t i = 0; i < count; ++i) first[i].rect.bottom += adjustment;
    line->bottom += adjustment;
}

// FIXME: the writing aids' text processors hear of shifts here once they exist.
void QMTextShiftedHook(TxDocRef document, int32_t offset, int32_t delta) {
    if (QMTxText* text = QMTextOwning(document)) text->TextShifted(offset, delta);
}

}  // namespace

QMTxText* QMTextOwning(TxDocRef document) {
    return dynamic_cast<QMTxText*>(static_cast<QMTxWrapper*>(TxGetOwner(document)));
}

void QMInstallTextHooks(TxDocRef document) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookLineMeasure] = TxRegisterProc(&QMLineSpacingHook);
    hooks.slot[kTxHookEdit] = TxRegisterProc(&QMTextShiftedHook);
    TxSetDocumentHooks(document, hooks, false);
}
