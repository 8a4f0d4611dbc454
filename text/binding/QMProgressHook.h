#pragma once

// The progress of long engine jobs: copying (kTxWaitCopy) or pasting
// (kTxWaitPaste) a long range opens a progress display titled after the job,
// which follows the engine's reports and closes when the job reports its
// total. Layout (kTxWaitLayout), saving (kTxWaitSave) and reading
// (kTxWaitRead) show nothing. One display serves the whole program; reports
// with another total while it is open are ignored. A finished read tells the
// text's edit watchers that the whole text must be looked at again.

#include <cstdint>

#include "TxTypes.h"

// kTxHookWait of multi-page texts.
void QMProgressHook(TxDocRef document, int32_t verb, int32_t current, int32_t total);
