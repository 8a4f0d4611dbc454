#pragma once

// Style runs and paragraph runs: which style record and which paragraph
// record apply from which offset on, and the operations that format ranges
// while keeping every record's use count exact.
//
//   style runs:  (0, s1) (5, s2) (9, s1) (len + 2, s1)   <- terminator
//                 |----|  |---|  |--------|
//
// Invariants (TxCheckRuns): ascending offsets, the first at 0, a terminator
// beyond the text carrying the index of the run before it, no two
// neighbours with one index, no empty run, and every record's use count
// equal to its holders (runs, its name, parents whose small capitals it
// draws, style-sheet entries).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TxStyleRun.h"
#include "TxTypes.h"

// A range of offsets, end exclusive.
struct TxRange {
    int32_t start = 0;
    int32_t end = 0;
    friend bool operator==(const TxRange&, const TxRange&) = default;
};

enum class TxRunKind { Style, Paragraph };

std::vector<TxStyleRun> TxGetRuns(TxDocRef document, TxRunKind kind);
// The same list without a copy of its own: shared with every reader until
// the list changes (the list answered never changes).
std::shared_ptr<const std::vector<TxStyleRun>> TxShareRuns(TxDocRef document, TxRunKind kind);
// The index of the run that holds an offset (binary search).
int32_t TxFindRun(TxDocRef document, TxRunKind kind, int32_t offset);
// The record index in force at an offset.
int32_t TxStyleIndexAt(TxDocRef document, int32_t offset);
int32_t TxParIndexAt(TxDocRef document, int32_t offset);

// Applies a per-run procedure over [start, end): the procedure answers the
// record index a run must carry. Answers whether any run changed.
using TxRunProc = std::function<int32_t(const TxStyleRun& run)>;
bool TxApplyToRuns(TxDocRef document, TxRunKind kind, int32_t start, int32_t end, const TxRunProc& proc);
// The same over each of the ranges in turn, as one TxApplyToRuns a range
// would apply it, with the runs read and written back once for all of
// them; answers for each range whether a run changed. Ranges out of text
// order or overlapping each take a TxApplyToRuns of their own.
std::vector<bool> TxApplyToRunsInRanges(TxDocRef document, TxRunKind kind, const std::vector<TxRange>& ranges,
                                        const TxRunProc& proc);

// Which run lists a tidy covers.
enum class TxTidy : uint8_t { None = 0, Styles = 1, Paragraphs = 2, Both = 3 };

// Removes redundant runs and (unless the document keeps them) unused records.
void TxTidyRuns(TxDocRef document, TxTidy lists);

// Throws TxCheckError naming the broken rule.
void TxCheckRuns(TxDocRef document);

// The lowest and highest offset of the selection (the caret twice when
// there is no range), and setting it to one range (or a caret when start
// equals end). The points themselves are in TxSelectionList.h.
TxRange TxGetSelectionRange(TxDocRef document);
void TxSetSelectionRange(TxDocRef document, TxRange range);

// The ranges an operation works on: the given range or each selected range
// (none for a caret unless whole paragraphs are asked), widened to whole
// paragraphs when asked, sorted, without overlaps. With TxTrim::UnitBlanks
// (style operations) a selected range made by a unit selection, such as a
// double-clicked word, leaves out the blanks it took after the word, unless
// the document's words go without their blanks anyway.
enum class TxTrim : uint8_t { No, UnitBlanks };
std::vector<TxRange> TxGetRangeList(TxDocRef document, const TxRange* range, bool wholeParagraphs,
                                    TxTrim trim = TxTrim::No);
// Whether every run of the kind that starts before `end` after the one
// holding `start` carries that run's index; read in place.
bool TxRunsUniform(TxDocRef document, TxRunKind kind, int32_t start, int32_t end);
// Paragraph bounds around an offset as kTxHookParagraphBounds answers them.
TxRange TxParagraphBounds(TxDocRef document, int32_t offset);

// The typing style: the style of the character before the caret, or the
// style at the caret at the text start or a paragraph start.
int32_t TxGetTypingStyleIndex(TxDocRef document);
int32_t TxGetCurrentStyleIndex(TxDocRef document);
void TxUpdateTypingStyle(TxDocRef document);
void TxRefreshTypingStyle(TxDocRef document);
