#pragma once

// Selection points against the laid-out text: resolving offsets, keeping
// them on valid caret positions, locating a point (its line piece and x),
// the caret rectangle of an offset, the bounds of a range, and turning
// window points into document points and classifying them.

#include <cstdint>

#include "TxRuns.h"
#include "TxSelectPoint.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

// -1 stands for the caret (the first selection point); other negative
// offsets become 0 and offsets past the end the text length.
int32_t TxResolveOffset(TxDocRef document, int32_t offset);

// The nearest offset where a caret may rest: never past the end, never
// inside collapsed hidden text (it moves to the end of that text), never
// inside a multi-byte character (it moves to the nearer edge).
int32_t TxValidCaretOffset(TxDocRef document, int32_t offset);

// Fills the point's line piece, line start, caret x and preferred x for its
// offset (laying its block out first) and clears its needs-locating flag.
// A point flagged trailing at the start of a piece stands at the end of the
// piece before.
void TxLocateSelectPoint(TxDocRef document, TxSelectPoint* point);

// The caret rectangle of a point (located first), one unit wide from the
// top to the bottom of its line piece, in document coordinates.
TxRect TxGetPointCaretRect(TxDocRef document, TxSelectPoint point);
// The caret rectangle of an offset (-1: the caret as selected), less the
// drawing scroll offset. Answers 1 when the selection has no range.
int32_t TxGetCaretRect(TxDocRef document, int32_t offset, TxRect* out);

// The bounding rectangle of the line pieces holding the range (null: every
// range of the selection) from the start's caret position to the end's;
// `scrolled` subtracts the drawing scroll offset, `scaled` applies the
// document's scaling. All zero when nothing is covered.
enum class TxCoords { Document, Scrolled };
enum class TxScaled { No, Yes };
void TxGetRangeBounds(TxDocRef document, const TxRange* range, TxCoords coords, TxScaled scaled, TxRect* out);

// A window point in document coordinates: the inverse of the document's
// scaling, plus the drawing scroll offset and `extra` (may be null), less
// the device origin.
TxPoint TxWindowToDocumentPoint(TxDocRef document, const TxPoint& window, const TxPoint* extra);

// The offset under a window point, through kTxHookPointToOffset: the point
// with `extra` (may be null) added, the document's scaling taken off and
// the drawing scroll offset added. The device origin stays in: a caller
// that wants it off passes it negated as `extra`.
int32_t TxPointToOffset(TxDocRef document, const TxPoint& window, const TxPoint* extra);

// As TxPointToOffset inside the page area, hit testing with `mode`
// (kTxHitAtOrBefore, kTxHitKeepOffset); a point outside it answers the
// text's length below the text and 0 elsewhere. `style` (may be null)
// gets the style record at the answer and `run` (may be null) the style
// run holding it, never past the text's end. The device hook brackets the
// work.
int32_t TxPointToOffsetEx(TxDocRef document, const TxPoint& window, int32_t mode, TxStyleInfo* style, TxRange* run);

// The rectangle of the character at the offset (-1: the caret), in
// document coordinates: from its caret position to the next one on its
// line (a line's last character reaches the end of its piece), the height
// of its line piece; `coords` subtracts the drawing scroll offset,
// `scaled` applies the document's scaling. Answers the piece's extra (tab
// reference or justification, TxLineRecord). The device hook brackets the
// work.
uint16_t TxGetCharRect(TxDocRef document, int32_t offset, TxCoords coords, TxScaled scaled, TxRect* out);

// The start of the source (target) link under a window point, found
// through TxPointToOffset; -1 where no link holds the offset there.
int32_t TxLinkSourceAtPoint(TxDocRef document, const TxPoint& window);
int32_t TxLinkTargetAtPoint(TxDocRef document, const TxPoint& window);

// Classification bits of TxWindowToDocPoint.
inline constexpr uint16_t kTxPointInVisible = 0x0001;
inline constexpr uint16_t kTxPointInPage = 0x0002;
inline constexpr uint16_t kTxPointInExclusion = 0x0004;
inline constexpr uint16_t kTxPointInText = 0x0008;  // in a page and above the text's bottom
inline constexpr uint16_t kTxPointLeftOfText = 0x0020;
inline constexpr uint16_t kTxPointRightOfText = 0x0040;
inline constexpr uint16_t kTxPointAboveText = 0x0080;
inline constexpr uint16_t kTxPointBelowText = 0x0100;
inline constexpr uint16_t kTxPointOnLinkSource = 0x0200;
inline constexpr uint16_t kTxPointOnLinkTarget = 0x0400;
uint16_t TxWindowToDocPoint(TxDocRef document, const TxPoint& window, const TxPoint* extra);

// kTxHookPointToOffset's default: the selection point under a document point
// (TxHitTest.cpp).
int32_t TxDefaultPointToSelectPoint(TxDocRef document, const TxPoint* point, int32_t mode, TxSelectPoint* out);
inline constexpr int32_t kTxHitAtOrBefore = 0x1;
inline constexpr int32_t kTxHitKeepOffset = 0x2;
