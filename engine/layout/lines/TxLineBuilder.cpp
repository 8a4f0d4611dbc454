#include "TxLineBuilder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>

#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxExclusions.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxLayoutText.h"
#include "TxLineBreak.h"
#include "TxLineHeight.h"
#include "TxLineMeasure.h"
#include "TxNamedStyles.h"
#include "TxPageLayout.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"
#include "TxTabs.h"

namespace {

// The longest stretch of text one builder state can hold (a text block's
// longest).
constexpr int32_t kMaxStretch = 0xFFFF;

// Style flags the builder reads.
constexpr uint32_t kStyleRightToLeft = 0x4000;

// A style's characters per indivisible unit.
int32_t UnitOf(const TxStyleInfo& style) { return std::max(style.unitSizeMinusOne + 1, 1); }

// Whether the characters [from, to) hold a blank followed by a non-blank:
// only such a piece can take part of a fully justified line's extra room.
bool Stretchable(const uint16_t* classes, int32_t from, int32_t to) {
    for (int32_t i = from; i + 1 < to; ++i)
        if ((classes[i] & kTxClassBlank) && !(classes[i + 1] & kTxClassBlank)) return true;
    return false;
}

// Looks up the styles of characters without moving the builder's walker:
// inside the walker's own style run its style answers; elsewhere a copy of
// the walker, made on first need, moves there (a line mostly lies in one
// run, and a walker is a large record to copy for every line).
class StyleProbe {
public:
    explicit StyleProbe(const TxStyleWalker& base) : fBase(base) {}

    // The style of the character at a document offset, and the style run
    // holding it, [*from, *to).
    const TxStyleInfo& StyleAt(int32_t offset, int32_t* from, int32_t* to) {
        const TxStyleWalker* w = &fBase;
        if (offset < RunStart(fBase) || offset >= fBase.StyleRunEnd()) w = &MovedTo(offset);
        *from = RunStart(*w);
        *to = w->StyleRunEnd();
        return w->style;
    }
    // A walker of its own at the offset.
    TxStyleWalker& MovedTo(int32_t offset) {
        if (!fMoved) fMoved.emplace(fBase);
        TxWalkerSetOffset(&*fMoved, offset);
        return *fMoved;
    }

private:
    static int32_t RunStart(const TxStyleWalker& w) { return w.styleRuns[w.styleRun].offset; }

    const TxStyleWalker& fBase;
    std::optional<TxStyleWalker> fMoved;
};

// The break scan's style values of a block's characters, from the probe,
// one style run at a time.
struct BreakStyleSource {
    StyleProbe* probe;
    int32_t blockStart;

    static TxBreakStyle At(void* context, int32_t index, int32_t* from, int32_t* to) {
        const BreakStyleSource& source = *static_cast<const BreakStyleSource*>(context);
        const TxStyleInfo& style = source.probe->StyleAt(source.blockStart + index, from, to);
        *from -= source.blockStart;
        *to -= source.blockStart;
        return TxBreakStyle{style.styleFlags, UnitOf(style), style.overhang};
    }
};

// The block's characters as the break scan sees them; `source` must outlive
// the answer.
TxBreakText MakeBreakText(uint32_t attributes, const TxLineBuilderState& s, BreakStyleSource* source) {
    TxBreakText text;
    text.positions = s.positions;
    text.classes = s.classes;
    text.length = s.blockLength;
    text.chars = s.text;
    text.attributes = attributes;
    text.styles = TxBreakStyles(&BreakStyleSource::At, source);
    return text;
}

// Whether a style's text is collapsed out of the layout.
bool Collapsed(uint32_t attributes, const TxStyleInfo& style) {
    return (attributes & kTxAttrHiddenCollapsed) && style.attributes[kTxAttrHidden] != 0;
}

// The style that sizes a piece: the style drawing shows (a link's current
// style or the based-on named style merged in, a relative size in force),
// with its font metrics. It follows from the walker's style record and
// display style alone, so the state keeps the last one for the pieces that
// follow in the same style.
const TxStyleInfo& HeightStyle(TxDocRef document, TxLineBuilderState& s) {
    const TxStyleWalker& w = s.walker;
    for (const TxLineBuilderState::HeightStyle& kept : s.heightStyles)
        if (kept.styleIndex == w.styleIndex && kept.displayStyle == w.displayStyleId) return kept.style;
    TxLineBuilderState::HeightStyle& made = s.heightStyles[s.nextHeightStyle];
    s.nextHeightStyle = (s.nextHeightStyle + 1) % TxLineBuilderState::kHeightStyles;
    TxFontInfo font{};
    const TxStyleInfo shown = TxShownStyle(document, w.style, w.displayStyleId, &w.font, &font);
    made.style = TxStyleWithMetrics(document, shown, font);
    made.styleIndex = w.styleIndex;
    made.displayStyle = w.displayStyleId;
    return made.style;
}

}  // namespace

