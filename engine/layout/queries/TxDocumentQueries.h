#pragma once

// What the layers above ask of a laid-out document: its height and text
// bounds, the page the text ends on, the page-area rectangle a line stands
// in, and the indents and tabs of paragraphs measured against it.

#include <cstdint>
#include <vector>

#include "TxParInfo.h"
#include "TxRuns.h"
#include "TxTypes.h"

// Brings every text block up to date.
void TxLayOutAllBlocks(TxDocRef document);

// The height of the document's text bounds; with `finishLayout` the text not
// laid out yet is laid out first.
int32_t TxGetDocumentHeight(TxDocRef document, bool finishLayout);

// The union of the rectangles of every line piece of every laid-out block
// (blocks still to be laid out and blocks that show nothing are left out);
// the first block's bounds for an empty text. With `layOutFirst` the
// whole text is laid out first.
TxRect TxGetTextBounds(TxDocRef document, bool layOutFirst);

// Lays out the last block and answers the 1-based number of the page that
// holds the end of the text; the page's rectangle (the page area moved to
// that page) goes to `page` when given.
int32_t TxGetLastPage(TxDocRef document, TxRect* page);

// The page-area rectangle (moved to its page) of the line that holds
// `offset`, laying out its block first.
TxRect TxLineContainerRect(TxDocRef document, int32_t offset);

// Indents of the range's paragraphs (null: the selection).
struct TxParIndents {
    int32_t left = 0;
    int32_t right = 0;
    int32_t first = 0;  // relative to the left indent
};
// The three indents of the range's first paragraph; a mask field is non-zero
// where the indent is the same in every paragraph of the range. With
// `leftEdge`/`rightEdge` the edges of the page-area rectangle of the
// range's first line.
void TxGetParIndents(TxDocRef document, const TxRange* range, TxParIndents* indents, TxParIndents* mask,
                     int32_t* leftEdge, int32_t* rightEdge);
// Sets the indents whose mask field is non-zero, as a paragraph format.
void TxSetParIndents(TxDocRef document, const TxRange* range, const TxParIndents& indents, const TxParIndents& mask,
                     int32_t drawMode);
// The width the paragraph at `offset` has for its lines: its page-area
// rectangle less the left and right indents, plus the magnitude of a
// negative first-line indent.
int32_t TxGetParWidth(TxDocRef document, int32_t offset);

// TxGetTabs (TxFormat.h) with the page-area position that tab positions of
// the range's first line count from.
std::vector<TxTab> TxGetTabs(TxDocRef document, const TxRange* range, std::vector<int32_t>* flags,
                             int32_t* firstPosition);
