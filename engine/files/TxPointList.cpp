/*
 * Keeps a document's points in a block held by its record, with 0 for no points; the first
 * non-empty list creates the block and later ones reuse it.
 */
#include "TxPointList.h"

#include "TxDocumentRecord_p.h"
#include "TxFileRead_p.h"
#include "TxGlobals.h"
#include "TxMemory.h"

std::vector<TxPoint> TxGetPointList(TxDocRef document) {
    const TxBlockRef list = TxDocLock(document)->pointList;
    return list != 0 ? TxFileRead::ListOf<TxPoint>(list) : std::vector<TxPoint>{};
}

void TxSetPointList(TxDocRef document, const std::vector<TxPoint>& points) {
    // This is a copy, so a new handle must also be stored through TxDocLock.
    TxDocumentRecord d = *TxDocLock(document);
    if (points.empty()) {
        TxDisposeBlockIfAny(d.pointList);
        TxDocLock(document)->pointList = 0;
        return;
    }
    if (d.pointList == 0) {
        d.pointList = TxNewBlockWithId(d.globals->memory, sizeof(TxPoint), 0, 4, d.blockId, false);
        TxDocLock(document)->pointList = d.pointList;
    }
    TxFileRead::StoreList(d.pointList, points);
}
