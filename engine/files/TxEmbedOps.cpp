// Finding embedded objects, applying one to a range, their rectangles and
// sizes.

#include "TxEmbedOps.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEmbedProcs.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxInvalidate.h"
#include "TxLineLookup.h"
#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelectionPoints.h"
#include "TxStyleInfo.h"
#include "TxTextBlock.h"

namespace {

// Places from the laid-out lines through the selection points: window
// coordinates are document coordinates less the scroll offset, plus the
// device origin (unscaled: TxGetEmbedRect scales the whole box).
class HitTestPlaces : public TxEmbedPlaces {
public:
    // An offset outside the text, the end of the text included, answers false and leaves *place
    // untouched. The select point is located before its x and baseline are read, since
    // TxSelectPointX works from the located point.
    bool PlaceOf(TxDocRef document, int32_t offset, TxCharPlace* place) override {
        if (offset < 0 || offset >= TxGetTextLength(document)) return false;
        TxSelectPoint point = TxMakeSelectPoint(offset);
        TxLocateSelectPoint(document, &point);
        const int32_t block = TxFindTextBlock(document, offset, TxBlockFetch::Load);
        int32_t baseline = 0;
        const int32_t x = TxSelectPointX(document, block, point, nullptr, &baseline);
        // The shift is added last, to both axes alike: a character at document x 120 with origin
        // 10 and scroll 50 stands at window x 80.
        const TxPoint shift = Shift(document);
        *place = {baseline + shift.v, x + shift.h};
        return true;
    }
    // Passes the device origin with its sign turned, the opposite of the origin PlaceOf adds.
    int32_t OffsetAt(TxDocRef document, const TxPoint& window) override {
        const TxPoint origin = TxGetDeviceOrigin(document);
        const TxPoint lessOrigin{-origin.v, -origin.h};
        return TxPointToOffset(document, window, &lessOrigin);
    }

private:
    // Both values are read under one document lock, and the sum is returned by value, so it
    // outlives the lock.
    static TxPoint Shift(TxDocRef document) {
        TxDocLock d(document);
        return {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
    }
};

HitTestPlaces gHitTestPlaces;
// Null means the built-in hit testing. The pointer is borrowed: nothing here deletes it, so an
// installed object must live until another, or null, is installed.
TxEmbedPlaces* gPlaces = nullptr;

// A style run holding an object.
struct ObjectRun {
    // start and end are half-open text offsets, with end clipped to the text length; index is the
    // style record to pass to TxGetStyleRecord.
    int32_t start;
    int32_t end;
    int32_t index;
};

// Collects in run order the object runs that touch the range. Runs are reported whole, not cut to
// the range: an object at 5..8 is found for {7, 8} with start 5, but not for {8, 12}. An empty
// range strictly inside a run, such as {6, 6}, finds it too.
std::vector<ObjectRun> ObjectRuns(TxDocRef document, TxRange range) {
    std::vector<ObjectRun> found;
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    const int32_t length = TxGetTextLength(document);
    // A run ends where the next one starts, so the last entry serves only as an end and is never
    // looked at as a run itself.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const int32_t start = runs[i].offset;
        // Clipping to the text length leaves a run that starts at or past the end empty, and the
        // next test drops it.
        const int32_t end = std::min(runs[i + 1].offset, length);
        if (start >= end || end <= range.start || start >= range.end) continue;
        if (TxGetStyleRecord(document, runs[i].index).embedRef != 0) found.push_back({start, end, runs[i].index});
    }
    return found;
}

// The range given, else the selection, else (a caret) the whole text.
TxRange RangeOf(TxDocRef document, const TxRange* range) {
    // A given range is taken as it is, even when empty; only a null one falls back to the
    // selection.
    if (range != nullptr) return *range;
    const TxRange selection = TxGetSelectionRange(document);
    if (selection.start < selection.end) return selection;
    return {0, TxGetTextLength(document)};
}

// Right and bottom edges are outside, so two boxes that share an edge never both hold a point:
// left 10, right 20 holds 19 but not 20.
bool Inside(const TxRect& rect, const TxPoint& point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left && point.h < rect.right;
}

// The record is element 0 of the block and comes back as a copy; changing it has no effect until
// it is written back under a lock, as TxSetEmbedSize does.
TxEmbedRef RefOf(TxBlockRef ref) {
    TxEmbedRef r;
    TxGetElement(ref, 0, &r);
    return r;
}

}  // namespace

