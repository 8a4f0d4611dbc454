/*
 * Writes a text line by line as it is laid out, with positions turned into spaces and blank lines.
 * The constructor records all lines once, so the text must not change while the export runs.
 * WriteLineAt takes the line at the position, puts a page header before it where needed, and hands
 * it to WriteLineBody, or to WriteSpeeches for a dual-dialogue block. The last page and the last
 * paragraph's format carry over between calls, so lines are to be written in order from the start.
 */
#include "QMLayoutTextExportObject.h"

#include <algorithm>

#include "QMExportText.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"
#include "QMParDataObject.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneNumberMgr.h"
#include "QMTxDualDialogueBlock.h"
#include "QMTextPosition.h"

namespace {

// Columns at ten characters per inch, truncated toward zero.
int32_t Columns(int32_t points) { return points * 10 / 72; }

// A line without the character that ends it: its paragraph's return or
// the space it wraps at. A line that wraps inside a word keeps every
// character.
std::string WithoutLineEnd(std::string chars) {
    // Takes off one character at most, so a line that ends in two spaces keeps the first.
    if (!chars.empty() && (chars.back() == '\r' || chars.back() == '\n' || chars.back() == ' ')) chars.pop_back();
    return chars;
}

}  // namespace

QMLayoutTextExportObjectBase::QMLayoutTextExportObjectBase(QMTextInterface* text, std::unique_ptr<QMOStream> out,
                                                           std::string name, bool flag)
    : QMExportObject(text, std::move(out), std::move(name)), fPageMode(flag), fSceneNumbers(flag) {
    // Without a text fLines stays null, so WriteLineAt may be called only when there is a text.
    if (!GetText()) return;
    fLines = std::make_unique<QMLaidOutLines>(*GetText());
    fPageArea = GetText()->GetViewRect();
}

void QMLayoutTextExportObjectBase::WriteText(std::string text) {
    // Replaces byte for byte, so the columns counted before this call still hold.
    QMSubstituteUnwritable(text);
    WriteBytes(text);
}

void QMLayoutTextExportObjectBase::WriteLineAt(int32_t& position) {
    QMMultiPageText& text = *GetText();
    const QMLaidOutLines::Line* line = fLines->Find(position);
    // With no laid-out line to write, the position jumps to the end so that the stepping stops.
    if (!line) {
        position = text.GetTextLength();
        return;
    }
    const int32_t paragraphStart = text.GetParagraphRange(position).GetStart();
    std::string chars =
        WithoutLineEnd(text.GetText(QMRangeSpec(position, line->end), QMCaseStyles::kApply, QMObjectMarks::kDrop));
    QMStraightenQuotes(chars);
    // fLastPage starts at -1, so the first line counts as a page change as well. Page 0 gets its
    // header only if the header manager wants one there; later pages always do.
    if (fPageMode && line->page != fLastPage) {
        fLastPage = line->page;
        if (line->page != 0 || text.GetPageData().headerMgr.IsHeaderOnFirstPage()) WritePageHeader(line->page);
    }
    // Looked up by the line's start and ahead of the test for empty text, since a block's line may
    // have no characters left once object marks are dropped.
    if (const std::shared_ptr<QMTxDualDialogueBlock> block = QMTxDualDialogueBlock::At(text, line->start)) {
        WriteSpeeches(*block);
    } else if (!chars.empty()) {
        // The format is fetched once for each paragraph and reused for its wrapped lines.
        if (paragraphStart != fFormatParagraph) {
            fFormat = text.GetParagraphFormat(QMRangeSpec(position, position));
            fFormatParagraph = paragraphStart;
        }
        // Only the line that opens the paragraph asks for a number, so a heading that wraps shows
        // it once.
        const std::string number = paragraphStart == line->start ? SceneNumberFor(paragraphStart) : std::string();
        WriteLineBody(text, *line, paragraphStart, chars, fFormat, number);
    }
    // Goes at least one character forward, even if the line's end does not lie past the position.
    position = line->end > position ? line->end : position + 1;
}

// Each speech is laid out on its own across the page's text area, so that
// its paragraphs keep their elements' indents and spacing; its lines are
// written where the block stands.
void QMLayoutTextExportObjectBase::WriteSpeeches(const QMTxDualDialogueBlock& block) {
    for (QMTxText* column : {&block.GetBlock().GetLeftText(), &block.GetBlock().GetRightText()}) {
        if (column->GetTextLength() == 0) continue;
        // A scratch text takes a copy of the column, so the new width does not touch the layout of
        // the document's block.
        QMTxText speech(nullptr, nullptr);
        speech.Assign(*column);
        speech.SetViewRect(fPageArea);
        // Has to follow SetViewRect, because building the line list lays the speech out at the
        // width it has then.
        const QMLaidOutLines lines(speech);
        for (const QMLaidOutLines::Line& line : lines.GetLines()) {
            std::string chars = WithoutLineEnd(
                speech.GetText(QMRangeSpec(line.start, line.end), QMCaseStyles::kApply, QMObjectMarks::kDrop));
            QMStraightenQuotes(chars);
            if (chars.empty()) continue;
            const int32_t paragraphStart = speech.GetParagraphRange(line.start).GetStart();
            WriteLineBody(speech, line, paragraphStart, chars,
                          speech.GetParagraphFormat(QMRangeSpec(line.start, line.start)), std::string());
        }
    }
}

