#pragma once

// Scraps: a copy of ranges of a document's text with their formatting, held
// in a document of its own. Undo keeps the text it must bring back this way,
// and the program's clipboard scraps carry one.

#include <cstdint>
#include <vector>

#include "TxRuns.h"
#include "TxTypes.h"

// A new document with the same globals holding the text of the range (the
// selection when null) with its style runs, paragraph formats and links;
// the copied ranges, moved to start at 0, are kept in the scrap. None (0)
// when nothing is selected or memory runs out.
TxDocRef TxCopyRange(TxDocRef document, const TxRange* range);

// As TxCopyRange, for a list of ranges copied one after the other (the
// selection of several ranges).
TxDocRef TxCopyRangeList(TxDocRef document, const TxRange* ranges, int32_t count);

// Copies the range into a scrap, deletes it and counts one change.
TxDocRef TxCutRange(TxDocRef document, const TxRange* range, int32_t drawMode);

// Inserts the scrap's text at `offset` (-1: the selection, after deleting
// a selected range). Without `textOnly` its formatting comes along; with
// it the characters take the formatting of the place. The pasted text is
// selected afterwards. Counts one change.
void TxPasteDocument(TxDocRef document, TxDocRef scrap, int32_t offset, bool textOnly, int32_t drawMode);

// Which pieces of text (characters of one style run in one text block)
// TxCopyRangeText keeps.
enum class TxCopyFilter : int32_t {
    All = 0,
    SingleByte = 1,              // pieces whose style has single-byte units
    NoMultiByte = 2,             // pieces with no character marked as part of a multi-byte unit
    Visible = 3,                 // all but hidden pieces while hidden text is collapsed
    VisibleSingleByte = 4,       // SingleByte and Visible
    VisibleNoMultiByte = 5,      // NoMultiByte and Visible
};

// The characters of a range (the selection when null) that pass the
// filter, as a new byte block.
TxBlockRef TxCopyRangeText(TxDocRef document, const TxRange* range, TxCopyFilter filter = TxCopyFilter::All);

// The ranges a scrap was copied from, moved to start at 0.
std::vector<TxRange> TxGetCopiedRanges(TxDocRef scrap);

// Calls kTxStyleProcRemoved of every style record (with the document's
// globals) and kTxParProcRemoved of every paragraph record in the lists
// with the verb (4 and 12 by undo, 11 when a document is disposed). Either
// list may be 0.
void TxNotifyRecords(TxDocRef document, int32_t verb, TxBlockRef styles, TxBlockRef pars);
