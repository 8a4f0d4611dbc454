#include "QMScriptParagraphDraw.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "QMFontDesc.h"
#include "QMRevisionStyling.h"
#include "QMRevisionView.h"
#include "QMScriptMargins.h"
#include "QMTxConversions.h"
#include "QMTxHooks.h"
#include "QMTxText.h"
#include "TxDeviceFonts.h"
#include "TxDocument.h"
#include "TxDeviceLayer.h"
#include "TxDrawState.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxGraphicsContext.h"
#include "TxLineRecord.h"

namespace {

constexpr int32_t kOffscreenVerb = 1;
constexpr int32_t kMarginTextPad = 5;
constexpr QMColor kBlack(0, 0, 0);

// The note colours, in picture order from 1.
constexpr std::array<QMColor, 7> kNoteColors = {
    QMColor(65535, 0, 0),         QMColor(0, 0, 65535),         QMColor(0, 65535, 0),
    QMColor(65535, 51400, 0),     QMColor(35209, 22359, 53199), QMColor(65535, 65535, 0),
    QMColor(32896, 32896, 32896),
};

// One line as the margins see it, in document coordinates, with the
// pass's way onto the device.
struct MarginLine {
    TxDocRef document;
    QMTxText& owner;
    QMRevisionSource& revisions;
    QMMarginSource& margins;
    const TxDrawState& state;
    int32_t start;
    int32_t end;
    bool startsParagraph;
    int32_t bottom;
    // Where the line's first piece draws its text: margin texts stand on
    // the same baseline.
    int32_t baseline;
};

TxRect ToDevice(const MarginLine& line, const TxRect& rect) {
    TxRect out;
    TxScaleRectCopy(line.state.scaling.scale != 0 ? &line.state.scaling : nullptr, rect, &out, &line.state.offset);
    return out;
}

// A document point (x, y) on the device.
TxPlatformPoint ToDevice(const MarginLine& line, int32_t x, int32_t y) {
    const TxRect rect = ToDevice(line, TxRect{y, x, y, x});
    return TxPlatformPoint{rect.left, rect.top};
}

MarginLine LineOf(TxDocRef document, QMTxText& owner, QMRevisionSource& revisions, QMMarginSource& margins,
                  const TxDrawState& state) {
    const TxLineRecord* first = state.piece;
    const TxLineRecord* last = first;
    while (!(last->flags & kTxPieceLineEnd) && last[1].flags != kTxPieceTerminator) ++last;
    const int32_t blockStart = state.walker.offset - first->offset;
    return MarginLine{document,
                      owner,
                      revisions,
                      margins,
                      state,
                      state.walker.offset,
                      blockStart + last[1].offset,
                      (first->flags & kTxPieceParagraphStart) != 0,
                      first->rect.bottom,
                      first->rect.bottom - first->baseline};
}

// The engine's font of a font spec at the drawing device's resolution
// (kept in the engine's font cache).
TxFontHandle FontOf(TxDocRef document, const QMFontSpec& spec) {
    TxGlobals* globals = TxGetGlobals(document);
    const TxFontInfo font = QMFontRecordNamed(document, spec.GetName());
    TxStyleInfo style = globals->defaultStyle;
    style.pointSize = spec.GetSize() * 65536;
    for (int n = 0; n < kTxStyleAttributeCount; ++n)
        style.attributes[n] = ((uint32_t(spec.GetStyle()) >> n) & 1) ? -1 : 0;
    style.platformFont = 0;
    style.fontCacheIndex = -1;
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    return TxGetStyleFontAt(globals, device->resolution, &style, &font);
}

// The drawing device's context with a font and colour selected for one
// margin text; everything is put back afterwards.
class MarginTextScope {
public:
    MarginTextScope(TxDocRef document, const QMFontSpec& spec)
        : fDevice(TxGetCurrentDrawingDevice(TxGetGlobals(document))), fTaken(fDevice) {
        if (!Context()) return;
        const TxFontHandle font = FontOf(document, spec);
        fSaved = Context()->SaveState();
        Context()->SelectFont(font);
        Context()->SetTextColor(spec.GetTextColor().ToRGB());
        Context()->SetBackMode(TxBackMode::Transparent);
    }
    ~MarginTextScope() {
        if (Context()) Context()->RestoreState(fSaved);
    }
    MarginTextScope(const MarginTextScope&) = delete;
    MarginTextScope& operator=(const MarginTextScope&) = delete;

