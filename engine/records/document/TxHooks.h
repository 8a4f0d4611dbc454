#pragma once

// The three procedure tables through which the program customises the
// engine: 33 document hooks, 17 style procedures (in every style record) and
// 6 paragraph procedures (in every paragraph record). Slots hold procedure
// ids (TxProcTable.h); each slot has one calling form, fixed here, and a
// call checks it. Structures that belong to layout, drawing and undo are
// only declared here; the code of those layers defines them.

#include <cstdint>

#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxGlobals;
struct TxLineBuilderState;
struct TxStyleWalker;
struct TxLineRecord;
struct TxLayoutChange;
struct TxSelectPoint;
struct TxDevice;
struct TxDrawState;
struct TxDrawPosition;

inline constexpr int kTxHookCount = 33;

enum TxHookSlot : int {
    kTxHookLineBracket = 0,
    kTxHookLineBuilder = 1,
    kTxHookLineMeasure = 2,
    kTxHookLinePiece = 3,
    kTxHookRunCutter = 4,
    kTxHookLineBreak = 5,
    kTxHookSelectionShape = 6,
    kTxHookHighlightDraw = 7,
    kTxHookLoadBlock = 8,
    kTxHookSplitPoint = 9,
    kTxHookDrawSelection = 10,
    kTxHookIdle = 11,
    kTxHookPointToOffset = 12,
    kTxHookFontCompletion = 13,
    kTxHookDrawSpecial = 14,
    kTxHookAutoScroll = 15,
    kTxHookScrollNotify = 16,
    kTxHookScrollRedraw = 17,
    kTxHookPageBackground = 18,
    kTxHookOffscreen = 19,
    kTxHookWait = 20,
    kTxHookUndoNotify = 21,
    kTxHookParagraphBounds = 22,
    kTxHookPageArea = 23,
    kTxHookSmartQuotes = 24,
    kTxHookPageBreak = 25,
    kTxHookEdit = 26,
    kTxHookAfterDrag = 27,
    kTxHookDevice = 28,
    kTxHookPageInsets = 29,
    kTxHookCharInfoAdjust = 30,
    kTxHookCharType = 31,
    kTxHookTypingBuffer = 32,
};

// The calling form of every document hook; the document comes first.
template <int Slot>
struct TxHookTraits;

#define TX_HOOK_FORM(slot, ...)                  \
    template <>                                  \
    struct TxHookTraits<slot> {                  \
        using Proc = __VA_ARGS__;                \
    }

TX_HOOK_FORM(kTxHookLineBracket, void (*)(TxDocRef, TxLineBuilderState*, int32_t verb));
TX_HOOK_FORM(kTxHookLineBuilder, int32_t (*)(TxDocRef, TxLineBuilderState*));
TX_HOOK_FORM(kTxHookLineMeasure, void (*)(TxDocRef, TxLineBuilderState*, TxLineRecord* first, int32_t count,
                                          TxRect* line, const TxParInfo* format));
TX_HOOK_FORM(kTxHookLinePiece, int32_t (*)(TxDocRef, TxLineBuilderState*, TxLineRecord* piece));
TX_HOOK_FORM(kTxHookRunCutter, int32_t (*)(TxDocRef, TxLineBuilderState*, int32_t offset, int32_t offered));
// The break of a line: `breakIndex` comes in as the block-relative index of
// the character that overflowed and goes out as the next line's first.
TX_HOOK_FORM(kTxHookLineBreak, int32_t (*)(TxDocRef, TxLineBuilderState*, int32_t lineStart, int32_t* breakIndex,
                                          int32_t* extraWidth, int32_t exclusionMode));
