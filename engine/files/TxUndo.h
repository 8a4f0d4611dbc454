#pragma once

// Undo records of text edits. Before an edit the caller asks for a record
// that describes how to take the edit back (TxPrepareUndo); to undo, it
// hands the record back (TxPerformUndo), which restores the earlier text
// and answers a record that redoes the edit. Records are memory blocks the
// caller owns and disposes (TxDisposeUndo). Successive keystrokes that go
// on where the last one ended accumulate in one record.

#include <cstdint>

#include "TxTypes.h"

// What a record was prepared for (negative: a record that redoes).
enum TxUndoVerb : int16_t {
    kTxUndoTyping = 1,         // typed characters at the caret
    kTxUndoBackspace = 2,      // backspace
    kTxUndoDelete = 3,         // deleting the selection or a given range (data: a TxRange or null)
    kTxUndoForwardDelete = 4,  // forward delete
    kTxUndoPaste = 5,          // inserting a scrap document (data: the scrap)
    kTxUndoFormat = 6,         // a formatting change (data unused)
    kTxUndoInsert = 7,         // inserting n characters at the caret (data: the address of n)
    kTxUndoPageArea = 8,       // a page-area change
    kTxUndoVisibleArea = 9,    // a visible-area change
    kTxUndoExclusionArea = 10, // an exclusion-area change
    kTxUndoDocInfo = 11,       // a document-information change
    kTxUndoInsertTwo = 12,     // inserting 2 characters (data: the address of an offset, or null for the caret)
    kTxUndoInsertAt = 13,      // inserting characters (data: a TxUndoInsertData)
};

// What kTxUndoInsertAt inserts: `count` characters at `offset`.
struct TxUndoInsertData {
    int32_t offset;
    int32_t count;
};

// The record (one 64-byte element; the offsets are part of the interface).
struct TxUndoRecord {
    int16_t kind;
    int16_t verb;
    TxDocRef savedText;     // a scrap with text the undo puts back, or 0
    uint32_t globals;       // unused on this platform (the document names them)
    TxBlockRef characters;  // typing: deleted characters, 8-byte entries
    TxBlockRef styles;      // typing: the record's own style records
    TxBlockRef pars;        // typing: the record's own paragraph records
    TxBlockRef ranges;      // TxRange elements: the selection when the record was made
    TxBlockRef savedArea;
    TxBlockRef savedBlock;
    TxBlockRef savedInfo;
    int32_t spare;
    int32_t start;
    int32_t end;
    int32_t selectionStart;
    int32_t selectionEnd;
    int32_t userValue;
};
static_assert(sizeof(TxUndoRecord) == 64);

// A new record for the edit about to be made, or, for typing verbs, the
// accumulated record `data` when the keystroke continues it. 0 when memory
// runs out (nothing is left allocated).
TxBlockRef TxPrepareUndo(TxDocRef document, int32_t verb, void* data);

// Undoes the record and answers the record that redoes it (0 when
// `makeRedo` is false). When the undo fails, the document keeps what it
// could restore, 0 is answered and *failure (when given) holds the code;
// a caller must then drop its redo records rather than redo from a state
// that no longer exists.
TxBlockRef TxPerformUndo(TxDocRef document, TxBlockRef record, bool makeRedo, int32_t drawMode,
                         int32_t* failure = nullptr);

void TxDisposeUndo(TxBlockRef record);
int32_t TxGetUndoVerb(TxBlockRef record);
void TxSetUndoUserValue(TxBlockRef record, int32_t value);
int32_t TxGetUndoUserValue(TxBlockRef record);
