#include "TxDrawText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxMeasure.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxUtilities.h"

namespace {

constexpr uint8_t kOptionalHyphen = 31;
constexpr TxColorRef kBoxColor = TxMakeColorRef(0, 0, 0);
constexpr TxColorRef kHiddenColor = TxMakeColorRef(0x80, 0x80, 0x80);
// Document attribute: a page is being imaged into another device.
constexpr uint32_t kImagingPage = 0x200000;


// How far the style's raise and lower amounts move its text up, in the
// font's units (percentages of ascent + descent with kTxShiftPercent).
int32_t ShiftUp(const TxStyleInfo& style, const TxTextMetrics& metrics) {
    int32_t raise = style.attributes[kTxAttrSuperscript];
    int32_t lower = style.attributes[kTxAttrSubscript];
    if (style.shiftMode == kTxShiftPercent) {
        raise = raise * (metrics.ascent + metrics.descent) / 100;
        lower = lower * (metrics.ascent + metrics.descent) / 100;
    }
    return raise - lower;
}

bool StyleHasBox(const TxStyleInfo& style) { return style.attributes[kTxAttrBox] != 0; }

// Whether a box drawn around this run needs its left and right edges: the
// edges between two boxed runs of one line are left out.
void BoxEdges(const TxDrawState& state, const TxDrawPosition& position, int32_t count, bool* left, bool* right) {
    const TxStyleWalker& walker = state.walker;
    uint16_t flags = position.line != nullptr ? position.line->flags : uint16_t(kTxPieceLineStart | kTxPieceLineEnd);
    *left = true;
    *right = true;
    if (!(flags & kTxPieceLineStart) && !walker.styleRuns.empty()) {
        int32_t runStart = walker.styleRuns[walker.styleRun].offset;
        if (walker.offset > runStart) {
            *left = false;  // the same boxed style goes on before this run
        } else if (walker.offset > 0) {
            TxStyleWalker before = walker;
            if (TxWalkerPrevRun(&before)) *left = !StyleHasBox(before.style);
        }
    }
    if (!(flags & kTxPieceLineEnd) && walker.offset + count == walker.StyleRunEnd()) {
        TxStyleWalker after = walker;
        if (TxWalkerNextRun(&after)) *right = !StyleHasBox(after.style);
    }
}

// Drops a trailing optional hyphen, which is never drawn as a glyph, and
// answers whether the hyphen string goes after the text: at a line broken
// at a hyphen, unless the text already ends in the hyphen character.
bool TrimOptionalHyphen(const TxGlobals& globals, const uint8_t* characters, int32_t* count, uint16_t lineFlags) {
    if (characters[*count - 1] == kOptionalHyphen) --*count;
    return (lineFlags & kTxPieceHyphenBreak) && (*count == 0 || characters[*count - 1] != globals.specialStrings[0][1]);
}

// Sets the background the text is drawn over for the life of the scope.
// Offscreen, the band was erased with the background: text goes over it
// transparently, unless the style paints its own background, which draws
// opaque in the style's colour. The previous background colour comes back
// when the scope ends.
class TextBackgroundScope {
public:
    TextBackgroundScope(TxGlobals* globals, TxDevice* device, TxGraphicsContext* context, const TxStyleInfo& used,
                        int32_t drawMode)
        : context_(context) {
        if (TxGetDisplay(globals).offscreenActive) drawMode = kTxDrawDirectNoErase;
        if (!TxIsDefaultBackground(globals, used.backColor)) {
            previousBack_ = context->SetBackColor(TxDeviceColor(*device, used.backColor));
            ownBackground_ = true;
            drawMode = kTxDrawDirect;
        }
        opaque_ = drawMode == kTxDrawDirect;
    }
    ~TextBackgroundScope() {
        if (ownBackground_) context_->SetBackColor(previousBack_);
    }
    TextBackgroundScope(const TextBackgroundScope&) = delete;
    TextBackgroundScope& operator=(const TextBackgroundScope&) = delete;

