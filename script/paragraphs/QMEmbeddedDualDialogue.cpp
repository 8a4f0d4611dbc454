#include "QMEmbeddedDualDialogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMGridLines.h"
#include "QMIStream.h"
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

int32_t LaidOutHeight(const QMTxText& column, const QMElementList& elements, int32_t width) {
    QMTxText scratch(nullptr, nullptr);
    scratch.Assign(column);
    QMEmbeddedDualDialogue::FormatColumn(scratch, elements, width);
    return TxGetDocumentHeight(scratch.GetEngineDocument(), true);
}

}  // namespace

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
    in.ReadObject(*fLeft);
    in.ReadObject(*fRight);
    in.ReadInt32(fWidth);
}

void QMEmbeddedDualDialogue::Write(QMOStream& out) const {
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

// Drawn on scratch copies: formatting a column for its place must not
// change the block's stored texts.
void QMEmbeddedDualDialogue::DrawColumns(QMGraphics& graphics, const QMRect& rect,
                                         const QMElementList& elements) const {
    const int32_t middle = rect.x + rect.width / 2;
    const QMRect halves[] = {QMRect(rect.x, rect.y, middle - kGutter - rect.x, rect.height),
                             QMRect(middle + kGutter, rect.y, rect.x + rect.width - middle - kGutter, rect.height)};
    const QMTxText* columns[] = {fLeft.get(), fRight.get()};
    for (int i = 0; i < 2; ++i) {
        if (halves[i].width <= 0) continue;
        QMTxText scratch(nullptr, nullptr);
        scratch.Assign(*columns[i]);
        // The column's page stands where it is drawn: the drawing shows the
        // text inside the rectangle only.
        scratch.SetViewRect(halves[i]);
        FormatColumn(scratch, elements, halves[i].width);
        graphics.DrawEngineText(scratch, halves[i]);
    }
}
