// Named style pairs of a text object: giving a paragraph its style (the
// script's element), defining styles, and tab stops.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "QMFontMappingMgr.h"
#include "QMNestedRangeSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxTextFormatting.h"
#include "QMTxUndo.h"
#include "TxDocumentAreas.h"
#include "TxFormat.h"
#include "TxDocument.h"
#include "TxFontInfo.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxNamedStyles.h"
#include "TxRecords.h"
#include "TxShape.h"
#include "TxUtilities.h"

namespace {

constexpr uint8_t kSoftLineEnd = 10;
constexpr uint8_t kReturn = 13;

int32_t PageAreaWidth(TxDocRef document) {
    const TxBlockRef page = TxGetPageArea(document);
    // Without a page area the width counts as 0.
    if (!page) return 0;
    const TxRect bounds = TxGetShapeBounds(page);
    return bounds.right - bounds.left;
}

// The font and style records of a named style in the given font settings: the
// globals' defaults with the font settings' face (through the program's font
// table), size, style bits (all but the revision attribute) and colour.
struct StyleRecords {
    TxFontInfo font;
    TxStyleInfo style;
};

StyleRecords StyleRecordsOf(TxDocRef document, const QMFontSpec& spec) {
    const TxGlobals* globals = TxGetGlobals(document);
    StyleRecords records{QMFontRecordNamed(document, QMMapFontName(spec.GetName())), globals->defaultStyle};
    TxStyleInfo& style = records.style;
    // The engine's size is fixed point with 16 fraction bits: 12 points become 786432.
    style.pointSize = spec.GetSize() * 65536;
    // Each bit of the style number becomes an engine flag of -1 or 0: a value of 5 sets attributes
    // 0 and 2. Attribute 28 keeps what the default style has.
    for (int n = 0; n < 32; ++n)
        if (n != 28) style.attributes[n] = ((uint32_t(spec.GetStyle()) >> n) & 1) ? -1 : 0;
    // Bold text is set one point tighter, -65536 being -1 in the same fixed point. This reads the
    // bold flag, so it must follow the loop.
    style.letterSpacing = style.attributes[kTxAttrBold] != 0 ? -65536 : 0;
    style.textColor = QMColorToEngineColor(spec.GetTextColor());
    return records;
}

}  // namespace

// The paragraph around the position becomes up to three paragraphs: the
// soft line ends just before and just after the position become returns.
// The offsets do not change (one character replaces another).
void QMTxTextFormatting::SplitAtSoftLineEnds(int32_t position) {
    PrepareDisplay();
    const QMGenericRange<int> selection = GetSelectionRange();
    // A position of -1 means the selection. A position equal to the selection's start also takes
    // the selection's end as the caret, so with 5 to 9 selected, both -1 and 5 give from 5 and
    // caret 9.
    const int32_t from = position == -1 ? selection.GetStart() : position;
    int32_t caret = (position == -1 || position == selection.GetStart()) ? selection.GetEnd() : position;
    const QMGenericRange<int> paragraph =
        ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(caret), 1));
    // With a range selected, the search is made around its last character instead of the offset
    // after it. If 5 to 9 is selected and offset 8 is a soft line end, the caret becomes 8 and
    // that mark is found as the one after; without the step it would count as the one before.
    if (from < caret) --caret;
    int32_t before = -1;
    // This runs on to the caret without stopping, so the last soft line end seen, the nearest one
    // before the caret, is kept.
    for (int32_t at = paragraph.GetStart(); at < caret; ++at)
        if (QMTxWrapper::GetCharAt(at) == kSoftLineEnd) before = at;
    int32_t after = -1;
    // The step back can leave the caret in the previous paragraph: with 3 to 10 selected and a
    // paragraph starting at 10, it is 9. The lower bound keeps the search inside the paragraph.
    for (int32_t at = std::max(caret, paragraph.GetStart()); at < paragraph.GetEnd() && after < 0; ++at)
        if (QMTxWrapper::GetCharAt(at) == kSoftLineEnd) after = at;
    const std::string mark(1, char(kReturn));
    // An offset of -1 means that side has no soft line end and is skipped. Both offsets were found
    // before either edit and stay valid because each edit keeps the length.
    for (const int32_t at : {before, after})
        if (at >= 0) InsertText(mark, QMRangeSpec(at, at + 1), QMKeepFormat::kNo, QMRedraw::kNo);
    // Puts back the selection as it was before the insertions, without announcing it.
    SelectRange(QMRangeSpec(selection), QMRedraw::kNo);
}

void QMTxTextFormatting::SetParagraphStyle(const QMStyleSheetID& id, const QMTextPosition& position, QMKeepBreaks keepBreaks) {
    CheckEditable();
    const int32_t offset = GetOffset(position);
    // The split comes first, so that only the part of the paragraph around
    // the position takes the style.
    if (keepBreaks == QMKeepBreaks::kNo) SplitAtSoftLineEnds(offset);
    // Looked up only after the split, which may have moved the paragraph's bounds. The offset
    // resolved earlier still holds.
    const QMGenericRange<int> paragraph =
        ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(offset), 1));
    const int32_t start = paragraph.GetStart();
    int32_t end = paragraph.GetEnd();
    // Must be worked out before the end is extended, or an empty paragraph followed by another
    // would no longer look empty.
    const bool empty = start >= end;
    const int32_t length = GetTextLength();
    // The range takes in the paragraph's closing return as well, so 10 to 20 becomes 10 to 21. The
    // last paragraph has none to take in.
    if (end != length) ++end;
    const QMRangeSpec range(start, end);
    if (empty) ClearStyleOverrides(range);
    SetStyleSheetID(id, range);
    // The caret is selected again except for an empty paragraph at the very end of the text, such
    // as one with start, end and length all 20.
    if (!(empty && end == length)) RestoreCaret();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kFontChanged, nullptr);
}

