#include "QMEmbeddedDualDialogue.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMGridLines.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMRect.h"
#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "TxDocumentQueries.h"

namespace {

// The element whose line a block spans.
constexpr int32_t kGeneral = 2;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;

// The start of every paragraph of the text.
std::vector<int32_t> ParagraphStarts(QMTxText& text) {
    const std::string chars =
        text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    std::vector<int32_t> starts{0};
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == '\r' && i + 1 < chars.size()) starts.push_back(static_cast<int32_t>(i + 1));
    return starts;
}

// Measured on a copy: formatting the column for its place must not change
// the block's stored text. A column with characters is copied by the
// engine's own range copy (its characters, runs and formats), which is a
// tenth of a copy of the whole text object through a stream; an empty
// column keeps the format of its one empty line only in the whole copy.
int32_t LaidOutHeight(QMTxText& column, const QMElementList& elements, int32_t width) {
    std::unique_ptr<QMTxText> scratch;
    if (const int32_t length = column.GetTextLength(); length > 0) {
        scratch = column.CopyRangeToNewText(QMRangeSpec(0, length));
    } else {
        scratch = std::make_unique<QMTxText>(nullptr, nullptr);
        scratch->Assign(column);
    }
    QMEmbeddedDualDialogue::FormatColumn(*scratch, elements, width);
    return TxGetDocumentHeight(scratch->GetEngineDocument(), true);
}

// Reads nothing: the stream moves past the record it stands for.
class SkippedRecord : public QMStreamObject {
public:
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
};

// A column's record read into a new text (QMTxWrapper::ReadIntoNew).
class IntoNewText : public QMStreamObject {
public:
    explicit IntoNewText(QMTxText& text) : fText(text) {}
    void Read(QMIStream& in) override { fText.ReadIntoNew(in); }
    void Write(QMOStream& out) const override { fText.Write(out); }

private:
    QMTxText& fText;
};

// A block's record read as far as its width, the columns passed over.
class BlockWidth : public QMEmbeddedRef {
public:
    explicit BlockWidth(const TxEmbedRef& record) { LoadFrom(record); }
    void Read(QMIStream& in) override {
        QMEmbeddedRef::Read(in);
        SkippedRecord column;
        in.ReadObject(column).ReadObject(column);
        in.ReadInt32(width);
    }
    int32_t width = 0;
};

}  // namespace

int32_t QMEmbeddedDualDialogue::WidthOfRecord(const TxEmbedRef& record) { return BlockWidth(record).width; }

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue()
    : QMEmbeddedRef(QMEmbeddedRefKind::kDualDialogue, 0, 0), fLeft(std::make_shared<QMTxText>(nullptr, nullptr)),
      fRight(std::make_shared<QMTxText>(nullptr, nullptr)) {}

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue(const TxEmbedRef& record) : QMEmbeddedDualDialogue() {
    LoadFrom(record);
}

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue(TxBlockRef embed) : QMEmbeddedDualDialogue() { LoadFrom(embed); }

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue(const QMElementList& elements, std::shared_ptr<QMTxText> left,
                                               std::shared_ptr<QMTxText> right)
    : QMEmbeddedRef(QMEmbeddedRefKind::kDualDialogue, 0, 0), fLeft(std::move(left)), fRight(std::move(right)) {
    if (const QMElement* general = elements.FindByTypeCode(kGeneral)) {
        const QMParagraphSpec& spec = general->GetParagraphSpec();
        fWidth = spec.GetRightIndent() - spec.GetLeftIndent();
    }
}

void QMEmbeddedDualDialogue::Read(QMIStream& in) {
    QMEmbeddedRef::Read(in);
    if (fColumnsReadIntoNew) {
        IntoNewText left(*fLeft), right(*fRight);
        in.ReadObject(left);
        in.ReadObject(right);
    } else {
        in.ReadObject(*fLeft);
        in.ReadObject(*fRight);
    }
    in.ReadInt32(fWidth);
}

void QMEmbeddedDualDialogue::Write(QMOStream& out) const {
    if (!fKeptRecord.empty()) {
        out.WriteBytes(fKeptRecord.data(), static_cast<int32_t>(fKeptRecord.size()));
        return;
    }
    QMEmbeddedRef::Write(out);
    out.WriteObject(*fLeft);
    out.WriteObject(*fRight);
    out.WriteInt32(fWidth);
    WriteReserved(out);
}

QMPoint QMEmbeddedDualDialogue::GetSize(QMGraphics&) const { return {fWidth, fHeight}; }

void QMEmbeddedDualDialogue::Layout(const QMElementList& elements) {
    if (const QMElement* general = elements.FindByTypeCode(kGeneral)) {
        const QMParagraphSpec& spec = general->GetParagraphSpec();
        fWidth = spec.GetRightIndent() - spec.GetLeftIndent();
    }
    const int32_t column = ColumnWidth(fWidth);
    fHeight = std::max(LaidOutHeight(*fLeft, elements, column), LaidOutHeight(*fRight, elements, column));
}

void QMEmbeddedDualDialogue::LayoutKeepingRecord(const QMElementList& elements) {
    if (const QMElement* general = elements.FindByTypeCode(kGeneral)) {
        const QMParagraphSpec& spec = general->GetParagraphSpec();
        fWidth = spec.GetRightIndent() - spec.GetLeftIndent();
    }
    fKeptRecord.clear();
    QMMemObject kept(256, 256);
    {
        QMOStream out(kept);
        Write(out);
    }
    std::string record(kept.GetData(), static_cast<size_t>(kept.GetLength()));
    const int32_t column = ColumnWidth(fWidth);
    int32_t height = 0;
    for (QMTxText* text : {fLeft.get(), fRight.get()}) {
        FormatColumn(*text, elements, column);
        height = std::max(height, TxGetDocumentHeight(text->GetEngineDocument(), true));
    }
    fHeight = height;
    fKeptRecord = std::move(record);
}

