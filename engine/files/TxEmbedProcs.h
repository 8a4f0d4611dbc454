#pragma once

// The style procedures of a style that holds an embedded object: layout,
// drawing, the caret, typing and the mouse all go through the object.

#include <cstdint>

#include "TxTypes.h"

struct TxDrawPosition;
struct TxDrawState;
struct TxEmbedRef;
struct TxStyleInfo;
struct TxStyleWalker;

// Measuring (2): the object's box and insets, spread over its characters.
int32_t TxEmbedMeasureProc(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                           int32_t* positions);
// Character information (4) of objects that are not text: "[" begins a
// unit and "]" ends it.
uint32_t TxEmbedBracketInfoProc(TxDocRef document, TxStyleWalker* walker, const uint8_t* text, int32_t length,
                                int32_t position, uint32_t mask);
// Drawing (kTxStyleProcDraw): the object's box handed to its procedure
// (kTxEmbedDraw), or a text
// object's text drawn in the style.
void TxEmbedDrawProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                     TxDrawPosition* position, int32_t extra, int32_t drawMode);
// Typing-style adjustment (kTxStyleProcTyping): the typing style taken from an object's
// style loses the object, so typed text never becomes part of it.
int32_t TxEmbedLoseObjectProc(TxDocRef document, TxStyleInfo* typingCopy, int32_t caret);
// Activation (kTxStyleProcActivate): kTxEmbedDeactivate while the selection
// or caret is inactive, else kTxEmbedActivate.
void TxEmbedActivateProc(TxDocRef document, const TxStyleInfo* style, int32_t runStart, int32_t runEnd,
                         const uint8_t* text, int32_t states, int32_t redraw);

// The box of the object of `style` whose first character's pen position is
// `pen` on a line whose baseline is `baseline` (window coordinates).
TxRect TxEmbedBox(const TxEmbedRef& ref, int32_t baseline, int32_t pen);
// The width of one unit of the object: its box with the side insets.
int32_t TxEmbedUnitWidth(TxDocRef document, const TxStyleInfo& style);

// Gives `style` the object's procedures and, for objects that are not text,
// the bracket classifier unless `info` says otherwise.
enum class TxEmbedCharInfo { Brackets, Default };
void TxSetEmbedStyleProcs(TxStyleInfo& style, const TxEmbedRef& ref, TxEmbedCharInfo info);

// What makes a style record the style of an object's characters.
struct TxEmbedStyleFields {
    TxProcId proc = 0;          // the object's procedure
    int32_t styleValue = 0;     // the value the procedure is called with
    TxBlockRef ref = 0;         // the object
    int32_t serial = 0;         // from TxNextEmbedSerial
    int16_t basedOn = 0;        // the kTxAttrBasedOn attribute
    int16_t unitSizeMinusOne = 0;
    uint32_t styleFlags = 0;    // added to the record's own
    TxEmbedCharInfo info = TxEmbedCharInfo::Default;
};
// `style` made into the style of the characters of `object`.
TxStyleInfo TxMakeEmbedStyle(TxStyleInfo style, const TxEmbedRef& object, const TxEmbedStyleFields& fields);
// The serial number of the next object put into the document.
int32_t TxNextEmbedSerial(TxDocRef document);