    bool Opaque() const { return opaque_; }

private:
    TxGraphicsContext* context_;
    TxColorRef previousBack_ = 0;
    bool ownBackground_ = false;
    bool opaque_ = false;
};

// What one call of the text procedure draws with, once its font is chosen.
struct TextJob {
    TxDocRef document;
    TxGlobals* globals;
    TxDevice* device;
    TxGraphicsContext* context;
    TxDrawPosition* position;
    TxStyleInfo used;  // the style as selected
    TxFontInfo usedFont;
    TxTextMetrics metrics;
    int32_t shift;    // how far raise and lower move the text up
    int32_t textTop;  // the top of the text: the baseline less shift, ascent and 1
    bool opaque;
    // On a page imaged for print: where the next run starts, in 16.16
    // units, so that every character stands where the running sum of its
    // advances puts it; -1 elsewhere.
    int64_t exactPen = -1;
};

// The characters as shown (after the style's letter case) and, with small
// capitals, the companion style that draws the lower-case letters smaller.
struct ShownText {
    const uint8_t* original;  // small capitals are found in the text as stored
    std::vector<uint8_t> bytes;
    bool smallCaps;
    TxStyleInfo companion;
    TxFontInfo companionFont;
};

ShownText MakeShownText(const TextJob& job, const uint8_t* characters, int32_t count) {
    ShownText shown{characters, std::vector<uint8_t>(characters, characters + count),
                    job.used.attributes[kTxAttrSmallCaps] != 0, job.used, TxFontInfo{}};
    if (const uint8_t* cased = TxCaseTransform(job.document, job.used, characters, count))
        std::copy(cased, cased + count, shown.bytes.begin());
    // Without small capitals the companion is the style itself, whose font
    // record the job holds already.
    if (shown.smallCaps) {
        shown.companion = TxSmallCapsStyle(job.document, job.used);
        shown.companionFont = TxFontRecordOfStyle(job.document, job.globals, shown.companion);
    } else {
        shown.companionFont = job.usedFont;
    }
    return shown;
}

// Spreads the justification's extra width over the runs of small capitals
// in proportion to their break characters (or characters, where the text
// has none), carrying the fraction in 16.16 fixed point from run to run.
class ExtraSpreader {
public:
    ExtraSpreader(const ShownText& shown, int32_t count, int32_t extra, uint8_t breakChar)
        : allBreaks_(TxCountBreakChars(shown.bytes.data(), count, breakChar)) {
        if (shown.smallCaps && extra != 0) ratio_ = (int64_t(extra) << 16) / (allBreaks_ > 0 ? allBreaks_ : count);
    }