// Chosen anew at each call, so an Install takes effect from the next lookup on.
TxEmbedPlaces& TxEmbedPlaces::Get() { return gPlaces != nullptr ? *gPlaces : gHitTestPlaces; }

void TxEmbedPlaces::Install(TxEmbedPlaces* places) { gPlaces = places; }

void TxApplyEmbedToRange(TxDocRef document, TxBlockRef ref, const TxRange* range, int16_t value, TxEmbedProc proc,
                         int32_t styleValue, int32_t drawMode) {
    // Unlike the lookups by index, a null range here means the selection even when it is a caret,
    // not the whole text.
    const TxRange r = range != nullptr ? *range : TxGetSelectionRange(document);
    // Arguments are checked before a procedure is registered, a serial taken or a run changed, so
    // a bad call leaves the document as it was.
    if (ref == 0 || !TxIsValidBlock(ref) || r.start < 0 || r.end > TxGetTextLength(document) || r.start > r.end)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, 0);
    const TxEmbedRef object = RefOf(ref);
    const TxProcId procId = TxRegisterProc(proc != nullptr ? proc : &TxDefaultEmbedProc);
    // Taken once for the whole call, so each run restyled below carries the same serial;
    // TxCountEmbedsBefore recognises an object by it.
    const int32_t serial = TxNextEmbedSerial(document);
    uint32_t flags = kTxStyleEmbedObject | kTxStyleEmbedRange;
    if ((object.typeFlags & kTxEmbedWantsActivation) != 0) flags |= kTxStyleActivation;
    // The unit size is kept less one: range 10..14 stores 3, and a caret stores 0 because the
    // minus one is raised to zero. TxSetEmbedSize adds the one back to find the object's end.
    const TxEmbedStyleFields fields{procId, styleValue, ref, serial, value,
                                    int16_t(std::max(0, r.end - r.start - 1)), flags, TxEmbedCharInfo::Default};
    // A caret is widened to one character, so {10, 10} restyles 10..11. Each run's new style is
    // built on its own present record, which keeps what the object does not set.
    TxApplyToRuns(document, TxRunKind::Style, r.start, std::max(r.end, r.start + 1), [&](const TxStyleRun& run) {
        return TxAddStyleRecord(0, document, TxMakeEmbedStyle(TxGetStyleRecord(document, run.index), object, fields),
                                kTxAddFormatting);
    });
    TxTidyRuns(document, TxTidy::Styles);
    {
        // The use count rises once per call, however many runs were restyled. The inner block
        // releases the lock before measuring, redrawing and the object's procedure run.
        TxBlockLock lock(ref);
        ++lock.As<TxEmbedRef>()->useCount;
    }
    // Measures cached with the old styles must go before the text is invalidated and redrawn, or
    // the object could be laid out with the widths of the characters it replaces.
    TxForgetDocumentMeasures(document);
    TxInvalidateText(document, r.start, std::max(r.end, r.start + 1));
    // The style is read back from the document at the range's start, so the procedure hears of the
    // record now in force rather than the fields it was built from.
    TxCallEmbedProc(document, TxGetStyleRecord(document, TxStyleIndexAt(document, r.start)), kTxEmbedAttached,
                    styleValue, nullptr, 0);
    TxRedrawText(document, r.start, -1, drawMode);
}

// Read in place from the run holding the offset on, stopping at the first
// embed that matches: a walk asks this at every embed it passes, and a
// copy of the whole run list with every run's record looked up each time
// made the walk grow with the square of the text.
TxBlockRef TxFindNextEmbed(TxDocRef document, int32_t* offset, int32_t match, int32_t mask) {
    // The end is cut to the text length there, so INT32_MAX means no limit.
    return TxFindNextEmbedBefore(document, offset, INT32_MAX, match, mask);
}