TX_HOOK_FORM(kTxHookSelectionShape, void (*)(TxDocRef, TxBlockRef selectionList, TxBlockRef shape));
TX_HOOK_FORM(kTxHookHighlightDraw, void (*)(TxDocRef, TxBlockRef shape));
TX_HOOK_FORM(kTxHookLoadBlock, int32_t (*)(TxDocRef, int32_t blockIndex));
TX_HOOK_FORM(kTxHookSplitPoint, int32_t (*)(TxDocRef, int32_t blockIndex, int32_t proposed));
TX_HOOK_FORM(kTxHookDrawSelection, void (*)(TxDocRef, int32_t verb));
TX_HOOK_FORM(kTxHookIdle, void (*)(TxDocRef, int32_t state));
// A document point to a selection point; `mode` kTxHitAtOrBefore takes the
// boundary at or before the point, kTxHitKeepOffset leaves the offset where
// it falls (TxSelectionPoints.h).
TX_HOOK_FORM(kTxHookPointToOffset, int32_t (*)(TxDocRef, const TxPoint* point, int32_t mode, TxSelectPoint* out));
TX_HOOK_FORM(kTxHookFontCompletion, void (*)(TxDocRef, TxFontInfo*));
// The symbols of the invisible characters of a line piece: `count`
// characters from text[first], drawn at `position`; `pieceFlags` are the
// piece's line flags.
TX_HOOK_FORM(kTxHookDrawSpecial, void (*)(TxDocRef, TxDrawState*, const uint8_t* text, int32_t first, int32_t count,
                                          TxDrawPosition* position, uint32_t pieceFlags));
// Scrolling while a drag is outside the visible area: the directions are 1
// (towards the start), -1 (towards the end) or 0.
TX_HOOK_FORM(kTxHookAutoScroll, void (*)(TxDocRef, int32_t horizontal, int32_t vertical, TxPoint* point,
                                         int32_t drawMode));
TX_HOOK_FORM(kTxHookScrollNotify, void (*)(TxDocRef, int32_t dh, int32_t dv, int32_t drawMode));
TX_HOOK_FORM(kTxHookScrollRedraw, void (*)(TxDocRef, TxBlockRef shape, const TxPoint* position, int32_t verb));
TX_HOOK_FORM(kTxHookPageBackground, void (*)(TxDocRef, const TxRect* rects, int32_t count, int32_t pageIndex,
                                             const TxPoint* pageOffset, int32_t drawMode, int32_t sequence));
TX_HOOK_FORM(kTxHookOffscreen, void (*)(TxDocRef, TxDevice*, int32_t verb, const TxRect* rect, const TxPoint* offset,
                                        int32_t value));
// What a wait report is about: its `verb`. Each job reports (0, total) as it
// starts and (total, total) as it ends.
enum TxWaitVerb : int32_t {
    kTxWaitLayout = 0,
    kTxWaitCopy = 1,
    kTxWaitPaste = 2,
    kTxWaitSave = 3,
    kTxWaitRead = 4,
};
TX_HOOK_FORM(kTxHookWait, void (*)(TxDocRef, int32_t verb, int32_t current, int32_t total));
TX_HOOK_FORM(kTxHookUndoNotify, void (*)(TxDocRef, TxBlockRef undoRecord, int32_t verb, int32_t zero));
TX_HOOK_FORM(kTxHookParagraphBounds, void (*)(TxDocRef, int32_t offset, int32_t* start, int32_t* end));
TX_HOOK_FORM(kTxHookPageArea, void (*)(TxDocRef, int32_t page, const TxRect* rect, const TxScaling* scaling,
                                       const TxPoint* offset, int32_t verb, int32_t state));
// Smart quotes: `chars` holds the `*count` typed characters (room for 3)
// and receives what goes in at `offset` instead (TxSmartQuotes.h).
TX_HOOK_FORM(kTxHookSmartQuotes, void (*)(TxDocRef, int32_t offset, uint32_t charFlags, uint8_t* chars,
                                          int32_t* count));
TX_HOOK_FORM(kTxHookPageBreak, int32_t (*)(TxDocRef, int32_t block, TxLayoutChange* change, int32_t start, int32_t end,
                                           int32_t mode));
TX_HOOK_FORM(kTxHookEdit, void (*)(TxDocRef, int32_t offset, int32_t delta));
TX_HOOK_FORM(kTxHookAfterDrag, void (*)(TxDocRef, int32_t verb, int32_t modifiers, int32_t result,
                                        const TxSelectPoint* first, const TxSelectPoint* second));
