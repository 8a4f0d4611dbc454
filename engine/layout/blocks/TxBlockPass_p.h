#pragma once

// Private to the engine: one pass of layout over a text block. The pass
// holds the line-builder state over the block's text, the page cursor the
// lines are placed with and the block's bounds as they grow; the full and
// partial layouts (TxBlockLayout.h) and the placing of lines without
// measuring (TxBlockReposition.h) all begin and end a block through it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "TxLineBuilder.h"
#include "TxLineRecord.h"
#include "TxPageLayout.h"
#include "TxTextBlock.h"
#include "TxTypes.h"

struct TxBlockPass {
    TxDocRef document = 0;
    int32_t index = 0;
    TxTextBlock block{};
    int32_t textLength = 0;
    int32_t lineCharLimit = 0;  // the most characters one line may take, 0 no limit
    TxPageCursor cursor;
    TxLineBuilderState state;  // state.page points at cursor
    TxRect bounds;
    bool hasBounds = false;
    // How the line before the block's first rebuilt line ended, and whether
    // that line was the start of the document.
    TxLineRecord startLine;
    bool atDocumentStart = false;
    // The block's first line goes on with the line the block before ended in.
    bool continuesLine = false;
};

// Opens a pass over block `index`: reads the block record, opens the page
// cursor (with the document's forced-break offset) and a builder state over
// `text` and its measures (null for a pass that only places lines).
void TxOpenBlockPass(TxBlockPass* pass, TxDocRef document, int32_t index, const uint8_t* text,
                     const int32_t* positions, const uint16_t* classes);

// The line before the one at state.pieces[startPiece]: the last visible
// piece before it in the block, else the end state of the closest earlier
// block that has visible lines; at the document's start a line that ended
// a paragraph (and *atStart is set).
TxLineRecord TxFindLayoutStart(const TxBlockPass& pass, int32_t startPiece, bool* atStart);

// Where a line left off: the next line starts on the same line (after it)
// when it continues across the block boundary or its line did not end.
bool TxLineRunsOn(const TxLineRecord& line);

// Whether the block's first line would start below the last container of
// an area that does not repeat: such a block is laid out as one overflow
// line, never built or moved line by line.
bool TxStartsPastArea(const TxBlockPass& pass);

// Positions the pass on the line at state.pieces[startPiece] (which becomes
// state.current; the pieces after it are dropped): the container and top
// where the line before it left off, or right after that line's end when it
// continues across the block boundary. kTxHookLineBracket hears kTxBlockBegins.
void TxBeginBlockLayout(TxBlockPass* pass, int32_t startPiece);

// After TxBeginBlockLayout: when the line before asks for a new container
// (a break character, or the next paragraph starts a page), moves the line
// box there. Answers whether it moved.
bool TxAdvanceFromStart(TxBlockPass* pass, int32_t startOffset);

// Ends the pass: kTxHookLineBracket hears kTxBlockEnds and the forced-break offset
// goes back to the document.
void TxEndBlockLayout(TxBlockPass* pass);

// Adds a rectangle to the block's bounds.
void TxAddBlockBounds(TxBlockPass* pass, const TxRect& rect);

// Builds and places lines from state.current to the block's end. After each
// line, before the line top advances, `afterLine` (when given) is told the
// index of the line's first piece; answering true stops the loop, which then
// answers true.
bool TxLayOutBlockLines(TxBlockPass* pass, const std::function<bool(int32_t first)>& afterLine);

// Closes the block's lines after the last one built: the continuation flag
// of a block that ends inside a line, the extra empty line after a final
// break at the text end, the terminator and the end state. Answers whether
// it built that empty line (at state.pieces[the old current]).
bool TxFinishBlockLines(TxBlockPass* pass);

// Closes the lines with their terminator and takes the end state from the
// last visible piece; used by every way a block's lines are finished.
void TxCloseBlockLines(TxBlockPass* pass);

// Moves the empty line just built (from piece `first` on) to the next
// container's top when it does not fit at the bottom of this one.
void TxPlaceEmptyLine(TxBlockPass* pass, int32_t first);

// Called before block `index` is laid out or has its lines placed: while a
// pass that settles the blocks after an edit is running, it keeps the
// block's end as it stood before the pass first laid it out and the end of
// the block before it now, which tell the pass where the blocks stand
// placed (TxBlockUpdate.cpp).
void TxNoteBlockEndBeforeLayout(TxDocRef document, int32_t index);

// Held by TxUpdateTextBlock while it runs: the lines laid out ahead
// (TxLayingAhead) are noted only while one is held and forgotten when the
// outermost one goes.
class TxBlockUpdateRunning {
public:
    TxBlockUpdateRunning();
    ~TxBlockUpdateRunning();
    TxBlockUpdateRunning(const TxBlockUpdateRunning&) = delete;
    TxBlockUpdateRunning& operator=(const TxBlockUpdateRunning&) = delete;
};

// Reading and writing a block's line records.
std::vector<TxLineRecord> TxReadBlockLines(TxBlockRef lines);
void TxWriteBlockLines(TxBlockRef lines, const std::vector<TxLineRecord>& records);

// The partial layout: rebuilds the lines from the first invalid one until a
// rebuilt line lands where an old valid line started. The pass's pieces
// hold the block's old records on entry. Fills the report (when given) and
// answers the changed range in *start and *end (text offsets). Before it
// builds a line it calls `measureFrom` with the block offset of the first
// line it builds again, which must then have set the pass's positions and
// classes for the characters from there on.
void TxRelayoutChangedLines(TxBlockPass* pass, struct TxLayoutChange* report, int32_t* start, int32_t* end,
                            const std::function<void(int32_t from)>& measureFrom);

// A visible line start as the page rules read it, with its text offset.
struct TxPlacedLine {
    int32_t offset = 0;
    int32_t container = 0;
    uint16_t flags = 0;
};

// The visible line starts among block `index`'s first `stop` records; a
// first piece that goes on with the line the block before ended in is no
// line start. The text's first line starts a paragraph.
std::vector<TxPlacedLine> TxBlockLineStarts(TxDocRef document, int32_t index, size_t stop = SIZE_MAX);

// Whether the paragraph that shows last before text offset `offset` keeps
// with the next one: the one holding the last character before it that is
// not collapsed hidden text (false when none is).
bool TxKeepsWithNextBefore(TxDocRef document, int32_t offset);

// Before an edit at the block-relative `offset` of block `index`, where
// pages repeat downwards: when the paragraph the edit touches, or the run
// of kept paragraphs it belongs to, reaches back into earlier blocks and a
// paragraph of it there starts a container (where the page hook may have
// sent it), marks the earlier block to be laid out again from the line
// before that paragraph and the blocks after it, up to `index`, to be laid
// out in full.
void TxReopenBeforeEdit(TxDocRef document, int32_t index, int32_t offset);

// Marks the lines from text offset `offset` on to be built again, up to the
// end of block `last`: in the block holding the offset the lines from there
// on (the lines before stay), the blocks after it in full (not only moved).
// Answers the index of the block holding the offset.
int32_t TxMarkLinesFrom(TxDocRef document, int32_t offset, int32_t last);