    int32_t Take(int32_t breaks, int32_t n) {
        int64_t share = carried_ + ratio_ * (allBreaks_ > 0 ? breaks : n);
        auto taken = int32_t(share >> 16);
        carried_ = share - (int64_t(taken) << 16);
        return taken;
    }

private:
    int32_t allBreaks_;
    int64_t ratio_ = 0;
    int64_t carried_ = 0;
};

// One run of characters in one font.
struct TextRun {
    TxStyleInfo* style;
    const TxFontInfo* font;
    const uint8_t* bytes;
    int32_t count;
    int32_t extra;   // extra width spread over the run
    int32_t breaks;  // break characters that take it (0 without extra)
};

// The engine measures text at the device's own resolution; a device with a
// drawing scale draws it at scaled places. Scales the measured width.
int32_t ScaledWidth(const TxDevice& device, int32_t width) {
    if (device.scale != 0) TxScaleValue(device.scale, 0, &width);
    return width;
}

// The widths the run's characters take as drawn, into `widths`; answers
// their sum. At a drawing scale the measured places are scaled as running
// sums, so rounding does not pile up along the run, and the run's extra
// width, given at the drawing scale already, is spread as it is.
int32_t DrawnWidths(const TextJob& job, const TextRun& run, int32_t* widths) {
    TxDevice* device = job.device;
    TxCharacterPositions(job.globals, device, run.style, run.font, kTxPositionsWidths, run.bytes, run.count,
                         run.extra, run.breaks, widths);
    if (device->scale != 0) {
        std::vector<int32_t> plain(static_cast<size_t>(run.count));
        TxCharacterPositions(job.globals, device, run.style, run.font, kTxPositionsWidths, run.bytes, run.count, 0, 0,
                             plain.data());
        int32_t measured = 0, placed = 0;
        for (int32_t i = 0; i < run.count; ++i) {
            measured += plain[size_t(i)];
            const int32_t next = ScaledWidth(*device, measured);
            widths[i] += next - placed - plain[size_t(i)];
            placed = next;
        }
    }
    int32_t drawn = 0;
    for (int32_t i = 0; i < run.count; ++i) drawn += widths[i];
    return drawn;
}

// The rectangle a run drawn at `top` from x `from` to x `to` is clipped to.
// Across, the piece's, widened to where the run's characters really stand
// (a piece's edges are whole units, its letters may be placed between
// them) and, for text drawn over what is there, by a quarter of the font's
// height on either side: a letter's ink may reach past its advance (the
// tail of an italic y, a bold g), and clipping it there would cut the
// letter. Up and down, as far as its font reaches, for at a scale the
// piece's rectangle and its baseline round apart and the tops of tall
// letters may stand a row above the piece. An opaque run fills its clip, so
// it keeps to the rows of the piece and to the columns of its own
// characters, and leaves the lines and letters beside it alone.
TxPlatformRect RunClip(const TextJob& job, int32_t top, int32_t from, int32_t to) {
    TxPlatformRect clip = TxRectToPlatform(job.position->pieceRect, nullptr);
    clip.left = std::min(clip.left, from);
    clip.right = std::max(clip.right, to);
    if (job.opaque) return clip;
    const TxTextMetrics metrics = job.context->GetTextMetrics();
    const int32_t reach = std::max(1, (metrics.ascent + metrics.descent) / 4);
    clip.left -= reach;
    clip.right += reach;
    clip.top = std::min(clip.top, top);
    clip.bottom = std::max(clip.bottom, top + 1 + metrics.ascent + metrics.descent);
    return clip;
}

// On a page imaged for print the run goes out from the job's exact pen,
// which moves on past it, each character where the running sum of its
// advances puts it: unrounded, or whole dots of the printer's placement
// resolution each; answers the whole units it took from `pen`.
int32_t DrawRunExact(TextJob& job, const TextRun& run, int32_t pen, int32_t top) {
    std::vector<TxFixed> advances(static_cast<size_t>(run.count));
    TxCharacterPositions(job.globals, job.device, run.style, run.font, kTxPositionsFixedWidths, run.bytes, run.count,
                         run.extra, run.breaks, advances.data());
    const int64_t dots = job.context->GetPlacementResolution();
    const int64_t units = std::max(job.device->resolution, 1);
    int64_t measured = 0;
    for (TxFixed advance : advances) measured += advance;
    int64_t drawn = measured;
    if (dots >= units) {
        // Whole dots a character; the places back in 16.16 units, each
        // rounded once, so that nothing piles up along the run. A run's
        // characters mostly share one advance: its dots, and what they add
        // to the place's quotient and remainder, are worked out once, and
        // the places follow without a division a character (the same
        // quotients, while the places' numerators stay positive).
        const int64_t unitDots = units * 0x10000;
        int64_t placedDots = 0, placed = 0;
        int64_t quotient = (dots / 2) / dots, remainder = (dots / 2) % dots;
        bool stepped = true;
        std::optional<TxFixed> known;
        int64_t stepDots = 0, stepQuotient = 0, stepRemainder = 0;
        for (TxFixed& advance : advances) {
            if (advance != known) {
                known = advance;
                stepDots = (int64_t(advance) * dots + units * 0x8000) / unitDots;
                stepQuotient = stepDots * unitDots / dots;
                stepRemainder = stepDots * unitDots % dots;
                if (stepDots < 0) stepped = false;
            }
            placedDots += stepDots;
            int64_t at;
            if (stepped) {
                quotient += stepQuotient;
                remainder += stepRemainder;
                if (remainder >= dots) {
                    remainder -= dots;
                    ++quotient;
                }
                at = quotient;
            } else {
                at = (placedDots * unitDots + dots / 2) / dots;
            }
            advance = TxFixed(at - placed);
            placed = at;
        }
        drawn = placed;
    }
    // A run placed so starts inside a unit and may end past its piece's
    // whole units (by what whole dots added to its measure).
    const int32_t from = int32_t(job.exactPen >> 16);
    const int32_t to = int32_t((job.exactPen + std::max(drawn, measured) + 0xFFFF) >> 16);
    const TxPlatformRect clip = RunClip(job, top, from, to);
    job.context->ExtTextOutExact(TxFixed(job.exactPen), TxClampCoordinate(top),
                                 kTxTextClipped | (job.opaque ? kTxTextOpaque : 0), &clip, run.bytes, run.count,
                                 advances.data());
    job.exactPen += drawn;
    return int32_t((job.exactPen + 0x8000) >> 16) - pen;
}

// Draws a run at x `pen`, y `top` and answers its width. Characters are
// placed one by one wherever the platform's own spacing cannot be trusted
// (letter spacing, own widths, extra width without break characters, a
// page imaged into another device, a borrowed context or a drawing scale);
// otherwise the platform draws the run with its justification.
int32_t DrawRun(TextJob& job, const TextRun& run, int32_t pen, int32_t top) {
    TxGraphicsContext* context = job.context;
    TxDevice* device = job.device;
    context->SetBackMode(job.opaque ? TxBackMode::Opaque : TxBackMode::Transparent);
    if (job.exactPen >= 0 && run.count > 0) return DrawRunExact(job, run, pen, top);
    const TxStyleInfo& style = *run.style;
    bool placeEach = run.count > 1 &&
                     (style.letterSpacing != 0 || (style.recordState & kTxStyleOwnWidths) ||
                      (run.extra != 0 && run.breaks == 0) || (TxGetAttributes(job.document) & kImagingPage) ||
                      device->borrowedContext != nullptr || device->scale != 0);
    TxPlatformPoint at = TxClampedPoint(pen, top);
    if (placeEach) {
        std::vector<int32_t> widths(static_cast<size_t>(run.count));
        const int32_t drawn = DrawnWidths(job, run, widths.data());
        const TxPlatformRect clip = RunClip(job, top, at.x, at.x + drawn);
        context->ExtTextOut(at.x, at.y, kTxTextClipped | (job.opaque ? kTxTextOpaque : 0), &clip, run.bytes,
                            run.count, widths.data());
        return drawn;
    }
    if (run.extra != 0 && run.breaks > 0) context->SetTextJustification(run.extra, run.breaks);
    context->TextOut(at.x, at.y, run.bytes, run.count);
    context->SetTextJustification(0, 0);
    std::vector<int32_t> widths(static_cast<size_t>(run.count));
    return DrawnWidths(job, run, widths.data());
}

// Draws the shown text from x `pen` and answers where it ends. With small
// capitals the text goes in runs that alternate between the style's font
// (capitals) and the companion's; each run takes its share of the extra
// width, or on justified lines exactly the span its positions give it.
int32_t DrawShownText(TextJob& job, ShownText& shown, int32_t count, int32_t extra, int32_t pen) {
    TxDrawPosition* position = job.position;
    uint8_t breakChar = job.metrics.breakChar;
    ExtraSpreader spreader(shown, count, extra, breakChar);
    bool inCompanion = false;
    for (int32_t at = 0; at < count;) {
        bool upper = true;
        int32_t n = shown.smallCaps ? TxUpperCaseRun(job.globals, job.used, shown.original + at, count - at, &upper)
                                    : count;
        const uint8_t* characters = shown.bytes.data() + at;
        TextRun run{upper ? &job.used : &shown.companion, upper ? &job.usedFont : &shown.companionFont,
                    characters, n, extra, TxCountBreakChars(characters, n, breakChar)};
        if (shown.smallCaps && upper == inCompanion) {
            TxSelectFontOfStyle(job.document, *run.style, run.font, nullptr, 0, 1);
            inCompanion = !upper;
        }
        // The companion's smaller capitals stand on the same baseline.
        int32_t top = job.textTop;
        if (inCompanion) top = position->baseline - job.shift - job.context->GetTextMetrics().ascent - 1;
        if (position->positions != nullptr) {
            // Justified positions: the run fills their span, measured against
            // the fonts of the document's own resolution.
            std::vector<int32_t> measured(size_t(n) + 1);
            int32_t width = TxCharacterPositions(job.globals, TxDocumentDevice(job.document), run.style, run.font,
                                                 kTxPositionsCumulative, characters, n, 0, 0, measured.data());
            run.extra = position->positions[at + n] - position->positions[at] - width;
        } else if (shown.smallCaps) {
            run.extra = spreader.Take(run.breaks, n);
        }
        if (run.extra == 0) run.breaks = 0;
        pen += DrawRun(job, run, pen, top);
        at += n;
    }
    if (inCompanion) TxSelectFontOfStyle(job.document, job.used, &job.usedFont, nullptr, 0, 1);
    return pen;
}

// Draws the hyphen string (at most 3 characters) at x `pen` and answers its
// width.
int32_t DrawHyphenString(TextJob& job, int32_t pen) {
    const uint8_t* hyphen = &job.globals->specialStrings[0][1];
    int32_t length = std::min<int32_t>(job.globals->specialStrings[0][0], 3);
    TxPlatformPoint at = TxClampedPoint(pen, job.textTop);
    job.context->TextOut(at.x, at.y, hyphen, length);
    std::vector<int32_t> measured(size_t(length) + 1);
    return ScaledWidth(*job.device, TxCharacterPositions(job.globals, job.device, &job.used, &job.usedFont,
                                                         kTxPositionsCumulative, hyphen, length, 0, 0, measured.data()));
}

// Draws the box of a boxed style over the piece's rectangle from x
// `runStart`, without the edges it shares with neighbouring boxed runs.
void DrawBox(const TextJob& job, const TxDrawState& state, int32_t count, int32_t runStart) {
    const TxDrawPosition& position = *job.position;
    bool left = true, right = true;
    BoxEdges(state, position, count, &left, &right);
    TxPen pen{kBoxColor | job.device->colorFlags, 1, TxPenStyle::Solid};
    int32_t top = position.pieceRect.top;
    int32_t bottom = position.pieceRect.bottom - 1;
    int32_t boxRight = runStart + (position.pieceRect.right - position.pieceRect.left) - 1;
    TxGraphicsContext* context = job.context;
    context->DrawLine(TxClampedPoint(runStart, top), TxClampedPoint(boxRight, top), pen);
    context->DrawLine(TxClampedPoint(runStart, bottom), TxClampedPoint(boxRight, bottom), pen);
    if (left) context->DrawLine(TxClampedPoint(runStart, top), TxClampedPoint(runStart, bottom), pen);
    if (right) context->DrawLine(TxClampedPoint(boxRight, top), TxClampedPoint(boxRight, bottom), pen);
}

// Hidden text gets a grey line through it, a third of the ascent above the
// baseline.
void DrawHiddenMark(const TextJob& job, int32_t from, int32_t to) {
    int32_t y = job.position->baseline - job.metrics.ascent / 3;
    job.context->DrawLine(TxClampedPoint(from, y), TxClampedPoint(to, y),
                          TxPen{kHiddenColor | job.device->colorFlags, 1});
}

}  // namespace

