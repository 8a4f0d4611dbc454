/*
 * Manages named styles, named paragraph formats and the style sheet entries that pair them. A
 * named record sits in the same list as ordinary formatting and carries a positive id; a record
 * based on it carries the negated id. Changing a definition rewrites those based-on records in
 * place, after which equal records are merged, unused ones tidied and the affected text marked.
 * List indexes and references can go stale when records are added or tidied, so they are fetched
 * again. A style sheet entry holds a use of the records it names, and entry numbers start at 1.
 */
#include "TxNamedStyles.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxDocumentRecord_p.h"
#include "TxFormat.h"
#include "TxInvalidate.h"
#include "TxLinkRecord.h"
#include "TxMeasureCache.h"
#include "TxProcTable.h"
#include "TxNamedRecords_p.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"

namespace {

using namespace TxNamedRecords;

// --- finding named records ---

void RaiseChangeCount(TxDocRef document) { TxDocLock(document)->changeCount += 1; }

// Keeps the lists interned after records were changed in place: runs of a
// record that now equals an earlier one move to the earlier one, and the
// tidy removes the later.
template <class Record>
void MergeDuplicates(TxDocRef document, TxRunKind kind, TxBlockRef list, bool (*same)(const Record&, const Record&)) {
    int32_t count = TxGetBlockCount(list);
    // target[j] is the record that runs using j should use from now on, j itself unless an earlier
    // one is equal. For records A, B and a second A it becomes {0, 1, 0}.
    std::vector<int32_t> target(static_cast<size_t>(count), 0);
    bool any = false;
    for (int32_t j = 0; j < count; ++j) {
        target[size_t(j)] = j;
        Record b;
        TxGetElement(list, j, &b);
        // A named record keeps its place even when an earlier one looks the same, because it is
        // found by its own flag and id.
        if (b.recordState & kTxRecordNamedStyle) continue;
        // Searching from the front picks the earliest equal record.
        for (int32_t i = 0; i < j; ++i) {
            Record a;
            TxGetElement(list, i, &a);
            if (same(a, b)) {
                target[size_t(j)] = i;
                any = true;
                break;
            }
        }
    }
    // Without duplicates neither the runs nor the list are touched, and no tidy takes place.
    if (!any) return;
    TxRunList::Context c = TxRunList::Open(document, kind);
    for (TxStyleRun& run : c.runs) {
        int32_t to = target[run.index];
        if (to != run.index) {
            // Needs both the old and the new index, so it comes before the run's index is
            // overwritten.
            TxRunList::Move(c, run.index, to);
            run.index = uint16_t(to);
        }
    }
    TxRunList::Write(c.block, c.runs);
    if (kind == TxRunKind::Style) {
        TxDocLock d(document);
        // The document's current style is an index too and follows the same table. This must
        // happen before the tidy, while the indexes still fit `target`. The clamp keeps a value
        // outside the list from reading past the table: with 5 records, 7 is treated as 4.
        d->currentStyle = int16_t(target[size_t(std::clamp<int32_t>(d->currentStyle, 0, count - 1))]);
    }
    TxTidyRuns(document, kind == TxRunKind::Style ? TxTidy::Styles : TxTidy::Paragraphs);
}

// The offsets covered by runs whose record carries the id (either sign).
TxRange RangeOfId(TxDocRef document, TxRunKind kind, TxBlockRef list, int32_t id) {
    // Runs at 0, 10 and 20 with ids 3, 0 and -3, and the closing run at 30, give [0,30) for id 3.
    // The result is one span from the first match to the last, including what lies between.
    std::vector<TxStyleRun> runs = TxGetRuns(document, kind);
    // Start above end means that nothing was found. MarkChanged tests for this, and the min and
    // max below need no special first case.
    TxRange range{INT32_MAX, 0};
    // The last run only supplies the end of the one before it and is not examined itself.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        int32_t named = kind == TxRunKind::Style ? TxLists::Style(list, runs[i].index).namedStyleId
                                                 : TxLists::Par(list, runs[i].index).namedStyleId;
        if (std::abs(named) != id) continue;
        range.start = std::min(range.start, runs[i].offset);
        range.end = std::max(range.end, runs[i + 1].offset);
    }
    return range;
}

