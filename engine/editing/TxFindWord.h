#pragma once

// Word, control-run and character bounds of a document's text: the word
// walker (TxWordBounds.h) over the characters of the document, classified
// by the style in force at each one. Selection by words, double clicks and
// moving by words ask here.

#include <cstdint>

#include "TxTypes.h"

// The bounds [*start, *end) that the word walker finds around `offset` with
// `mode` (kTxWordMode and its siblings), inside the offset's text block. An
// offset of -1 means the selection point; other offsets are clamped to the
// text. An empty result is widened by one character: backwards when
// `emptyBackwards`, else forwards.
void TxWordBounds(TxDocRef document, int32_t offset, uint32_t mode, int32_t* start, int32_t* end,
                  bool emptyBackwards);

// Which way an empty word is widened, and whether the blanks after a word
// belong to it.
enum class TxEmptyWiden : uint8_t { Forwards, Backwards };
enum class TxWordBlanks : uint8_t { Without, With };

// The word around `offset`; with TxWordBlanks::With the blanks after it too.
void TxFindWord(TxDocRef document, int32_t offset, int32_t* start, int32_t* end, TxEmptyWiden widen,
                TxWordBlanks blanks);

// The run between control characters around `offset`, its closing control
// character included.
void TxFindControlRun(TxDocRef document, int32_t offset, int32_t* start, int32_t* end, bool emptyBackwards);

// Moves `offset` forwards (direction >= 0) or backwards past characters that
// lie inside a multi-byte character or a grouped unit, never past `limit`
// (the text end going forwards, the range start going backwards).
int32_t TxAlignToCharacter(TxDocRef document, int32_t offset, int32_t limit, int32_t direction);
