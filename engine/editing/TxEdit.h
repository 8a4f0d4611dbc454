#pragma once

// Changing a document's characters: inserting typed or pasted text and
// deleting ranges. Every structure that holds text offsets follows the edit:
// text blocks, style and paragraph runs, links, exclusion anchors, the
// selection, a scrap document's copied ranges, cached measures and line
// records. Edited blocks are marked for layout; laying them out is the
// layout's job.

#include <cstdint>
#include <functional>

#include "TxLayoutChange.h"
#include "TxRuns.h"
#include "TxTypes.h"

// Kinds of insertion.
inline constexpr int32_t kTxInsertTyped = 0;       // typed text, buffered when kTxHookTypingBuffer agrees
inline constexpr int32_t kTxInsertTypedBuffer = 1; // typed text, buffered whenever possible
inline constexpr int32_t kTxInsertPlaceholder = 2; // bulk, and ignored characters are kept
inline constexpr int32_t kTxInsertFlush = 3;       // typed text inserted at once
inline constexpr int32_t kTxInsertBulk = 4;        // any other value: bulk text in chunks

// Editing keys that arrive as characters, besides backspace and forward
// delete (the engine's special characters).
inline constexpr uint8_t kTxKeyLeftArrow = 28;
inline constexpr uint8_t kTxKeyRightArrow = 29;
inline constexpr uint8_t kTxKeyUpArrow = 30;
inline constexpr uint8_t kTxKeyDownArrow = 31;

// Second attribute word.
inline constexpr uint32_t kTxAttr2NoBalanceAfterInsert = 0x1000;
inline constexpr uint32_t kTxAttr2MouseTracking = 0x40000;

// What an edit changed, for the caller's redraw (the report of the layout
// the edit ran when it was asked for one).
using TxChangeReport = TxLayoutChange;

// Inserts `length` characters at `offset` (-1: at the selection, replacing
// a selected range). Answers non-zero when characters went into the text.
// Text that starts with the engine's ignored character is refused whole
// (nothing changes, 0 is answered) except for placeholders; an offset
// outside the text fails with kTxErrBadArgument.
int32_t TxInsertText(TxDocRef document, const uint8_t* chars, int32_t length, int32_t offset, int32_t kind,
                     int32_t flags, int32_t drawMode);

// One piece of a many-piece insertion: `count` characters to go in at
// `offset`, an offset of the text as it reads before the insertion.
struct TxInsertPiece {
    int32_t offset = 0;
    const uint8_t* chars = nullptr;
    int32_t count = 0;
};

// Called with a piece's index just before it goes in, and just after.
using TxPieceStep = std::function<void(int32_t piece)>;

// Inserts many pieces in one call. The offsets ascend (pieces at one offset
// go in in the order given); the pieces go in from the last to the first,
// each as TxInsertText would put it in at a caret there (kind
// kTxInsertPlaceholder, nothing drawn): the caret is set at the piece's
// offset, so the piece takes the typing style there, and every structure
// that holds offsets follows it. What each insertion would repeat is done
// once for all: pending typed text is flushed first, the blocks are
// balanced once at the end. `before` and `after` (either may be empty) are
// called around each piece with the text as that piece finds it: the
// pieces after it in, the ones before it not yet. The caret is left after
// the first piece; the caller sets the selection it wants and draws. An
// offset outside the text or out of order fails with kTxErrBadArgument
// before anything changes.
void TxInsertPieces(TxDocRef document, const TxInsertPiece* pieces, int32_t count, const TxPieceStep& before,
                    const TxPieceStep& after);

// Deletes the range (null: the selection) block by block.
void TxDeleteText(TxDocRef document, const TxRange* range, int32_t drawMode);

// Puts `count` characters in place of the `count` at `offset` when nothing
// but the characters changes: the range lies in one text block and one
// style run whose style holds no embedded object and hears of no
// deletions, the document has no links, and the old and the new
// characters are all printable ASCII (no paragraph break, tab or special
// character that other records follow). Styles, paragraph runs, blocks and
// the selection stay as they are; the lines the range touches are laid out
// again, as after any edit. The text then reads as deleting the range and
// inserting the characters in its style would leave it. Answers false,
// changing nothing, when a condition fails: the caller deletes and inserts.
bool TxReplaceCharsInPlace(TxDocRef document, int32_t offset, const uint8_t* chars, int32_t count,
                           int32_t drawMode);

// Inserts into the one block that holds the offset; answers the first
// changed offset (the offset itself when nothing went in).
int32_t TxInsertCore(TxDocRef document, const uint8_t* chars, int32_t count, int32_t offset,
                     TxChangeReport* report, int32_t kind);

// Deletes [start, *end) or up to the end of start's block, whichever comes
// first; *end is set to where it stopped. Answers the first changed offset.
int32_t TxDeleteCore(TxDocRef document, int32_t start, int32_t* end, TxChangeReport* report);

// Inserts the pending typed characters with kind 3 and their remembered
// draw mode; answers what TxInsertText answered (0 when nothing was pending).
int32_t TxFlushPendingText(TxDocRef document);
// Sets kTxAttrEndsWithParagraph when the text's last character ends a
// paragraph (its class has kTxClassParagraphEnd), clears it otherwise.
void TxCheckTextEnd(TxDocRef document);

// Typed characters waiting to be inserted.
int32_t TxGetPendingCount(TxDocRef document);

// Characters inserted since the blocks were last balanced.
int32_t TxGetInsertedCount(TxDocRef document);
