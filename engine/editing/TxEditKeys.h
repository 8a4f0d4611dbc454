#pragma once

// Editing keys that arrive as typed characters (backspace, forward delete
// and the arrows) and the caret steps they take. A caret rests only where a
// writer can see it: never just after a soft hyphen, never inside a
// multi-byte character or a grouped unit, never inside collapsed hidden
// text, and, when the document keeps a paragraph break and a following line
// break as one, never between the two.

#include <cstdint>

#include "TxTypes.h"

// Key flags.
inline constexpr int32_t kTxKeyExtend = 0x0001;  // extend the selection from its anchor
inline constexpr int32_t kTxKeyWords = 0x0200;   // move by words
inline constexpr int32_t kTxKeyArrow = 0x4000;   // the move comes from an arrow key

// Caret-drawing verbs of kTxHookDrawSelection used while editing.
inline constexpr int32_t kTxCaretHide = 4;
inline constexpr int32_t kTxCaretRedraw = 8;

// Whether a typed character is an editing key rather than text.
bool TxIsEditingKey(TxDocRef document, uint8_t c);

// The nearest valid caret offset one step from `offset` in the direction
// (-1 or 1), within 0 and the text length.
int32_t TxStepCaret(TxDocRef document, int32_t offset, int32_t direction);

// Moves the caret one step (-1 or 1). With kTxKeyExtend the moving end of
// the selection steps and the anchor stays; otherwise, when the selection
// is updated, a selected range first collapses to its start (backwards) or
// end (forwards). Answers the new caret offset; the selection changes only
// when `updateSelection` is set. With kTxKeyWords the step is a word step
// (TxWordStepTarget).
int32_t TxMoveByChars(int32_t direction, TxDocRef document, bool updateSelection, int32_t keyFlags);

// Performs the editing key chars[position]: backspace and forward delete
// delete the selected range or one caret step; the left and right arrows
// move the caret; the up and down arrows move it a line, keeping the column
// the writer started from across lines and blocks.
void TxProcessKeyChar(TxDocRef document, const uint8_t* chars, int32_t position, int32_t keyFlags, int32_t drawMode);

// The offset of the first selection point.
int32_t TxGetSelectionPoint(TxDocRef document);
// True when `remembered` is null or the selection point is at *remembered.
bool TxIsSelectionPointAt(const int32_t* remembered, TxDocRef document);
