// The partial layout of a text block after an edit: only the lines the edit
// invalidated are built again, starting one line before the first of them
// (so that text can move up into it) and stopping as soon as a rebuilt line
// ends exactly where an old, still valid line started, at the same place.
// The old lines from there on stay as they are.

#include <algorithm>

#include "TxBlockPass_p.h"
#include "TxCharClassAt.h"
#include "TxDocInfo.h"
#include "TxLayoutChange.h"
#include "TxLineBreak.h"
#include "TxPageHook.h"

namespace {

constexpr uint16_t kValidLineStart = kTxPieceValid | kTxPieceLineStart;

// The first piece of the line that holds piece `i`.
int32_t LineStartOf(const std::vector<TxLineRecord>& pieces, int32_t i) {
    while (i > 0 && !(pieces[size_t(i)].flags & kTxPieceLineStart)) --i;
    return i;
}

// Whether a line starting at `offset` starts inside a word: no break
// opportunity lies there.
bool StartsInsideWord(TxDocRef document, int32_t offset) {
    return TxCharClassAt(document, offset - 1, kTxClassBlank | kTxClassOptionalHyphen) == 0 &&
           TxCharClassAt(document, offset, kTxClassBlank) == 0;
}

// Where pages repeat downwards the page hook may have sent a paragraph, or
// a run of paragraphs kept with the next one, on to the top of a container
// for what its lines were before the edit. Such a paragraph is built again
// from its first line on, so that it comes back where nothing sends it on
// any more. Answers the line to restart from (`restart` or earlier).
int32_t RestartBeforeSentParagraph(TxDocRef document, const std::vector<TxLineRecord>& pieces, int32_t blockStart,
                                   int32_t restart) {
    int32_t line = restart, earliest = restart;
    while (line > 0) {
        int32_t paragraph = line;
        while (paragraph > 0 && !(pieces[size_t(paragraph)].flags & kTxPieceParagraphStart))
            paragraph = LineStartOf(pieces, paragraph - 1);
        if (paragraph == 0) break;
        if (pieces[size_t(paragraph)].container != pieces[size_t(paragraph) - 1].container)
            earliest = LineStartOf(pieces, paragraph - 1);
        if (!TxKeepsWithNextBefore(document, blockStart + pieces[size_t(paragraph)].offset)) break;
        line = LineStartOf(pieces, paragraph - 1);
    }
    return earliest;
}

// The old records of the block and what is known about them.
struct OldLines {
    std::vector<TxLineRecord> pieces;
    int32_t terminator = -1;   // index of the terminator
    int32_t lastInvalid = -1;  // index of the last piece an edit invalidated

