#pragma once

// The line builder: turns the next characters of a stretch of text into the
// pieces of one line. It scans the cached positions and classes for the
// break (TxLineBreak.h), splits the line into pieces where the style, a
// link or a special character (tab, line break, soft hyphen) changes,
// folds each piece's style into the line's height and hands each finished
// segment to the line-measure hook for spacing and alignment.
//
// The text is a byte range the caller gives (a text block's characters and
// their measures); offsets in the pieces are relative to its start.

#include <cstdint>
#include <vector>

#include "TxHooks.h"
#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxStyleWalker.h"
#include "TxTypes.h"

struct TxLineBuilderState {
    TxStyleWalker walker;  // opened with paragraphs; moved by the builder

    // The text being laid out: `blockLength` bytes standing at text offset
    // `blockStart`, with their positions (blockLength + 1) and classes.
    const uint8_t* text = nullptr;
    int32_t blockStart = 0;
    int32_t blockLength = 0;
    const int32_t* positions = nullptr;
    const uint16_t* classes = nullptr;

    // The line records of the block. `current` is the record that starts
    // the line to build; the builder appends the line's further pieces and
    // then the next line's start record, and moves `current` to it.
    std::vector<TxLineRecord> pieces;
    int32_t current = 0;
    int32_t previousNextOffset = 0;  // the offset the next start record held before

    int32_t charsToDo = 0;  // the character budget of the line
    TxRect lineBox;         // where the line may go
    int32_t containerIndex = 0;

    uint16_t flags = kTxPieceParagraphEnd;  // how the previous line ended
    uint16_t previousFlags = 0;
    int32_t lineChars = 0;
    int32_t rightSpace = 0;
    TxRect lineBounds;  // the built line; its bottom is the line's bottom

    // Where lines are placed in the page area; null while lines are built
    // without pages (TxPageLayout.h).
    struct TxPageCursor* page = nullptr;

    // Set once a line of the layout was built beside exclusions (the block
    // records it as kTxBlockExclusionSplit).
    bool exclusionSplit = false;

    // The line to build goes on with text before `blockStart` that ended at
    // a break opportunity: it may take no character, and then ends there.
    bool mayTakeNothing = false;

    // Copies the builder keeps while the state stays open (they follow from
    // the walker's records, which are read once when it is opened), so
    // that lines and pieces in a style or paragraph met before do not copy
    // the large records again. Forgotten whenever the state is opened again.
    // The styles that sized pieces (the shown style with its font metrics),
    // by the style record and display style they were made from:
    struct HeightStyle {
        int32_t styleIndex = -1;
        int32_t displayStyle = 0;
        TxStyleInfo style{};
    };
    static constexpr size_t kHeightStyles = 4;
    HeightStyle heightStyles[kHeightStyles];
    size_t nextHeightStyle = 0;
    // The paragraph format the current line started in, by its record.
    TxParInfo lineFormat{};
    int32_t lineFormatIndex = -1;

    // The document's line hooks and hyphen, looked up once when the state
    // is opened rather than once a line: a state is opened for one pass
    // over its text, and a document's hooks are set before it is laid out,
    // never while a pass runs.
    struct Hooks {
        TxHookTraits<kTxHookLineBracket>::Proc lineBracket = nullptr;
        TxHookTraits<kTxHookLineBuilder>::Proc lineBuilder = nullptr;
        TxHookTraits<kTxHookLineMeasure>::Proc lineMeasure = nullptr;
        TxHookTraits<kTxHookLinePiece>::Proc linePiece = nullptr;
        TxHookTraits<kTxHookRunCutter>::Proc runCutter = nullptr;
        TxHookTraits<kTxHookLineBreak>::Proc lineBreak = nullptr;
    };
    Hooks hooks;
    uint8_t hyphen = '-';
};

// Opens a state over a stretch of text (at most 0xFFFF bytes, else failure
// 525 is raised): the first line starts at its
// start and ends the paragraph before it when `afterParagraph` is set.
void TxStartLineBuilder(TxLineBuilderState* state, TxDocRef document, const uint8_t* text, int32_t blockStart,
                        int32_t blockLength, const int32_t* positions, const uint16_t* classes, bool afterParagraph);

// kTxHookLineBuilder's default: builds one line. Answers the characters placed.
// A line that meets exclusions (TxExclusions.h) is built again beside them,
// jumping over those inside it, or moved below them when that leaves no
// room; the moves go through TxSkipToRoom.
int32_t TxDefaultLineBuilder(TxDocRef document, TxLineBuilderState* state);

// kTxHookLineMeasure's default: spaces and aligns one segment of a line.
void TxDefaultLineMeasure(TxDocRef document, TxLineBuilderState* state, TxLineRecord* first, int32_t count,
                          TxRect* line, const TxParInfo* format);

// kTxHookLineBreak's default: where the line from `lineStart` breaks when the
// character at `*breakIndex` overflows (block-relative indices). Answers 1
// when it breaks after a break-after character, whose width then goes to
// `*extraWidth`.
int32_t TxDefaultBreakProc(TxDocRef document, TxLineBuilderState* state, int32_t lineStart, int32_t* breakIndex,
                           int32_t* extraWidth, int32_t exclusionMode);

// kTxHookRunCutter's default: every character offered may go into the piece.
int32_t TxDefaultPieceLimitProc(TxDocRef document, TxLineBuilderState* state, int32_t offset, int32_t offered);

// kTxParProcTabMeasure's default: the x where a tab standing at `currentX`
// ends, by the stops of the walker's paragraph format.
int32_t TxDefaultTabProc(TxDocRef document, TxStyleWalker* walker, int32_t currentX, int32_t textOffset,
                         int32_t lineBoxLeft, const uint8_t* text, int32_t charsLeft, const int32_t* positions,
                         uint16_t* reference);

// The line rectangle with the paragraph's indents applied. `piece` is the
// line's first record: the left indents apply unless the line continues a
// line of the previous block (offset 0 without a paragraph start).
TxRect TxApplyIndents(const TxParInfo& format, const TxLineRecord& piece, const TxRect& box);