    TxGraphicsContext* Context() const { return fTaken.Get(); }
    QMMarkMeasure Measure(const std::string& text) const {
        const TxTextMetrics metrics = Context()->GetTextMetrics();
        const TxFixed width = Context()->GetTextExtent(reinterpret_cast<const uint8_t*>(text.data()),
                                                       int32_t(text.size()));
        return QMMarkMeasure{(width + 0xFFFF) >> 16, metrics.ascent, metrics.descent};
    }
    void Draw(const std::string& text, int32_t x, int32_t top) const {
        Context()->TextOut(x, top, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
    }

private:
    TxDevice* fDevice;
    TxDeviceDCScope fTaken;
    int32_t fSaved = 0;
};

// The top of a margin text on the line's baseline, placed as the engine
// places the line's own text (its ascent and one more unit above).
int32_t TextTop(const MarginLine& line, const QMMarkMeasure& measure) {
    return ToDevice(line, 0, line.baseline).y - measure.ascent - 1;
}

// Margin texts print black unless "Print Colored Text" is on; on screen
// they take the document's text colour.
QMColor MarginTextColor(const MarginLine& line) {
    if (QMPrintsWithoutColor(line.document)) return kBlack;
    return line.owner.GetTextColor();
}

// The x of the page area's left edge on the device, and of a place
// `points` to its right.
int32_t PlaceX(const MarginLine& line, int32_t points) {
    return ToDevice(line, line.owner.GetViewRect().x + points, line.baseline).x;
}

void DrawSceneNumbers(const MarginLine& line) {
    if (!line.startsParagraph) return;
    const std::optional<QMSceneNumberMargin> number = line.margins.GetSceneNumberMargin(line.start);
    if (!number || number->text.empty()) return;
    QMFontSpec font = number->font;
    font.SetTextColor(MarginTextColor(line));
    const MarginTextScope scope(line.document, font);
    if (!scope.Context()) return;
    const QMMarkMeasure measure = scope.Measure(number->text);
    const int32_t top = TextTop(line, measure);
    if (number->onLeft) scope.Draw(number->text, PlaceX(line, number->leftLocation), top);
    if (number->onRight) scope.Draw(number->text, PlaceX(line, number->rightLocation) - measure.width, top);
}

// The revision the line's margin shows: the one its runs left pending,
// else that of a deleted-text place in the line (at the text's end for
// the last line).
int32_t LineRevisionID(const MarginLine& line) {
    const int32_t pending = line.revisions.GetPendingRevisionID();
    line.revisions.SetPendingRevisionID(-1);
    if (pending != -1) return pending;
    const QMGenericRange<int> range(line.start, line.end);
    if (auto found = line.margins.FindDeletionInRange(kQMAnyRevisionSet, range)) return *found;
    // The text's end belongs to the last line: the empty line after a
    // closing paragraph break when there is one (the text's last character
    // is read for a line that reaches the end alone).
    const int32_t length = line.owner.GetTextLength();
    if (line.end < length) return -1;
    const bool endsInBreak = length > 0 && line.owner.GetCharAt(length - 1) == '\r';
    if (!endsInBreak || line.start >= length) {
        if (auto found = line.margins.FindDeletionInRange(kQMAnyRevisionSet, {length, length})) return *found;
    }
    return -1;
}

bool ShowsMark(const MarginLine& line, int32_t id) {
    const QMRevisionView& view = line.revisions.GetRevisionView();
    const std::optional<QMRevisionLook> active = view.GetActiveLook();
    int32_t shown = active ? active->id : 0;
    if (view.GetDisplayMode() == kQMRevisionsByPage) shown = line.revisions.GetPageRevisionID(line.start);
    const QMGenericRange<int> range(line.start, line.end);
    return id == shown || view.GetShowAllMarks() || line.margins.HasRevisionInRange(shown, range) ||
           line.margins.FindDeletionInRange(shown, range).has_value();
}

// A mark right-aligned at the mark location, in the default font at the
// size of the line's text. What a set's mark measures is kept with the set
// (`id`); the comparison mark (no id) is measured each time.
void DrawMark(const MarginLine& line, std::optional<int32_t> id, const std::string& mark) {
    const int32_t size = (line.state.walker.style.pointSize + 0x8000) >> 16;
    QMFontSpec font(GetDefaultFontName(), size > 0 ? size : 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
    if (QMIsPrinting(line.document) == QMPrinting::kNo && font.GetTextColor() == kBlack)
        font.SetTextColor(line.owner.GetTextColor());
    const MarginTextScope scope(line.document, font);
    if (!scope.Context()) return;
    // A measure taken in a font of other metrics (another text size or
    // device) is taken again.
    std::optional<QMMarkMeasure> measure = id ? line.margins.GetMarkMeasure(*id) : std::nullopt;
    const TxTextMetrics metrics = scope.Context()->GetTextMetrics();
    if (!measure || measure->ascent != metrics.ascent || measure->descent != metrics.descent) {
        measure = scope.Measure(mark);
        if (id) line.margins.SetMarkMeasure(*id, *measure);
    }
    const int32_t right = PlaceX(line, line.margins.GetMarkLocation());
    scope.Draw(mark, right - measure->width, TextTop(line, *measure));
}

void DrawRevisionMark(const MarginLine& line) {
    const int32_t id = LineRevisionID(line);
    if (id == -1) return;
    if (ShowsMark(line, id)) {
        const std::optional<std::string> mark = line.margins.GetRevisionMark(id);
        if (mark && !mark->empty()) DrawMark(line, id, *mark);
        return;
    }
    if (line.revisions.IsComparison() && id == kQMComparisonRevisionID) DrawMark(line, std::nullopt, kQMComparisonMark);
}

void DrawNoteMarker(const MarginLine& line) {
    if (line.margins.AreNotesHidden()) return;
    const std::optional<QMColor> color = line.margins.GetFirstNoteColor(line.start);
    if (!color) return;
    const QMRect view = line.owner.GetViewRect();
    const int32_t left = view.x + view.width - 2 * kQMNoteMarkerWidth;
    const int32_t top = line.bottom - kQMNoteMarkerHeight - 1;
    const TxRect box = ToDevice(line, TxRect{top, left, top + kQMNoteMarkerHeight, left + kQMNoteMarkerWidth});
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(line.document));
    const TxDeviceDCScope taken(device);
    if (TxGraphicsContext* context = taken.Get())
        QMDrawNoteIcon(*context, TxPlatformRect{box.left, box.top, box.right, box.bottom}, QMNoteIconIndex(*color));
}

}  // namespace

int32_t QMNoteIconIndex(const QMColor& color) {
    for (size_t i = 0; i < kNoteColors.size(); ++i)
        if (kNoteColors[i] == color) return int32_t(i) + 1;
    return 0;
}

// A note card: filled in the note's colour (white for any other colour),
// framed, with its top right corner folded.
void QMDrawNoteIcon(TxGraphicsContext& context, const TxPlatformRect& box, int32_t index) {
    const QMColor fill = index >= 1 && index <= 7 ? kNoteColors[size_t(index - 1)] : QMColor(65535, 65535, 65535);
    const TxColorRef edge = QMColor(16384, 16384, 16384).ToRGB();
    context.FillRect(box, fill.ToRGB());
    context.FrameRect(box, edge);
    const int32_t fold = std::min(box.right - box.left, box.bottom - box.top) / 3;
    const TxPen pen{edge, 1, TxPenStyle::Solid};
    context.DrawLine(TxPlatformPoint{box.right - 1 - fold, box.top}, TxPlatformPoint{box.right - 1, box.top + fold},
                     pen);
}

void QMScriptParagraphDrawProc(TxDocRef document, TxDrawState* state, const TxParInfo*, int32_t verb) {
    if (verb == kOffscreenVerb || state->piece == nullptr) return;
    QMTxText* owner = QMTextOwning(document);
    if (!owner) return;
    QMRevisionSource* revisions = owner->AsRevisionSource();
    QMMarginSource* margins = owner->AsMarginSource();
    if (!revisions || !margins) return;
    const MarginLine line = LineOf(document, *owner, *revisions, *margins, *state);
    DrawSceneNumbers(line);
    DrawRevisionMark(line);
    DrawNoteMarker(line);
}
