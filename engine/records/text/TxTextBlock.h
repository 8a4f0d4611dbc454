#pragma once

// Text blocks: a document's text is cut into blocks, each holding a stretch
// of the characters, the line records the layout built for that stretch and
// its layout state. Blocks lie in text order and together cover the whole
// text without gaps; layout, drawing, hit testing and editing work block by
// block so that an edit touches one block (or a few), not the whole text.
//
// Line offsets inside a block are 16-bit, so a block never holds more than
// kTxMaxTextBlockLength characters: the balance splits a longer block even
// when the document's split hook declines.

#include <cstdint>
#include <vector>

#include "TxLineRecord.h"
#include "TxTypes.h"

// Layout flags of a block.
inline constexpr uint16_t kTxBlockTextChanged = 0x0001;
inline constexpr uint16_t kTxBlockReplace = 0x0002;
inline constexpr uint16_t kTxBlockValid = 0x0004;
inline constexpr uint16_t kTxBlockNotLaidOut = 0x0008;  // holds no lines of its own yet
inline constexpr uint16_t kTxBlockMergeNext = 0x0010;
inline constexpr uint16_t kTxBlockNoVisibleLine = 0x0020;
inline constexpr uint16_t kTxBlockRemeasure = 0x0080;
inline constexpr uint16_t kTxBlockOverflow = 0x0100;
inline constexpr uint16_t kTxBlockEndsInLine = 0x0400;
inline constexpr uint16_t kTxBlockMirrorOnly = 0x0800;
inline constexpr uint16_t kTxBlockPiecesUnordered = 0x1000;
inline constexpr uint16_t kTxBlockExclusionSplit = 0x2000;
inline constexpr uint16_t kTxBlockNeedsLayout = 0x4000;
inline constexpr uint16_t kTxBlockChangedMask = 0x0883;
inline constexpr uint16_t kTxBlockNew = kTxBlockNeedsLayout | kTxBlockTextChanged;

// State flags of a block.
inline constexpr uint16_t kTxBlockLoadedForSplit = 0x0001;
inline constexpr uint16_t kTxBlockExtraChar = 0x0004;
inline constexpr uint16_t kTxBlockLayoutRunning = 0x0008;
// The page hook judges the block's paragraphs from its start next time it
// runs: the paragraph or kept run that the block's start cuts has other
// lines before.
inline constexpr uint16_t kTxBlockJudgeFromStart = 0x0010;

// textForm of text created in memory.
inline constexpr uint32_t kTxTextFormMemory = 2;

// The default largest block size, and the most characters a block's 16-bit
// line offsets can address.
inline constexpr int32_t kTxDefaultTextBlockLimit = 4096;
inline constexpr int32_t kTxMaxTextBlockLength = 0xFFFF;

// Counting inserted characters: the balance runs once more than this many
// characters were inserted since it last ran.
inline constexpr int32_t kTxBalanceInsertCount = 256;

struct TxTextBlock {
    int32_t start;
    int32_t end;  // start == end only for the empty text
    TxRect bounds;
    TxBlockRef text;   // element size 1; 0 while the text is not loaded
    TxBlockRef lines;  // TxLineRecord elements ending with a terminator
    uint16_t flags;
    uint16_t lineCount;
    uint16_t paragraphCount;
    uint16_t stateFlags;
    int32_t sourcePosition;
    uint32_t textForm;
    int32_t firstLineNumber;
    int32_t firstParagraphNumber;
    TxLineRecord endState;
    TxBlockRef auxiliary;
    int32_t hookValue;
};
static_assert(sizeof(TxTextBlock) == 92, "stored in the document's text-block list");

// A new block record at `start`: with `text`, it covers that text; else,
// unless noText is asked, an empty text block. It gets one empty line and
// the new-block flags; every block made bears the document's block id.
void TxInitTextBlock(TxDocRef document, int32_t start, TxBlockRef text, TxTextBlock* out, bool noText);

int32_t TxGetTextBlockCount(TxDocRef document);
TxTextBlock TxGetTextBlock(TxDocRef document, int32_t index);
// A copy of a block's line records through its terminator; empty for a
// block that has none yet.
std::vector<TxLineRecord> TxCopyLineRecords(const TxTextBlock& block);
void TxSetTextBlock(TxDocRef document, int32_t index, const TxTextBlock& block);
// The first block from `from` on whose flags share a bit with `mask`, and
// the first such block of all those before `before`; -1 when there is
// none. Each reads the list in place: the layout asks this for every
// block it lays out, and a copy of each record made that quadratic in the
// number of blocks.
int32_t TxNextBlockWithFlags(TxDocRef document, int32_t from, uint16_t mask);
int32_t TxFirstBlockWithFlags(TxDocRef document, int32_t before, uint16_t mask);
// The first block from `from` on whose end state stands in `container` or
// a later one (the last block when none does), read in place while no
// block waits for layout; -1 while one does (its end state may be stale).
int32_t TxFirstBlockEndingIn(TxDocRef document, int32_t from, int32_t container);

// What finding a block does to it: only find it; run the document's load
// hook for it; or run the load hook and then bring the block up to date
// (a forced TxUpdateTextBlock).
enum class TxBlockFetch : uint8_t { Find, Load, LoadAndUpdate };

// The index of the first block whose end is past the offset, or the last
// block: an offset equal to a block's end belongs to the next block.
int32_t TxFindTextBlock(TxDocRef document, int32_t offset, TxBlockFetch fetch);

// A copy of the record of the block that holds the offset (-1: the
// selection's start); answers the block's index.
int32_t TxCopyTextBlockRecord(TxDocRef document, int32_t offset, TxTextBlock* out);

// The character at `offset` and how many follow it in its block; the
// block's text stays locked (*locked) until the caller unlocks it. Null, with
// nothing locked, at or past the end of the text.
const uint8_t* TxLocateText(TxDocRef document, int32_t offset, TxBlockRef* locked, int32_t* count);

// Default document hooks: loading a block's text and choosing where an
// oversized block splits (0 = do not split), relative to the block start.
// Loading (TxBlockText.cpp) does nothing unless the document has a text
// source and the block's text is not present; then it reads the block's
// characters from its source position, converts and maps them. A read that
// fails or delivers fewer characters than the block covers leaves the text
// absent and fails with kTxErrTextLoad.
int32_t TxDefaultLoadBlockProc(TxDocRef document, int32_t blockIndex);
int32_t TxDefaultSplitPointProc(TxDocRef document, int32_t blockIndex, int32_t proposed);

// Splits blocks longer than the largest size, merges blocks marked to be
// merged and removes empty ones. Answers whether the list changed.
bool TxBalanceTextBlocks(TxDocRef document);
// Splits only the block that holds `offset`, while it is longer than the
// largest size: what one piece of a long insertion needs, without a walk
// over every block (which made a long insertion quadratic). Answers
// whether the list changed; the whole balance is still owed afterwards.
bool TxBalanceTextBlockAt(TxDocRef document, int32_t offset);

// Recomputes a block's first line and paragraph numbers and its counts.
void TxCountBlockLines(TxDocRef document, int32_t blockIndex);

// The textForm given to blocks read from a file, from the document's
// text-form word.
uint32_t TxTextFormClass(uint32_t word);

// Recomputes the document's layout bounds from its blocks: the top of the
// first, the bottom of the last (or the lowest, when the page area's
// rectangles may stand out of order); unless the page area is fixed, its
// last rectangle follows the text bottom (never shorter than 1).
void TxUpdateDocumentBounds(TxDocRef document, bool finish);
