#pragma once

// Private to the engine: what the undo code shares between its files.

#include <cstdint>

#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxUndo.h"

namespace TxUndoDetail {

inline TxUndoRecord Get(TxBlockRef record) {
    TxUndoRecord r;
    TxGetElement(record, 0, &r);
    return r;
}

void Put(TxBlockRef record, const TxUndoRecord& r);

// Disposes of a document unless released (a scrap or snapshot being built).
class DocOwner {
public:
    explicit DocOwner(TxDocRef document) : fDocument(document) {}
    ~DocOwner() {
        if (fDocument != 0) TxDisposeDocument(fDocument);
    }
    DocOwner(const DocOwner&) = delete;
    DocOwner& operator=(const DocOwner&) = delete;
    TxDocRef Release() {
        const TxDocRef document = fDocument;
        fDocument = 0;
        return document;
    }

private:
    TxDocRef fDocument;
};
TxBlockRef NewRecord(TxDocRef document);

// Whether a kind restores state rather than text: formatting (6), the
// areas (8-10) and the document information (11), either way round.
bool IsStateKind(int32_t kind);
// Fills a new record of a state kind with what the document holds now.
void KeepState(TxDocRef document, int32_t kind, TxUndoRecord& r);
// Puts back the state the record keeps.
void RestoreState(TxDocRef document, const TxUndoRecord& r);

}  // namespace TxUndoDetail
