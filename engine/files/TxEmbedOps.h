#pragma once

// Finding embedded objects in the text, making a range show as an object,
// the rectangles objects occupy and changing their size.

#include <cstdint>

#include "TxEmbed.h"
#include "TxRuns.h"
#include "TxTypes.h"

struct TxStyleInfo;

// Makes an existing range (the selection when null) show as the object:
// the whole range becomes one unit drawn and measured as the object, and
// typing next to it never becomes part of it.
void TxApplyEmbedToRange(TxDocRef document, TxBlockRef ref, const TxRange* range, int16_t value, TxEmbedProc proc,
                         int32_t styleValue, int32_t drawMode);

// The next object at or after *offset whose style's reference value and-ed
// with `mask` equals `match` (mask 0: any). *offset becomes the start of its
// style run, or the text length when there is none (answer 0).
TxBlockRef TxFindNextEmbed(TxDocRef document, int32_t* offset, int32_t match, int32_t mask);
// The same, looking only at objects that start before `end`: a search in
// one stretch of a long text reads the runs of that stretch alone.
TxBlockRef TxFindNextEmbedBefore(TxDocRef document, int32_t* offset, int32_t end, int32_t match, int32_t mask);

// The index-th (from 1) object of the range (the selection when null, the
// whole text when the selection is a caret); its offset and a copy of its
// style. 0 for index 0 or past the last.
TxBlockRef TxGetEmbedByIndex(TxDocRef document, const TxRange* range, int32_t index, int32_t* offset,
                             TxStyleInfo* style);

// The 1-based position, among the style runs holding objects, of the run
// whose style has the embed id of `style`; 0 when none has.
int32_t TxCountEmbedsBefore(TxDocRef document, const TxStyleInfo& style);

// Gives the index-th object of the range a new box and/or descent (null
// leaves either); when something changes its characters are laid out again
// and its style's ascent and descent follow.
void TxSetEmbedSize(TxDocRef document, int32_t index, const TxRange* range, const TxRect* box, const int32_t* descent,
                    int32_t drawMode);

// Where the character at an offset stands: the baseline of its line and its
// pen position, in window coordinates, and the offset under a window point.
// The laid-out lines answer through hit testing; tests may install others
// (null puts hit testing back).
struct TxCharPlace {
    int32_t baseline = 0;
    int32_t pen = 0;
};
class TxEmbedPlaces {
public:
    virtual ~TxEmbedPlaces() = default;
    virtual bool PlaceOf(TxDocRef document, int32_t offset, TxCharPlace* place) = 0;
    // The offset of the character under a window point, or -1.
    virtual int32_t OffsetAt(TxDocRef document, const TxPoint& point) = 0;
    static TxEmbedPlaces& Get();
    static void Install(TxEmbedPlaces* places);
};

// The rectangle the object at `offset` occupies (false outside the text).
bool TxGetEmbedRect(TxDocRef document, TxBlockRef ref, int32_t offset, TxRect* rect);
// The index-th object of the range: answers its offset (-1 when none) with
// its rectangle and descent.
int32_t TxGetEmbedRectByIndex(TxDocRef document, int32_t index, const TxRange* range, TxRect* rect, int16_t* descent);
// The object under a window point, when the point lies inside its
// rectangle; on a click its procedure hears kTxEmbedClick with the point and the
// rectangle.
enum class TxEmbedHit { Find, Click };
TxBlockRef TxEmbedAtPoint(TxDocRef document, const TxPoint& point, int32_t* offset, TxStyleInfo* style,
                          TxEmbedHit hit);
