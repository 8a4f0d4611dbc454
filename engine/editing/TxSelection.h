#pragma once

// A document's selection: one caret, or one or more ranges, set directly,
// snapped to units (words, paragraphs, lines, style runs, runs between
// control characters), moved by keyboard verbs and tracked from the mouse.
// Showing the highlight and the caret goes through the document's hooks
// (6 selection shape, 10 caret and highlight drawing) and the display seam
// in TxSelectionDisplay.h.

#include <cstdint>

#include "TxSelectPoint.h"
#include "TxTypes.h"

// Modifier flags.
inline constexpr int32_t kTxSelExtend = 0x0001;
inline constexpr int32_t kTxSelWord = 0x0002;
inline constexpr int32_t kTxSelParagraph = 0x0004;
inline constexpr int32_t kTxSelLine = 0x0008;
inline constexpr int32_t kTxSelMarkUnit = 0x0010;
inline constexpr int32_t kTxSelAddRange = 0x0020;
inline constexpr int32_t kTxSelStyleRun = 0x0040;
inline constexpr int32_t kTxSelControlRun = 0x0080;
inline constexpr int32_t kTxSelAtOrBefore = 0x0100;
inline constexpr int32_t kTxSelControlKey = 0x0200;  // the control key was down
inline constexpr int32_t kTxSelDragging = 0x4000;
inline constexpr int32_t kTxSelUnits = kTxSelWord | kTxSelParagraph | kTxSelLine | kTxSelStyleRun | kTxSelControlRun;

// Redraw arguments.
enum class TxRedraw { No, Yes };

// The lowest and highest offset of all ranges (the caret twice).
void TxGetSelection(TxDocRef document, int32_t* start, int32_t* end);
// Makes the selection the range (a caret when the ends meet after snapping
// to the unit the modifiers ask for).
void TxSetSelection(TxDocRef document, int32_t start, int32_t end, int32_t modifiers, TxRedraw redraw);
// One range per pair of offsets (plus base); ignored without pairs.
void TxSetSelectionList(TxDocRef document, const int32_t* pairs, int32_t pairCount, int32_t base, TxRedraw redraw);
// Moves the moving end by `delta` characters.
void TxMoveSelection(TxDocRef document, int32_t delta, int32_t modifiers, TxRedraw redraw);

// The unit around an offset that the modifiers ask for; [offset, offset]
// without one. Word units prefer the word on the left when `backwards`.
struct TxUnit {
    int32_t start;
    int32_t end;
    friend bool operator==(const TxUnit&, const TxUnit&) = default;
};
TxUnit TxSelectionUnit(TxDocRef document, int32_t offset, int32_t modifiers, bool backwards);

// Keyboard verbs; or-ed with kTxVerbExtend a verb extends the selection
// instead of moving the caret.
enum TxKeyVerb : int32_t {
    kTxVerbTextStart = 0,
    kTxVerbTextEnd = 1,
    kTxVerbLineStart = 2,
    kTxVerbLineEnd = 3,
    kTxVerbNextWord = 4,
    kTxVerbPreviousWord = 5,
};
inline constexpr int32_t kTxVerbExtend = 0x8000;
inline constexpr int32_t kTxVerbMask = 0x0FFF;
void TxMoveCaretByKey(TxDocRef document, int32_t verb, TxRedraw redraw);

// Where a word step from `from` lands: forwards (kTxVerbNextWord) the next
// word's start, backwards (kTxVerbPreviousWord) the start of the word before; tabs, paragraph
// breaks and other control characters are one step each.
int32_t TxWordStepTarget(TxDocRef document, int32_t from, int32_t direction);

// Where a move up (direction -1) or down (1) from the point lands, keeping
// the goal x (document coordinates; *goal < 0 takes the point's own x and
// receives it). The first line's up goes to the text start and the last
// line's down to its end.
TxSelectPoint TxVerticalTarget(TxDocRef document, TxSelectPoint from, int32_t direction, int32_t* goal);

// Mouse tracking by TxTrackVerb: button down, drag, release. Answers non-zero
// when an embedded object or a link took the event.
enum TxTrackVerb : int32_t { kTxTrackClick = 0, kTxTrackDrag = 1, kTxTrackRelease = 2 };
int32_t TxDragSelect(TxDocRef document, const TxPoint& window, int32_t verb, int32_t modifiers, int32_t embedValue,
                     bool autoScroll);

// Activation: 1 active, 2 inactive (0 leaves a state as it is).
void TxGetActiveState(TxDocRef document, int16_t* selection, int16_t* caret);
void TxSetActiveState(TxDocRef document, int16_t selection, int16_t caret, TxRedraw redraw);

// The idle step: answers 1 when pending typed characters were inserted.
int32_t TxIdle(TxDocRef document);