void QMLayoutTextExportObjectBase::WritePageHeader(int32_t pageIndex) {
    QMMultiPageText& text = *GetText();
    if (pageIndex != 0) WriteText("\f");
    // Built anew for each page, since its fields are filled in for that page's index.
    const std::unique_ptr<QMTxText> header = text.GetPageData().headerMgr.CreateHeaderText(fPageArea);
    text.FillHeaderFields(*header, pageIndex);
    std::string chars =
        header->GetText(QMRangeSpec(0, header->GetTextLength()), QMCaseStyles::kApply, QMObjectMarks::kDrop);
    while (!chars.empty() && (chars.back() == '\r' || chars.back() == '\n')) chars.pop_back();
    QMStraightenQuotes(chars);
    // A header of 8 characters gets 62 spaces and ends at column 70; one longer than 70 gets none
    // and runs past it.
    const int32_t pad = kHeaderEndColumn - int32_t(chars.size());
    WriteText(std::string(size_t(std::max(pad, 0)), ' ') + chars + "\r\n\r\n");
}

std::string QMLayoutTextExportObjectBase::SceneNumberFor(int32_t paragraphStart) const {
    if (!fSceneNumbers) return {};
    // A text that is no script has no scene numbers and gives an empty string.
    QMSPText* script = ScriptTextOf(GetText());
    return script ? script->GetSceneNumberMgr()->GetParDataText(QMParDataKind::kSceneNumber, paragraphStart)
                  : std::string();
}

void QMLayoutTextExportObjectBase::WriteLineBody(QMTxText& text, const QMLaidOutLines::Line& line,
                                                 int32_t paragraphStart, const std::string& chars,
                                                 const QMParagraphDesc& format, const std::string& number) {
    const int32_t position = line.start;
    const bool first = paragraphStart == line.start;
    std::string blank;
    // Space before belongs to the paragraph, so its wrapped lines get none. A value of 12 gives 12
    // * 10 / 72 = 1 blank line, and 7 gives none.
    if (first)
        for (int32_t i = Columns(format.GetSpaceBefore()); i > 0; --i) blank += "\r\n";
    // Unlike the space before, these blank lines precede every line of the paragraph; other
    // spacing values add none.
    if (format.GetSpacing() == 0x20000) blank += "\r\n";
    if (format.GetSpacing() == 0x30000) blank += "\r\n\r\n";
    WriteText(blank);

    // A left-aligned line's text starts at its line's left edge; any other
    // line's first character tells where it stands.
    const int32_t left = format.GetAlignment() == kQMAlignLeft
                             ? line.left
                             : text.GetCharRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(position)).x;
    // Measured from the page area's left edge: 144 points to the right of it are 20 columns.
    int32_t indent = Columns(left - fPageArea.x);
    // A number is passed in only when SceneNumberFor found a script, so ScriptTextOf needs no null
    // test here.
    const QMSceneNumberMgr* numbers = number.empty() ? nullptr : ScriptTextOf(GetText())->GetSceneNumberMgr();
    std::string out;
    if (numbers && numbers->GetShowNumbersOnLeft()) {
        // The number ends five columns before the text where there is room.
        indent -= int32_t(number.size());
        // With indent 20 and number "12", 18 columns remain: 13 spaces, the number, 5 spaces, and
        // the text still starts after column 20. With indent 6, the number comes first and 4
        // spaces follow.
        if (indent > 5) {
            out.append(size_t(indent - 5), ' ');
            indent = 5;
        }
        out += number;
    }
    if (indent > 0) out.append(size_t(indent), ' ');
    out += chars;
    if (numbers && numbers->GetShowNumbersOnRight()) {
        // Counted from what this line holds so far, the left number too,
        // so that the number ends at the right location.
        const int32_t pad = Columns(numbers->GetRightLocation()) - int32_t(number.size()) - int32_t(out.size());
        // For a right location at column 60, a line of 40 characters and a two-digit number, 18
        // spaces go in. A line that is already too long gets the number directly after its text.
        if (pad > 0) out.append(size_t(pad), ' ');
        out += number;
    }
    WriteText(out + "\r\n");
}

bool QMLayoutTextExportObject::DoStep(int32_t& position) {
    // A missing, empty or finished text ends the export without writing anything.
    if (!GetText() || position >= GetText()->GetTextLength()) return false;
    WriteLineAt(position);
    return position < GetText()->GetTextLength();
}
