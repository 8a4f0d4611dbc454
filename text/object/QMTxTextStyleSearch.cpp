// Finding paragraphs by their paragraph style, and the paragraph values
// measured in lines and inches.

#include <cstdlib>

#include "QMNestedRangeSpec.h"
#include "QMParagraphIterator.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxTextFormatting.h"
#include "TxFormat.h"
#include "TxNamedStyles.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

constexpr double kPointsPerInch = 72.0;

// The sign of the stored style number is dropped. The searches below drop it from the wanted
// number too, so 5 and -5 name the same style.
int32_t ParagraphStyleAt(TxDocRef document, int32_t offset) {
    return std::abs(TxGetParRecord(document, TxParIndexAt(document, offset)).namedStyleId);
}

}  // namespace

// Answers the start of the first matching paragraph at or after the position, or -1. The walk
// begins with the paragraph around the position, but that one can match only if it starts exactly
// there and current is not kSkip. With paragraphs at 10 and 30 and a position of 14, the first
// possible answer is 30.
int32_t QMTxTextFormatting::FindNextParagraphOfStyle(int32_t paragraphStyleID, QMCurrentParagraph current,
                                           int32_t secondStyleID, bool* passedSecond,
                                           const QMTextPosition& position) {
    const TxDocRef document = GetEngineDocument();
    const int32_t offset = GetOffset(position);
    const int32_t wanted = std::abs(paragraphStyleID);
    const int32_t second = std::abs(secondStyleID);
    const QMParagraphIterator end = CreateParagraphIteratorEnd();
    QMParagraphIterator it = CreateParagraphIterator(QMTextPosition(offset));
    const int32_t own = it.Get().GetStart();
    for (; it.NotEquals(end); it.Advance()) {
        const QMGenericRange<int> paragraph = it.Get();
        const int32_t style = ParagraphStyleAt(document, paragraph.GetStart());
        const bool candidate = paragraph.GetStart() >= offset &&
                               !(current == QMCurrentParagraph::kSkip && paragraph.GetStart() == own);
        if (candidate && style == wanted) return paragraph.GetStart();
        // Reached only by paragraphs that were not the answer, including the one the walk began in
        // even if it was no candidate. The flag is only ever set to true, so the caller must clear
        // it beforehand. A second style of 0 turns the check off.
        if (style == second && second != 0 && passedSecond) *passedSecond = true;
    }
    return -1;
}

// Unlike the forward search, this answers the last offset of the paragraph found, not its start,
// and never tests the paragraph around the position. From a paragraph starting at 20 it looks at
// offset 19 and answers 19 on a match; if that paragraph starts at 12, it looks at 11 next.
int32_t QMTxTextFormatting::FindPreviousParagraphOfStyle(int32_t paragraphStyleID, const QMTextPosition& position) {
    const TxDocRef document = GetEngineDocument();
    const int32_t wanted = std::abs(paragraphStyleID);
    int32_t start = GetParagraphRange(GetOffset(position)).GetStart();
    while (start > 0) {
        // The paragraph before ends at start; its last offset is start - 1.
        if (ParagraphStyleAt(document, start - 1) == wanted) return start - 1;
        start = GetParagraphRange(start - 1).GetStart();
    }
    return -1;
}

// Answers the end of the paragraph found, with its text in the string. When nothing matches it
// answers -1 and leaves the string as it was.
int32_t QMTxTextFormatting::FindNextParagraphTextOfStyle(const QMStyleSheetID& id, std::string& text,
                                               const QMTextPosition& position) {
    const TxDocRef document = GetEngineDocument();
    const QMParagraphIterator end = CreateParagraphIteratorEnd();
    for (QMParagraphIterator it = CreateParagraphIterator(position); it.NotEquals(end); it.Advance()) {
        const QMGenericRange<int> paragraph = it.Get();
        if (ParagraphStyleAt(document, paragraph.GetStart()) != std::abs(id.GetParagraphStyleID())) continue;
        const QMRangeSpec whole(paragraph);
        text = GetText(QMParagraphRangeSpec(whole, 1), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
        return paragraph.GetEnd();
    }
    return -1;
}

// Only ascent and descent count; any leading of the style is left out.
int32_t QMTxTextFormatting::GetSpaceBeforeLineHeight(const TxStyleInfo& style) const { return style.ascent + style.descent; }

int32_t QMTxTextFormatting::GetSpaceBeforeLineHeightOfStyle(int32_t styleID) const {
    TxStyleInfo style{};
    // An unset style, or one the engine does not find, has a height of 0, so DefineStyle then
    // stores no space before.
    if (styleID == 0 || !TxGetNamedStyle(GetEngineDocument(), std::abs(styleID), &style)) return 0;
    return GetSpaceBeforeLineHeight(style);
}

// The line height of a paragraph: its named style's when it has one, else
// that of the style in force at its start.
int32_t QMTxTextFormatting::LineHeightAt(const QMParagraphDesc& format, int32_t offset) {
    const TxDocRef document = GetEngineDocument();
    TxStyleInfo style{};
    const int32_t named = format.GetStyleSheetID().GetStyleID();
    if (named == 0 || !TxGetNamedStyle(document, named, &style))
        style = TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
    return GetSpaceBeforeLineHeight(style);
}

int32_t QMTxTextFormatting::GetLinesOfSpaceBefore(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMParagraphDesc format = GetParagraphFormat(QMRangeSpec(resolved));
    const int32_t height = LineHeightAt(format, resolved.GetStart());
    // Whole lines only: a space before of 30 over a line height of 14 gives 2. The test for a
    // positive height also keeps the division from dividing by zero.
    return height > 0 ? format.GetSpaceBefore() / height : 0;
}

void QMTxTextFormatting::SetLinesOfSpaceBefore(int32_t lines, const QMTextPosition& position) {
    const int32_t offset = GetOffset(position);
    const QMParagraphDesc format = GetParagraphFormat(QMRangeSpec::QMRangeSpecAtOffset(offset));
    // The format stores a distance, so the line count is multiplied by the line height: 2 lines of
    // height 14 store 28.
    SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithSpaceBefore(lines * LineHeightAt(format, offset)),
                       QMProgramRangeSpecs::Selection());
}

double QMTxTextFormatting::GetDefaultTabInches(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    const TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
    TxParInfo par{};
    TxParInfo mask{};
    TxGetParInfo(GetEngineDocument(), &engineRange, false, &par, &mask);
    // The spacing is in points, so 36 gives 0.5. The mask is fetched because the call takes one,
    // but is not consulted.
    return par.defaultTabSpacing / kPointsPerInch;
}
