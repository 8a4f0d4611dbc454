/*
 * Engine callbacks that draw runs of text and settle the typing style where a text may carry
 * revisions. QMRevisionDrawTextProc works out a run's revision look, then its final colours,
 * writes both into the walker's style, lets the engine's default procedure draw and puts the style
 * back. The look and colour functions draw nothing, though QMStyleRunForRevision also leaves a
 * pending revision id at the source. QMRevisionTypingStyleProc stores the revision id in the same
 * style attribute that the drawing later reads.
 */
#include "QMRevisionStyling.h"

#include <cstdlib>

#include "QMRevisionView.h"
#include "QMTxConversions.h"
#include "QMTxHooks.h"
#include "QMTxText.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawState.h"
#include "TxDrawText.h"
#include "TxGlobals.h"
#include "TxGraphicsContext.h"
#include "TxMeasure.h"
#include "TxStyleInfo.h"
#include "TxStyleWalker.h"
#include "TxTypingStyleProc.h"

namespace {

constexpr uint32_t kImagingPage = 0x200000;
// The comparison of two scripts draws what it found in pure red or blue;
// the margin marks those lines with the comparison's own id.
constexpr QMColor kPureRed(65535, 0, 0);
constexpr QMColor kPureBlue(0, 0, 65535);
constexpr QMColor kBlack(0, 0, 0);
constexpr QMColor kWhite(65535, 65535, 65535);
constexpr int32_t kZigzagStep = 2;

// Whether the run's revision set is drawn as a set: the active one (on
// pages shown by level, the page's), or every set.
bool ShowsSet(const QMRevisionSource& source, int32_t revisionID, int32_t offset) {
    const QMRevisionView& mgr = source.GetRevisionView();
    const std::optional<QMRevisionLook> active = mgr.GetActiveLook();
    // Without an active set this is 0, which matches no run, since the caller passes only non-zero
    // ids. When shown by page, the page's id takes the place of the active one.
    int32_t shown = active ? active->id : 0;
    if (mgr.GetDisplayMode() == kQMRevisionsByPage) shown = source.GetPageRevisionID(offset);
    return shown == revisionID || mgr.GetShowAllSets();
}

bool IsBlack(const QMColor& color) { return color == kBlack; }

}  // namespace

QMPrinting QMIsPrinting(TxDocRef document) {
    return (TxGetAttributes(document) & kImagingPage) ? QMPrinting::kYes : QMPrinting::kNo;
}

bool QMPrintsWithoutColor(TxDocRef document) {
    return QMIsPrinting(document) == QMPrinting::kYes && !QMPrintJobOptions::Current().printColoredText;
}

QMRunRevisionStyle QMStyleRunForRevision(QMRevisionSource& source, int32_t revisionID, int32_t offset,
                                         const QMColor& runColor, QMPrinting printing,
                                         const QMPrintOptions& options) {
    QMRunRevisionStyle style;
    const QMRevisionView& mgr = source.GetRevisionView();
    if (revisionID != 0) {
        if (ShowsSet(source, revisionID, offset)) {
            if (const std::optional<QMRevisionLook> set = mgr.FindLook(revisionID)) {
                // On paper the set's colour needs printColoredRevisions, but its style bits apply
                // either way, so the revision can still show by its style.
                if (printing == QMPrinting::kNo || options.printColoredRevisions) {
                    style.color = set->color;
                    style.revisionColorUsed = true;
                }
                style.styleBits = set->style;
            }
            source.SetPendingRevisionID(revisionID);
        } else if (mgr.GetShowAllMarks()) {
            // The run keeps its own colour and style here and only hands its id to the source.
            source.SetPendingRevisionID(revisionID);
        }
    }
    // Comes after the calls above, so that in a comparison the comparison's own id is the last one
    // set for a pure red or blue run.
    if (source.IsComparison() && (runColor == kPureRed || runColor == kPureBlue))
        source.SetPendingRevisionID(kQMComparisonRevisionID);
    return style;
}