int32_t TxDefaultBreakProc(TxDocRef document, TxLineBuilderState* state, int32_t lineStart, int32_t* breakIndex,
                           int32_t* extraWidth, int32_t exclusionMode) {
    StyleProbe probe(state->walker);
    BreakStyleSource source{&probe, state->blockStart};
    TxBreakText text = MakeBreakText(TxGetAttributes(document), *state, &source);
    text.hyphen = TxGetGlobals(document)->specialStrings[kTxSpecialStringHyphen][1];
    lineStart = std::clamp(lineStart, 0, state->blockLength);
    return TxFindLineBreak(text, lineStart, breakIndex, extraWidth, exclusionMode != 0);
}

int32_t TxDefaultPieceLimitProc(TxDocRef, TxLineBuilderState*, int32_t, int32_t offered) { return offered; }

int32_t TxDefaultTabProc(TxDocRef document, TxStyleWalker* walker, int32_t currentX, int32_t textOffset,
                         int32_t lineBoxLeft, const uint8_t* text, int32_t charsLeft, const int32_t* positions,
                         uint16_t* reference) {
    (void)textOffset;
    TxTabText after;
    after.positions = positions;
    after.charsLeft = std::max(charsLeft, 0);
    const TxStyleInfo& style = walker->style;
    after.classOf = [&](int32_t i) { return TxFullClassAt(document, style, text, after.charsLeft, i); };
    return TxTabEnd(walker->paragraph, TxGetAttributes(document), TxGetTabOrigin(document, lineBoxLeft), currentX,
                    after, reference);
}

void TxStartLineBuilder(TxLineBuilderState* state, TxDocRef document, const uint8_t* text, int32_t blockStart,
                        int32_t blockLength, const int32_t* positions, const uint16_t* classes, bool afterParagraph) {
    TxLineBuilderState& s = *state;
    // Piece offsets are 16 bits: a longer stretch would wrap them and
    // corrupt the lines, so it is refused.
    if (blockLength > kMaxStretch || blockLength < 0 || blockStart < 0)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, blockLength);
    TxInitStyleWalker(document, blockStart, &s.walker, true);
    s.text = text;
    s.blockStart = blockStart;
    s.blockLength = std::max(blockLength, 0);
    s.positions = positions;
    s.classes = classes;
    s.pieces.assign(1, TxLineRecord{});
    s.current = 0;
    s.flags = afterParagraph ? kTxPieceParagraphEnd : 0;
    s.previousFlags = 0;
    s.lineChars = 0;
    for (TxLineBuilderState::HeightStyle& kept : s.heightStyles) kept.styleIndex = -1;
    s.nextHeightStyle = 0;
    s.lineFormatIndex = -1;
    const auto hook = [document]<int Slot>(std::integral_constant<int, Slot>) {
        return TxLookupProc<typename TxHookTraits<Slot>::Proc>(TxGetHookId(document, Slot));
    };
    s.hooks.lineBracket = hook(std::integral_constant<int, kTxHookLineBracket>{});
    s.hooks.lineBuilder = hook(std::integral_constant<int, kTxHookLineBuilder>{});
    s.hooks.lineMeasure = hook(std::integral_constant<int, kTxHookLineMeasure>{});
    s.hooks.linePiece = hook(std::integral_constant<int, kTxHookLinePiece>{});
    s.hooks.runCutter = hook(std::integral_constant<int, kTxHookRunCutter>{});
    s.hooks.lineBreak = hook(std::integral_constant<int, kTxHookLineBreak>{});
    s.hyphen = TxGetGlobals(document)->specialStrings[kTxSpecialStringHyphen][1];
}