TxPlatformPoint TxClampedPoint(int32_t x, int32_t y) { return {TxClampCoordinate(x), TxClampCoordinate(y)}; }

int32_t TxLinePenWidth(TxDocRef document) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document));
    int32_t width = 1;
    if (device->scale != 0) TxScaleValue(device->scale, 0, &width);
    return std::max(width, 1);
}

void TxDefaultSelectFontProc(TxDocRef document, const TxStyleInfo* style, const TxFontInfo* font, TxStyleInfo* used,
                             int32_t variant, int32_t alsoOffscreen) {
    TxGlobals* globals = TxGetGlobals(document);
    TxFontInfo chosenFont;
    TxStyleInfo chosen = TxShownStyle(document, *style, variant, font, &chosenFont);
    TxSelectStyleFont(globals, TxDocumentDevice(document), &chosen, &chosenFont);
    TxDisplay& display = TxGetDisplay(globals);
    if (alsoOffscreen && display.offscreenActive)
        TxSelectStyleFont(globals, &globals->defaultDevice, &chosen, &chosenFont);
    if (used != nullptr) *used = chosen;
}

void TxSelectFontOfStyle(TxDocRef document, const TxStyleInfo& style, const TxFontInfo* font, TxStyleInfo* used,
                         int32_t variant, int32_t alsoOffscreen) {
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcSelect>::Proc>(style.procs[kTxStyleProcSelect]);
    if (used != nullptr) *used = style;
    (proc ? proc : &TxDefaultSelectFontProc)(document, &style, font, used, variant, alsoOffscreen);
}

