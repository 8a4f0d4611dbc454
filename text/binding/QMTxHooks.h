#pragma once

// The program's document hooks that every text object puts into its engine
// document. Each finds its text through the document's owner field and
// does only the engine's default work when the owner is not a text.

#include "TxTypes.h"

class QMTxText;

// The text that owns an engine document, or null.
QMTxText* QMTextOwning(TxDocRef document);

// The parts of the visible area that the page leaves uncovered, filled in
// the document's background colour (kTxHookPageBackground); nothing for a page imaged
// into another device, or a document no text owns.
void QMPageSurroundingsHook(TxDocRef document, const TxRect* rects, int32_t count, int32_t pageIndex,
                            const TxPoint* pageOffset, int32_t drawMode, int32_t sequence);

// Puts the line-spacing (kTxHookLineMeasure), invisible-symbol colour
// (kTxHookDrawSpecial), page surroundings (kTxHookPageBackground) and
// text-shifted (kTxHookEdit) hooks into the document's own hook table.
void QMInstallTextHooks(TxDocRef document);
