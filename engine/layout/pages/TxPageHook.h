#pragma once

// The default page hook (kTxHookPageBreak): after a block's lines are
// built or placed, it keeps the page rules of a text whose pages repeat
// downwards. A run of paragraphs kept with the next one that a container
// break would part, and a paragraph that would leave fewer lines than the
// widow limit at the top of a container or the orphan limit at the bottom
// of one, are sent whole to the next container: the hook sets the
// document's forced-break offset at their first line, has the blocks laid
// out again up to this one and clears the offset. A paragraph that already
// starts a container is left where it is, since moving it cannot help.
// Each paragraph is judged, in text order, in the block where it ends, from
// all of its lines and those of the kept paragraphs before it, so block
// boundaries make no difference to where the rules put it. When a block's
// lines changed up to its end and a paragraph or run goes on past it, the
// next block is built again from its start and judged whole
// (kTxBlockJudgeFromStart).
// In a fixed page area that does not repeat, it counts instead the
// characters that overflow the area when the document asks for that.

#include <cstdint>

#include "TxLayoutChange.h"
#include "TxTypes.h"

// Calls kTxHookPageBreak. A page hook lays blocks out again from inside
// itself, which calls it again; one that never settles would recurse
// without end, so past kTxMaxPageHookNesting nested calls layout fails with
// kTxErrLayoutStuck, and the forced-break offset is cleared on the way out.
inline constexpr int32_t kTxMaxPageHookNesting = 64;
void TxCallPageHook(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int32_t start, int32_t end,
                    int32_t mode);
// Whether a page hook is running (layout is being done from inside one).
bool TxInPageHook();

int32_t TxDefaultPageHook(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, int32_t start, int32_t end,
                          int32_t mode);

// Second attribute word: count the characters that overflow a fixed page
// area (with document-information flag kTxInfoFixedPageArea).
inline constexpr uint32_t kTxAttr2CountOverflow = 0x2000;

// The characters that the default page hook found below the bottom of a
// fixed page area that does not repeat: 0 when the text fits, -1 when it
// ends exactly at the bottom.
int32_t TxGetOverflowCount(TxDocRef document);

// The text offset of the first line at or after `start` when any line from
// it up to `end` (across blocks, as far as they are laid out) lies in
// another container than that line; -1 when none does.
int32_t TxFindSplitInRange(TxDocRef document, int32_t start, int32_t end);

// Building a block's lines in stretches. A page hook that judges each page
// end from the lines around it needs, past a page end, only the first lines
// of the next container; lines built further are built again whenever the
// hook moves that page end. A layout asked for a stretch stops once it has
// built `lines` lines in a container `containersPast` containers after the
// one that holds the line before its first line, unless the block ends
// first or the layout meets lines it keeps. The lines from there on are left
// unbuilt: one line record that is not valid stands for them
// (TxUnbuiltFrom) until TxBuildLinesOn builds them. A stretch of
// containersPast 0 builds to the block's end.
struct TxStretch {
    int32_t containersPast = 0;
    int32_t lines = 0;
};
inline constexpr TxStretch kTxWholeBlock{};

// Whether the first layout of a block of the document (by a layout pass,
// not from inside a page hook, with pages that repeat downwards and no
// forced break) builds only `first`; its page hook then builds the rest
// (after the hook returns, whatever it left unbuilt is built whole). A
// stretch of containersPast 0 turns this off.
void TxLayOutInStretches(TxDocRef document, TxStretch first);

// The text offset of the first line of block `blockIndex` left unbuilt by a
// stretch; -1 when every line is built.
int32_t TxUnbuiltFrom(TxDocRef document, int32_t blockIndex);

// Builds the lines a stretch left unbuilt, from the first of them on (the
// lines before stay as they are), as far as `stretch` asks; the page hook
// is not called for them.
void TxBuildLinesOn(TxDocRef document, int32_t blockIndex, TxStretch stretch);

// For the engine's layouts of a block: whether this layout goes on with
// lines a stretch left unbuilt (taken once).
bool TxTakeBuildingOn();

// For the engine's layouts of a block: ends the lines where the stretch
// this layout builds ends (the one a page hook asked for, or the document's
// first stretch; taken when it is made, after the layout began).
class TxStretchEnd {
public:
    explicit TxStretchEnd(struct TxBlockPass* pass);
    // After the line whose first piece is at `first` was built: whether the
    // stretch ends after it. When it does, one record that is not valid
    // stands for the rest of the block, up to the terminator, which is the
    // pass's current piece.
    bool EndsAfter(int32_t first);
    bool Ended() const { return fEnded; }
    // The stretch this layout builds.
    TxStretch Stretch() const { return fStretch; }

private:
    struct TxBlockPass* fPass;
    TxStretch fStretch;
    int32_t fTarget = -1;  // the container the stretch reaches, once known
    int32_t fLines = 0;    // its lines built there
    bool fEnded = false;
};

// The stretch that the next full layout of a block of the document would
// build (as TxStretchEnd takes it), with pages that repeat downwards or not
// and the forced-break offset it starts with; with `take`, taken as that
// layout takes it.
TxStretch TxLayoutStretch(TxDocRef document, bool pagesRepeatDown, int32_t forcedBreak, bool take);

// For a page hook that lays out the next block to read its first lines:
// the first layout done while it lives builds only `stretch` of its block.
class TxStretchAsked {
public:
    explicit TxStretchAsked(TxStretch stretch);
    ~TxStretchAsked();
    TxStretchAsked(const TxStretchAsked&) = delete;
    TxStretchAsked& operator=(const TxStretchAsked&) = delete;
};

// For page hooks of the program: sends the line that starts at text offset
// `offset` to the next container. The lines from there on are built again,
// up to the end of block `blockIndex`, with the forced-break offset set;
// the lines before stay. Answers the start of the earliest block laid out
// again. From inside a page hook, for a line of block `blockIndex`, only
// that block is laid out: the pass that called the hook places the blocks
// after it by where the block ends once the hook is done.
// With a stretch (from inside a page hook, for a line of that block) the
// lines after are built only as far as the stretch asks.
int32_t TxSendLineOn(TxDocRef document, int32_t blockIndex, int32_t offset, TxStretch stretch = kTxWholeBlock);

// For page hooks of the program whose rules read lines below a page end
// they move: an edit within `lines` lines below a line that the hook sent
// to the top of a container (its first piece flagged kTxPieceSentOn), on that container, has
// that line built again from the line before it, where it goes unless sent
// on, so that the hook judges that page end again with the edit. 0 (the
// default) leaves a sent line where it is unless the edit touches its own
// paragraph or the run kept with it.
void TxJudgeSentLinesAgainWithin(TxDocRef document, int32_t lines);

// Builds the lines from the one holding text offset `offset` on again, up
// to the end of block `blockIndex` (from inside a page hook, for a line of
// that block, that block alone, as above). With `sendOn`, the line that
// then starts at that offset goes to the next container, in the same pass.
void TxRebuildLinesFrom(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t sendOn = 0,
                        TxStretch stretch = kTxWholeBlock);