// The offsets shown through the named style without carrying its id: runs
// whose style is based on it and links whose current style it is.
TxRange DisplayRangeOfId(TxDocRef document, TxBlockRef styles, int32_t id) {
    TxRange range{INT32_MAX, 0};
    auto widen = [&](int32_t start, int32_t end) {
        range.start = std::min(range.start, start);
        range.end = std::max(range.end, end);
    };
    std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        if (TxLists::Style(styles, runs[i].index).attributes[kTxAttrBasedOn] == id)
            widen(runs[i].offset, runs[i + 1].offset);
    TxBlockRef lists[2];
    {
        // Both references are copied in this short scope, so the document is no longer locked
        // while the link records are read.
        TxDocLock d(document);
        lists[0] = d->linkSources;
        lists[1] = d->linkTargets;
    }
    for (TxBlockRef list : lists) {
        // The last record is the list's end marker.
        for (int32_t i = 0, n = TxGetBlockCount(list); i + 1 < n; ++i) {
            TxLinkRecord link;
            TxGetElement(list, i, &link);
            // Only the style a link shows now counts; one that merely lists the id among its
            // choices does not change on screen.
            if (link.currentStyle == id) widen(link.start, link.end);
        }
    }
    return range;
}

// Spans the gap between two separate ranges as well. A range that found nothing, {INT32_MAX, 0},
// leaves the other unchanged: with {5, 9} the result is {5, 9}.
TxRange Union(TxRange a, TxRange b) { return {std::min(a.start, b.start), std::max(a.end, b.end)}; }

// The records changed in place: the text they show is measured and laid
// out again.
void MarkChanged(TxDocRef document, TxRange range, int32_t drawMode = kTxDrawNothing) {
    // No text uses the record, so there is nothing to measure or draw.
    if (range.start > range.end) return;
    TxInvalidateText(document, range.start, range.end);
    TxRedrawText(document, range.start, -1, drawMode);
}

// --- style sheet entries ---

std::vector<TxStyleSheet> ReadSheets(TxBlockRef sheets) {
    std::vector<TxStyleSheet> entries(size_t(TxGetBlockCount(sheets)));
    for (size_t i = 0; i < entries.size(); ++i) TxGetElement(sheets, int32_t(i), &entries[i]);
    return entries;
}

void WriteSheets(TxBlockRef block, const std::vector<TxStyleSheet>& entries) {
    TxSetBlockCount(block, int32_t(entries.size()));
    // With no entries left there is nothing to copy, so the block is not locked.
    if (entries.empty()) return;
    TxBlockLock lock(block);
    std::copy(entries.begin(), entries.end(), lock.As<TxStyleSheet>());
}

TxBlockRef SheetsOf(TxDocRef document) { return TxDocLock(document)->styleSheets; }

// A name as an entry stores it: at most 63 characters, zero-filled.
void StoreName(TxStyleSheet& entry, const char* name) {
    // Clearing the whole field first removes the tail of a longer old name and leaves a zero in
    // the last byte.
    std::memset(entry.name, 0, sizeof entry.name);
    if (name) std::memcpy(entry.name, name, std::min<size_t>(std::strlen(name), kTxStyleSheetNameBytes - 1));
}

std::string NameOf(const TxStyleSheet& entry) { return std::string(entry.name, strnlen(entry.name, sizeof entry.name)); }

