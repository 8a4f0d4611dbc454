// Character and paragraph formats of a text object, read and applied as
// descriptors whose valid markers say which attributes hold throughout a
// range (reading) or which to change (applying); named style pairs; tabs.

#include <algorithm>
#include <cstdlib>

#include "QMEmbeddedRefIterator.h"
#include "QMFontMappingMgr.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxTextFormatting.h"
#include "QMTxUndo.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxFormat.h"
#include "TxInvalidate.h"
#include "TxGlobals.h"
#include "TxNamedStyles.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxShape.h"

namespace {

// Descriptors measure the right indent from the page area's left edge, the
// engine from its right edge.
int32_t PageAreaWidth(TxDocRef document) {
    const TxBlockRef page = TxGetPageArea(document);
    // Without a page area the width counts as 0. The conversion then merely changes the sign, and
    // reading and setting still undo each other.
    if (!page) return 0;
    const TxRect bounds = TxGetShapeBounds(page);
    return bounds.right - bounds.left;
}

// Serves for values and for masks alike. In a mask a zero field means "leave this attribute
// alone", so a mask must start cleared, or stray bits would change attributes nobody asked for.
TxParInfo ZeroPar() {
    TxParInfo record;
    TxClearParInfo(&record, 0);
    return record;
}

// The character style's counterpart of ZeroPar, with the same meaning of zero in a mask.
TxStyleInfo ZeroStyle() {
    TxStyleInfo record;
    TxClearStyleInfo(&record, 0);
    return record;
}

// The descriptor's space before, leading, spacing, alignment and page break
// into the engine's record, each field masked in only where it is valid.
void SetSpacingFields(const QMParagraphDesc& desc, TxParInfo& par, TxParInfo& mask) {
    // Values are copied whether valid or not, as a zero mask keeps them out of the record. A mask
    // of -1 has all bits set and lets the whole field through.
    par.spaceBefore = desc.GetSpaceBefore();
    mask.spaceBefore = desc.IsSpaceBeforeValid() ? -1 : 0;
    par.extraLeading = desc.GetLeading();
    mask.extraLeading = desc.IsLeadingValid() ? -1 : 0;
    par.lineSpacing = desc.GetSpacing();
    mask.lineSpacing = desc.IsSpacingValid() ? -1 : 0;
    par.justification = int16_t(desc.GetAlignment());
    mask.justification = desc.IsAlignmentValid() ? -1 : 0;
    par.parFlags = desc.GetNewPage() ? kTxParPageBreakBefore : 0;
    // The flags field is shared, so the mask names the page break's bit alone; a mask of -1 would
    // also wipe flags such as kTxParKeepWithNext.
    mask.parFlags = desc.IsPageBreakValid() ? kTxParPageBreakBefore : 0;
}

}  // namespace

QMFontDesc QMTxTextFormatting::GetCharFormat(const QMRangeSpec& range) {
    // Resolved once, so that all the queries below look at the same offsets.
    const QMRangeSpec literal(ResolveRange(range));
    const QMEmbeddedRefIterator attributes(TextObject());
    const QMUniformValue<std::string> name = attributes.GetFontName(literal);
    const QMUniformValue<int32_t> size = attributes.GetPointSize(literal);
    const QMStyleBits bits = attributes.GetStyleBits(literal);
    const QMUniformValue<QMColor> text = attributes.GetTextColor(literal);
    const QMUniformValue<QMColor> back = attributes.GetBackgroundColor(literal);
    const QMUniformValue<int32_t> custom = attributes.GetCustomStyle(literal);
    const QMUniformValue<int32_t> adornment = attributes.GetAdornmentStyle(literal);
    const QMFontSpec spec(name.value, size.value, bits.bits, text.value, back.value, custom.value, adornment.value);
    QMFontDesc desc = QMFontDesc::QMFontDescFromSpec(spec);
    // The markers carry what the values cannot: whether they hold throughout. For a range with 10
    // and 12 point text the size is marked not valid, and SetCharFormat with this descriptor then
    // leaves both sizes alone.
    desc.SetFontValid(name.uniform);
    desc.SetSizeValid(size.uniform);
    // Styles are judged bit by bit: where bold holds throughout and italic in part, the bold bit
    // is valid and the italic one is not.
    desc.SetValidStyles(bits.uniformBits);
    desc.SetTextColorValid(text.uniform);
    desc.SetBackgroundColorValid(back.uniform);
    desc.SetCustomStyleValid(custom.uniform);
    desc.SetAdornmentStyleValid(adornment.uniform);
    return desc;
}