// Finds the run holding the offset by binary search, then walks forward. The answer may lie before
// the offset passed in: from 14 inside an object at 10..20, *offset becomes 10. A caller that
// walks on must therefore continue from the end of that run, or it finds the same object again.
TxBlockRef TxFindNextEmbedBefore(TxDocRef document, int32_t* offset, int32_t end, int32_t match, int32_t mask) {
    const int32_t length = TxGetTextLength(document);
    const int32_t from = std::max(*offset, 0);
    const int32_t limit = std::min(end, length);
    // The shared pointer keeps this run list alive while it is read in place.
    const std::shared_ptr<const std::vector<TxStyleRun>> runs = TxShareRuns(document, TxRunKind::Style);
    if (from < length && !runs->empty()) {
        // The last run starting at or before the offset holds it.
        const auto after = std::upper_bound(runs->begin(), runs->end(), from,
                                            [](int32_t at, const TxStyleRun& run) { return at < run.offset; });
        // With runs starting at 0, 10 and 20 and an offset of 14, upper_bound stops at 20 and the
        // holding run is number 1. An offset before the first run starts the walk at run 0.
        const size_t holding = after == runs->begin() ? 0 : size_t(after - runs->begin() - 1);
        for (size_t i = holding; i + 1 < runs->size(); ++i) {
            const int32_t start = (*runs)[i].offset;
            const int32_t runEnd = std::min((*runs)[i + 1].offset, length);
            // Runs are in ascending order, so the first one at or past the limit ends the search.
            // *offset then becomes the text length, not the limit.
            if (start >= limit) break;
            if (start >= runEnd || runEnd <= from) continue;
            const TxStyleInfo style = TxGetStyleRecord(document, (*runs)[i].index);
            // Both sides are masked, so stray bits of match outside the mask do no harm, and mask
            // 0 compares 0 with 0 and accepts any object. Mask 0xFF00 with match 0x1200 accepts
            // 0x1234.
            if (style.embedRef == 0 || (style.embedRefValue & mask) != (match & mask)) continue;
            *offset = start;
            return style.embedRef;
        }
    }
    *offset = length;
    return 0;
}

TxBlockRef TxGetEmbedByIndex(TxDocRef document, const TxRange* range, int32_t index, int32_t* offset,
                             TxStyleInfo* style) {
    const std::vector<ObjectRun> runs = ObjectRuns(document, RangeOf(document, range));
    // Zero, negative and too large indexes answer 0 and leave *offset and *style untouched. The
    // test for less than 1 comes first because the cast would turn a negative index into a huge
    // one.
    if (index < 1 || size_t(index) > runs.size()) return 0;
    const ObjectRun& run = runs[size_t(index - 1)];
    const TxStyleInfo found = TxGetStyleRecord(document, run.index);
    if (offset != nullptr) *offset = run.start;
    if (style != nullptr) *style = found;
    return found.embedRef;
}

int32_t TxCountEmbedsBefore(TxDocRef document, const TxStyleInfo& style) {
    // Counts over the whole text whatever is selected, so the answer fits TxGetEmbedByIndex only
    // when that is given the whole text as its range.
    const std::vector<ObjectRun> runs = ObjectRuns(document, {0, TxGetTextLength(document)});
    for (size_t i = 0; i < runs.size(); ++i)
        if (TxGetStyleRecord(document, runs[i].index).embedSerial == style.embedSerial) return int32_t(i + 1);
    return 0;
}

