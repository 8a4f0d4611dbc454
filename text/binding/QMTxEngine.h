#pragma once

// The program's one engine: its memory manager and globals, started once
// while the application initialises and shut down when it exits.

#include "TxGlobals.h"
#include "TxMemory.h"

// Null before QMTxStartup and after QMTxShutdown.
TxGlobals* QMTxGetGlobals();
TxMemoryGlobals* QMTxGetMemory();

// In order: the default resolution (72 dots per inch: text is laid out in
// points), the memory manager, the globals, page-font mode on, the
// program's file handlers, and the font table's answer to which faces are
// installed (the engine's font platform). Starting twice is a fault and
// throws.
void QMTxStartup();
// The globals, then the memory manager. Does nothing when not started.
void QMTxShutdown();

// Starts the engine for its lifetime and shuts it down at its end.
class QMTxEngineScope {
public:
    QMTxEngineScope() { QMTxStartup(); }
    ~QMTxEngineScope() { QMTxShutdown(); }
    QMTxEngineScope(const QMTxEngineScope&) = delete;
    QMTxEngineScope& operator=(const QMTxEngineScope&) = delete;
};
