#pragma once

// The fixed end of a document's selection: the offset the selection is
// extended from.

#include <cstdint>

#include "TxTypes.h"

int32_t TxGetSelectionAnchor(TxDocRef document);
