#pragma once

// Private to the engine: the lines that show in a document's visible area,
// read before an edit, so that the edit's redraw can be narrowed to the
// lines that really changed. A key in a run of kept paragraphs that the
// page hook sends to a page top again reports a change reaching to the
// text's end, although the lines end up where they were: drawing the whole
// window again for it costs far more than the key. Read where pages repeat
// down and the document draws unscaled (or at a scale of one). Before the
// lines are compared, what the edit's whole redraw would lay out is laid
// out, so that lines the page hook moves as it builds them are compared
// where they will stand. Marks a page hook draws from lines elsewhere on
// the page (a continued speech's cue atop the next page) are not the
// lines': a program that draws such marks draws them again itself when
// they change.

#include <cstdint>
#include <vector>

#include "TxEditRedraw_p.h"
#include "TxLineRecord.h"
#include "TxTypes.h"

class TxShownLines {
public:
    // The lines that show now; none (and no narrowing later) where the
    // document does not qualify or a block in view is not laid out.
    static TxShownLines Read(TxDocRef document);

    // After an edit at `at` that put in `delta` characters (took out
    // -delta when negative): narrows a range plan to the lines in view that
    // changed, from the line before the first of them to the line after
    // the last (so the page gaps beside them are painted too). The plan
    // stays as it is when the lines could not be compared.
    void Narrow(TxDocRef document, int32_t at, int32_t delta, TxRedrawPlan* plan) const;

private:
    // One piece with its absolute text offset; the valid and sent-on flags
    // are left out (they do not change what is drawn).
    struct Piece {
        int32_t offset = 0;
        uint16_t extra = 0;
        int16_t baseline = 0;
        uint16_t flags = 0;
        int32_t container = 0;
        TxRect rect;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // A line: its text range and its pieces [first, first + count).
    struct Line {
        int32_t start = 0;
        int32_t end = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    bool ReadView(TxDocRef document);
    bool ReadBlock(TxDocRef document, int32_t index);
    // Whether post-edit line `after` of `now` is line `before` of this
    // reading, with the edit's characters counted in or out.
    bool SameLine(const Line& before, const TxShownLines& now, const Line& after, int32_t at, int32_t delta) const;
    // Whether the line of `now` that starts at `start`, at or before the
    // edit at `at`, started there in this reading too, in the same
    // container and at the same place.
    bool StaysInPlace(const TxShownLines& now, int32_t start, int32_t at) const;

    bool fTaken = false;
    int32_t fTextLength = 0;
    TxRect fView;  // the visible area, in document coordinates
    std::vector<Line> fLines;
    std::vector<Piece> fPieces;
};