    // The index of the old record that starts a line at `offset`, searching
    // on from *from (which moves past the records before the offset), or -1.
    int32_t LineStartAt(int32_t offset, int32_t* from) const {
        while (*from < terminator && pieces[size_t(*from)].offset < offset) ++*from;
        for (int32_t k = *from; k < terminator && pieces[size_t(k)].offset == offset; ++k)
            if (pieces[size_t(k)].flags & kTxPieceLineStart) return k;
        return -1;
    }
    // Whether the old line that starts at `k` is intact, ends at `end` and
    // stood at `top`.
    bool SameLine(int32_t k, int32_t end, int32_t top) const {
        if (k < 0 || pieces[size_t(k)].rect.top != top) return false;
        int32_t i = k;
        for (; i < terminator; ++i) {
            if (!(pieces[size_t(i)].flags & kTxPieceValid)) return false;
            if (pieces[size_t(i)].flags & kTxPieceLineEnd) break;
        }
        return i < terminator && pieces[size_t(i) + 1].offset == end;
    }
    // Whether the old line that starts at `k` begins a paragraph that the
    // one before does not keep with, in the container of the line before.
    bool StartsFreeParagraph(TxDocRef document, int32_t blockStart, int32_t k) const {
        const TxLineRecord& r = pieces[size_t(k)];
        if (k == 0 || !(r.flags & kTxPieceParagraphStart)) return false;
        if (pieces[size_t(LineStartOf(pieces, k - 1))].container != r.container) return false;
        return !TxKeepsWithNextBefore(document, blockStart + r.offset);
    }
    // Whether the old line that starts at `k` has exactly the pieces
    // `line[0, count)` and is followed by the record at `next`.
    bool Identical(int32_t k, const TxLineRecord* line, int32_t count, int32_t next) const {
        if (k < 0 || k + count != next || next > terminator) return false;
        return std::equal(line, line + count, pieces.begin() + k);
    }
};

// The old records of a block, read before its lines are built again.
OldLines ReadOldLines(const std::vector<TxLineRecord>& pieces) {
    OldLines old;
    old.pieces = pieces;
    for (int32_t i = 0; i < int32_t(old.pieces.size()); ++i) {
        if (old.pieces[size_t(i)].flags == kTxPieceTerminator) {
            old.terminator = i;
            break;
        }
        if (!(old.pieces[size_t(i)].flags & kTxPieceValid)) old.lastInvalid = i;
    }
    return old;
}

// Where to start: one line before the first invalid piece (so that text can
// move up into it), and further back while that line starts a new container
// because of the line before it. Answers the old line to restart from and
// sets *firstInvalid to the block offset of the first invalid piece.
int32_t FindRestart(TxBlockPass* p, OldLines& old, int32_t* firstInvalid) {
    const std::vector<TxLineRecord>& pieces = old.pieces;
    const int32_t blockStart = p->block.start;
    int32_t f = 0;
    while (f < old.terminator && (pieces[size_t(f)].flags & kTxPieceValid)) ++f;
    // With nothing invalid (the block only has to end differently, as when
    // the block after it went away) the last line is built again.
    if (f == old.terminator) f = old.terminator - 1;
    old.lastInvalid = std::max(old.lastInvalid, f);
    *firstInvalid = pieces[size_t(f)].offset;
    // A paragraph the page hook sends on is built from its own first line:
    // the line before it may be one the hook sent on already.
    const bool sending = p->cursor.forcedBreak != 0 && blockStart + pieces[size_t(f)].offset == p->cursor.forcedBreak;
    int32_t restart = 0;
    if (sending) restart = LineStartOf(pieces, f);
    else if (f > 0 && pieces[size_t(f)].offset != 0) restart = LineStartOf(pieces, f - 1);
    if (!sending) {
        // A word too long for its line (in a narrow container) was cut: when
        // the edit touches a later part of it, the whole word may now fit on
        // the line before its first part.
        int32_t line = LineStartOf(pieces, f);
        while (line > 0 && pieces[size_t(line)].offset != 0 &&
               StartsInsideWord(p->document, blockStart + pieces[size_t(line)].offset))
            line = LineStartOf(pieces, line - 1);
        if (line > 0 && pieces[size_t(line)].offset != 0) restart = std::min(restart, LineStartOf(pieces, line - 1));
    }
    // Not while the page hook sends a paragraph on: the lines before it stay
    // where they are. The line that holds the first invalid piece decides
    // which paragraph the edit touched.
    if ((p->cursor.infoFlags & kTxInfoRepeatDown) && p->cursor.forcedBreak == 0)
        restart = std::min(restart,
                           RestartBeforeSentParagraph(p->document, pieces, blockStart, LineStartOf(pieces, f)));
    while (!sending && restart > 0 && pieces[size_t(restart)].offset != 0 &&
           TxLineNeedsNewContainer(p->document, &p->state, pieces[size_t(restart) - 1].flags,
                                   blockStart + pieces[size_t(restart)].offset))
        restart = LineStartOf(pieces, restart - 1);
    return restart;
}

// Going on with lines a stretch left unbuilt: from the first of them, which
// starts a line; the lines before it are built and stay.
int32_t FindBuildingOn(OldLines& old, int32_t* firstInvalid) {
    int32_t f = 0;
    while (f < old.terminator && (old.pieces[size_t(f)].flags & kTxPieceValid)) ++f;
    if (f == old.terminator) f = old.terminator - 1;
    old.lastInvalid = std::max(old.lastInvalid, f);
    *firstInvalid = old.pieces[size_t(f)].offset;
    return LineStartOf(old.pieces, f);
}

// Follows the lines as they are built again: the range that changed, what
// the report counts, and whether the old lines can be taken from here on.
struct Relayout {
    TxBlockPass* p;
    OldLines& old;
    int32_t blockStart;
    int32_t firstInvalid;
    bool pageRules;
    int32_t rangeStart, rangeEnd, lowerBound, lastEnd;
    int32_t lastFirst = -1;
    int32_t changedLines = 0, changedPieces = 0;
    bool changeFound = false;
    int32_t scan;        // where the search for old line starts goes on from
    int32_t remembered;  // the old line at the next line's place

    Relayout(TxBlockPass* pass, OldLines& o, int32_t restart, int32_t invalid)
        : p(pass), old(o), blockStart(pass->block.start), firstInvalid(invalid),
          pageRules((pass->cursor.infoFlags & kTxInfoRepeatDown) != 0),
          scan(restart), remembered(o.terminator > 0 ? restart : -1) {
        rangeStart = rangeEnd = lowerBound = lastEnd = blockStart + o.pieces[size_t(restart)].offset;
    }

    // Counts the line built at `first` in the changed range and the report.
    void Count(int32_t first) {
        const TxLineBuilderState& s = p->state;
        const TxLineRecord& line = s.pieces[size_t(first)];
        const int32_t nextOffset = s.pieces[size_t(s.current)].offset;
        const int32_t lineEnd = blockStart + nextOffset;
        if (!changeFound && !old.SameLine(remembered, nextOffset, line.rect.top)) {
            changeFound = true;
            rangeStart = blockStart + line.offset;
        }
        if (changeFound) rangeEnd = lineEnd;
        if (nextOffset > firstInvalid) {
            ++changedLines;
            changedPieces += s.current - first;
        } else {
            lowerBound = lineEnd;
        }
        lastEnd = lineEnd;
        lastFirst = first;
    }

