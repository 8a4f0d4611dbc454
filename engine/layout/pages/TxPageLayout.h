#pragma once

// Laying out a stretch of text into the document's page area: lines are
// built one after the other with the line builder (kTxHookLineBuilder), each is fitted
// into its container by kTxHookLinePiece, and a line that ends with a page or
// container break, or a paragraph that must start a new page, sends the
// next line on. When the page area repeats, container n is rectangle
// n mod r of page n div r; a page area that does not repeat keeps the text
// that overflows it in its last rectangle, which grows downwards.

#include <cstdint>
#include <vector>

#include "TxLineRecord.h"
#include "TxTypes.h"

struct TxLineBuilderState;

// How many times one line may be built again because the fitting hook
// refused it. A hook that never accepts would otherwise hang the layout;
// past this bound layout fails with kTxErrLayoutStuck.
inline constexpr int32_t kTxMaxLineRetries = 256;

// The narrowest container lines are placed in; narrower ones are skipped.
inline constexpr int32_t kTxMinimumContainerWidth = 16;

// Fitting modes (TxPageCursor::fitMode).
inline constexpr int16_t kTxFitFull = 0;
inline constexpr int16_t kTxFitVertical = 1;
inline constexpr int16_t kTxFitNever = -3;

// Where layout stands in the page area.
struct TxPageCursor {
    std::vector<TxRect> rects;  // the page area's rectangles of one page
    uint32_t infoFlags = 0;     // the document-information flags
    bool repeating = false;
    int32_t container = 0;      // container of the current line box
    int16_t fitMode = kTxFitFull;
    // A text offset whose line goes to the next container once: 0 none; it
    // reads -1 after the line that starts there was sent on.
    int32_t forcedBreak = 0;
    // The insets of the page layout last entered (1-based; 0 none), from
    // kTxHookPageInsets: top, left, bottom and right.
    int32_t insetPage = 0;
    TxRect insets;
    // The text offset of a paragraph's first line that the fitting hook sent
    // to the next container (-1 none): built again there, it loses the
    // paragraph's space before.
    int32_t movedParagraph = -1;
    // A flowing area (page-area shape flag kTxShapeStacked): a line may span rectangles
    // stacked exactly, in the width they have in common. `spanTo` is the
    // container the line being fitted reaches (-1 none).
    bool flowArea = false;
    int32_t spanTo = -1;
    // Repeating pages: the rectangles a page holds and the distance from one
    // page to the next, read once (a container's place is asked per piece).
    int32_t perPage = 0;
    TxPoint pageStep{};
};

// The laid-out lines of a stretch: its line records, ending with a
// terminator (flags 0xFFFF) at the stretch's length, and their bounds.
struct TxPageLines {
    std::vector<TxLineRecord> pieces;
    TxRect bounds;
};

// A cursor over the document's page area, at the top of container 0.
TxPageCursor TxOpenPageCursor(TxDocRef document);

// The rectangle of a container, moved to its page. In an area that does not
// repeat, indices past the last rectangle answer the last one, whose bottom
// is practically unbounded.
TxRect TxContainerRect(TxDocRef document, const TxPageCursor& cursor, int32_t container);

// Lays out `length` bytes of text standing at `textStart` (at most 0xFFFF,
// else failure 525) from the top of the cursor's container. The page rules
// that move whole paragraphs (keep with next, widows and orphans) belong to
// the page hook, which works on the text blocks' lines (TxPageHook.h).
TxPageLines TxLayoutPageLines(TxDocRef document, const uint8_t* text, int32_t textStart, int32_t length,
                              TxPageCursor* cursor);

// Container walking, shared by every layout that places lines (a stretch
// here, a text block's own lines in TxBlockLayout.h).

// Whether `container` is the last one of an area that does not repeat
// (layout never goes past it).
bool TxIsLastContainer(const TxPageCursor& cursor, int32_t container);
// The container after `from`: with `newPage` in a repeating area the first
// container of the next page. Containers narrower than the minimum width
// are skipped; an area that does not repeat never goes past its last one.
int32_t TxNextContainer(TxDocRef document, const TxPageCursor& cursor, int32_t from, bool newPage);
// The container's rectangle less its page's insets (kTxHookPageInsets, asked once
// each time layout enters another page).
TxRect TxUsableContainerRect(TxDocRef document, TxPageCursor* cursor, int32_t container);
// Makes `container` current: the line box becomes its usable rectangle.
void TxEnterContainer(TxDocRef document, TxLineBuilderState* state, int32_t container);
// Whether the line that ended with `lineFlags` sends the line at text offset
// `nextOffset` to another container.
bool TxLineNeedsNewContainer(TxDocRef document, TxLineBuilderState* state, uint16_t lineFlags, int32_t nextOffset);
// Moves the line box below the line just placed (state->lineBounds): to the
// next container (or page) when the line asks for it, else to the line's
// bottom in the current container.
void TxAdvanceLineTop(TxDocRef document, TxLineBuilderState* state, uint16_t lineFlags, int32_t nextOffset);
// Builds the line that starts at state->pieces[state->current] with kTxHookLineBuilder
// and fits it with kTxHookLinePiece, building it again where the fitting hook moved
// the line box, at most kTxMaxLineRetries times (then failure
// kTxErrLayoutStuck). kTxHookLineBracket hears kTxLineBegins first.
void TxBuildFittedLine(TxDocRef document, TxLineBuilderState* state);
// Takes the paragraph's space before off the line just built (its bounds
// and every piece from `first` on), unless the paragraph starts a page.
void TxDropSpaceBefore(TxLineBuilderState* state, TxDocRef document, TxLineRecord* first);
// How much TxDropSpaceBefore takes off the line whose first record is
// `first` when it is sent to the next container: the paragraph's space
// before, or 0 (no paragraph start, the text's first paragraph, or one that
// starts a page by its own format).
int32_t TxSpaceBeforeDropped(TxLineBuilderState* state, const TxLineRecord& first);
// Moves the line box down to `top`, then on to the next containers while
// that lies at or below the usable bottom of the box's container (not past
// the last container of an area that does not repeat). The line bounds
// start again, empty, at the box's top.
void TxSkipToRoom(TxLineBuilderState* state, TxDocRef document, int32_t top);

// kTxHookLinePiece's default: fits the line just built, whose first record
// is `piece`, into the current container. Answers 1 to accept it; 0 after
// moving the line box to the next container, where it is built again. A
// forced-break offset (the cursor's) sends the line that starts there on
// once. A paragraph's first line sent on loses the paragraph's space before,
// unless the paragraph starts a page.
int32_t TxDefaultLinePieceProc(TxDocRef document, TxLineBuilderState* state, TxLineRecord* piece);
