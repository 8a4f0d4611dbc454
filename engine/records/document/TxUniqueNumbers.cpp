#include "TxUniqueNumbers.h"

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxGlobals.h"

namespace {

TxDocRef ParentOf(TxDocRef document) { return TxDocLock(document)->parentDocument; }

// The outermost document above `document`. Links are checked when they are
// set, so the chain ends; the walk is bounded all the same.
TxDocRef Outermost(TxDocRef document) {
    TxDocRef at = document;
    for (int guard = 0; guard < 1 << 16; ++guard) {
        TxDocRef parent = ParentOf(at);
        if (parent == 0 || !TxIsValidBlock(parent)) break;
        at = parent;
    }
    return at;
}

}  // namespace

void TxSetParentDocument(TxDocRef document, TxDocRef parent) {
    for (TxDocRef at = parent; at != 0; at = ParentOf(at)) {
        if (at == document) TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, 0);
        if (!TxIsValidBlock(at)) break;
    }
    TxDocLock(document)->parentDocument = parent;
}

TxDocRef TxGetParentDocument(TxDocRef document) { return ParentOf(document); }

int32_t TxNextUniqueNumber(TxDocRef document) {
    TxDocLock outer(Outermost(document));
    return ++outer->uniqueCounter;
}
