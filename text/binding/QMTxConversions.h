#pragma once

// The conversions every caller of the engine shares: program rectangles
// (x, y, width, height) and points (x, y) against the engine's (top, left,
// bottom, right) and (vertical, horizontal), colours, view scaling, mouse
// modifiers, ranges, single characters of engine text and font records.

#include <cstdint>
#include <string>

#include "QMColor.h"
#include "QMGenericRange.h"
#include "QMPoint.h"
#include "QMRect.h"
#include "TxFontInfo.h"
#include "TxRuns.h"
#include "TxTypes.h"

class QMMouseEvent;
class QMTxWrapper;

TxRect QMRectToEdges(const QMRect& rect);
QMRect QMRectFromEdges(const TxRect& rect);
// The bounds of a page's `count` (at least one) rectangles, moved by the
// page's offset where it has one.
QMRect QMPlacedPageRect(const TxRect* rects, int32_t count, const TxPoint* pageOffset);
TxPoint QMPointToEnginePoint(const QMPoint& point);
QMPoint QMPointFromEnginePoint(const TxPoint& point);

// Through the document's scaling, and through its inverse.
QMRect QMScaleRectToView(TxDocRef document, const QMRect& rect);
QMRect QMScaleRectFromView(TxDocRef document, const QMRect& rect);
// numerator * 100 / denominator of an engine scale word.
int32_t QMScaleToPercent(int32_t scale);

TxRange QMRangeToEngine(const QMGenericRange<int>& range);

QMColor QMColorFromEngineColor(const TxColor& color);
TxColor QMColorToEngineColor(const QMColor& color);

// kTxSelControlKey for control, kTxSelExtend for shift, kTxSelWord for a
// double click, kTxSelParagraph for a triple or longer one.
uint32_t QMEngineClickModifiers(const QMMouseEvent& event);

// The byte at the offset; 0 where the engine has none.
uint8_t QMGetEngineCharAt(TxDocRef document, int32_t offset);
// A blank, a return or punctuation inside the text.
bool QMIsWordBreakCharAt(const QMTxWrapper& text, int32_t offset);

// The globals' default font record of the document with the face `name`,
// in the form the engine keeps and measures: a length byte, then the name
// (cut to 63 characters), with no flag asking for a conversion. A name
// with its length byte in front that is still flagged as zero-terminated
// would be converted again and name no font.
TxFontInfo QMFontRecordNamed(TxDocRef document, const std::string& name);