// Black run text gives way to the document's colour, while text of another colour keeps its own
// unless a revision colour is used, which replaces either. A revision colour gets through even
// with printColoredText off, because it turns colorApplies on. The background follows the document
// only on screen and only where the run's is white.
QMRunColors QMRunDrawingColors(const QMRunColors& run, const QMRunColors& document, const QMRunRevisionStyle& revision,
                               QMPrinting printing, const QMPrintOptions& options) {
    QMRunColors drawn = run;
    QMColor text = document.text;
    bool colorApplies = printing == QMPrinting::kNo || options.printColoredText;
    if (revision.revisionColorUsed) {
        text = revision.color;
        colorApplies = true;
    }
    if (colorApplies && (IsBlack(run.text) || revision.revisionColorUsed)) drawn.text = text;
    if (printing == QMPrinting::kNo && run.background == kWhite) drawn.background = document.background;
    return drawn;
}

// From (10, 20) to (15, 20) the points are (10, 19), (12, 21), (14, 19) and (15, 20): a step that
// would pass end.x lands on the end itself. An end at or left of the start gives only the first
// point, and then no line is drawn.
std::vector<QMPoint> QMMisspellingMarkPoints(const QMPoint& start, const QMPoint& end) {
    std::vector<QMPoint> points{QMPoint(start.x, start.y - 1)};
    QMPoint at = points.front();
    while (at.x < end.x) {
        const int32_t nextX = at.x + kZigzagStep;
        if (nextX > end.x) {
            at = end;
        } else {
            at = QMPoint(nextX, at.y < end.y ? at.y + kZigzagStep : at.y - kZigzagStep);
        }
        points.push_back(at);
    }
    return points;
}

void QMDrawMisspellingMark(TxGraphicsContext& context, const QMPoint& start, const QMPoint& end) {
    const std::vector<QMPoint> points = QMMisspellingMarkPoints(start, end);
    const TxPen red{kPureRed.ToRGB(), 1, TxPenStyle::Solid};
    for (size_t i = 1; i < points.size(); ++i)
        context.DrawLine(TxPlatformPoint{points[i - 1].x, points[i - 1].y}, TxPlatformPoint{points[i].x, points[i].y},
                         red);
}

namespace {

// Documents that belong to no text draw in the window's colours, unless
// they print without colour.
void DrawInWindowColors(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                        TxDrawPosition* position, int32_t extra, int32_t drawMode) {
    TxStyleInfo& style = state->walker.style;
    if (QMPrintsWithoutColor(document)) {
        TxDefaultDrawTextProc(document, state, text, start, count, position, extra, drawMode);
        return;
    }
    // The style belongs to the walker and outlives this call, so both colours are put back after
    // drawing.
    const TxColor savedText = style.textColor;
    const TxColor savedBack = style.backColor;
    // Only black text takes the window's text colour; the background is replaced whatever it was.
    if (IsBlack(QMColorFromEngineColor(style.textColor)))
        style.textColor = QMColorToEngineColor(QMColor::WindowTextColor());
    style.backColor = QMColorToEngineColor(QMColor::WindowColor());
    TxDefaultDrawTextProc(document, state, text, start, count, position, extra, drawMode);
    style.textColor = savedText;
    style.backColor = savedBack;
}

// Switches on the attributes of a revision set's style bits and makes the
// font they ask for.
void ApplyStyleBits(TxDocRef document, TxDrawState& state, int32_t bits) {
    // Bits only add: with bits 5, attributes 0 and 2 become -1 and the rest keep the run's values.
    // The font handle and cache index are reset before the font procedure runs, since they were
    // chosen for the earlier attributes.
    for (int n = 0; n < kTxStyleAttributeCount; ++n)
        if (bits & (int32_t{1} << n)) state.walker.style.attributes[n] = -1;
    state.walker.style.platformFont = 0;
    state.walker.style.fontCacheIndex = -1;
    TxDefaultFontProc(document, &state.walker.style, &state.walker.font);
}

void DrawMarkOnCurrentDevice(TxDocRef document, const QMPoint& from, const QMPoint& to) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document));
    const TxDeviceDCScope taken(device);
    if (TxGraphicsContext* context = taken.Get()) QMDrawMisspellingMark(*context, from, to);
}

}  // namespace

void QMRevisionDrawTextProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start,
                            int32_t count, TxDrawPosition* position, int32_t extra, int32_t drawMode) {
    QMTxText* owner = QMTextOwning(document);
    if (!owner) {
        DrawInWindowColors(document, state, text, start, count, position, extra, drawMode);
        return;
    }
    // Copied because drawing moves the pen: the misspelling mark below runs from this pen to the
    // one left in position.
    const TxDrawPosition before = *position;
    const QMPrinting printing = QMIsPrinting(document);
    // The running job's options (what the print dialog stored before it).
    const QMPrintOptions options = printing == QMPrinting::kYes ? QMPrintJobOptions::Current() : QMPrintOptions{};
    TxStyleInfo& style = state->walker.style;
    // Everything changed for this run is put back before returning.
    const TxStyleInfo savedStyle = style;
    const TxFontInfo savedFont = state->walker.font;

    QMRunRevisionStyle revision;
    QMRevisionSource* const source = owner->AsRevisionSource();
    if (source) {
        revision = QMStyleRunForRevision(*source, style.attributes[kQMRevisionAttribute], state->walker.offset,
                                         QMColorFromEngineColor(style.textColor), printing, options);
        if (revision.styleBits != 0) ApplyStyleBits(document, *state, revision.styleBits);
    }
    const QMRunColors run{QMColorFromEngineColor(style.textColor), QMColorFromEngineColor(style.backColor)};
    const QMRunColors drawn = QMRunDrawingColors(run, {owner->GetTextColor(), owner->GetBackgroundColor()}, revision,
                                                 printing, options);
    if (!(drawn.text == run.text)) style.textColor = QMColorToEngineColor(drawn.text);
    if (!(drawn.background == run.background)) style.backColor = QMColorToEngineColor(drawn.background);
    // Set after the document's background, so a speaker's highlight wins over it.
    if (source)
        if (const std::optional<QMColor> highlight = source->GetSpeakerHighlightAt(state->walker.offset))
            style.backColor = QMColorToEngineColor(*highlight);
    TxDefaultDrawTextProc(document, state, text, start, count, position, extra, drawMode);
    style = savedStyle;
    state->walker.font = savedFont;

    if (printing == QMPrinting::kNo && savedStyle.attributes[kQMAdornmentAttribute] != 0)
        DrawMarkOnCurrentDevice(document, QMPoint(before.pen, before.baseline),
                                QMPoint(position->pen, before.baseline));
}

namespace {

// A typing style that does not carry the element's paragraph style takes
// the element's style bits with it.
int32_t FollowElement(QMRevisionSource& source, TxStyleInfo& typing, int32_t caret) {
    const std::optional<QMElementTyping> element = source.GetElementTypingAt(caret);
    // The sign of the named style is ignored: -7 counts as carrying style 7. When the element's
    // style is already there, the attributes are left alone, so formatting chosen for the typing
    // survives.
    if (!element || std::abs(typing.namedStyleId) == element->styleID) return 0;
    // Unlike ApplyStyleBits this also switches attributes off: style bits 5 set attributes 0 and 2
    // to -1 and the others to 0.
    for (int n = 0; n < kTxStyleAttributeCount; ++n)
        typing.attributes[n] = (uint32_t(element->styleBits) >> n) & 1 ? -1 : 0;
    typing.namedStyleId = element->styleID;
    return 1;
}

}  // namespace

int32_t QMRevisionTypingStyleProc(TxDocRef document, TxStyleInfo* typingCopy, int32_t caret) {
    int32_t changed = 0;
    // Typed text must not inherit the misspelling mark of the text around it.
    if (typingCopy->attributes[kQMAdornmentAttribute] != 0) {
        typingCopy->attributes[kQMAdornmentAttribute] = 0;
        changed = 1;
    }
    QMTxText* owner = QMTextOwning(document);
    if (auto* source = owner != nullptr ? owner->AsRevisionSource() : nullptr) {
        changed |= FollowElement(*source, *typingCopy, caret);
        const QMRevisionView& mgr = source->GetRevisionView();
        const std::optional<QMRevisionLook> active = mgr.GetActiveLook();
        // Outside revision mode, or without an active set, the wanted id is 0, so typing inside a
        // revised run does not carry that revision on.
        const int32_t wanted = mgr.GetRevisionMode() && active ? active->id : 0;
        if (typingCopy->attributes[kQMRevisionAttribute] != wanted) {
            typingCopy->attributes[kQMRevisionAttribute] = static_cast<int16_t>(wanted);
            changed = 1;
        }
    }
    // The default procedure runs last, on the copy as changed above. If it answers 0, the changes
    // made here are still reported.
    return TxDefaultStyleProc12(document, typingCopy, caret) != 0 ? 1 : changed;
}