TX_HOOK_FORM(kTxHookDevice, void (*)(TxDocRef, int32_t verb, TxDevice* device, const TxColor* background));
TX_HOOK_FORM(kTxHookPageInsets, void (*)(TxDocRef, int32_t page, TxRect* insets));
TX_HOOK_FORM(kTxHookCharInfoAdjust, int32_t (*)(TxDocRef, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                                                uint16_t* classes, int32_t last));
TX_HOOK_FORM(kTxHookCharType, int32_t (*)(TxDocRef, const uint8_t* chars, int32_t count, int32_t ignored,
                                          const TxFontInfo* font));
TX_HOOK_FORM(kTxHookTypingBuffer, int32_t (*)(TxDocRef, const uint8_t* chars, int32_t count));

// A document's hook table as it is copied in and out.
struct TxDocumentHooks {
    TxProcId slot[kTxHookCount] = {};
};

// Style procedures by index and their calling forms.
enum TxStyleProcSlot : int {
    kTxStyleProcFont = 0,
    kTxStyleProcSelect = 1,
    kTxStyleProcMeasure = 2,
    kTxStyleProcUnused3 = 3,
    kTxStyleProcCharInfo = 4,
    kTxStyleProcDraw = 5,
    kTxStyleProcAdded = 6,
    kTxStyleProcRemoved = 7,
    kTxStyleProcChanged = 8,
    kTxStyleProcSave = 9,
    kTxStyleProcTextValue = 10,
    kTxStyleProcText = 11,
    kTxStyleProcTyping = 12,
    kTxStyleProcMouse = 13,
    kTxStyleProcActivate = 14,
    kTxStyleProcEncode = 15,
    kTxStyleProcDecode = 16,
};

template <int Slot>
struct TxStyleProcTraits;

#define TX_STYLE_PROC_FORM(slot, ...)            \
    template <>                                  \
    struct TxStyleProcTraits<slot> {             \
        using Proc = __VA_ARGS__;                \
    }

TX_STYLE_PROC_FORM(kTxStyleProcFont, void (*)(TxDocRef, TxStyleInfo* style, TxFontInfo* font));
// Selects the style's font (with the display style `variant` merged in when
// it is not 0) into the document's device; `used` (may be null) receives the
// style actually used.
TX_STYLE_PROC_FORM(kTxStyleProcSelect, void (*)(TxDocRef, const TxStyleInfo* style, const TxFontInfo* font,
                                                TxStyleInfo* used, int32_t variant, int32_t alsoOffscreen));
TX_STYLE_PROC_FORM(kTxStyleProcMeasure, int32_t (*)(TxDocRef, const TxStyleInfo*, const uint8_t* text, int32_t count,
                                                    int32_t* positions));
TX_STYLE_PROC_FORM(kTxStyleProcUnused3, int32_t (*)(TxDocRef, TxStyleInfo*, int32_t, int32_t, int32_t, int32_t));
// The classes of text[position], and-ed with mask; the walker stands at
// that character.
TX_STYLE_PROC_FORM(kTxStyleProcCharInfo, uint32_t (*)(TxDocRef, TxStyleWalker* walker, const uint8_t* text,
                                                      int32_t length, int32_t position, uint32_t mask));
// Draws `count` characters from text[start] in the style of the draw
// state's walker at `position`, which receives the new pen position.
TX_STYLE_PROC_FORM(kTxStyleProcDraw, void (*)(TxDocRef, TxDrawState*, const uint8_t* text, int32_t start,
                                              int32_t count, TxDrawPosition* position, int32_t extra,
                                              int32_t drawMode));
TX_STYLE_PROC_FORM(kTxStyleProcAdded, void (*)(TxDocRef source, TxDocRef document, int32_t verb, TxBlockRef list,
                                               TxStyleInfo* record));
TX_STYLE_PROC_FORM(kTxStyleProcRemoved, void (*)(TxDocRef, TxGlobals*, int32_t verb, TxBlockRef list,
                                                 TxStyleInfo* record));
TX_STYLE_PROC_FORM(kTxStyleProcChanged, void (*)(TxDocRef, const TxStyleInfo* before, const TxStyleInfo* after,
                                                 const TxStyleInfo* mask));
