#pragma once

// The program's read handlers in the engine's file format: text items
// (kTxKeyBlockText) of files written in another character set are mapped to
// the program's code page, and font records (the kTxKeyNotify notification
// after a read) naming a font that is not installed get an installed
// substitute.

#include <cstdint>

#include "TxTypes.h"

struct TxFontInfo;
struct TxGlobals;

// kTxKeyBlockText: the engine's own reader, then the characters the item brought
// mapped through the high-character table unless the file's text form is
// this code page's. Answers 1 when the item was read whole.
int32_t QMReadTextItem(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                       int32_t* length);
// kTxKeyNotify: called after a read with the verb in place of the data;
// kTxReadNotifyFont hands a font record of a document that has an owner to
// QMSubstituteFont.
int32_t QMReadFontItem(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                       int32_t* length);
// Puts an installed font in the record's alternate name when its face is
// not installed, and marks the text for layout. The face name stays, so the
// document saves with the font it was made with.
void QMSubstituteFont(TxDocRef document, TxFontInfo& font);

// Both handlers into the globals' table.
void QMInstallFileHandlers(TxGlobals* globals);