bool QMTxTextFormatting::SetCharFormat(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) {
    CheckEditable();
    const QMRangeSpec literal(ResolveRange(range));
    // The step must come before the first change to the runs. Callers that pass kNo have to cover
    // the change with a step of their own if it is to be undone.
    if (prepareUndo == QMPrepareUndo::kYes) PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
    QMEmbeddedRefIterator attributes(TextObject());
    const int32_t drawMode = DrawMode();
    // The name goes through the font mapping first and is set apart from the other attributes.
    if (desc.IsFontValid()) attributes.SetFontName(QMMapFontName(desc.GetName()), drawMode, literal);
    // The other attributes go in together, in one pass over the runs.
    attributes.SetStyleFields(desc, drawMode, literal);
    // Adornments (misspelling marks and the like) are not the writer's
    // format: they change the text silently.
    const bool counted = desc.IsFontValid() || desc.IsSizeValid() || desc.GetValidStyles() != 0 ||
                         desc.IsTextColorValid() || desc.IsBackgroundColorValid() || desc.IsCustomStyleValid();
    // The adornment has been applied by now; false means that nothing of the writer's format was
    // asked for, and SetFontDesc then tells the listener nothing. The answer rests on the
    // descriptor's markers, not on whether the text really looks different.
    if (!counted) return false;
    Post(QMNotificationNames::kFontChanged);
    Post(QMNotificationNames::kCheckMaxScroll);
    // The text counts as changed here just when the change can be undone; with kNo that notice is
    // left to the caller.
    if (prepareUndo == QMPrepareUndo::kYes) Post(QMNotificationNames::kTextChanged);
    return true;
}

void QMTxTextFormatting::SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) {
    const DisplayBracket bracket(*this);
    // Both ranges are taken before the change, and SetCharFormat gets the resolved one, so the
    // comparison below speaks of the characters that were formatted.
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMGenericRange<int> selection = GetSelectionRange();
    if (!SetCharFormat(desc, QMRangeSpec(resolved), prepareUndo)) return;
    const bool onSelection = resolved.GetStart() == selection.GetStart() && resolved.GetEnd() == selection.GetEnd();
    NotifyListener(onSelection ? QMTextChange::kSelectionTouched : QMTextChange::kText, QMDelivery::kLater);
}

QMStyleSheetID QMTxTextFormatting::GetStyleSheetID(const QMRangeSpec& range) {
    const TxDocRef document = GetEngineDocument();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMGenericRange<int> selection = GetSelectionRange();
    // The styles are looked up at one offset, the range's start, which must lie within the text
    // even if the caller's range does not.
    const int32_t start = std::clamp(resolved.GetStart(), 0, GetTextLength());
    const bool atCaret = selection.GetStart() == selection.GetEnd() && resolved.GetStart() == selection.GetStart() &&
                         resolved.GetEnd() == selection.GetEnd();
    // At the caret the style that typing will use answers.
    const int32_t styleIndex = atCaret ? TxGetCurrentStyleIndex(document) : TxStyleIndexAt(document, start);
    // A stored id may be negative; the sign is dropped, so -7 and 7 answer the same style.
    const int32_t styleID = std::abs(TxGetStyleRecord(document, styleIndex).namedStyleId);
    const int32_t parStyleID = std::abs(TxGetParRecord(document, TxParIndexAt(document, start)).namedStyleId);
    // Consistency looks at paragraph runs alone: two character styles within one paragraph format
    // still count as consistent.
    const bool consistent = TxRunsUniform(document, TxRunKind::Paragraph, start, resolved.GetEnd());
    return QMStyleSheetID::QMStyleSheetIDWithValues(styleID, parStyleID, consistent);
}

