#pragma once

// Scrolling a document: its scroll position (vertical, horizontal; never
// negative, never past the maximum), scrolling by distances, by line and
// page units and to scroll-bar values, the 16-bit values a scroll bar
// shows, moving the window's pixels and redrawing what they uncovered, and
// the page repeat under a point.
//
// Positive distances and unit codes move the position towards the start
// of the text (the text moves right and down). Unit codes: 1 a line, 2 a
// page, 3 to the start (-3 the same distance the other way), 4 to the end
// (-4 to the start); 0 none. kTxDrawBest is taken as kTxDrawIntoBitmapNoErase; kTxDrawNothing draws
// nothing.

#include <cstdint>

#include "TxGraphicsContext.h"
#include "TxTypes.h"

// Line units (0: automatic) and the room allowed past the text's right and
// bottom edges.
void TxSetScrollUnits(TxDocRef document, int32_t horizontalUnit, int32_t verticalUnit, int32_t horizontalExtra,
                      int32_t verticalExtra);
void TxGetScrollUnits(TxDocRef document, int32_t* horizontalUnit, int32_t* verticalUnit, int32_t* horizontalExtra,
                      int32_t* verticalExtra);

// Positions are multiples of 2^(n-1) on an axis given exponent n >= 2;
// other exponents leave the axis as it is.
void TxSetScrollQuantum(TxDocRef document, int32_t horizontalExponent, int32_t verticalExponent);
void TxGetScrollQuantum(TxDocRef document, int32_t* horizontalExponent, int32_t* verticalExponent);

TxPoint TxGetScrollPosition(TxDocRef document);
// The previous position less the current one, per axis.
void TxGetLastScrollDistance(TxDocRef document, int32_t* horizontal, int32_t* vertical);

// The largest positions (vertical, horizontal).
TxPoint TxGetMaxScroll(TxDocRef document);

void TxScrollBy(TxDocRef document, int32_t horizontal, int32_t vertical, int32_t drawMode);
void TxSetScrollValues(TxDocRef document, int32_t horizontalCode, int32_t verticalCode, int32_t drawMode);
// Scrolls to the positions scroll-bar values stand for; only the text
// blocks up to the visible target are laid out on the way.
void TxScrollToValues(TxDocRef document, int32_t horizontalValue, int32_t verticalValue, int32_t snap,
                      int32_t drawMode);
// The distances a scroll by unit codes would move (previous less new
// position); with `keep` the new position stays, drawing nothing.
void TxScrollValuesNoDraw(TxDocRef document, int32_t horizontalCode, int32_t verticalCode, int32_t keep,
                          int32_t moveArea, int32_t* horizontal, int32_t* vertical);
// Pulls the position back inside the maximum; 1 when it moved.
int32_t TxClampScroll(TxDocRef document, int32_t drawMode);

// Scroll-bar values kept below 16368: a position divided by a power of two
// (the maximum value stands for the exact maximum). Answers 1 when any
// value asked for differs from the one reported last.
int32_t TxGetScrollValues(TxDocRef document, int16_t* horizontal, int16_t* vertical, int16_t* horizontalMax,
                          int16_t* verticalMax);

// Moves the visible area's pixels by the distances without scrolling;
// answers the region they uncovered.
TxRegion TxScrollWindowBits(TxDocRef document, int32_t horizontal, int32_t vertical);
// Redraws the strips a pixel move of those distances uncovered.
void TxRedrawUncovered(TxDocRef document, int32_t vertical, int32_t horizontal, const TxPoint* oldOrigin,
                       const TxPoint* newOrigin, int32_t drawMode);

void TxGetAreaBounds(TxDocRef document, TxRect* pageArea, TxRect* visibleArea);

// The index of the page-area repeat that holds the document point, with
// that repeat's offset, the repeat distances and the end of the repeated
// region (each output may be null); with `scrolled` the page area is taken
// less the drawing scroll offset.
int32_t TxFindPageAtPoint(TxDocRef document, const TxPoint& point, TxPoint* repeatOffset,
                          int32_t* horizontalDistance, int32_t* verticalDistance, int32_t* regionEnd,
                          int32_t scrolled);

// Scrolls so that the caret rectangle of the offset (-1: the caret) shows,
// `horizontalMargin` and `verticalMargin` inside the visible area's edges
// where they fit; with `snap` a vertical move ends at a line's edge.
// Answers 1 when it scrolled; an offset already in view changes nothing.
int32_t TxScrollToOffset(TxDocRef document, int32_t offset, int32_t horizontalMargin, int32_t verticalMargin,
                         int32_t snap, int32_t drawMode);

// Default of kTxHookAutoScroll: scrolls a line in each direction given; a
// document that scrolls itself (attribute 0x10) moves the point instead.
void TxDefaultAutoScrollProc(TxDocRef document, int32_t horizontal, int32_t vertical, TxPoint* point,
                             int32_t drawMode);
