#include "TxLayoutText.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxHooks.h"
#include "TxMeasure.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxStyleWalker.h"

TxLayoutMeasures TxMeasureForLayout(TxDocRef document, const uint8_t* text, int32_t textStart, int32_t length) {
    TxLayoutMeasures m;
    length = std::max(length, 0);
    m.positions.assign(size_t(length) + 1, 0);
    m.classes.assign(size_t(length), 0);
    TxStyleWalker walker;
    TxInitStyleWalker(document, textStart, &walker, false);
    int32_t done = 0;
    // The fraction of a unit each stretch leaves goes on into the next: a
    // line's places are those of one running sum, wherever its styles change.
    TxFixed carry = 0;
    while (done < length) {
        TxWalkerSetOffset(&walker, textStart + done);
        // A stretch ends where the style (or the display style) may change.
        int32_t end = std::min(walker.StyleRunEnd(), walker.SpecialRunEnd()) - textStart;
        if (end <= done || end > length) end = length;
        int32_t count = end - done;
        std::vector<int32_t> positions(size_t(count) + 1);
        // Collapsed hidden text takes no room and breaks nothing.
        if ((TxGetAttributes(document) & kTxAttrHiddenCollapsed) && walker.style.attributes[kTxAttrHidden] != 0) {
            std::fill(positions.begin(), positions.end(), 0);
        } else {
            // In the style drawing shows: a link's current style or the
            // based-on named style merged in.
            TxStyleInfo shown = TxShownStyle(document, walker.style, walker.displayStyleId, &walker.font, nullptr);
            TxMeasureText(document, &shown, text + done, count, 0, positions.data(), m.classes.data() + done, &carry);
        }
        for (int32_t i = 1; i <= count; ++i) m.positions[size_t(done + i)] = m.positions[size_t(done)] + positions[size_t(i)];
        done = end;
    }
    return m;
}

uint32_t TxFullClassAt(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t length,
                       int32_t position) {
    return TxCharacterClass(TxGetGlobals(document), style, text, length, position, 0xFFFFFFFF);
}

TxStyleInfo TxStyleWithMetrics(TxDocRef document, const TxStyleInfo& style, const TxFontInfo& font) {
    if (style.ascent != 0 || style.descent != 0) return style;
    TxStyleInfo copy = style;
    TxFontInfo fontCopy = font;
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(copy.procs[kTxStyleProcFont]);
    if (proc) proc(document, &copy, &fontCopy);
    if (copy.ascent == 0 && copy.descent == 0) TxDefaultFontProc(document, &copy, &fontCopy);
    return copy;
}
