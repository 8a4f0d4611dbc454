#pragma once

// Laying out a text block into its own line records. A block is laid out
// in full (every line built from its text), in part (only the lines an edit
// invalidated, until a rebuilt line lands where an old one started), as the
// single empty line of an empty or wholly hidden block, or as the overflow
// line of a block that starts past the end of a page area that does not
// repeat. The lines continue where the previous block's end state left off;
// each block's own end state is a copy of its last visible piece.
//
// Lines are built by kTxHookLineBuilder and fitted by kTxHookLinePiece
// (TxPageLayout.h), with kTxHookLineBracket told when a block begins, before
// each line and when it ends (TxLineBracketVerb). kTxHookPageBreak hears every block laid out, with the change
// report, the changed range and the report mode.

#include <cstdint>

#include "TxLayoutChange.h"
#include "TxTypes.h"

struct TxLineBuilderState;

// What kTxHookLineBracket is told: a block begins, a line is about to be
// built, the block ends.
enum TxLineBracketVerb : int32_t { kTxBlockBegins = 0, kTxLineBegins = 1, kTxBlockEnds = 2 };

// Report modes (the last argument of kTxHookPageBreak).
inline constexpr int32_t kTxLayoutReplaced = 0;  // lines placed again without measuring
inline constexpr int32_t kTxLayoutEmpty = 1;     // the one line of an empty or hidden block
inline constexpr int32_t kTxLayoutOverflow = 3;  // the overflow line
inline constexpr int32_t kTxLayoutPartial = 4;   // the changed lines rebuilt
inline constexpr int32_t kTxLayoutFull = 5;      // every line built

// Lays block `blockIndex` out (in part when its lines are valid and need no
// re-placing) and fills the report when one is given. Answers the report
// mode.
int32_t TxLayoutTextBlock(TxDocRef document, int32_t blockIndex, TxLayoutChange* report);

// For a page hook that lays the next block out to read its first lines:
// while one lives, every full layout of a block notes the lines it built and
// what it built them from. Until the outermost TxUpdateTextBlock returns, a
// full layout of that block that would start from the same block record,
// the same end of the block before and the same stretch takes the noted
// lines instead of building them again, and the page hook is called on them
// as on lines just built: the block's own turn after the look-ahead (and a
// look-ahead into it again) builds nothing twice. Layout runs on one thread
// at a time.
class TxLayingAhead {
public:
    TxLayingAhead();
    ~TxLayingAhead();
    TxLayingAhead(const TxLayingAhead&) = delete;
    TxLayingAhead& operator=(const TxLayingAhead&) = delete;
};

// How many full layouts took lines laid out ahead instead of building them;
// and whether they may (on by default; the tests compare both ways).
int64_t TxLinesLaidAheadTaken();
void TxTakeLinesLaidAhead(bool take);

// kTxHookLineBracket's default: nothing to do at a block's start, before each
// line or at its end.
void TxDefaultLayoutHook(TxDocRef document, TxLineBuilderState* state, int32_t verb);

// The forced-break offset that the page hook sets: the line that starts
// there goes to the next container once, after which it reads -1 until the
// hook clears it (0).
int32_t TxGetForcedBreak(TxDocRef document);
void TxSetForcedBreak(TxDocRef document, int32_t offset);

// Brings a block up to date: the changed blocks before it first, then the
// block (laid out, or its lines placed again), moving the following blocks
// by the change of its height and marking them to be placed again (where
// pages repeat downwards, placing them at once until one ends as before;
// layouts from inside a page hook leave that to the outermost call). With
// `force` a block only marked to be placed again is brought up to date too.
// Answers the block's flags.
int32_t TxUpdateTextBlock(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, bool force);

// Whether the lines of block `blockIndex` + 1 stand where an end of block
// `blockIndex` other than its end now left them: a layout from inside a
// page hook moved that end, and the pass that called the hook has not
// placed the next block again yet. False outside such a pass.
bool TxNextBlockStandsElsewhere(TxDocRef document, int32_t blockIndex);

// In lazy layout (document attribute kTxAttrLazyLayout), a block that is
// not asked for gets an estimate instead of lines: its bounds reach from
// the previous block's bottom across the page area, one line of the first
// style per paragraph, and its end state is the estimate's last line.
void TxEstimateTextBlock(TxDocRef document, int32_t blockIndex);

// After an edit laid out block `blockIndex`: when its last line runs into
// the next block, lays that block out too and widens the report.
void TxRelayoutNextBlock(TxDocRef document, int32_t blockIndex, TxLayoutChange* report);

// Lays out again, at once, the block holding `offset` together with the
// blocks whose last line runs into it.
void TxRelayoutParagraphAt(TxDocRef document, int32_t offset);
