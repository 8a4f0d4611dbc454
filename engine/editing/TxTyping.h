#pragma once

// Typed text at the selection: runs of plain characters, the editing keys
// among them and smart quotes, and placeholders.

#include <cstdint>

#include "TxStyleInfo.h"
#include "TxTypes.h"

// Flags of TxInsertText and TxInsertWithKeys.
inline constexpr int32_t kTxInsertKeepCaret = 0x1;  // do not hide the caret

// Inserts chars[start, start + count) at the selection, replacing a selected
// range; `style` is the style at the selection point (may be null) and
// decides, with the change report, how the text is redrawn.
void TxInsertRun(const uint8_t* chars, TxDocRef document, const TxStyleInfo* style, int32_t start, int32_t count,
                 int32_t drawMode);

// Splits typed characters into runs of plain text, editing keys and, with
// smart quotes on (attribute 0x800), quotes that kTxHookSmartQuotes replaces.
void TxInsertWithKeys(const uint8_t* chars, TxDocRef document, int32_t length, int32_t flags, int32_t drawMode);

// Inserts two of the engine's ignored characters at `offset` (-1: the
// selection point), kept as they are; with `redraw` the changed range is
// redrawn through offscreen lines (kTxDrawOffscreen).
void TxInsertPlaceholder(TxDocRef document, int32_t offset, bool redraw);