QMParagraphDesc QMTxTextFormatting::GetParagraphFormat(const QMRangeSpec& range) {
    const TxDocRef document = GetEngineDocument();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const TxRange engineRange = QMRangeToEngine(resolved);
    QMParagraphDesc desc;
    const QMStyleSheetID id = GetStyleSheetID(QMRangeSpec(resolved));
    desc.SetStyleSheetID(id);
    // In a range of unlike paragraphs the id is the one found at the start, kept in the descriptor
    // but marked not valid.
    desc.SetStyleSheetIDValid(id.IsConsistent());

    TxParIndents indents;
    TxParIndents indentMask;
    // The engine fills values and mask together; a mask field other than zero means that the value
    // holds throughout the range.
    TxGetParIndents(document, &engineRange, &indents, &indentMask, nullptr, nullptr);
    desc.SetFirstIndent(indents.first);
    desc.SetFirstIndentValid(indentMask.first != 0);
    desc.SetLeftIndent(indents.left);
    desc.SetLeftIndentValid(indentMask.left != 0);
    // With a page area 500 wide, an engine indent of 20 reads as 480. SetParagraphFormat turns 480
    // back into 20 by the same subtraction.
    desc.SetRightIndent(PageAreaWidth(document) - indents.right);
    desc.SetRightIndentValid(indentMask.right != 0);

    TxParInfo par = ZeroPar();
    TxParInfo mask = ZeroPar();
    TxGetParInfo(document, &engineRange, false, &par, &mask);
    desc.SetSpaceBefore(par.spaceBefore);
    desc.SetSpaceBeforeValid(mask.spaceBefore != 0);
    desc.SetLeading(par.extraLeading);
    desc.SetLeadingValid(mask.extraLeading != 0);
    desc.SetSpacing(par.lineSpacing);
    desc.SetSpacingValid(mask.lineSpacing != 0);
    // Value and mask are both tested for the one bit, so other paragraph flags do not show up as a
    // page break.
    desc.SetNewPage((par.parFlags & kTxParPageBreakBefore) != 0);
    desc.SetPageBreakValid((mask.parFlags & kTxParPageBreakBefore) != 0);
    desc.SetAlignment(par.justification);
    desc.SetAlignmentValid(mask.justification != 0);
    return desc;
}

