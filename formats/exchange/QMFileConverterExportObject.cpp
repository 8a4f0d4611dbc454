/*
 * Writes the header in the first step and then each paragraph as a chunk with its length in front.
 * DoStep finds the paragraph at the counter and passes its text to WriteChunk, or lets
 * WriteSpeeches write the columns when a dual-dialogue block stands there. CodeAt supplies the
 * element code by looking the style sheet id up in the element list. The counter is the only state
 * kept between steps.
 */
#include "QMFileConverterExportObject.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "QMElementList.h"
#include "QMElementType.h"
#include "QMExportDualDialogue.h"
#include "QMExportText.h"
#include "QMMultiPageText.h"
#include "QMNestedRangeSpec.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTxDualDialogueBlock.h"
#include "QMTxText.h"

namespace {

namespace Type = QMElementTypeCode;

// Element type codes by File Converter code (index 1 to 8; 0 is unused).
constexpr std::array<int32_t, 9> kTypes = {
    Type::kNone,     Type::kSceneHeading, Type::kAction,   Type::kCharacter, Type::kParenthetical,
    Type::kDialogue, Type::kTransition,   Type::kCastList, Type::kAct};

}  // namespace

namespace QMFileConverter {

int32_t CodeForType(int32_t typeCode) {
    // Slot 0 is left out of the search, so a result of 0 means that the table has no code for the
    // type.
    for (size_t code = 1; code < kTypes.size(); ++code)
        if (kTypes[code] == typeCode) return static_cast<int32_t>(code);
    return 0;
}

int32_t TypeForCode(int32_t code) {
    // The lower bound is tested first, so a negative code never reaches the cast to an unsigned
    // index.
    return code >= 1 && code < static_cast<int32_t>(kTypes.size()) ? kTypes[static_cast<size_t>(code)] : Type::kGeneral;
}

}  // namespace QMFileConverter

QMFileConverterExportObject::QMFileConverterExportObject(QMTextInterface* text, const QMElementList* elements,
                                                         std::unique_ptr<QMOStream> out, std::string name)
    : QMExportObject(text, std::move(out), std::move(name)), fElements(elements) {}

// The counter runs one ahead of the text offset: 100 characters end at 101, hence the extra step.
int32_t QMFileConverterExportObject::GetStepCount() { return QMExportObject::GetStepCount() + 1; }

void QMFileConverterExportObject::WriteChunk(int32_t code, std::string bytes) {
    QMStraightenQuotes(bytes);
    QMOStream& out = *GetStream();
    out.WriteBytes(QMFileConverter::kTextChunk, 4);
    // The length covers the four bytes of the code but not the tag or itself: five characters of
    // text give 9, in a chunk of 17 bytes.
    out.WriteInt32(static_cast<int32_t>(bytes.size()) + 4);
    out.WriteInt32(code);
    WriteBytes(bytes);
}

// A speech's paragraphs in a block's column carry their element's
// paragraph style, not its whole style sheet id.
int32_t QMFileConverterExportObject::CodeAt(QMTxText& text, int32_t offset) const {
    if (!fElements) return 0;
    const QMStyleSheetID id = text.GetStyleSheetID(QMRangeSpec(offset, offset));
    const QMElement* element = fElements->FindByStyleSheetID(id);
    if (!element) element = fElements->FindByParagraphStyle(id);
    return element ? QMFileConverter::CodeForType(element->GetTypeCode()) : 0;
}

// The speeches of a block go out as the paragraphs they are, the first
// column's and then the second's; the last takes the block's own end.
void QMFileConverterExportObject::WriteSpeeches(const QMTxDualDialogueBlock& block, bool closed) {
    // Collected before writing, because which paragraph comes last is known only after both
    // columns are read; the second may be empty.
    std::vector<std::pair<int32_t, std::string>> chunks;
    for (QMTxText* column : {&block.GetBlock().GetLeftText(), &block.GetBlock().GetRightText()}) {
        const int32_t length = column->GetTextLength();
        for (int32_t at = 0; at < length;) {
            const QMGenericRange<int> paragraph =
                column->ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec(at, at)));
            std::string bytes =
                column->GetText(QMRangeSpec(paragraph), QMCaseStyles::kApply, QMObjectMarks::kDrop);
            while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n')) bytes.pop_back();
            // With its line ends stripped above, each paragraph gets exactly one return, even if
            // its column ended without one.
            chunks.emplace_back(CodeAt(*column, at), bytes + '\r');
            // Moves at least one character on, so an empty range cannot keep the loop in place.
            at = std::max(paragraph.GetEnd(), at + 1);
        }
    }
    // When the block's own paragraph has no closing return, as at the end of the text, the last
    // speech paragraph goes out without one too.
    if (!closed && !chunks.empty()) chunks.back().second.pop_back();
    for (auto& [code, bytes] : chunks) WriteChunk(code, std::move(bytes));
}

bool QMFileConverterExportObject::DoStep(int32_t& counter) {
    // The four tag bytes and four integers make up the 20 header bytes. The same call then goes on
    // to the first paragraph.
    if (counter == 0) {
        QMOStream& out = *GetStream();
        out.WriteBytes(QMFileConverter::kSignature, 4);
        for (int32_t word : {1, 0, 0, 0}) out.WriteInt32(word);
        counter = 1;
    }
    QMMultiPageText* text = GetText();
    const int32_t length = text ? text->GetTextLength() : 0;
    const int32_t offset = counter - 1;
    QMGenericRange<int> paragraph(offset, offset);
    if (text && length > 0) {
        paragraph = text->ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec(offset, offset)));
        const std::vector<QMExportedDualDialogue> blocks =
            QMDualDialoguesIn(*text, paragraph.GetStart(), paragraph.GetEnd());
        std::string bytes = text->GetText(QMRangeSpec(paragraph), QMCaseStyles::kApply, QMObjectMarks::kDrop);
        if (blocks.empty()) WriteChunk(CodeAt(*text, offset), std::move(bytes));
        else WriteSpeeches(*blocks.front().block, !bytes.empty() && bytes.back() == '\r');
    } else {
        // A missing or empty text still gives one chunk, with code 0, length 4 and no characters.
        WriteChunk(0, {});
    }
    // An empty paragraph at the very end has nothing after it to reach.
    const int32_t end = std::max(paragraph.GetEnd(), offset + 1);
    // For "ab", a return and "cd", the first step ends at 3 and sets the counter to 4; the second
    // ends at 5, the text's length, and returns false.
    counter = end + 1;
    return end < length;
}
