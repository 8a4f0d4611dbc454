#pragma once

// A text block's characters beyond the plain bytes in memory: loading text
// that the file reader left unloaded (kTxHookLoadBlock), mapping stored high
// characters, and converting a block's text to and from the 16-bit stored
// form of documents that keep 16-bit text.

#include <cstdint>

#include "TxIOProc.h"
#include "TxTypes.h"

struct TxGlobals;

// The procedure and store from which the default load hook reads the text of
// blocks whose text is not present (each block's sourcePosition says where).
// The store stays the caller's. A null procedure or a 0 store turns loading
// off.
void TxSetTextLoadProc(TxDocRef document, TxIOProc proc, TxBlockRef reference);
bool TxHasTextSource(TxDocRef document);

// The 128-byte table through which loaded text from a file of another text
// form is mapped (entry n for the stored byte 0x80 + n); null removes it.
// The document keeps a copy.
void TxSetHighCharMap(TxDocRef document, const uint8_t* table);

// Maps stored 8-bit text in place: each byte from 0x80 on becomes its table
// entry, or '?' where the entry is 0 (no counterpart): never a control
// character. Text is mapped once, when it is read from its source.
void TxMapHighChars(const TxGlobals* globals, uint8_t* text, int32_t count, const uint8_t* table);

// The stored form of a block's text for saving, as a new byte block that
// the caller disposes: a little-endian byte-order mark and each style run's
// characters through its kTxStyleProcEncode (the text as it is when the
// default style's kTxStyleProcEncode reports it already in stored form). The
// block's own text is left as it is.
TxBlockRef TxEncodeBlockText(TxDocRef document, int32_t blockIndex);

// Converts a block's text from the stored 16-bit form back to characters in
// place, run by run through each style's kTxStyleProcDecode. Only documents that
// keep 16-bit text are converted, and only text that the default style's
// kTxStyleProcEncode recognises as stored form; any other text stays as it is.
void TxDecodeBlockText(TxDocRef document, int32_t blockIndex);

// The defaults of kTxStyleProcEncode and kTxStyleProcDecode. Encoding widens each character to
// its 16-bit Unicode unit (little-endian) and answers the bytes written;
// called with no output it answers non-zero when the text already starts
// with a byte-order mark. Decoding narrows 16-bit units (a leading
// byte-order mark skipped, its byte order honoured) to characters, '?' for
// a unit the code page lacks, and answers the characters written.
int32_t TxDefaultEncodeTextProc(const uint8_t* text, int32_t count, uint8_t* out);
int32_t TxDefaultDecodeTextProc(const uint8_t* text, int32_t count, uint8_t* out);
