/*
 * Works out where a tab in a line ends and packs a piece's justification extra into 16 bits.
 * TxTabEnd drives the tab side: it asks TxFindTabStop for the next stop past the current x, then
 * shifts the end by the width of the text that the stop aligns. Stop positions are relative to the
 * tab origin, so the same origin must be used to search and to place.
 */
#include "TxTabs.h"

#include <algorithm>

#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"

namespace {

constexpr int32_t kExtraMagnitude = 0x1FFF;
constexpr uint16_t kExtraNegative = 0x4000;
// Clamping to 0x1FFF keeps both of these bits clear in an encoded extra, so a large value cannot
// read back as a tab reference.
constexpr uint16_t kExtraNotAnExtra = 0x8000 | 0x2000;

}  // namespace

uint16_t TxEncodeExtra(int32_t value) {
    if (value > 0) return uint16_t(std::min(value, kExtraMagnitude));
    // -value would overflow for the most negative value; clamp first.
    int32_t magnitude = value < -kExtraMagnitude ? kExtraMagnitude : -value;
    // For example, -5 is stored as 0x4005 and -9000 is clamped to 0x5FFF, which decodes to -8191.
    return uint16_t(magnitude) | kExtraNegative;
}

int32_t TxDecodeExtra(uint16_t stored) {
    if (stored & kExtraNotAnExtra) return 0;
    int32_t magnitude = stored & kExtraMagnitude;
    if ((stored & kExtraNegative) && magnitude != 0) return -magnitude;
    return magnitude;
}

int32_t TxTabOrigin(int32_t originField, int32_t pageLeft, int32_t lineBoxLeft) {
    if (originField == -1) return pageLeft;
    if (originField < 0) return lineBoxLeft;
    return originField;
}

int32_t TxGetTabOrigin(TxDocRef document, int32_t lineBoxLeft) {
    TxDocLock d(document);
    int32_t pageLeft = 0;
    // Without a page area the page's left stays 0, which matters only when the layout value is -1.
    if (d->pageArea != 0) {
        TxBlockLock page(d->pageArea);
        pageLeft = page.As<TxRect>()[0].left;
    }
    return TxTabOrigin(d->layoutValue, pageLeft, lineBoxLeft);
}

int32_t TxFindTabStop(const TxParInfo& format, TxTab* out, int32_t origin, int32_t probe) {
    // The indent stop: where the text of the paragraph's lines starts.
    int32_t indentStop = origin + format.leftIndent + std::max(format.firstIndent, 0);
    bool indentUsable = indentStop > 0 && indentStop > probe;

    int chosen = -1;
    int32_t chosenDistance = 0;
    int count = std::clamp<int>(format.tabCount, 0, kTxMaxTabs);
    for (int i = 0; i < count; ++i) {
        int32_t stop = origin + format.tabs[i].position;
        if (stop <= probe) continue;
        // The stops need not be sorted: the nearest one past the probe wins, and the lower index
        // on a tie.
        if (chosen < 0 || stop - probe < chosenDistance) {
            chosen = i;
            chosenDistance = stop - probe;
        }
    }

    auto leftTabAt = [&](int32_t position) {
        *out = TxTab{kTxTabLeft, 0, position, 0};
        return 0;
    };
    if (chosen >= 0) {
        // At equal positions the paragraph's own stop wins, keeping its kind and reference.
        if (indentUsable && indentStop < origin + format.tabs[chosen].position) return leftTabAt(indentStop - origin);
        *out = format.tabs[chosen];
        return kTxTabReference | chosen;
    }
    if (indentUsable) return leftTabAt(indentStop - origin);
    // A spacing of 0 would divide by zero below. With spacing 720 and a probe 1500 past the
    // origin, 1500 / 720 + 1 gives stop 3, at 2160.
    int32_t spacing = format.defaultTabSpacing != 0 ? format.defaultTabSpacing : 1;
    // The count of default stops is kept in 16 bits, as stored files expect.
    uint16_t stops = uint16_t((probe - origin) / spacing + 1);
    return leftTabAt(spacing * int32_t(stops));
}

int32_t TxTabEnd(const TxParInfo& format, uint32_t attributes, int32_t origin, int32_t currentX,
                 const TxTabText& text, uint16_t* reference) {
    if (attributes & kTxAttrFixedTabs) {
        *reference = 0;
        return currentX + format.defaultTabSpacing;
    }
    TxTab tab{};
    *reference = uint16_t(TxFindTabStop(format, &tab, origin, currentX + 1));
    int32_t stop = origin + tab.position;
    int32_t kind = tab.kind & kTxTabKindMask;
    if (kind == kTxTabLeft || text.positions == nullptr || !text.classOf) return stop;

    // Count the characters that the tab aligns: up to the next tab or
    // control character, or for a decimal tab up to the decimal character.
    int32_t counted = 0;
    while (counted < text.charsLeft) {
        uint32_t classes = text.classOf(counted);
        if (classes & (kTxClassTab | kTxClassControl)) break;
        if (kind == kTxTabDecimal && (classes & kTxClassDecimal)) break;
        ++counted;
    }
    if (counted == 0) return stop;
    int32_t width = text.positions[counted] - text.positions[0];
    // With a stop at 3000 and text 400 wide, a centred tab ends at 2800, a right or decimal one at
    // 2600.
    int32_t end = kind == kTxTabCentre ? stop - width / 2 : stop - width;
    return std::max(end, currentX);
}

int32_t TxSetFirstLineSpacingOff(TxGlobals* globals) {
    globals->firstLineSpacingOff = 1;
    return 1;
}

int32_t TxGetFirstLineSpacingOff(const TxGlobals* globals) { return globals->firstLineSpacingOff; }