void QMTxTextFormatting::SetParagraphFormat(const QMParagraphDesc& desc, const QMRangeSpec& range) {
    CheckEditable();
    const TxDocRef document = GetEngineDocument();
    const QMGenericRange<int> resolved = ResolveRange(range);
    const QMRangeSpec literal(resolved);
    const TxRange engineRange = QMRangeToEngine(resolved);
    PrepareDisplay();
    // The format as it stands, read before anything is set; the comparisons below use it to leave
    // out steps and engine calls that would change nothing.
    const QMParagraphDesc current = GetParagraphFormat(literal);
    bool changed = false;

    // The named style goes first, since the indents and spacing set after it are meant to lie on
    // top of it.
    if (desc.IsStyleSheetIDValid() && !desc.MatchesStyleSheetID(current)) {
        SetStyleSheetID(desc.GetStyleSheetID(), literal);
        changed = true;
    }

    // An attribute the descriptor does not mark valid counts as matching. One valid indent that
    // differs is enough to set the group, and the mask then lets all the valid ones through.
    const bool indentsMatch = (!desc.IsFirstIndentValid() || desc.MatchesFirstIndent(current)) &&
                              (!desc.IsLeftIndentValid() || desc.MatchesLeftIndent(current)) &&
                              (!desc.IsRightIndentValid() || desc.MatchesRightIndent(current));
    if (!indentsMatch) {
        // The members are given in the order left, right, first. The mask below must keep that
        // order, or one indent's marker would govern another.
        TxParIndents indents{desc.GetLeftIndent(), PageAreaWidth(document) - desc.GetRightIndent(),
                             desc.GetFirstIndent()};
        TxParIndents mask{desc.IsLeftIndentValid() ? -1 : 0, desc.IsRightIndentValid() ? -1 : 0,
                          desc.IsFirstIndentValid() ? -1 : 0};
        // Indents and spacing each get a step of their own, and it is prepared just when that
        // group differs, so an unchanged group leaves no empty step.
        PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
        TxSetParIndents(document, &engineRange, indents, mask, DrawMode());
        changed = true;
    }

    // The same test for the attributes that live in the paragraph record; they go in together with
    // one engine call.
    const bool othersMatch = (!desc.IsSpaceBeforeValid() || desc.MatchesSpaceBefore(current)) &&
                             (!desc.IsLeadingValid() || desc.MatchesLeading(current)) &&
                             (!desc.IsSpacingValid() || desc.MatchesSpacing(current)) &&
                             (!desc.IsAlignmentValid() || desc.MatchesAlignment(current)) &&
                             (!desc.IsPageBreakValid() || desc.MatchesNewPage(current));
    if (!othersMatch) {
        TxParInfo par = ZeroPar();
        TxParInfo mask = ZeroPar();
        SetSpacingFields(desc, par, mask);
        PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
        TxSetParInfo(document, &engineRange, par, mask, DrawMode());
        changed = true;
    }
    // A format that was already there changes nothing: the document must
    // not count as modified.
    if (changed) NotifyListener(QMTextChange::kSelectionTouched, QMDelivery::kLater);
    // Posted even when nothing changed, unlike the listener's notice.
    Post(QMNotificationNames::kCheckMaxScroll);
}

void QMTxTextFormatting::FormatParagraphs(const QMParagraphDesc& desc, const std::vector<QMTabStop>& tabs,
                                const QMRangeSpec& range) {
    CheckEditable();
    const TxDocRef document = GetEngineDocument();
    const QMGenericRange<int> resolved = ResolveRange(range);
    PrepareDisplay();
    // Before the pass over the records, so that the valid fields and the tabs are laid over what
    // the style brings.
    if (desc.IsStyleSheetIDValid()) SetStyleSheetID(desc.GetStyleSheetID(), QMRangeSpec(resolved));
    // The fields SetParagraphFormat sets, as it sets them, and the tabs as
    // SetTab sets each.
    TxParInfo par = ZeroPar();
    TxParInfo mask = ZeroPar();
    par.leftIndent = desc.GetLeftIndent();
    mask.leftIndent = desc.IsLeftIndentValid() ? -1 : 0;
    // Stored as the engine measures it: with a width of 500 a descriptor's 480 becomes 20.
    par.rightIndent = PageAreaWidth(document) - desc.GetRightIndent();
    mask.rightIndent = desc.IsRightIndentValid() ? -1 : 0;
    par.firstIndent = desc.GetFirstIndent();
    mask.firstIndent = desc.IsFirstIndentValid() ? -1 : 0;
    SetSpacingFields(desc, par, mask);
    std::vector<TxTab> engineTabs;
    for (const QMTabStop& tab : tabs) engineTabs.push_back(TxTab{tab.kind, 0, tab.position, 0});
    bool changed = false;
    // Prepared without knowing yet whether a record will differ; that comes out during the pass,
    // when it would be too late to record the old state.
    PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
    const TxRange engineRange = QMRangeToEngine(resolved);
    // One pass does what SetParagraphFormat and a call for each tab would do in several. The
    // function gets a record to alter and answers whether it did.
    TxFormatDetail::ChangeParRecords(
        document, &engineRange,
        [&](TxParInfo& record, int32_t) {
            bool one = TxMergeMasked(&record, par, mask);
            // With |= each tab is applied even if the merge has already changed the record; a
            // short-circuiting || would skip the tabs from then on.
            for (const TxTab& tab : engineTabs) one |= TxApplyTab(record, tab);
            // `one` answers for this record, `changed` gathers over all of them and decides about
            // the notice.
            changed |= one;
            return one;
        },
        DrawMode());
    if (changed) NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    Post(QMNotificationNames::kCheckMaxScroll);
}

