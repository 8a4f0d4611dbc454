/*
 * Translates rectangles, points, ranges, colours, scaling, mouse clicks and font names between the
 * program's types and the engine's, and reads single bytes of engine text. The two rectangle
 * conversions are the base: page placement and view scaling do their work on engine edges and
 * convert back at the end. The functions keep no state of their own; those given a document read
 * its scaling, text or globals at each call.
 */
#include "QMTxConversions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "QMMouseEvent.h"
#include "QMTxWrapper.h"
#include "TxDocument.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxSelection.h"
#include "TxTextBlock.h"
#include "TxUtilities.h"

// Sizes become far edges: x 10, y 20, 100 wide and 50 high gives top 20, left 10, bottom 70, right
// 110.
TxRect QMRectToEdges(const QMRect& rect) {
    return TxRect{rect.y, rect.x, static_cast<int32_t>(rect.Bottom()), static_cast<int32_t>(rect.Right())};
}

QMRect QMRectFromEdges(const TxRect& rect) {
    return QMRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QMRect QMPlacedPageRect(const TxRect* rects, int32_t count, const TxPoint* pageOffset) {
    TxRect page = rects[0];
    for (int32_t i = 1; i < count; ++i) {
        page.top = std::min(page.top, rects[i].top);
        page.left = std::min(page.left, rects[i].left);
        page.bottom = std::max(page.bottom, rects[i].bottom);
        page.right = std::max(page.right, rects[i].right);
    }
    // The offset is applied once to the finished union, so it moves the page as a whole.
    if (pageOffset) TxOffsetRect(page, pageOffset->h, pageOffset->v);
    return QMRectFromEdges(page);
}

TxRange QMRangeToEngine(const QMGenericRange<int>& range) { return TxRange{range.GetStart(), range.GetEnd()}; }

TxPoint QMPointToEnginePoint(const QMPoint& point) { return TxPoint{point.y, point.x}; }

QMPoint QMPointFromEnginePoint(const TxPoint& point) { return QMPoint(point.h, point.v); }

namespace {

QMRect ScaleRect(TxDocRef document, const QMRect& rect, bool inverse) {
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    // Both directions share one engine call; a negated scale word selects the inverse. Only this
    // local copy changes, not the document's scaling.
    if (inverse) scaling.scale = -scaling.scale;
    TxRect edges = QMRectToEdges(rect);
    TxScaleRect(scaling, nullptr, &edges);
    return QMRectFromEdges(edges);
}

}  // namespace

QMRect QMScaleRectToView(TxDocRef document, const QMRect& rect) { return ScaleRect(document, rect, false); }

QMRect QMScaleRectFromView(TxDocRef document, const QMRect& rect) { return ScaleRect(document, rect, true); }

int32_t QMScaleToPercent(int32_t scale) {
    const int32_t numerator = static_cast<int16_t>(static_cast<uint32_t>(scale) >> 16);
    const int32_t denominator = static_cast<int16_t>(scale & 0xFFFF);
    // No scaling (0) or a broken scale without denominator is full size.
    if (denominator == 0) return 100;
    // The word 0x00030002 is 3 over 2 and gives 150. Division truncates, so 1 over 3 gives 33.
    return numerator * 100 / denominator;
}

QMColor QMColorFromEngineColor(const TxColor& color) { return QMColor::QMColorFromColorRef(TxColorToRGB(color)); }

TxColor QMColorToEngineColor(const QMColor& color) {
    const QMColorRef rgb = color.ToRGB();
    // The colour word holds its first component in the lowest byte, so 0x0000FF passes 255, 0, 0.
    return TxRGBToColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

uint32_t QMEngineClickModifiers(const QMMouseEvent& event) {
    uint32_t flags = 0;
    if (event.IsControlDown()) flags |= kTxSelControlKey;
    if (event.IsShiftDown()) flags |= kTxSelExtend;
    // Word and paragraph exclude each other, but either combines with the key flags: a shift
    // double click extends by words.
    if (event.GetClickCount() == 2) flags |= kTxSelWord;
    if (event.GetClickCount() >= 3) flags |= kTxSelParagraph;
    return flags;
}

uint8_t QMGetEngineCharAt(TxDocRef document, int32_t offset) {
    if (offset < 0 || offset >= TxGetTextLength(document)) return 0;
    TxBlockRef locked = 0;
    int32_t count = 0;
    const uint8_t* text = TxLocateText(document, offset, &locked, &count);
    if (!text) return 0;
    // The byte is copied while its block is still locked, since the pointer is only good until the
    // unlock.
    const uint8_t byte = *text;
    TxUnlockBlock(locked);
    return byte;
}

bool QMIsWordBreakCharAt(const QMTxWrapper& text, int32_t offset) {
    if (offset < 0 || offset >= text.GetTextLength()) return false;
    const uint8_t byte = QMGetEngineCharAt(text.GetEngineDocument(), offset);
    // Bytes from 128 up never count as breaks, which also keeps the locale's view of them out of
    // the answer.
    return byte == ' ' || byte == '\r' || (byte < 128 && std::ispunct(byte) != 0);
}

TxFontInfo QMFontRecordNamed(TxDocRef document, const std::string& name) {
    TxFontInfo font = TxGetGlobals(document)->defaultFont;
    const size_t length = std::min<size_t>(name.size(), kTxFontNameBytes - 1);
    // Clearing first leaves nothing of the default name behind a shorter one.
    std::memset(font.faceName, 0, sizeof font.faceName);
    font.faceName[0] = uint8_t(length);
    std::memcpy(font.faceName + 1, name.data(), length);
    // The default face's lookup and alternate say nothing of this one.
    font.fontFlags &= uint16_t(~(kTxFontNameUnconverted | kTxFontFaceExists | kTxFontUseAlternate));
    return font;
}