void QMEmbeddedDualDialogue::FormatColumn(QMTxText& column, const QMElementList& elements, int32_t width) {
    const QMElement* parenthetical = elements.FindByTypeCode(kParenthetical);
    const QMElement* cue = elements.FindByTypeCode(kCharacter);
    const int32_t cueIndent = CueIndent(elements);
    // The rows stand on the page's grid, as the script's own lines do.
    QMInstallGridLines(column.GetEngineDocument());
    const QMRect view = column.GetViewRect();
    column.SetViewRect(QMRect(view.x, view.y, width, std::max(view.height, 1)));
    const int32_t length = column.GetTextLength();
    for (int32_t start : ParagraphStarts(column)) {
        const QMRangeSpec at(start, std::min(start + 1, length));
        const QMStyleSheetID style = column.GetStyleSheetID(at);
        const auto is = [&style](const QMElement* element) {
            return element && style.HasSameParagraphStyle(element->GetParagraphSpec().GetStyleSheetID());
        };
        int32_t left = 0, right = width;
        if (is(parenthetical)) {
            left = kParentheticalIndent;
            right = width - kParentheticalIndent;
        } else if (is(cue)) {
            left = std::min(cueIndent, width / 2);
        }
        QMParagraphDesc desc;
        desc.SetLeftIndent(left);
        desc.SetRightIndent(right);
        // The block's paragraph gives the space above it; the first
        // speaker's cue starts at the block's top.
        if (start == 0) desc.SetSpaceBefore(0);
        column.SetParagraphFormat(desc, at);
    }
}

int32_t QMEmbeddedDualDialogue::CueIndent(const QMElementList& elements) {
    const QMElement* cue = elements.FindByTypeCode(kCharacter);
    const QMElement* dialogue = elements.FindByTypeCode(kDialogue);
    if (!cue || !dialogue) return 0;
    return std::max(0, cue->GetParagraphSpec().GetLeftIndent() - dialogue->GetParagraphSpec().GetLeftIndent()) / 2;
}

namespace {

// The two halves of the block's rectangle, each less the gutter on its
// inner side.
std::array<QMRect, 2> ColumnHalves(const QMRect& rect, int32_t zoom) {
    const int32_t gutter = int32_t(int64_t(QMEmbeddedDualDialogue::kGutter) * zoom / 100);
    const int32_t middle = rect.x + rect.width / 2;
    return {QMRect(rect.x, rect.y, middle - gutter - rect.x, rect.height),
            QMRect(middle + gutter, rect.y, rect.x + rect.width - middle - gutter, rect.height)};
}

// Formats the column for its half and draws it there. The column's page
// stands where it is drawn: the drawing shows the text inside the
// rectangle only. It is laid out in the page's units and drawn at the zoom.
void DrawColumn(QMTxText& column, QMGraphics& graphics, const QMRect& half, const QMElementList& elements,
                int32_t zoom) {
    const auto unscaled = [zoom](int32_t value) { return int32_t(int64_t(value) * 100 / zoom); };
    const QMRect page(unscaled(half.x), unscaled(half.y), unscaled(half.width), unscaled(half.height));
    column.SetViewRect(page);
    if (zoom != 100) column.SetZoom(zoom);
    QMEmbeddedDualDialogue::FormatColumn(column, elements, page.width);
    graphics.DrawEngineText(column, half);
}

}  // namespace

// Drawn on scratch copies: formatting a column for its place must not
// change the block's stored texts.
void QMEmbeddedDualDialogue::DrawColumns(QMGraphics& graphics, const QMRect& rect, const QMElementList& elements,
                                         int32_t zoomPercent) const {
    const int32_t zoom = zoomPercent > 0 ? zoomPercent : 100;
    const std::array<QMRect, 2> halves = ColumnHalves(rect, zoom);
    const QMTxText* columns[] = {fLeft.get(), fRight.get()};
    for (int i = 0; i < 2; ++i) {
        if (halves[i].width <= 0) continue;
        QMTxText scratch(nullptr, nullptr);
        scratch.Assign(*columns[i]);
        DrawColumn(scratch, graphics, halves[i], elements, zoom);
    }
}

// The columns read from the record belong to this drawing alone, so they
// are formatted and drawn as they are: a copy of each through a stream
// cost as much as drawing it. Nothing outlives a read that fails, so the
// columns are read as new texts.
void QMEmbeddedDualDialogue::DrawRecordColumns(const TxEmbedRef& record, QMGraphics& graphics, const QMRect& rect,
                                               const QMElementList& elements, int32_t zoomPercent) {
    const int32_t zoom = zoomPercent > 0 ? zoomPercent : 100;
    const std::array<QMRect, 2> halves = ColumnHalves(rect, zoom);
    QMEmbeddedDualDialogue block;
    block.SetColumnsReadIntoNew(true);
    block.LoadFrom(record);
    QMTxText* columns[] = {block.fLeft.get(), block.fRight.get()};
    for (int i = 0; i < 2; ++i)
        if (halves[i].width > 0) DrawColumn(*columns[i], graphics, halves[i], elements, zoom);
}