TxRect TxApplyIndents(const TxParInfo& format, const TxLineRecord& piece, const TxRect& box) {
    TxRect r = box;
    if (piece.offset != 0 || (piece.flags & kTxPieceParagraphStart)) {
        int32_t left = format.leftIndent + format.leftMargin;
        if (piece.flags & kTxPieceParagraphStart) left += format.firstIndent;
        r.left += std::max(left, 0);
    }
    int32_t right = format.rightIndent + format.rightMargin;
    if (right > 0) r.right -= right;
    r.bottom = r.top;
    return r;
}

void TxDefaultLineMeasure(TxDocRef document, TxLineBuilderState* state, TxLineRecord* first, int32_t count,
                          TxRect* line, const TxParInfo* format) {
    TxLineMeasureFacts facts;
    facts.textLength = TxGetTextLength(document);
    facts.blockStart = state->blockStart;
    facts.firstLineSpacingOff = TxGetFirstLineSpacingOff(TxGetGlobals(document)) != 0;
    // A paragraph that breaks the page before it keeps its space before only
    // when its named paragraph style asks for the break itself.
    if ((format->parFlags & kTxParPageBreakBefore) && format->namedStyleId != 0) {
        TxParInfo named;
        // Computed unsigned so the most negative id cannot overflow.
        const uint32_t magnitude = format->namedStyleId < 0 ? 0u - uint32_t(format->namedStyleId)
                                                            : uint32_t(format->namedStyleId);
        facts.namedStyleBreaksBefore = magnitude <= uint32_t(INT32_MAX) &&
                                       TxGetNamedParStyle(document, int32_t(magnitude), &named) &&
                                       (named.parFlags & kTxParPageBreakBefore) != 0;
    }
    TxMeasureLineSegment(facts, first, count, line, *format);
}

