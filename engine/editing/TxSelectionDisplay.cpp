/*
 * Passes selection display requests to the document's hooks and to one update procedure that all
 * documents share.
 */
#include "TxSelectionDisplay.h"

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxShape.h"

namespace {

TxHighlightUpdateProc gHighlightUpdate = nullptr;

}  // namespace

void TxDisplayVerb(TxDocRef document, int32_t verb) { TxCallHook<kTxHookDrawSelection>(document, verb); }

void TxRebuildHighlight(TxDocRef document, TxKeepPrevious keep) {
    TxBlockRef list, highlight, previous;
    {
        // Copies the three references and ends the lock's scope before the hook is called.
        TxDocLock d(document);
        list = d->selectionList;
        highlight = d->highlight;
        previous = d->previousHighlight;
    }
    // Must come before the hook, which rebuilds `highlight`; afterwards the old shape would be
    // gone.
    if (keep == TxKeepPrevious::Yes && highlight != 0 && previous != 0) TxSetShapeRects(previous, TxGetShapeRects(highlight));
    if (highlight != 0) TxCallHook<kTxHookSelectionShape>(document, list, highlight);
}

void TxSetHighlightUpdateProc(TxHighlightUpdateProc proc) { gHighlightUpdate = proc; }

void TxUpdateHighlight(TxDocRef document) {
    if (gHighlightUpdate != nullptr) gHighlightUpdate(document);
}