// An empty style ID adds a new character and paragraph style pair and writes its ID back into the
// descriptor. For an existing ID, the change argument governs only the character style; the
// paragraph style is rewritten either way.
void QMTxTextFormatting::DefineStyle(const QMFontSpec& font, QMParagraphDesc& paragraph, QMChangeExisting change) {
    CheckEditable();
    PrepareDisplay();
    const TxDocRef document = GetEngineDocument();
    const TxGlobals* globals = TxGetGlobals(document);
    StyleRecords records = StyleRecordsOf(document, font);
    TxFontInfo& fontRecord = records.font;
    TxStyleInfo& style = records.style;

    // Starting from the defaults gives every field the descriptor does not cover a defined value.
    TxParInfo par = globals->defaultPar;
    par.justification = int16_t(paragraph.GetAlignment());
    par.lineSpacing = paragraph.GetSpacing();
    par.leftIndent = paragraph.GetLeftIndent();
    // The engine's value is measured across the page area, the descriptor's back from its right
    // side: a width of 468 and an indent of 36 give 432.
    par.rightIndent = PageAreaWidth(document) - paragraph.GetRightIndent();
    par.firstIndent = paragraph.GetFirstIndent();
    par.extraLeading = paragraph.GetLeading();
    // The flag is cleared as well as set, so that the defaults cannot decide it.
    if (paragraph.GetNewPage()) par.parFlags |= kTxParPageBreakBefore;
    else par.parFlags &= uint16_t(~kTxParPageBreakBefore);

    const QMStyleSheetID id = paragraph.GetStyleSheetID();
    int32_t styleID = id.GetStyleID();
    // The character style must be in place before space before is computed, because that
    // multiplies the descriptor's lines by this style's line height: 2 lines at 14 give 28.
    if (id.IsEmpty()) {
        styleID = TxAddNamedStyle(document, style, &fontRecord);
    } else if (change == QMChangeExisting::kYes) {
        TxChangeNamedStyle(document, styleID, style, &fontRecord, 0);
    }
    // The descriptor carries space before in lines of the style's font.
    par.spaceBefore = paragraph.GetSpaceBefore() * GetSpaceBeforeLineHeightOfStyle(styleID);
    if (id.IsEmpty()) {
        const int32_t parStyleID = TxAddNamedParStyle(document, par);
        paragraph.SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(styleID, parStyleID, true));
    } else {
        TxChangeNamedParStyle(document, id.GetParagraphStyleID(), par, DrawMode());
    }
    Post(QMNotificationNames::kParagraphStyleChanged);
    // A changed style can alter the height of the laid-out text, so the scroll position may need
    // pulling back.
    Post(QMNotificationNames::kCheckMaxScroll);
}

int32_t QMTxTextFormatting::MeasureTextWidth(const QMFontSpec& font, const std::string& text, QMMeasureAs as) {
    if (text.empty()) return 0;
    const TxDocRef document = GetEngineDocument();
    StyleRecords records = StyleRecordsOf(document, font);
    // Drops the tightening that StyleRecordsOf gives bold text, so kFormatted measures without it.
    if (as == QMMeasureAs::kFormatted) records.style.letterSpacing = 0;
    TxGlobals* globals = TxGetGlobals(document);
    // One more entry than there are bytes: 5 bytes have 6 positions, counting both ends.
    std::vector<int32_t> positions(text.size() + 1);
    // Measured as layout measures: on the engine's display device, at the
    // resolution text is laid out in.
    return TxCharacterPositions(globals, &globals->defaultDevice, &records.style, &records.font,
                                kTxPositionsCumulative, reinterpret_cast<const uint8_t*>(text.data()),
                                int32_t(text.size()), 0, 0, positions.data());
}

void QMTxTextFormatting::SetTab(const QMTabStop& tab, const QMRangeSpec& range) {
    CheckEditable();
    PrepareDisplay();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMGenericRange<int> selection = GetSelectionRange();
    const TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
    // The undo step is prepared before the engine changes the tabs, while the old ones are still
    // there.
    PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
    TxSetTab(GetEngineDocument(), &engineRange, TxTab{tab.kind, 0, tab.position, 0}, DrawMode());
    // Only an exact match counts as the selection: with 5 to 9 selected, a tab set on 5 to 8 is
    // reported as kText.
    const bool onSelection = resolved.GetStart() == selection.GetStart() && resolved.GetEnd() == selection.GetEnd();
    NotifyListener(onSelection ? QMTextChange::kSelectionTouched : QMTextChange::kText, QMDelivery::kLater);
}

std::vector<QMTabStop> QMTxTextFormatting::GetTabStops(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    const TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
    std::vector<int32_t> flags;
    const std::vector<TxTab> tabs = TxGetTabs(GetEngineDocument(), &engineRange, &flags);
    std::vector<QMTabStop> stops;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const int32_t kind = tabs[i].kind & kTxTabKindMask;
        if (kind == 0) continue;
        // Flags run parallel to the tabs; a tab with no flag of its own is reported as not
        // everywhere.
        const bool everywhere = i < flags.size() && flags[i] != 0;
        // Kinds 2 to 4 are kept and any other non-zero kind is reported as 1, so callers see only
        // 1 to 4.
        stops.push_back(QMTabStop{tabs[i].position, kind >= 2 && kind <= 4 ? kind : 1, everywhere});
    }
    return stops;
}
