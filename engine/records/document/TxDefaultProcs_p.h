#pragma once

// Private to the engine: the default procedures of the three procedure
// tables, as procedure ids.

#include "TxHooks.h"

namespace TxDefaultProcs {
TxDocumentHooks DocumentHooks();
void FillStyleProcs(TxProcId (&procs)[kTxStyleProcCount]);
void FillParProcs(TxProcId (&procs)[kTxParProcCount]);
}  // namespace TxDefaultProcs