void TxDrawWordUnderline(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count,
                         const int32_t* positions, int32_t y, int32_t penWidth) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        TxPen pen{TxDeviceColor(*device, style.textColor), penWidth, TxPenStyle::Solid};
        auto classOf = [&](int32_t i) { return TxCharacterClass(globals, style, text, count, i, 0xFFFFFFFF); };
        int32_t i = 0;
        while (i < count) {
            uint32_t c = classOf(i);
            if (!(c & kTxClassBreakAfter) || (c & kTxClassInsideChar)) {
                ++i;
                continue;
            }
            int32_t end = i + 1;
            while (end < count) {
                uint32_t next = classOf(end);
                if ((next & (kTxClassBlank | kTxClassControl)) ||
                    ((next & kTxClassBreakWord) && !(next & kTxClassInsideChar)))
                    break;
                ++end;
            }
            context->DrawLine(TxClampedPoint(positions[i], y), TxClampedPoint(positions[end], y), pen);
            i = end;
        }
    }
}

void TxDrawStyleLines(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count, int32_t from,
                      int32_t to, int32_t baseline, int32_t textTop) {
    int32_t kind = TxUnderlineKind(style);
    if (kind == 0 || to <= from) return;
    TxGlobals* globals = TxGetGlobals(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    int32_t width = TxLinePenWidth(document);
    int32_t underline = baseline + width;
    if (kind & kTxLineWords) {
        std::vector<int32_t> positions(size_t(std::max(count, 0)) + 1);
        TxMeasureText(document, &style, text, count, 0, positions.data(), nullptr);
        // The words' positions are spread over the width actually drawn,
        // which justification may have made wider than the measure.
        int32_t measured = positions[size_t(count)];
        for (int32_t& p : positions)
            p = from + (measured > 0 ? int32_t(int64_t(p) * (to - from) / measured) : 0);
        TxDrawWordUnderline(document, style, text, count, positions.data(), underline, width);
    }
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        const TxPenStyle look = (kind & kTxLineDotted) ? TxPenStyle::Dotted : TxPenStyle::Solid;
        TxPen pen{TxDeviceColor(*device, style.textColor), width, look};
        if (kind & (kTxLineDouble | kTxLineDotted | kTxLineUnderSpaces))
            context->DrawLine(TxClampedPoint(from, underline), TxClampedPoint(to, underline), pen);
        if (kind & kTxLineDouble)
            context->DrawLine(TxClampedPoint(from, underline + 2 * width), TxClampedPoint(to, underline + 2 * width), pen);
        if (kind & kTxLineOver) {
            TxPen solid = pen;
            solid.style = TxPenStyle::Solid;
            context->DrawLine(TxClampedPoint(from, textTop), TxClampedPoint(to, textTop), solid);
        }
    }
}

void TxDefaultDrawTextProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                           TxDrawPosition* position, int32_t extra, int32_t drawMode) {
    const TxStyleInfo& style = state->walker.style;
    if ((style.styleFlags & kTxStyleInvisible) || count <= 0) return;
    TxGlobals* globals = TxGetGlobals(document);
    position->pen = TxClampCoordinate(position->pen);
    position->baseline = TxClampCoordinate(position->baseline);
    position->pen -= style.overhang / 2;

    // Preparation: the characters to draw and the font to draw them in.
    const uint8_t* characters = text + start;
    uint16_t lineFlags = position->line != nullptr ? position->line->flags : 0;
    bool hyphenAfter = TrimOptionalHyphen(*globals, characters, &count, lineFlags);
    TxStyleInfo used = style;
    TxSelectFontOfStyle(document, style, &state->walker.font, &used, state->walker.displayStyleId, 1);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context == nullptr) return;
    const TextBackgroundScope background(globals, device, context, used, drawMode);

    TextJob job{document, globals, device, context, position, used, TxFontRecordOfStyle(document, globals, used),
                context->GetTextMetrics(), 0, 0, background.Opaque()};
    job.shift = ShiftUp(used, job.metrics);
    job.textTop = position->baseline - job.shift - job.metrics.ascent - 1;
    state->textTop = job.textTop;

    // On a page imaged for print, unscaled, characters stand at their
    // exact places: from where the piece before ended when it runs on
    // into this one. A window drawing unscaled places a piece that runs on
    // so too, so that after a change of style its letters stand where the
    // paper has them, not from the whole unit the piece's measure starts at.
    const bool imaging = (TxGetAttributes(document) & kImagingPage) != 0;
    if (device->scale == 0 && position->pen >= 0 && (imaging || position->exactPen >= 0))
        job.exactPen = position->exactPen >= 0 ? position->exactPen - (int64_t(style.overhang / 2) << 16)
                                               : int64_t(position->pen) << 16;

    // The text itself, then the hyphen string after it.
    ShownText shown = MakeShownText(job, characters, count);
    int32_t runStart = position->pen;
    int32_t pen = DrawShownText(job, shown, count, extra, runStart);
    if (hyphenAfter) pen += DrawHyphenString(job, pen);

    // What the style draws around the text: box, lines, hidden mark.
    if (StyleHasBox(used)) DrawBox(job, *state, count, runStart);
    TxDrawStyleLines(document, used, shown.bytes.data(), count, runStart, pen, position->baseline, job.textTop);
    if (used.attributes[kTxAttrHidden] != 0) DrawHiddenMark(job, runStart, pen);
    position->pen = pen;
    position->exactEnd = hyphenAfter ? -1 : job.exactPen;
    // A window's piece drawn by the platform from a whole unit ends where
    // its characters' unrounded advances take it; a piece running on
    // starts there.
    if (job.exactPen < 0 && !hyphenAfter && device->scale == 0 && runStart >= 0 && !shown.smallCaps &&
        extra == 0 && position->positions == nullptr) {
        std::vector<TxFixed> advances(static_cast<size_t>(count));
        TxCharacterPositions(globals, device, &job.used, &job.usedFont, kTxPositionsFixedWidths, shown.bytes.data(),
                             count, 0, 0, advances.data());
        int64_t end = int64_t(runStart) << 16;
        for (TxFixed advance : advances) end += advance;
        position->exactEnd = end;
    }
}