void TxSetEmbedSize(TxDocRef document, int32_t index, const TxRange* range, const TxRect* box, const int32_t* descent,
                    int32_t drawMode) {
    int32_t at = 0;
    TxStyleInfo style;
    const TxBlockRef ref = TxGetEmbedByIndex(document, range, index, &at, &style);
    if (ref == 0) return;
    TxEmbedRef r = RefOf(ref);
    // Kept to tell whether anything changes; an equal size returns early without new style records
    // or a redraw.
    const TxEmbedRef before = r;
    if (box != nullptr) {
        // Only the box's extent counts, not its position: left 10, right 70 gives width 60.
        r.width = box->right - box->left;
        r.height = box->bottom - box->top;
    }
    if (descent != nullptr) r.descent = *descent;
    if (r.width == before.width && r.height == before.height && r.descent == before.descent) return;
    {
        TxBlockLock lock(ref);
        *lock.As<TxEmbedRef>() = r;
    }
    const int32_t end = at + style.unitSizeMinusOne + 1;
    // The styles hold their own ascent and descent, so they are recomputed from the new record.
    // The descent also depends on the leading of each run's style, so it is worked out run by run.
    TxApplyToRuns(document, TxRunKind::Style, at, end, [&](const TxStyleRun& run) {
        TxStyleInfo sized = TxGetStyleRecord(document, run.index);
        sized.ascent = TxEmbedAscent(r);
        sized.descent = TxEmbedDescent(r, sized.leading);
        return TxAddStyleRecord(0, document, sized, kTxAddFormatting);
    });
    TxTidyRuns(document, TxTidy::Styles);
    TxForgetDocumentMeasures(document);
    TxInvalidateText(document, at, end);
    TxRedrawText(document, at, -1, drawMode);
}

bool TxGetEmbedRect(TxDocRef document, TxBlockRef ref, int32_t offset, TxRect* rect) {
    TxCharPlace place;
    // On false *rect is left as it was; TxGetEmbedRectByIndex relies on the answer to clear it.
    if (ref == 0 || !TxIsValidBlock(ref) || !TxEmbedPlaces::Get().PlaceOf(document, offset, &place)) return false;
    *rect = TxEmbedBox(RefOf(ref), place.baseline, place.pen);
    // Window coordinates of a scaled document are scaled like its text,
    // the inverse of TxWindowToDocumentPoint.
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    // A scale of 0 leaves the box unscaled.
    if (scaling.scale != 0) TxScaleRect(scaling, nullptr, rect);
    return true;
}

int32_t TxGetEmbedRectByIndex(TxDocRef document, int32_t index, const TxRange* range, TxRect* rect, int16_t* descent) {
    // Stays -1 unless an object is found; in that case *rect and *descent are not written.
    int32_t at = -1;
    const TxBlockRef ref = TxGetEmbedByIndex(document, range, index, &at, nullptr);
    if (ref == 0) return -1;
    // An object that is found but cannot be placed gets an empty rectangle, and its offset is
    // still answered.
    if (rect != nullptr && !TxGetEmbedRect(document, ref, at, rect)) *rect = TxRect{};
    if (descent != nullptr) *descent = int16_t(RefOf(ref).descent);
    return at;
}

TxBlockRef TxEmbedAtPoint(TxDocRef document, const TxPoint& point, int32_t* offset, TxStyleInfo* style,
                          TxEmbedHit hit) {
    const int32_t under = TxEmbedPlaces::Get().OffsetAt(document, point);
    if (under < 0) return 0;
    // Hit testing may answer the caret offset after the object when the
    // point lies in its right half.
    for (int32_t candidate : {under, under - 1}) {
        // With an object at 5..6, a point in its right half may answer 6; no object is there, so 5
        // is tried next. An answer of 0 makes the second candidate -1, which is skipped.
        if (candidate < 0 || candidate >= TxGetTextLength(document)) continue;
        const std::vector<ObjectRun> runs = ObjectRuns(document, {candidate, candidate + 1});
        if (runs.empty()) continue;
        const TxStyleInfo found = TxGetStyleRecord(document, runs.front().index);
        TxRect rect;
        // The box is measured from the start of the run, not from the candidate, which may be a
        // later character of the unit. A point outside the box moves on to the next candidate.
        if (!TxGetEmbedRect(document, found.embedRef, runs.front().start, &rect) || !Inside(rect, point)) continue;
        if (offset != nullptr) *offset = runs.front().start;
        if (style != nullptr) *style = found;
        if (hit == TxEmbedHit::Click) {
            // The procedure gets the addresses of local copies, good only during the call;
            // changing the point does not touch the caller's. *offset and *style are already
            // filled by then.
            TxPoint where = point;
            TxCallEmbedProc(document, found, kTxEmbedClick, found.embedRefValue, &where,
                            reinterpret_cast<intptr_t>(&rect));
        }
        return found.embedRef;
    }
    return 0;
}