namespace {

// A finished part of a line between exclusions: its pieces and the x its
// alignment reaches to.
struct Segment {
    int32_t first = 0;
    int32_t count = 0;
    int32_t right = 0;
};

// A line's segments: nearly every line has one, so the first few stand in
// place and only a line beside many exclusions allocates.
class Segments {
public:
    void Reset(const Segment& first) {
        fCount = 1;
        fInPlace[0] = first;
        fMore.clear();
    }
    void push_back(const Segment& segment) {
        if (fCount < kInPlace) fInPlace[fCount] = segment;
        else fMore.push_back(segment);
        ++fCount;
    }
    Segment& back() { return (*this)[fCount - 1]; }
    Segment& operator[](size_t i) { return i < kInPlace ? fInPlace[i] : fMore[i - kInPlace]; }
    const Segment& operator[](size_t i) const { return i < kInPlace ? fInPlace[i] : fMore[i - kInPlace]; }
    size_t size() const { return fCount; }

private:
    static constexpr size_t kInPlace = 4;
    Segment fInPlace[kInPlace];
    std::vector<Segment> fMore;
    size_t fCount = 0;
};

// Narrows the line box to the gap the line starts in: exclusions at its
// edges move them, and only those inside stay to be jumped over.
void NarrowToGap(TxRect* box, std::vector<TxRect>* exclusions) {
    while (!exclusions->empty() && exclusions->back().right >= box->right) {
        box->right = std::min(box->right, exclusions->back().left);
        exclusions->pop_back();
    }
    while (!exclusions->empty() && box->left >= exclusions->front().left) {
        box->left = std::max(box->left, exclusions->front().right);
        exclusions->erase(exclusions->begin());
    }
}

// One line in the making: what its phases hand on to each other.
struct LineBuild {
    int32_t first = 0;      // the line's first record
    int32_t last = 0;       // the record being placed
    int32_t lineStart = 0;  // block offsets of the line's characters
    int32_t lineEnd = 0;
    int32_t charsToDo = 0;
    int32_t startX = 0;     // document x of the line's first character
    int32_t overhang = 0;   // of the style the line starts with
    int32_t rightEnd = 0;   // relative to startX
    uint16_t endFlags = 0;
    uint32_t attributes = 0;  // the document's
    // The paragraph format at the line start (the state's copy: the walker
    // moves through the line).
    const TxParInfo* format = nullptr;
    std::vector<TxScanExclusion> jumps;  // exclusions inside the line, relative to startX
    TxLineScan scan;
    Segments segments;
    // Walking the pieces: the next scan special, the shift the specials and
    // jumps have added so far, and the measure where the line starts.
    size_t special = 0;
    int32_t shift = 0;
    int32_t base = 0;
};

// Marks the line's first record, narrows the line box to its gap and
// indents it, and keeps the exclusions the line must jump over.
LineBuild StartLine(TxDocRef document, TxLineBuilderState& s, std::vector<TxRect> exclusions) {
    LineBuild b;
    b.first = b.last = s.current;
    b.lineStart = std::clamp<int32_t>(s.pieces[size_t(b.first)].offset, 0, s.blockLength);
    TxWalkerSetOffset(&s.walker, s.blockStart + b.lineStart);
    if (s.lineFormatIndex != s.walker.parIndex || s.lineFormatIndex < 0) {
        s.lineFormat = s.walker.paragraph;
        s.lineFormatIndex = s.walker.parIndex;
    }
    b.format = &s.lineFormat;

    TxLineRecord& piece = s.pieces[size_t(b.first)];
    piece.flags = kTxPieceValid | kTxPieceLineStart;
    if (s.flags & kTxPieceParagraphEnd) piece.flags |= kTxPieceParagraphStart;
    piece.container = s.containerIndex;
    piece.extra = 0;

    TxRect box = s.lineBox;
    NarrowToGap(&box, &exclusions);
    s.lineBounds = TxApplyIndents(*b.format, piece, box);
    b.startX = s.lineBounds.left;
    for (const TxRect& e : exclusions)
        if (e.right > s.lineBounds.left && e.left < s.lineBounds.right)
            b.jumps.push_back({std::max(e.left - b.startX, 0), e.right - b.startX});
    b.charsToDo = std::clamp(s.charsToDo, 0, s.blockLength - b.lineStart);
    b.base = s.positions[b.lineStart];
    b.segments.Reset(Segment{b.first, 0, 0});
    b.attributes = TxGetAttributes(document);
    return b;
}

// What the scan's tab and break procedures reach: one pointer, so that
// wrapping them costs no allocation.
struct ScanContext {
    TxDocRef document;
    TxLineBuilderState* state;
    StyleProbe* probe;
    int32_t startX;
    int32_t limit;