    // Whether the old lines from the end of the line built at `first` on can
    // stay; when they can, they are put back after it.
    bool Converge(int32_t first) {
        TxLineBuilderState& s = p->state;
        if (old.terminator <= 0) return false;
        const int32_t before = remembered;  // the old line at this line's place
        remembered = old.LineStartAt(s.pieces[size_t(s.current)].offset, &scan);
        // Converged: the old line that starts where this one ends is intact,
        // comes after everything the edit touched and stands right below
        // this line in the same container. It and all after it stay.
        const int32_t k = remembered;
        if (k < 0 || k <= old.lastInvalid || (old.pieces[size_t(k)].flags & kValidLineStart) != kValidLineStart)
            return false;
        // Without the page rules, also converged when this line came out
        // exactly as the old line at its place: layout goes on from the same
        // state as it did before, so the old lines after it are what it would
        // build again, even where a page hook of the program's own sent the
        // next line on to another container.
        const bool below = old.pieces[size_t(k)].container == s.pieces[size_t(first)].container &&
                           old.pieces[size_t(k)].rect.top == s.lineBounds.bottom;
        if (pageRules) {
            // The page hook judges a paragraph, and a run of kept ones, from
            // all of its lines: the old lines are kept only from the start of
            // a paragraph that no run goes on into and that the hook did not
            // send on (it stood below the line before it).
            if (!below || !old.StartsFreeParagraph(p->document, blockStart, k)) return false;
        } else if (!below && !old.Identical(before, &s.pieces[size_t(first)], s.current - first, k)) {
            return false;
        }
        s.pieces.resize(size_t(s.current));
        s.pieces.insert(s.pieces.end(), old.pieces.begin() + k, old.pieces.begin() + old.terminator + 1);
        for (int32_t i = s.current; i + 1 < int32_t(s.pieces.size()); ++i) TxAddBlockBounds(p, s.pieces[size_t(i)].rect);
        s.current = int32_t(s.pieces.size()) - 1;
        return true;
    }

    // The empty line after a final break counts when it moved.
    void CountFinalEmptyLine(int32_t emptyLine) {
        const TxLineRecord& line = p->state.pieces[size_t(emptyLine)];
        if (old.SameLine(old.LineStartAt(line.offset, &scan), line.offset, line.rect.top)) return;
        ++changedLines;
        ++changedPieces;
        if (!changeFound) rangeStart = blockStart + line.offset;
        changeFound = true;
        rangeEnd = lastEnd = blockStart + line.offset;
    }

    void Report(TxLayoutChange* report) const {
        const TxLineBuilderState& s = p->state;
        report->first = std::min(rangeStart, lowerBound);
        report->end = lastEnd;
        report->lines = changedLines;
        report->pieces = changedPieces;
        report->flags = 0;
        if (changedLines != 1 || lastFirst < 0) return;
        for (int32_t i = lastFirst; i < int32_t(s.pieces.size()) && s.pieces[size_t(i)].flags != kTxPieceTerminator; ++i) {
            if (s.pieces[size_t(i)].flags & kTxPieceEndsWithTab) report->flags |= kTxChangeTabLine;
            if (s.pieces[size_t(i)].flags & kTxPieceLineEnd) break;
        }
    }
};

}  // namespace

void TxRelayoutChangedLines(TxBlockPass* p, TxLayoutChange* report, int32_t* start, int32_t* end,
                            const std::function<void(int32_t from)>& measureFrom) {
    TxLineBuilderState& s = p->state;
    OldLines old = ReadOldLines(s.pieces);
    const bool buildingOn = TxTakeBuildingOn();
    // Records that do not end with their terminator cannot be trusted: every
    // line is built again.
    int32_t restart = 0, firstInvalid = 0;
    if (old.terminator > 0) {
        restart = buildingOn ? FindBuildingOn(old, &firstInvalid) : FindRestart(p, old, &firstInvalid);
    } else {
        s.pieces.assign(1, TxLineRecord{});
        old.pieces = s.pieces;
    }
    for (int32_t i = 0; i < restart; ++i) TxAddBlockBounds(p, old.pieces[size_t(i)].rect);
    // The lines before the restart stay: only the characters from there on
    // are measured for the lines built again.
    measureFrom(old.pieces[size_t(restart)].offset);
    const int32_t restartOffset = p->block.start + old.pieces[size_t(restart)].offset;
    TxBeginBlockLayout(p, restart);
    TxAdvanceFromStart(p, old.pieces[size_t(restart)].offset);

    Relayout r(p, old, restart, firstInvalid);
    TxStretchEnd stretch(p);
    const bool ended = TxLayOutBlockLines(p, [&](int32_t first) {
        r.Count(first);
        return r.Converge(first) || stretch.EndsAfter(first);
    });
    const bool converged = ended && !stretch.Ended();
    const int32_t emptyLine = s.current;
    if (!ended && TxFinishBlockLines(p)) r.CountFinalEmptyLine(emptyLine);

    *start = r.changeFound ? r.rangeStart : restartOffset;
    *end = r.changeFound ? r.rangeEnd : restartOffset;
    // Built again to the block's end (or to be): what goes on in the next
    // block may have to be judged again by the page rules.
    if (!converged) *end = std::max(*end, p->block.start + s.blockLength);
    if (report != nullptr) r.Report(report);
}