TX_STYLE_PROC_FORM(kTxStyleProcSave, void (*)(TxDocRef, TxStyleInfo* copy));
TX_STYLE_PROC_FORM(kTxStyleProcTextValue, void (*)(int32_t value, TxDocRef, int32_t verb, const TxStyleInfo*,
                                                   int32_t runStart, int32_t rangeStart, const uint8_t* text,
                                                   int32_t count));
TX_STYLE_PROC_FORM(kTxStyleProcText, void (*)(TxDocRef, int32_t verb, const TxStyleInfo*, int32_t runStart,
                                              int32_t rangeStart, const uint8_t* text, int32_t count));
TX_STYLE_PROC_FORM(kTxStyleProcTyping, int32_t (*)(TxDocRef, TxStyleInfo* typingCopy, int32_t caret));
// The mouse over a style's text while it is tracked: the first point of the
// selection's last range, the new point, a walker at the start of the
// style run, the text from there in its block, the line piece of the first
// point, the modifiers and the caller's value. Non-zero takes the event.
TX_STYLE_PROC_FORM(kTxStyleProcMouse, int32_t (*)(TxDocRef, int32_t verb, const TxSelectPoint* first,
                                                  TxSelectPoint* point, TxStyleWalker* walker, const uint8_t* text,
                                                  const TxLineRecord* line, int32_t modifiers, int32_t value));
TX_STYLE_PROC_FORM(kTxStyleProcActivate, void (*)(TxDocRef, const TxStyleInfo*, int32_t runStart, int32_t runEnd,
                                                  const uint8_t* text, int32_t states, int32_t redraw));
TX_STYLE_PROC_FORM(kTxStyleProcEncode, int32_t (*)(const uint8_t* text, int32_t count, uint8_t* out));
TX_STYLE_PROC_FORM(kTxStyleProcDecode, int32_t (*)(const uint8_t* text, int32_t count, uint8_t* out));

enum TxParProcSlot : int {
    kTxParProcDraw = 0,
    kTxParProcTabMeasure = 1,
    kTxParProcLeader = 2,
    kTxParProcAdded = 3,
    kTxParProcRemoved = 4,
    kTxParProcChanged = 5,
};

template <int Slot>
struct TxParProcTraits;

#define TX_PAR_PROC_FORM(slot, ...)              \
    template <>                                  \
    struct TxParProcTraits<slot> {               \
        using Proc = __VA_ARGS__;                \
    }

TX_PAR_PROC_FORM(kTxParProcDraw, void (*)(TxDocRef, TxDrawState*, const TxParInfo*, int32_t verb));
// Where a tab standing at currentX ends: the walker is at the tab, `text`
// holds the characters after it with their positions from its right edge.
TX_PAR_PROC_FORM(kTxParProcTabMeasure, int32_t (*)(TxDocRef, TxStyleWalker*, int32_t currentX, int32_t textOffset,
                                                   int32_t lineBoxLeft, const uint8_t* text, int32_t charsLeft,
                                                   const int32_t* positions, uint16_t* reference));
TX_PAR_PROC_FORM(kTxParProcLeader, void (*)(TxDocRef, TxDrawState*, const TxTab*, const TxRect* gap));
TX_PAR_PROC_FORM(kTxParProcAdded, void (*)(TxDocRef source, TxDocRef document, int32_t verb, TxBlockRef list,
                                           TxParInfo* record));
TX_PAR_PROC_FORM(kTxParProcRemoved, void (*)(TxDocRef, int32_t verb, TxBlockRef list, TxParInfo* record));
TX_PAR_PROC_FORM(kTxParProcChanged, void (*)(TxDocRef, const TxParInfo* before, const TxParInfo* after));

#undef TX_HOOK_FORM
#undef TX_STYLE_PROC_FORM
#undef TX_PAR_PROC_FORM

// Why a record was added to a document's list (the verb of kTxStyleProcAdded
// and kTxParProcAdded).
enum TxAddVerb : int32_t {
    kTxAddUndo = 1,
    kTxAddScrap = 5,
    kTxAddPaste = 6,
    kTxAddTyping = 7,
    kTxAddNamedStyle = 8,
    kTxAddFormatting = 9,
    kTxAddCreation = 14,
};
