/*
 * Reads and sets the font of text ranges. A run leads to its font by way of a style record, whose
 * font index names the font record. Reading walks the runs of each range and compares their
 * records; setting adds a merged font record and then formats the range with a style that changes
 * the font index alone. The font name functions are wrappers around these two.
 */
#include "TxFontOps.h"

#include <algorithm>
#include <cstring>

#include "TxDocumentRecord_p.h"
#include "TxFormat.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"

int32_t TxGetFontInfo(TxDocRef document, const TxRange* range, bool, TxFontInfo* font, TxFontInfo* mask) {
    TxClearFontInfo(font, 0);
    // The mask starts with all bits set and stays so at a caret or over a single run, where
    // nothing is compared.
    TxClearFontInfo(mask, 0xFF);
    std::vector<TxRange> ranges = TxGetRangeList(document, range, false, TxTrim::UnitBlanks);
    int32_t answer;
    if (ranges.empty()) {
        answer = TxGetSelectionRange(document).start;
        // With nothing selected, the font is that of the current style; a negative font index
        // falls back to record 0.
        TxStyleInfo typing = TxGetStyleRecord(document, TxGetCurrentStyleIndex(document));
        *font = TxGetFontRecord(document, std::max<int32_t>(typing.fontIndex, 0));
    } else {
        answer = ranges.front().start;
        // The runs are read in place: asking about one paragraph must not
        // copy the whole text's list of runs.
        const TxBlockReadLock lock(TxDocPeek(document).styleRuns);
        const TxStyleRun* runs = lock.As<TxStyleRun>();
        const size_t count = size_t(std::max(lock.Count(), 0));
        bool first = true;
        for (const TxRange& r : ranges) {
            if (count == 0) break;
            size_t from = TxRunList::Holding(runs, count, r.start);
            // The last run is never read as text; it only ends the one before. The run holding the
            // start is always taken, even for an empty range. With runs at 0, 10 and 30, the range
            // 5 to 10 reads just the first, and 5 to 11 reads two.
            for (size_t i = from; i + 1 < count && (i == from || runs[i].offset < r.end); ++i) {
                TxStyleInfo style = TxGetStyleRecord(document, runs[i].index);
                TxFontInfo record = TxGetFontRecord(document, std::max<int32_t>(style.fontIndex, 0));
                if (first) *font = record;
                else TxMaskCompare(*font, record, mask);
                first = false;
            }
        }
    }
    // The caller sees the name in use.
    if (font->fontFlags & kTxFontUseAlternate) std::memcpy(font->faceName, font->altName, kTxFontNameBytes);
    return answer;
}

void TxSetFontInfo(TxDocRef document, const TxRange* range, const TxFontInfo& font, const TxFontInfo& givenMask,
                   int32_t drawMode) {
    // Record 0 is the base, so fields outside the mask do not come from the font the range has
    // now.
    TxFontInfo copy = TxGetFontRecord(document, 0);
    TxFontInfo mask = givenMask;
    // The first mask byte decides for the whole name: when set, all 64 bytes are replaced, so no
    // tail of the old name remains.
    if (mask.faceName[0] != 0) std::memset(mask.faceName, 0xFF, kTxFontNameBytes);
    else std::memset(copy.faceName, 0, kTxFontNameBytes);
    std::memset(mask.altName, 0xFF, kTxFontNameBytes);
    TxMergeMasked(&copy, font, mask);
    int32_t index = TxAddFontRecord(document, copy);
    if (index < 0) return;  // no name to give the range
    TxStyleInfo style{}, styleMask{};
    style.fontIndex = int16_t(index);
    // All bits set in this one field leave the rest of each style in the range as it is.
    styleMask.fontIndex = -1;
    TxFormatDetail::FormatStyleRange(document, range, style, styleMask, false, drawMode);
}

void TxSetFontName(TxDocRef document, const char* name, const TxRange* range, int32_t drawMode) {
    // Zeroing the record supplies the terminator, since strncpy adds none when the name fills the
    // 63 bytes.
    TxFontInfo font{}, mask{};
    // Stored zero-terminated (kTxFontNameUnconverted); adding the record
    // converts it.
    std::strncpy(reinterpret_cast<char*>(font.faceName), name ? name : "", kTxFontNameBytes - 1);
    font.fontFlags = kTxFontNameUnconverted;
    std::memset(mask.faceName, 0xFF, kTxFontNameBytes);
    mask.fontFlags = kTxFontNameUnconverted;
    TxSetFontInfo(document, range, font, mask, drawMode);
}

bool TxGetFontName(TxDocRef document, uint8_t name[kTxFontNameBytes]) {
    TxFontInfo font, mask;
    TxGetFontInfo(document, nullptr, false, &font, &mask);
    std::memcpy(name, font.faceName, kTxFontNameBytes);
    // True at a caret or within one run, where the mask keeps its initial 0xFF.
    return mask.faceName[0] != 0;
}
