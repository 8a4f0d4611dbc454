#pragma once

// Numbers unique within a family of documents: a document owned by another
// (an embedded text, a sub-document) draws its numbers from the outermost
// owner, so that objects copied between them keep distinct numbers.

#include <cstdint>

#include "TxTypes.h"

// The document that owns this one, or 0. Setting a parent that is the
// document itself or one of its own descendants fails with 525.
void TxSetParentDocument(TxDocRef document, TxDocRef parent);
TxDocRef TxGetParentDocument(TxDocRef document);

// Raises the counter of the outermost owning document and answers it.
int32_t TxNextUniqueNumber(TxDocRef document);