void QMTxTextFormatting::KeepWithNext(const std::vector<int32_t>& paragraphOffsets) {
    // An empty list returns before the check, so it is accepted by a read-only text too.
    if (paragraphOffsets.empty()) return;
    CheckEditable();
    PrepareDisplay();
    const TxDocRef document = GetEngineDocument();
    const auto keep = [](TxParInfo& par, int32_t) {
        // A paragraph that has the flag already answers false, which tells the engine that this
        // record did not change.
        if (par.parFlags & kTxParKeepWithNext) return false;
        par.parFlags |= kTxParKeepWithNext;
        return true;
    };
    // Each change alone would tidy the records and lay the whole text out
    // again (a kept paragraph moves the paragraphs around it); one pass
    // does for all.
    std::vector<TxRange> ranges;
    ranges.reserve(paragraphOffsets.size());
    // An empty range is enough to name the paragraph at its offset, as the flag belongs to the
    // paragraph as a whole.
    for (const int32_t offset : paragraphOffsets) ranges.push_back(TxRange{offset, offset});
    // The pass itself gets 0 where the other calls pass DrawMode(); the invalidation of the whole
    // text after it takes care of what is shown.
    TxFormatDetail::ChangeParRecordsInRanges(document, ranges, keep, 0, false);
    TxInvalidateAllText(document);
    NotifyListener(QMTextChange::kText, QMDelivery::kLater);
}

void QMTxTextFormatting::SetStyleSheetID(const QMStyleSheetID& id, const QMRangeSpec& range) {
    CheckEditable();
    // One resolved range serves both styles, so they land on the same characters. No notice is
    // sent from here; SetParagraphFormat sends its own after calling this.
    const TxRange engineRange = QMRangeToEngine(ResolveRange(range));
    PrepareDisplay();
    // Id 0 names no style: nothing to apply.
    if (id.GetStyleID() != 0) {
        // Character and paragraph style are separate engine calls, each with its own step before
        // it: an id pair with both set records two steps, a pair of zeros none.
        PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
        TxApplyNamedStyle(GetEngineDocument(), &engineRange, id.GetStyleID(), DrawMode());
    }
    if (id.GetParagraphStyleID() != 0) {
        PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
        TxApplyNamedParStyle(GetEngineDocument(), &engineRange, id.GetParagraphStyleID(), DrawMode());
    }
}

// Works by masks: in both records the named style's id is the one field let through, and its value
// is zero. Text and paragraphs lose their tie to a named style, while font, size, indents and the
// rest stay as they are.
void QMTxTextFormatting::ClearStyleOverrides(const QMRangeSpec& range) {
    CheckEditable();
    const TxRange engineRange = QMRangeToEngine(ResolveRange(range));
    PrepareDisplay();
    TxStyleInfo style = ZeroStyle();
    TxStyleInfo styleMask = ZeroStyle();
    // All bits set, so the zero id in `style` replaces whatever id is stored; every other mask
    // field stays zero.
    styleMask.namedStyleId = -1;
    PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
    TxSetStyleInfo(GetEngineDocument(), &engineRange, style, styleMask, DrawMode());
    TxParInfo par = ZeroPar();
    TxParInfo parMask = ZeroPar();
    parMask.namedStyleId = -1;
    // The second step belongs to the paragraph records, as the one above covers the character
    // styles alone.
    PrepareUndo(QMTxStepKind::kFormat, QMUndoStepValues{});
    TxSetParInfo(GetEngineDocument(), &engineRange, par, parMask, DrawMode());
}