// An entry holds one use of each named record it names; the entry number
// is written into those records.
void HoldIds(TxDocRef document, int32_t styleId, int32_t parStyleId, int32_t delta, int32_t entryNumber) {
    // A delta of 1 takes a use and -1 gives it back; 0 only writes a new entry number, as after a
    // deletion. An id of 0, or one no longer in the list, is not found and is passed over.
    TxLists::Lists lists = TxLists::Of(document);
    int32_t s = FindNamed<TxStyleInfo>(lists.styles, styleId);
    if (s >= 0) {
        TxLists::AdjustStyleUse(lists.styles, s, delta);
        TxLists::Style(lists.styles, s).styleSheetEntry = entryNumber;
    }
    int32_t p = FindNamed<TxParInfo>(lists.pars, parStyleId);
    if (p >= 0) {
        TxLists::AdjustParUse(lists.pars, p, delta);
        TxLists::Par(lists.pars, p).styleSheetEntry = entryNumber;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Named styles.

int32_t TxGetMaxNamedStyleId(TxDocRef document) { return MaxNamedId<TxStyleInfo>(document); }

// Ids continue from the highest one in use: with 1, 2 and 5 present the next is 6, and the gap is
// not filled. A result of 0 means that the ids have run out and nothing was added.
int32_t TxAddNamedStyle(TxDocRef document, const TxStyleInfo& style, const TxFontInfo* font) {
    TxStyleInfo named = style;
    int32_t id = TxGetMaxNamedStyleId(document) + 1;
    if (id > INT16_MAX) return 0;  // ids are 16-bit values
    named.namedStyleId = id;
    // The flag, together with the id, is what FindNamed looks for; without it the new record could
    // not be found by name.
    named.recordState |= kTxRecordNamedStyle;
    if (font != nullptr) {
        int32_t index = TxAddFontRecord(document, *font);
        // If the font could not be added, the font index that came with the style stays.
        if (index >= 0) named.fontIndex = int16_t(index);
    }
    TxAddStyleRecord(0, document, named, kTxAddNamedStyle);
    RaiseChangeCount(document);
    return id;
}

bool TxGetNamedStyle(TxDocRef document, int32_t id, TxStyleInfo* style) { return GetNamed(document, id, style); }

void TxChangeNamedStyle(TxDocRef document, int32_t id, const TxStyleInfo& style, const TxFontInfo* font,
                        int32_t drawMode) {
    // Works in three stages: build and store the new definition, carry the change into the records
    // based on it, then merge, tidy and mark the text. An unknown id changes nothing.
    TxLists::Lists lists = TxLists::Of(document);
    int32_t index = FindNamed<TxStyleInfo>(lists.styles, id);
    if (index < 0) return;
    // The working copies are this call's own, so a record procedure that
    // re-enters the engine cannot disturb them.
    const TxStyleInfo oldDefinition = TxLists::Style(lists.styles, index);
    TxStyleInfo definition = style;
    // The caller supplies the look only. Identity, state, use count and style sheet entry come
    // from the stored record, so whatever the caller's struct holds in those fields is ignored.
    definition.namedStyleId = id;
    definition.recordState = oldDefinition.recordState;
    definition.useCount = oldDefinition.useCount;
    definition.spare = oldDefinition.spare;
    definition.styleSheetEntry = oldDefinition.styleSheetEntry;
    definition.smallCapsCompanion = oldDefinition.smallCapsCompanion;
    // A definition without a font procedure takes over the whole set of old procedures, not just
    // that one.
    if (definition.procs[kTxStyleProcFont] == 0) std::memcpy(definition.procs, oldDefinition.procs, sizeof definition.procs);
    if (font != nullptr) {
        int32_t fontIndex = TxAddFontRecord(document, *font);
        if (fontIndex >= 0) definition.fontIndex = int16_t(fontIndex);
        // Fetched again because the earlier values were read before the font record was added.
        lists = TxLists::Of(document);
    }
    // A negative font index falls back to font 0.
    TxFontInfo fontRecord = TxGetFontRecord(document, std::max<int32_t>(definition.fontIndex, 0));
    auto fontProc = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(definition.procs[kTxStyleProcFont]);
    // The font procedure fills in the metrics, so it runs on the working copy after the font is
    // settled and before the definition is stored.
    if (fontProc) fontProc(document, &definition, &fontRecord);
    // The definition's own uses move to the companion of its new form, as
    // when the name was added.
    if (TxLists::HasCompanion(oldDefinition, index))
        TxLists::AdjustStyleUse(lists.styles, oldDefinition.smallCapsCompanion, -oldDefinition.useCount);
    // Cleared so that a definition without small caps keeps no link to its old companion; it is
    // set again below when small caps are on.
    definition.smallCapsCompanion = 0;
    if (definition.attributes[kTxAttrSmallCaps] != 0) {
        definition.smallCapsCompanion =
            TxAddStyleRecord(0, document, TxMakeSmallCapsCompanion(definition), kTxAddFormatting);
        lists = TxLists::Of(document);
        // A companion carries the same uses as its style. For a definition with 7 uses, the old
        // companion lost 7 above and the new one gains 7 here.
        TxLists::AdjustStyleUse(lists.styles, definition.smallCapsCompanion, definition.useCount);
    }
    TxLists::Style(lists.styles, index) = definition;

    // The count is read once, so the loop does not run on into records that raise it meanwhile.
    for (int32_t i = 0, n = TxGetBlockCount(lists.styles); i < n; ++i) {
        TxStyleInfo record = TxLists::Style(lists.styles, i);
        if (record.namedStyleId != -id || (record.styleFlags & kTxStyleEmbed)) continue;
        // The fields that still equal the old definition follow the new one.
        TxStyleInfo follow;
        // Starts with every field selected; the comparison leaves selected only what the record
        // still shares with the old definition. If the old definition was 12 point bold and the
        // record is 12 point plain, a change to 14 point bold makes the record 14 point and leaves
        // it plain.
        TxClearStyleInfo(&follow, 0xFF);
        TxStyleInfo asNamed = record;
        asNamed.namedStyleId = id;
        TxMaskCompare(oldDefinition, asNamed, &follow);
        // These two fields are not formatting: the record must keep its negated id and its own
        // companion, so neither is taken from the definition.
        follow.namedStyleId = 0;
        follow.smallCapsCompanion = 0;
        // Noted before the merge, which can switch small caps on or off in the working copy.
        bool hadSmallCaps = TxLists::HasCompanion(record, i);
        int32_t oldCompanion = record.smallCapsCompanion;
        TxMergeMasked(&record, definition, follow);
        // The merge may have brought in another font, so the metrics are worked out again for this
        // record.
        TxFontInfo recordFont = TxGetFontRecord(document, std::max<int32_t>(record.fontIndex, 0));
        auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(record.procs[kTxStyleProcFont]);
        if (proc) proc(document, &record, &recordFont);
        bool hasSmallCaps = record.attributes[kTxAttrSmallCaps] != 0;
        // The old companion is released by the count in the list, before the record itself is
        // replaced.
        if (hadSmallCaps) TxLists::AdjustStyleUse(lists.styles, oldCompanion, -TxLists::Style(lists.styles, i).useCount);
        if (hasSmallCaps) {
            // The companion of the changed record, made like any companion.
            record.smallCapsCompanion =
                TxAddStyleRecord(0, document, TxMakeSmallCapsCompanion(record), kTxAddFormatting);
            lists = TxLists::Of(document);
        }
        // Taken from the list rather than the working copy, which dates from before the procedure
        // and the added companion and could bring back an outdated count.
        int32_t uses = TxLists::Style(lists.styles, i).useCount;
        record.useCount = uses;
        TxLists::Style(lists.styles, i) = record;
        if (hasSmallCaps) TxLists::AdjustStyleUse(lists.styles, record.smallCapsCompanion, uses);
    }
    // Following the definition can make records equal: one set to 14 point by hand and one that
    // just moved from 12 to 14 may now be the same.
    MergeDuplicates<TxStyleInfo>(document, TxRunKind::Style, lists.styles, &TxSameStyle);
    // The merge tidies only when it finds duplicates, so the styles are tidied here in either
    // case.
    TxTidyRuns(document, TxTidy::Styles);
    RaiseChangeCount(document);
    // Fetched after the tidy, because the ranges below are found through the current run indexes.
    const TxBlockRef styles = TxLists::Of(document).styles;
    MarkChanged(document,
                Union(RangeOfId(document, TxRunKind::Style, styles, id), DisplayRangeOfId(document, styles, id)),
                drawMode);
}

void TxApplyNamedStyle(TxDocRef document, const TxRange* range, int32_t id, int32_t drawMode) {
    TxStyleInfo named;
    if (!TxGetNamedStyle(document, id, &named)) return;
    TxStyleInfo mask;
    // Every field is selected, so the whole definition is applied and not just the parts that
    // differ.
    TxClearStyleInfo(&mask, 0xFF);
    // Has to stay alive during the format call below, which is why it is a named local and not a
    // temporary.
    const TxFormatDetail::KeepLocalChangesScope keep(document);
    TxFormatDetail::FormatStyleRange(document, range, named, mask, true, drawMode);
}

void TxRemoveNamedStyle(TxDocRef document, int32_t id) {
    TxLists::Lists lists = TxLists::Of(document);
    int32_t index = FindNamed<TxStyleInfo>(lists.styles, id);
    if (index < 0) return;
    // This reference points into the list itself, so it is not used again once the calls that can
    // rearrange the list begin.
    TxStyleInfo& record = TxLists::Style(lists.styles, index);
    record.namedStyleId = 0;
    // Without the flag the record is ordinary formatting, so text that uses it keeps its look and
    // the merge below may join it to an equal record.
    record.recordState &= ~kTxRecordNamedStyle;
    // Gives back the use held for the name, before the merge and the tidy look at the record.
    TxLists::AdjustStyleUse(lists.styles, index, -1);
    MergeDuplicates<TxStyleInfo>(document, TxRunKind::Style, lists.styles, &TxSameStyle);
    TxTidyRuns(document, TxTidy::Styles);
    RaiseChangeCount(document);
    // Text based on the name, or linked in it, no longer shows it.
    MarkChanged(document, DisplayRangeOfId(document, TxLists::Of(document).styles, id));
}

int32_t TxCountNamedStyles(TxDocRef document) { return CountNamed<TxStyleInfo>(document); }

// Here n counts from 0, unlike style sheet numbers. Past the last named style the result is 0,
// which is how the count finds its end.
int32_t TxGetNamedStyleByIndex(TxDocRef document, int32_t n, TxStyleInfo* style) {
    return NamedByIndex(document, n, style);
}

// The id is reported without its sign, so text carrying the style and text merely based on it give
// the same answer. It is written even when the result is false, and then does not describe the
// whole range.
bool TxGetRangeNamedStyle(TxDocRef document, const TxRange* range, int32_t* id) {
    return RangeNamedId<TxStyleInfo>(document, range, id);
}

// A null mask compares all the fields except those that are never part of a search, such as the id
// and the font metrics. The first match in list order wins; 0 means none.
int32_t TxFindNamedStyle(TxDocRef document, const TxStyleInfo& style, const TxStyleInfo* mask) {
    return FindMatchingNamed(document, style, mask);
}

// ---------------------------------------------------------------------------
// Named paragraph styles.

int32_t TxGetMaxNamedParStyleId(TxDocRef document) { return MaxNamedId<TxParInfo>(document); }

// Paragraph formats are numbered separately from styles, so a style and a paragraph format may
// both have id 1.
int32_t TxAddNamedParStyle(TxDocRef document, const TxParInfo& par) {
    TxParInfo named = par;
    int32_t id = TxGetMaxNamedParStyleId(document) + 1;
    if (id > INT16_MAX) return 0;
    named.namedStyleId = id;
    named.recordState |= kTxRecordNamedStyle;
    TxAddParRecord(0, document, named, kTxAddNamedStyle);
    RaiseChangeCount(document);
    return id;
}

bool TxGetNamedParStyle(TxDocRef document, int32_t id, TxParInfo* par) { return GetNamed(document, id, par); }

void TxChangeNamedParStyle(TxDocRef document, int32_t id, const TxParInfo& par, int32_t drawMode) {
    TxBlockRef pars = TxLists::Of(document).pars;
    int32_t index = FindNamed<TxParInfo>(pars, id);
    if (index < 0) return;
    // A copy, because the old values are still needed for the comparisons after the new definition
    // has replaced them in the list.
    const TxParInfo oldDefinition = TxLists::Par(pars, index);
    TxParInfo definition = par;
    definition.namedStyleId = id;
    definition.recordState = oldDefinition.recordState;
    definition.useCount = oldDefinition.useCount;
    definition.styleSheetEntry = oldDefinition.styleSheetEntry;
    TxLists::Par(pars, index) = definition;
    for (int32_t i = 0, n = TxGetBlockCount(pars); i < n; ++i) {
        TxParInfo record = TxLists::Par(pars, i);
        if (record.namedStyleId != -id) continue;
        TxParInfo follow;
        TxClearParInfo(&follow, 0xFF);
        TxParInfo asNamed = record;
        asNamed.namedStyleId = id;
        // The same rule as for styles: fields still equal to the old definition take the new
        // value, and fields changed locally stay.
        TxMaskCompare(oldDefinition, asNamed, &follow);
        follow.namedStyleId = 0;
        TxMergeMasked(&record, definition, follow);
        TxLists::Par(pars, i) = record;
    }
    MergeDuplicates<TxParInfo>(document, TxRunKind::Paragraph, pars, &TxSamePar);
    RaiseChangeCount(document);
    // Paragraph formats are not shown through links or a based-on attribute, so the range carrying
    // the id is enough.
    MarkChanged(document, RangeOfId(document, TxRunKind::Paragraph, TxLists::Of(document).pars, id), drawMode);
    // Where pages repeat downwards, a paragraph kept with the next one or
    // starting a page moves the paragraphs around it, in whatever block.
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    const uint16_t pageRules = kTxParKeepWithNext | kTxParPageBreakBefore;
    // The exclusive or keeps only the bits that differ. If the new definition gains
    // kTxParPageBreakBefore, that bit is set and all the text is invalidated; if both flags stay
    // as they were, the range marked above suffices.
    if ((info.flags & kTxInfoRepeatDown) && ((oldDefinition.parFlags ^ definition.parFlags) & pageRules))
        TxInvalidateAllText(document);
}

void TxApplyNamedParStyle(TxDocRef document, const TxRange* range, int32_t id, int32_t drawMode) {
    TxParInfo named;
    if (!TxGetNamedParStyle(document, id, &named)) return;
    // All fields are selected, so the definition replaces the whole paragraph format of the range.
    TxParInfo mask;
    TxClearParInfo(&mask, 0xFF);
    TxFormatDetail::FormatParRange(document, range, named, mask, drawMode);
}

void TxRemoveNamedParStyle(TxDocRef document, int32_t id) {
    TxBlockRef pars = TxLists::Of(document).pars;
    int32_t index = FindNamed<TxParInfo>(pars, id);
    if (index < 0) return;
    TxParInfo& record = TxLists::Par(pars, index);
    // Only the name goes and the formatting stays in the record, so no text is marked for
    // measuring or drawing here.
    record.namedStyleId = 0;
    record.recordState &= ~kTxRecordNamedStyle;
    TxLists::AdjustParUse(pars, index, -1);
    MergeDuplicates<TxParInfo>(document, TxRunKind::Paragraph, pars, &TxSamePar);
    TxTidyRuns(document, TxTidy::Paragraphs);
    RaiseChangeCount(document);
}

int32_t TxCountNamedParStyles(TxDocRef document) { return CountNamed<TxParInfo>(document); }

int32_t TxGetNamedParStyleByIndex(TxDocRef document, int32_t n, TxParInfo* par) {
    return NamedByIndex(document, n, par);
}

bool TxGetRangeNamedParStyle(TxDocRef document, const TxRange* range, int32_t* id) {
    return RangeNamedId<TxParInfo>(document, range, id);
}

int32_t TxFindNamedParStyle(TxDocRef document, const TxParInfo& par, const TxParInfo* mask) {
    return FindMatchingNamed(document, par, mask);
}

// ---------------------------------------------------------------------------
// Style sheets.

int32_t TxCountStyleSheets(TxDocRef document) { return TxGetBlockCount(SheetsOf(document)); }

// Entry numbers run from 1 to the count, so entry n is element n - 1. Outside that range the
// caller's entry is left as it was.
bool TxGetStyleSheet(TxDocRef document, int32_t n, TxStyleSheet* entry) {
    TxBlockRef sheets = SheetsOf(document);
    if (n < 1 || n > TxGetBlockCount(sheets)) return false;
    TxGetElement(sheets, n - 1, entry);
    return true;
}

// True means that the entry exists, not that all outputs were filled. A part the entry does not
// name leaves its output untouched, so callers should set the outputs beforehand.
bool TxGetStyleSheetStyles(TxDocRef document, int32_t n, TxStyleInfo* style, TxFontInfo* font, TxParInfo* par) {
    TxStyleSheet entry;
    if (!TxGetStyleSheet(document, n, &entry)) return false;
    TxStyleInfo named;
    if (entry.styleId != 0 && TxGetNamedStyle(document, entry.styleId, &named)) {
        if (style) *style = named;
        if (font) *font = TxGetFontRecord(document, std::max<int32_t>(named.fontIndex, 0));
    }
    if (par && entry.parStyleId != 0) TxGetNamedParStyle(document, entry.parStyleId, par);
    return true;
}

// Renames in place: the entry keeps its number and its ids, so the records that refer to it need
// no update.
bool TxSetStyleSheetName(TxDocRef document, int32_t n, const char* name) {
    TxBlockRef sheets = SheetsOf(document);
    if (n < 1 || n > TxGetBlockCount(sheets)) return false;
    TxStyleSheet entry;
    TxGetElement(sheets, n - 1, &entry);
    StoreName(entry, name);
    *static_cast<TxStyleSheet*>(TxGetElementPtr(sheets, n - 1, 0, false)) = entry;
    RaiseChangeCount(document);
    return true;
}

bool TxDeleteStyleSheet(TxDocRef document, int32_t n) {
    TxBlockRef sheets = SheetsOf(document);
    std::vector<TxStyleSheet> entries = ReadSheets(sheets);
    if (n < 1 || n > int32_t(entries.size())) return false;
    // Done before the erase, while the entry's ids can still be read. Its records get entry number
    // 0, meaning none.
    HoldIds(document, entries[size_t(n - 1)].styleId, entries[size_t(n - 1)].parStyleId, -1, 0);
    entries.erase(entries.begin() + (n - 1));
    WriteSheets(sheets, entries);
    // The entries after it are numbered one lower; their records follow.
    for (size_t i = size_t(n - 1); i < entries.size(); ++i)
        HoldIds(document, entries[i].styleId, entries[i].parStyleId, 0, int32_t(i + 1));
    TxDocLock d(document);
    // The current entry is stored counting from 0. With 3 stored, deleting entry 2 (element 1)
    // makes it 2, so it still means the same entry; a stored 0 stays 0.
    if (d->currentStyleSheet >= n - 1 && d->currentStyleSheet > 0) d->currentStyleSheet -= 1;
    d->changeCount += 1;
    return true;
}

// Callers count from 1 and the document stores from 0. Values below 1 select the first entry.
void TxSetCurrentStyleSheet(TxDocRef document, int32_t n) { TxDocLock(document)->currentStyleSheet = std::max(n - 1, 0); }
int32_t TxGetCurrentStyleSheet(TxDocRef document) { return TxDocLock(document)->currentStyleSheet + 1; }

int32_t TxFindStyleSheet(TxDocRef document, const char* name) {
    std::vector<TxStyleSheet> entries = ReadSheets(SheetsOf(document));
    if (name != nullptr) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (std::strncmp(entries[i].name, name, kTxStyleSheetNameBytes) == 0) return int32_t(i + 1);
        return 0;
    }
    // Without a name, the entry comes from the formatting found for a null range. A uniform named
    // style decides the answer, even if its entry number is 0; the paragraph format is asked only
    // when there is no such style.
    int32_t id = 0;
    TxStyleInfo style;
    if (TxGetRangeNamedStyle(document, nullptr, &id) && id != 0 && TxGetNamedStyle(document, id, &style))
        return style.styleSheetEntry;
    TxParInfo par;
    if (TxGetRangeNamedParStyle(document, nullptr, &id) && id != 0 && TxGetNamedParStyle(document, id, &par))
        return par.styleSheetEntry;
    return 0;
}

// A name that already exists updates its entry and keeps its number; otherwise the entry goes at
// the end. An id of 0 leaves that part of an existing entry unchanged.
int32_t TxAddStyleSheet(TxDocRef document, const char* name, int32_t styleId, int32_t parStyleId) {
    TxBlockRef sheets = SheetsOf(document);
    std::vector<TxStyleSheet> entries = ReadSheets(sheets);
    TxStyleSheet probe{};
    // Cut to length in the same way as stored names, so a name longer than 63 characters finds the
    // entry it made earlier.
    StoreName(probe, name);
    size_t at = 0;
    while (at < entries.size() && std::strncmp(entries[at].name, probe.name, kTxStyleSheetNameBytes) != 0) ++at;
    if (at == entries.size()) {
        entries.push_back(probe);
    } else {
        // Both old ids are released first, and whatever the entry names at the end is held again
        // below. If it had style 3 and format 2 and only style 5 is given, 3 loses a use, 5 gains
        // one and 2 comes out even.
        HoldIds(document, entries[at].styleId, entries[at].parStyleId, -1, 0);
    }
    // Taken after the push_back, which may move the vector's elements.
    TxStyleSheet& entry = entries[at];
    TxLists::Lists lists = TxLists::Of(document);
    // Only names that exist are recorded; an unknown id changes nothing.
    if (styleId != 0 && FindNamed<TxStyleInfo>(lists.styles, styleId) >= 0) entry.styleId = int16_t(styleId);
    if (parStyleId != 0 && FindNamed<TxParInfo>(lists.pars, parStyleId) >= 0) entry.parStyleId = int16_t(parStyleId);
    WriteSheets(sheets, entries);
    int32_t number = int32_t(at + 1);
    HoldIds(document, entry.styleId, entry.parStyleId, 1, number);
    RaiseChangeCount(document);
    return number;
}

int32_t TxDefineStyleSheet(TxDocRef document, const char* name, const TxStyleInfo* style, const TxFontInfo& font,
                           const TxParInfo* par) {
    // Each call adds new named records, even if the sheet name exists; that entry then points to
    // the new ones. A missing part gives id 0, which leaves the entry's own part alone.
    int32_t styleId = style ? TxAddNamedStyle(document, *style, &font) : 0;
    int32_t parStyleId = par ? TxAddNamedParStyle(document, *par) : 0;
    return TxAddStyleSheet(document, name, styleId, parStyleId);
}

bool TxApplyStyleSheet(TxDocRef document, const TxRange* range, int32_t n, int32_t drawMode) {
    TxStyleSheet entry;
    if (!TxGetStyleSheet(document, n, &entry)) return false;
    // When a paragraph format follows, the style is applied with draw mode 0, so the caller's mode
    // is used once, by the last step.
    if (entry.styleId != 0) TxApplyNamedStyle(document, range, entry.styleId, entry.parStyleId == 0 ? drawMode : 0);
    if (entry.parStyleId != 0) TxApplyNamedParStyle(document, range, entry.parStyleId, drawMode);
    return true;
}

bool TxApplyStyleSheetByName(TxDocRef document, const TxRange* range, const char* name, int32_t drawMode) {
    // A null name must not reach TxFindStyleSheet, which would answer for the current formatting
    // instead of looking up a name.
    int32_t n = TxFindStyleSheet(document, name ? name : "");
    return n != 0 && TxApplyStyleSheet(document, range, n, drawMode);
}

bool TxGetRangeStyleSheetName(TxDocRef document, const TxRange* range, std::string* name) {
    int32_t styleId = 0, parStyleId = 0;
    // A mixed range becomes -1, which no entry holds, so it cannot match. An id of 0 can: it fits
    // an entry that names no such part. Style 4 with paragraph format 0 finds the first entry that
    // holds just style 4.
    if (!TxGetRangeNamedStyle(document, range, &styleId)) styleId = -1;
    if (!TxGetRangeNamedParStyle(document, range, &parStyleId)) parStyleId = -1;
    for (const TxStyleSheet& entry : ReadSheets(SheetsOf(document))) {
        if (entry.styleId == styleId && entry.parStyleId == parStyleId) {
            if (name) *name = NameOf(entry);
            return true;
        }
    }
    return false;
}

// Makes the merge available through TxLists. Runs may move to other records and the list may be
// tidied, so callers must not keep using style indexes they read before the call.
void TxLists::MergeEqualStyles(TxDocRef document) {
    MergeDuplicates<TxStyleInfo>(document, TxRunKind::Style, TxLists::Of(document).styles, &TxSameStyle);
}

// The same for paragraph formats; indexes read before the call may be out of date here as well.
void TxLists::MergeEqualPars(TxDocRef document) {
    MergeDuplicates<TxParInfo>(document, TxRunKind::Paragraph, TxLists::Of(document).pars, &TxSamePar);
}