    int32_t TabEnd(int32_t index, int32_t x, uint16_t* reference) const {
        const TxLineBuilderState& s = *state;
        TxStyleWalker& at = probe->MovedTo(s.blockStart + index);
        using TabProc = TxParProcTraits<kTxParProcTabMeasure>::Proc;
        TabProc proc = TxLookupProc<TabProc>(at.paragraph.procs[kTxParProcTabMeasure]);
        if (proc == nullptr) proc = &TxDefaultTabProc;
        const int32_t after = index + 1;
        return proc(document, &at, startX + x, s.blockStart + after, s.lineBox.left, s.text + after, limit - after,
                    s.positions + after, reference) -
               startX;
    }
};

// Scans for the break over the cached measures; tabs go to the paragraph's
// tab procedure and breaks to the document's break hook.
void ScanForBreak(TxDocRef document, TxLineBuilderState* state, LineBuild& b) {
    TxLineBuilderState& s = *state;
    StyleProbe probe(s.walker);
    BreakStyleSource source{&probe, s.blockStart};
    TxBreakText breakText = MakeBreakText(b.attributes, s, &source);
    breakText.hyphen = s.hyphen;
    const ScanContext context{document, state, &probe, b.startX, b.lineStart + b.charsToDo};
    const auto tabProc = [&context](int32_t index, int32_t x, uint16_t* reference) {
        return context.TabEnd(index, x, reference);
    };
    // The default break reads the characters and styles the scan reads, so
    // it goes straight to them (and to the styles the scan already looked
    // up); another break hook is called as the hook.
    const auto breakProc = [&context, &breakText](int32_t from, int32_t* at, int32_t* extra, bool exclusionMode) {
        const TxLineBuilderState& st = *context.state;
        if (st.hooks.lineBreak == &TxDefaultBreakProc)
            return TxFindLineBreak(breakText, std::clamp(from, 0, st.blockLength), at, extra, exclusionMode);
        return st.hooks.lineBreak(context.document, context.state, from, at, extra, exclusionMode ? 1 : 0);
    };
    const int32_t width = s.lineBounds.right - s.lineBounds.left;
    const bool mayTakeNothing = s.mayTakeNothing && b.lineStart == 0;
    b.scan = TxScanLine(breakText, b.lineStart, b.charsToDo, width, tabProc, breakProc, b.jumps, mayTakeNothing);
    b.lineEnd = b.lineStart + b.scan.chars;
    // The line reaches as far as the overhang of the style it starts with.
    b.overhang = b.scan.chars > 0 ? s.walker.style.overhang : 0;
    b.rightEnd = b.scan.rightEnd + b.overhang;
    b.endFlags = b.scan.endFlags;
}

// Opens the piece that starts at block offset k: its flags from the style
// there, its left edge, and its share of the line's height.
void OpenPiece(TxDocRef document, TxLineBuilderState& s, LineBuild& b, int32_t k, TxLineHeight* height) {
    // A jump where the piece starts: its gap took nothing.
    const std::vector<TxLineSpecial>& specials = b.scan.specials;
    while (b.special < specials.size() && specials[b.special].IsJump() && specials[b.special].index == k) {
        b.shift += specials[b.special].width;
        ++b.special;
    }
    TxStyleWalker& w = s.walker;
    TxWalkerSetOffset(&w, s.blockStart + k);
    TxLineRecord& piece = s.pieces[size_t(b.last)];
    piece.offset = uint16_t(k);
    piece.container = s.containerIndex;
    piece.extra = TxEncodeExtra(0);
    if (w.style.styleFlags & kStyleRightToLeft) piece.flags |= kTxPieceRightToLeft;
    const bool hidden = Collapsed(b.attributes, w.style);
    if (hidden) piece.flags |= kTxPieceHidden;
    const int32_t x = b.startX + s.positions[k] - b.base + b.shift;
    piece.rect = TxRect{s.lineBounds.top, x, s.lineBounds.bottom, x};
    if (!hidden)
        TxAccumulateLineHeight(height, HeightStyle(document, s), *b.format, &piece, s.pieces.data() + b.first,
                               b.last - b.first, &s.lineBounds);
}

// Where the piece that starts at k ends: at the next style, special or
// paragraph run, tab or jump; the run-cutter hook may end the whole line
// earlier, and then the rest starts the next line.
int32_t PieceEnd(TxDocRef document, TxLineBuilderState* state, LineBuild& b, int32_t k) {
    TxLineBuilderState& s = *state;
    const TxStyleWalker& w = s.walker;
    int32_t end = b.lineEnd;
    end = std::min(end, w.StyleRunEnd() - s.blockStart);
    end = std::min(end, w.SpecialRunEnd() - s.blockStart);
    end = std::min(end, w.ParRunEnd() - s.blockStart);
    if (b.special < b.scan.specials.size()) end = std::min(end, b.scan.specials[b.special].index);
    if (end <= k) end = b.lineEnd;
    const int32_t offered = b.lineEnd - k;
    const int32_t allowed = s.hooks.runCutter(document, state, s.blockStart + k, offered);
    if (allowed >= 0 && allowed < offered && k + allowed > b.lineStart) {
        b.lineEnd = k + allowed;
        end = std::min(end, b.lineEnd);
        b.rightEnd = s.positions[b.lineEnd] - b.base + b.shift + b.overhang;
        b.endFlags = 0;
        while (!b.scan.specials.empty() && b.scan.specials.back().index > b.lineEnd) b.scan.specials.pop_back();
    }
    return end;
}

// Closes the current piece at `end`: a tab or special character there
// widens it to its measured width; an exclusion there ends the segment,
// aligned up to the exclusion's left. Answers whether the line jumped.
bool ClosePiece(TxLineBuilderState& s, LineBuild& b, int32_t k, int32_t end) {
    const std::vector<TxLineSpecial>& specials = b.scan.specials;
    TxLineRecord& piece = s.pieces[size_t(b.last)];
    if (b.format->justification == kTxJustifyFull && Stretchable(s.classes, k, end))
        piece.flags |= kTxPieceStretchable;
    int32_t right = b.startX + s.positions[end] - b.base + b.shift;
    if (b.special < specials.size() && specials[b.special].index == end && !specials[b.special].IsJump()) {
        const TxLineSpecial& sp = specials[b.special++];
        const int32_t difference = sp.width - sp.measured;
        right += difference;
        b.shift += difference;
        piece.extra = sp.tabReference;
        piece.flags |= (sp.classes & kTxClassTab) ? kTxPieceEndsWithTab : kTxPieceEndsWithSpecial;
    }
    bool jumped = false;
    while (b.special < specials.size() && specials[b.special].IsJump() && specials[b.special].index == end) {
        const TxLineSpecial& sp = specials[b.special++];
        if (!jumped) {
            right = b.startX + sp.jumpX;
            b.segments.back().right = b.startX + sp.exclusionLeft;
            b.segments.back().count = b.last - b.segments.back().first + 1;
            piece.flags |= kTxPieceEndsWithSpecial;
        }
        b.shift += sp.width;
        jumped = true;
    }
    piece.rect.right = right;
    return jumped;
}

// Cuts the scanned line into pieces of one style, paragraph format and
// segment each.
void MakePieces(TxDocRef document, TxLineBuilderState* state, LineBuild& b) {
    TxLineBuilderState& s = *state;
    TxLineHeight height;
    for (int32_t k = b.lineStart;;) {
        OpenPiece(document, s, b, k, &height);
        if (k >= b.lineEnd) break;  // an empty line: one piece
        const int32_t end = PieceEnd(document, state, b, k);
        const bool jumped = ClosePiece(s, b, k, end);
        if (end >= b.lineEnd) break;
        TxLineRecord next;
        next.flags = kTxPieceValid;
        next.offset = uint16_t(end);
        s.pieces.push_back(next);
        ++b.last;
        if (jumped) b.segments.push_back(Segment{b.last, 0, 0});
        k = end;
    }
    // The last segment reaches to the next exclusion inside the line, or to
    // the line's right.
    Segment& tailSegment = b.segments.back();
    tailSegment.count = b.last - tailSegment.first + 1;
    tailSegment.right = s.lineBounds.right;
    const int32_t segmentLeft = s.pieces[size_t(tailSegment.first)].rect.left;
    for (const TxScanExclusion& e : b.jumps) {
        if (b.startX + e.left >= segmentLeft) {
            tailSegment.right = std::min(tailSegment.right, b.startX + e.left);
            break;
        }
    }
}

// Ends the line at its last piece, puts the next line's start record after
// it, then measures spacing and alignment per segment (which may look at
// that record).
void FinishLine(TxDocRef document, TxLineBuilderState* state, const LineBuild& b) {
    TxLineBuilderState& s = *state;
    TxLineRecord& tail = s.pieces[size_t(b.last)];
    tail.flags |= b.endFlags;
    if (!(tail.flags & kTxPieceHidden)) tail.flags |= kTxPieceLineEnd;
    if (b.lineEnd > b.lineStart) tail.rect.right = b.startX + b.rightEnd;
    else tail.rect = TxRect{s.lineBounds.top, s.lineBounds.left, s.lineBounds.bottom, s.lineBounds.right};
    for (int32_t i = b.first; i <= b.last; ++i) s.pieces[size_t(i)].rect.bottom = s.lineBounds.bottom;
    s.rightSpace = s.lineBox.right - (b.startX + b.rightEnd);
    s.previousFlags = s.flags;
    s.flags = tail.flags;

    TxLineRecord next;
    next.offset = uint16_t(b.lineEnd);
    if (size_t(b.last + 1) < s.pieces.size()) {
        s.previousNextOffset = s.pieces[size_t(b.last + 1)].offset;
        s.pieces.resize(size_t(b.last + 1));
    } else {
        s.previousNextOffset = -1;
    }
    s.pieces.push_back(next);
    for (size_t i = 0; i < b.segments.size(); ++i) {
        const Segment& seg = b.segments[i];
        if (seg.count <= 0) continue;
        TxRect segment = s.lineBounds;
        segment.left = s.pieces[size_t(seg.first)].rect.left;
        segment.right = std::max(seg.right, segment.left);
        s.hooks.lineMeasure(document, state, s.pieces.data() + seg.first, seg.count, &segment, b.format);
        s.lineBounds.bottom = std::max(s.lineBounds.bottom, segment.bottom);
    }
    s.current = b.last + 1;
    s.lineChars = b.lineEnd - b.lineStart;
}

// Builds one line from the state's current record; beside `exclusions`
// (document coordinates, sorted by left) when there are any.
int32_t BuildOnce(TxDocRef document, TxLineBuilderState* state, std::vector<TxRect> exclusions) {
    LineBuild b = StartLine(document, *state, std::move(exclusions));
    ScanForBreak(document, state, b);
    MakePieces(document, state, b);
    FinishLine(document, state, b);
    return state->lineChars;
}

}  // namespace

