#pragma once

// Reading a document's characters by offset: the characters of a text block
// in place, the character information of one character, a whole (possibly
// multi-byte) character, and the next character of given classes.

#include <cstdint>

#include "TxTypes.h"

// Holds a text block's characters locked while the caller reads them in
// place; the block is unlocked when the hold is released or destroyed.
class TxTextHold {
public:
    TxTextHold() = default;
    ~TxTextHold() { Release(); }
    TxTextHold(const TxTextHold&) = delete;
    TxTextHold& operator=(const TxTextHold&) = delete;
    void Release();
    void Hold(TxBlockRef block);

private:
    TxBlockRef fBlock = 0;
};

// The address of the characters at `offset` and how many follow in the same
// text block (the block is loaded first); null and 0 outside the text. The
// characters stay valid while `hold` holds them and nothing edits the text.
const uint8_t* TxGetTextPtr(TxDocRef document, int32_t offset, int32_t* length, TxTextHold* hold);

// The character information (kTxStyleProcCharInfo of the style in force) of
// the character at `offset`, and-ed with mask; 0 outside the text.
uint32_t TxGetCharInfo(TxDocRef document, int32_t offset, uint32_t mask);

// Copies the whole character at `offset` into the buffer: from its first
// byte (stepping back over bytes inside a multi-byte character or a grouped
// unit) over the bytes that continue it. Answers the byte count, at most
// `capacity`; 0 outside the text.
int32_t TxCopyCharAt(TxDocRef document, int32_t offset, uint8_t* buffer, int32_t capacity);

// From *offset on, the first character whose information meets `classes`:
// answers that information, with its offset in *offset and its byte in
// *character (when given). Text blocks further on are loaded as needed.
// When no character matches, *offset becomes the text length and the
// answer is 0.
uint32_t TxFindCharClass(TxDocRef document, uint32_t classes, int32_t* offset, uint8_t* character);