int32_t TxDefaultLineBuilder(TxDocRef document, TxLineBuilderState* state) {
    TxLineBuilderState& s = *state;
    const int32_t first = s.current;
    const int32_t lineOffset = s.blockStart + std::clamp<int32_t>(s.pieces[size_t(first)].offset, 0, s.blockLength);
    TxMoveAnchoredExclusion(document, lineOffset, s.lineBox.top);
    TxBlockRef area = TxGetExclusionArea(document);
    if (area == 0 || TxIsShapeEmpty(area)) return BuildOnce(document, state, {});

    // The line may have to be built again: keep what a fresh call would see.
    const std::vector<TxLineRecord> tail(s.pieces.begin() + first, s.pieces.end());
    const uint16_t flags = s.flags, previousFlags = s.previousFlags;
    auto restart = [&] {
        s.pieces.resize(size_t(first));
        s.pieces.insert(s.pieces.end(), tail.begin(), tail.end());
        s.current = first;
        s.flags = flags;
        s.previousFlags = previousFlags;
    };
    std::vector<TxRect> exclusions;
    int32_t lowest = 0;
    bool beside = false;
    // Each round either builds beside the exclusions once or moves the line
    // below one of them, so the rounds are few; the bound guards the moves
    // against a page area whose containers never leave the exclusions.
    for (int32_t round = 0;; ++round) {
        if (round > kTxMaxLineRetries) TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, lineOffset);
        const int32_t placed = BuildOnce(document, state, beside ? exclusions : std::vector<TxRect>{});
        if (beside) {
            if (placed > 0) return placed;
            // No gap beside the exclusions took anything: go below them.
            restart();
            TxSkipToRoom(state, document, lowest);
            beside = false;
            continue;
        }
        if (placed == 0) return placed;
        TxRect band = s.lineBounds;
        if (TxFindExclusionsInBand(document, &band, kTxMinimumContainerWidth, &lowest, lineOffset, &exclusions) == 0)
            return placed;
        s.exclusionSplit = true;
        restart();
        if (band.right - band.left < kTxMinimumContainerWidth) {
            TxSkipToRoom(state, document, lowest);
            continue;
        }
        beside = true;
    }
}
