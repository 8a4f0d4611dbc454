#include "TxFormat.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "TxDefaultProcs_p.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxDocumentRecord_p.h"
#include "TxInvalidate.h"
#include "TxMeasureCache.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxUtilities.h"

namespace {

// Calls visit(record index) for every run that meets one of the ranges.
// The runs are read in place: a query about one paragraph must not copy a
// list of thousands of runs (the visitors only read records).
void VisitRuns(TxDocRef document, TxRunKind kind, const std::vector<TxRange>& ranges,
               const std::function<void(int32_t)>& visit) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockReadLock lock(kind == TxRunKind::Style ? d.styleRuns : d.parRuns);
    const TxStyleRun* runs = lock.As<TxStyleRun>();
    const size_t count = size_t(std::max(lock.Count(), 0));
    if (count == 0) return;
    for (const TxRange& r : ranges) {
        const size_t first = TxRunList::Holding(runs, count, r.start);
        for (size_t i = first; i + 1 < count; ++i) {
            if (i > first && runs[i].offset >= r.end) break;
            visit(runs[i].index);
        }
    }
}

uint32_t InfoFlags(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    return info.flags;
}

// The lowest start and highest end of the ranges.
TxRange SpanOf(const std::vector<TxRange>& ranges) {
    TxRange span{ranges.front().start, ranges.front().end};
    for (const TxRange& r : ranges) {
        span.start = std::min(span.start, r.start);
        span.end = std::max(span.end, r.end);
    }
    return span;
}

// Whether a change marks the text it covers for layout and redraws it.
enum class Relayout : uint8_t { Mark, Skip };

// Tidies the runs of the kind changed and, when a run changed, marks the
// text the ranges cover for layout (unless skipped). The layout measures that
// text again: a style change leaves the characters as they were but not
// their widths.
void FinishRangeChange(TxDocRef document, TxRunKind kind, bool changed, const std::vector<TxRange>& ranges,
                       int32_t drawMode, Relayout relayout = Relayout::Mark) {
    TxTidyRuns(document, kind == TxRunKind::Style ? TxTidy::Styles : TxTidy::Paragraphs);
    if (!changed) return;
    {
        TxDocLock d(document);
        d->attributes |= kTxAttrFormatChanged;
        d->changeCount += 1;
    }
    if (relayout == Relayout::Skip) return;
    if (ranges.empty()) TxInvalidateText(document, 0, 0);
    else TxInvalidateText(document, SpanOf(ranges).start, SpanOf(ranges).end);
    // A changed format may change line heights below it too.
    TxRedrawText(document, ranges.empty() ? 0 : SpanOf(ranges).start, -1, drawMode);
}

// The engine's own procedure in a slot of a table, as the engine fills
// the table for a new record.
template <size_t N>
TxProcId DefaultProc(void (*fill)(TxProcId (&)[N]), int slot) {
    TxProcId procs[N];
    fill(procs);
    return procs[slot];
}

// The engine's own change procedures, which do nothing: a record holding
// one tells no one of its changes.
TxProcId NeutralStyleChangeProc() {
    static const TxProcId id = DefaultProc(&TxDefaultProcs::FillStyleProcs, kTxStyleProcChanged);
    return id;
}

TxProcId NeutralParChangeProc() {
    static const TxProcId id = DefaultProc(&TxDefaultProcs::FillParProcs, kTxParProcChanged);
    return id;
}

// The per-run procedure that applies masked fields to a run's style.
// `announced` (when given) is set when the record's change procedure was
// called: the answer then stands for more than the record it was asked of.
int32_t ChangeRunStyle(TxDocRef document, int32_t index, const TxStyleInfo& style, const TxStyleInfo& mask,
                       bool keepLocal, bool* announced = nullptr) {
    TxBlockRef styles = TxLists::Of(document).styles;
    const TxStyleInfo current = TxLists::Style(styles, index);
    TxStyleInfo effective = mask;
    if (keepLocal && current.namedStyleId < 0) {
        // The run derives from another named style: the fields in which it
        // departs from that style's definition are its local changes and stay.
        for (int32_t i = 0, n = TxGetBlockCount(styles); i < n; ++i) {
            const TxStyleInfo& named = TxLists::Style(styles, i);
            if (!(named.recordState & kTxRecordNamedStyle) || named.namedStyleId != -current.namedStyleId) continue;
            TxStyleInfo same;
            TxClearStyleInfo(&same, 0xFF);
            TxStyleInfo derived = current;
            derived.namedStyleId = named.namedStyleId;
            TxMaskCompare(named, derived, &same);
            uint8_t* m = reinterpret_cast<uint8_t*>(&effective);
            const uint8_t* s = reinterpret_cast<const uint8_t*>(&same);
            for (size_t b = 0; b < sizeof effective; ++b) m[b] &= s[b];
            effective.namedStyleId = -1;
            break;
        }
    }
    TxStyleInfo copy = current;
    if (!TxMergeMasked(&copy, style, effective)) return index;
    auto changed = TxLookupProc<TxStyleProcTraits<kTxStyleProcChanged>::Proc>(copy.procs[kTxStyleProcChanged]);
    if (changed) changed(document, &current, &copy, &mask);
    if (changed && announced && copy.procs[kTxStyleProcChanged] != NeutralStyleChangeProc()) *announced = true;
    return TxAddStyleRecord(0, document, copy, kTxAddFormatting);
}

}  // namespace

void TxFormatDetail::FormatStyleRange(TxDocRef document, const TxRange* range, const TxStyleInfo& style,
                                      const TxStyleInfo& mask, bool keepLocal, int32_t drawMode) {
    std::vector<TxRange> ranges = TxGetRangeList(document, range, false, TxTrim::UnitBlanks);
    if (ranges.empty()) {
        // A caret: the typing style takes the change.
        int32_t caret = TxGetSelectionRange(document).start;
        TxStyleInfo copy = TxGetStyleRecord(document, TxGetCurrentStyleIndex(document));
        int32_t before = TxGetCurrentStyleIndex(document);
        TxMergeMasked(&copy, style, mask);
        auto adjust = TxLookupProc<TxStyleProcTraits<kTxStyleProcTyping>::Proc>(copy.procs[kTxStyleProcTyping]);
        if (adjust) adjust(document, &copy, caret);
        int32_t index = TxAddStyleRecord(0, document, copy, kTxAddFormatting);
        TxDocLock(document)->currentStyle = int16_t(index);
        bool changed = index != before;
        if (TxGetTextLength(document) == 0 && copy.embedRef == 0)
            changed |= TxApplyToRuns(document, TxRunKind::Style, 0, 0, [&](const TxStyleRun&) { return index; });
        // Only the typing style changed, unless the text is empty: then its
        // one empty line takes the new style.
        FinishRangeChange(document, TxRunKind::Style, changed, ranges, drawMode,
                          TxGetTextLength(document) == 0 ? Relayout::Mark : Relayout::Skip);
        return;
    }
    bool changed = false;
    for (const TxRange& r : ranges)
        changed |= TxApplyToRuns(document, TxRunKind::Style, r.start, r.end, [&](const TxStyleRun& run) {
            return ChangeRunStyle(document, run.index, style, mask, keepLocal);
        });
    // A caret in the empty paragraph after a final break types in the
    // style that paragraph was just given.
    const TxRange caret = TxGetSelectionRange(document);
    const int32_t length = TxGetTextLength(document);
    if (changed && caret.start == caret.end && caret.start == length && ranges.back().start == length)
        TxUpdateTypingStyle(document);
    FinishRangeChange(document, TxRunKind::Style, changed, ranges, drawMode);
}

namespace {

// What a change that depends on the record alone made of each record, kept
// over one pass of many ranges: the same few records recur in every range,
// and working one out compares it with every record of the list. Records
// are only added while the pass runs, so an index keeps its meaning.
class RecordAnswers {
public:
    explicit RecordAnswers(bool used) : fUsed(used) {}
    const std::pair<int32_t, bool>* Find(int32_t index) const {
        if (!fUsed) return nullptr;
        const auto known = fAnswers.find(index);
        return known == fAnswers.end() ? nullptr : &known->second;
    }
    void Keep(int32_t index, int32_t answer, bool flag = false) {
        if (fUsed) fAnswers.emplace(index, std::make_pair(answer, flag));
    }

private:
    bool fUsed;
    std::unordered_map<int32_t, std::pair<int32_t, bool>> fAnswers;
};

// ChangeParRecords over ranges already widened to whole paragraphs: the
// runs are tidied and the text marked for layout once, over their span.
// `sameForEachRecord`: the change depends on the record alone, not on the
// ordinal of the run, so each record is worked out once.
void ChangeParRecordsOf(TxDocRef document, const std::vector<TxRange>& ranges,
                        const std::function<bool(TxParInfo&, int32_t)>& change, int32_t drawMode, bool invalidate,
                        bool sameForEachRecord = false) {
    bool changed = false;
    bool pageRules = false;
    int32_t ordinal = 0;
    RecordAnswers answers(sameForEachRecord);
    const TxRunProc toRecord = [&](const TxStyleRun& run) -> int32_t {
        if (const auto* known = answers.Find(run.index)) {
            ++ordinal;
            pageRules |= known->second;
            return known->first;
        }
        TxParInfo before = TxGetParRecord(document, run.index);
        TxParInfo copy = before;
        if (!change(copy, ordinal++)) {
            answers.Keep(run.index, run.index);
            return run.index;
        }
        const bool rules = ((before.parFlags ^ copy.parFlags) & (kTxParKeepWithNext | kTxParPageBreakBefore)) != 0;
        pageRules |= rules;
        auto proc = TxLookupProc<TxParProcTraits<kTxParProcChanged>::Proc>(copy.procs[kTxParProcChanged]);
        if (proc) proc(document, &before, &copy);
        const int32_t added = TxAddParRecord(0, document, copy, kTxAddFormatting);
        // A change procedure hears of every run, as without the answers.
        if (!proc || copy.procs[kTxParProcChanged] == NeutralParChangeProc()) answers.Keep(run.index, added, rules);
        return added;
    };
    for (const bool one : TxApplyToRunsInRanges(document, TxRunKind::Paragraph, ranges, toRecord)) changed |= one;
    FinishRangeChange(document, TxRunKind::Paragraph, changed, ranges, drawMode,
                      invalidate ? Relayout::Mark : Relayout::Skip);
    // Where pages repeat downwards, paragraphs kept with the next one or
    // starting a page move the paragraphs around them, in whatever block:
    // the whole text is laid out again.
    if (changed && invalidate && pageRules && (InfoFlags(document) & kTxInfoRepeatDown)) TxInvalidateAllText(document);
}

}  // namespace

void TxFormatDetail::ChangeParRecords(TxDocRef document, const TxRange* range,
                                      const std::function<bool(TxParInfo&, int32_t)>& change, int32_t drawMode,
                                      bool invalidate) {
    ChangeParRecordsOf(document, TxGetRangeList(document, range, true), change, drawMode, invalidate);
}

void TxFormatDetail::ChangeParRecordsInRanges(TxDocRef document, const std::vector<TxRange>& given,
                                              const std::function<bool(TxParInfo&, int32_t)>& change,
                                              int32_t drawMode, bool invalidate) {
    std::vector<TxRange> widened;
    for (const TxRange& r : given)
        for (const TxRange& one : TxGetRangeList(document, &r, true)) widened.push_back(one);
    if (widened.empty()) return;
    std::sort(widened.begin(), widened.end(), [](const TxRange& a, const TxRange& b) { return a.start < b.start; });
    // Whole paragraphs: two ranges either are the same paragraphs, meet or
    // overlap; each paragraph is changed once.
    std::vector<TxRange> ranges{widened.front()};
    for (size_t i = 1; i < widened.size(); ++i) {
        if (widened[i].start < ranges.back().end) ranges.back().end = std::max(ranges.back().end, widened[i].end);
        else ranges.push_back(widened[i]);
    }
    ChangeParRecordsOf(document, ranges, change, drawMode, invalidate);
}

TxFormatDetail::KeepLocalChangesScope::KeepLocalChangesScope(TxDocRef document)
    : fDocument(document), fAttributes2(TxGetAttributes2(document)) {
    TxSetAttributes2(document, fAttributes2 | kTxAttr2KeepLocalChanges);
}

TxFormatDetail::KeepLocalChangesScope::~KeepLocalChangesScope() { TxSetAttributes2(fDocument, fAttributes2); }

void TxFormatDetail::FormatParRange(TxDocRef document, const TxRange* range, const TxParInfo& par,
                                    const TxParInfo& mask, int32_t drawMode) {
    ChangeParRecords(
        document, range, [&](TxParInfo& copy, int32_t) { return TxMergeMasked(&copy, par, mask); }, drawMode);
}

void TxApplyNamedStyleToRanges(TxDocRef document, const std::vector<TxRange>& given, int32_t id, int32_t drawMode) {
    TxStyleInfo style;
    if (given.empty() || !TxGetNamedStyle(document, id, &style)) return;
    TxStyleInfo mask;
    TxClearStyleInfo(&mask, 0xFF);
    const bool keepLocal = true;
    // As TxApplyNamedStyle: the runs keep their local changes.
    const TxFormatDetail::KeepLocalChangesScope keep(document);
    std::vector<TxRange> ranges;
    ranges.reserve(given.size());
    for (const TxRange& r : given)
        for (const TxRange& one : TxGetRangeList(document, &r, false, TxTrim::UnitBlanks)) ranges.push_back(one);
    if (ranges.empty()) return;
    const TxRange caret = TxGetSelectionRange(document);
    const int32_t length = TxGetTextLength(document);
    bool changed = false;
    bool typing = false;
    RecordAnswers answers(true);
    const TxRunProc toRecord = [&](const TxStyleRun& run) {
        if (const auto* known = answers.Find(run.index)) return known->first;
        bool announced = false;
        const int32_t to = ChangeRunStyle(document, run.index, style, mask, keepLocal, &announced);
        // A change procedure hears of every run, as without the answers.
        if (!announced) answers.Keep(run.index, to);
        return to;
    };
    const std::vector<bool> each = TxApplyToRunsInRanges(document, TxRunKind::Style, ranges, toRecord);
    for (size_t i = 0; i < ranges.size(); ++i) {
        changed |= each[i];
        // As FormatStyleRange: the caret after a final break types in the
        // style its empty paragraph was just given.
        typing |= each[i] && caret.start == caret.end && caret.start == length && ranges[i].start == length;
    }
    if (typing) TxUpdateTypingStyle(document);
    FinishRangeChange(document, TxRunKind::Style, changed, ranges, drawMode);
}

void TxApplyNamedParStyleToRanges(TxDocRef document, const std::vector<TxRange>& given, int32_t id,
                                  int32_t drawMode) {
    TxParInfo par;
    if (given.empty() || !TxGetNamedParStyle(document, id, &par)) return;
    TxParInfo mask;
    TxClearParInfo(&mask, 0xFF);
    const auto change = [&](TxParInfo& copy, int32_t) { return TxMergeMasked(&copy, par, mask); };
    std::vector<TxRange> ranges;
    ranges.reserve(given.size());
    for (const TxRange& r : given)
        for (const TxRange& one : TxGetRangeList(document, &r, true)) ranges.push_back(one);
    if (!ranges.empty()) ChangeParRecordsOf(document, ranges, change, drawMode, true, true);
}

int32_t TxGetStyleInfo(TxDocRef document, const TxRange* range, bool compare, TxStyleInfo* style, TxStyleInfo* mask) {
    std::vector<TxRange> ranges = TxGetRangeList(document, range, false, TxTrim::UnitBlanks);
    if (ranges.empty()) {
        if (!compare) *style = TxGetStyleRecord(document, TxGetCurrentStyleIndex(document));
        TxClearStyleInfo(mask, 0xFF);
        return TxGetSelectionRange(document).start;
    }
    TxClearStyleInfo(mask, compare ? 0 : 0xFF);
    bool first = true;
    TxBlockRef styles = TxLists::Of(document).styles;
    VisitRuns(document, TxRunKind::Style, ranges, [&](int32_t index) {
        const TxStyleInfo& record = TxLists::Style(styles, index);
        if (compare) {
            TxMaskUnion(*style, record, mask);
        } else if (first) {
            *style = record;
        } else {
            TxMaskCompare(*style, record, mask);
        }
        first = false;
    });
    return ranges.front().start;
}

void TxSetStyleInfo(TxDocRef document, const TxRange* range, const TxStyleInfo& style, const TxStyleInfo& mask,
                    int32_t drawMode) {
    TxStyleInfo effective = mask;
    effective.namedStyleId = 0;  // names are given by the named-style operations
    TxFormatDetail::FormatStyleRange(document, range, style, effective, false, drawMode);
}

int32_t TxGetParInfo(TxDocRef document, const TxRange* range, bool merge, TxParInfo* par, TxParInfo* mask) {
    std::vector<TxRange> ranges = TxGetRangeList(document, range, true);
    TxClearParInfo(mask, 0xFF);
    bool first = true;
    TxBlockRef pars = TxLists::Of(document).pars;
    VisitRuns(document, TxRunKind::Paragraph, ranges, [&](int32_t index) {
        const TxParInfo& record = TxLists::Par(pars, index);
        if (first && !merge) *par = record;
        else TxMaskCompare(*par, record, mask);
        first = false;
    });
    return ranges.empty() ? TxGetSelectionRange(document).start : ranges.front().start;
}

void TxSetParInfo(TxDocRef document, const TxRange* range, const TxParInfo& par, const TxParInfo& mask,
                  int32_t drawMode) {
    TxParInfo effective = mask;
    effective.namedStyleId = 0;
    TxFormatDetail::FormatParRange(document, range, par, effective, drawMode);
}

TxParInfo TxGetParInfoAt(TxDocRef document, int32_t offset) {
    return TxGetParRecord(document, TxParIndexAt(document, offset));
}

// ---------------------------------------------------------------------------
// Conveniences.

namespace {

void SetColor(TxDocRef document, TxColor TxStyleInfo::*field, TxColor color, const TxRange* range,
              int32_t drawMode) {
    TxStyleInfo style{}, mask{};
    style.*field = color;
    std::memset(static_cast<void*>(&(mask.*field)), 0xFF, sizeof(TxColor));
    TxSetStyleInfo(document, range, style, mask, drawMode);
}

bool GetColor(TxDocRef document, TxColor TxStyleInfo::*field, TxColorRef* color) {
    TxStyleInfo style{}, mask{};
    TxGetStyleInfo(document, nullptr, false, &style, &mask);
    *color = TxColorToRGB(style.*field);
    const TxColor& m = mask.*field;
    return m.red != 0 && m.green != 0 && m.blue != 0;
}

}  // namespace

void TxSetTextColor(TxDocRef document, uint8_t red, uint8_t green, uint8_t blue, const TxRange* range,
                    int32_t drawMode) {
    SetColor(document, &TxStyleInfo::textColor, TxRGBToColor(red, green, blue), range, drawMode);
}

void TxSetBackColor(TxDocRef document, uint8_t red, uint8_t green, uint8_t blue, const TxRange* range,
                    int32_t drawMode) {
    SetColor(document, &TxStyleInfo::backColor, TxRGBToColor(red, green, blue), range, drawMode);
}

bool TxGetTextColor(TxDocRef document, TxColorRef* color) { return GetColor(document, &TxStyleInfo::textColor, color); }
bool TxGetBackColor(TxDocRef document, TxColorRef* color) { return GetColor(document, &TxStyleInfo::backColor, color); }

void TxToggleStyleBits(TxDocRef document, uint32_t bits, uint32_t maskBits, const TxRange* range, int32_t drawMode) {
    if (bits == 0 && maskBits == 0xFFFFFFFFu) return;
    TxStyleInfo current{}, uniform{};
    TxGetStyleInfo(document, range, false, &current, &uniform);
    TxStyleInfo style{}, mask{};
    for (int n = 0; n < kTxStyleAttributeCount; ++n) {
        if (!((maskBits >> n) & 1) || n == kTxAttrRelativeSize || n == kTxAttrBasedOn) continue;
        bool on = (bits >> n) & 1;
        if (on && uniform.attributes[n] != 0 && current.attributes[n] != 0) on = false;
        int16_t value = n == kTxAttrSmallCaps ? 75 : (n == kTxAttrSuperscript || n == kTxAttrSubscript) ? 3 : -1;
        style.attributes[n] = on ? value : 0;
        mask.attributes[n] = -1;
        if (on && n == kTxAttrAllCaps) mask.attributes[kTxAttrAllLower] = -1, style.attributes[kTxAttrAllLower] = 0;
        if (on && n == kTxAttrAllLower) mask.attributes[kTxAttrAllCaps] = -1, style.attributes[kTxAttrAllCaps] = 0;
    }
    TxSetStyleInfo(document, range, style, mask, drawMode);
}

void TxSetPointSize(TxDocRef document, int32_t points, const TxRange* range, int32_t drawMode) {
    TxStyleInfo style{}, mask{};
    style.pointSize = points * kTxFixedOne;
    mask.pointSize = -1;
    TxSetStyleInfo(document, range, style, mask, drawMode);
}

bool TxGetPointSize(TxDocRef document, int32_t* points) {
    TxStyleInfo style{}, mask{};
    TxGetStyleInfo(document, nullptr, false, &style, &mask);
    TxFixed size = style.pointSize == 0 ? 12 * kTxFixedOne : style.pointSize;
    *points = TxRoundFixed(size) >> 16;
    return mask.pointSize != 0;
}

void TxGetStyleBits(TxDocRef document, uint32_t* bits, uint32_t* uniform) {
    TxStyleInfo style{}, mask{};
    TxGetStyleInfo(document, nullptr, false, &style, &mask);
    *bits = TxMaskToBits(style);
    *uniform = TxMaskToBits(mask);
}

void TxSetStyleFlags(TxDocRef document, const TxRange* range, uint32_t keepMask, uint32_t setBits,
                     int32_t drawMode) {
    std::vector<TxRange> ranges = TxGetRangeList(document, range, false, TxTrim::UnitBlanks);
    auto apply = [&](int32_t index) {
        TxStyleInfo copy = TxGetStyleRecord(document, index);
        uint32_t flags = (copy.styleFlags & keepMask) | setBits;
        if (flags == copy.styleFlags) return index;
        copy.styleFlags = flags;
        return TxAddStyleRecord(0, document, copy, kTxAddFormatting);
    };
    if (ranges.empty()) {
        int32_t index = apply(TxGetCurrentStyleIndex(document));
        TxDocLock(document)->currentStyle = int16_t(index);
        TxTidyRuns(document, TxTidy::Styles);
        return;
    }
    bool changed = false;
    for (const TxRange& r : ranges)
        changed |= TxApplyToRuns(document, TxRunKind::Style, r.start, r.end,
                                 [&](const TxStyleRun& run) { return apply(run.index); });
    FinishRangeChange(document, TxRunKind::Style, changed, ranges, drawMode);
}

// ---------------------------------------------------------------------------
// Tabs.

namespace {

// Applies one tab to a paragraph record; answers whether it changed.
bool ApplyTab(TxParInfo& par, const TxTab& tab) {
    int count = std::clamp<int>(par.tabCount, 0, kTxMaxTabs);
    bool removes = (tab.kind & kTxTabKindMask) == 0;
    for (int i = 0; i < count; ++i) {
        if (par.tabs[i].position != tab.position) continue;
        if (removes) {
            std::memmove(&par.tabs[i], &par.tabs[i + 1], sizeof(TxTab) * size_t(count - i - 1));
            par.tabs[count - 1] = TxTab{};
            par.tabCount = int16_t(count - 1);
            return true;
        }
        if (par.tabs[i] == tab) return false;
        par.tabs[i] = tab;
        return true;
    }
    // A full paragraph refuses only a new tab; its tabs can still be
    // replaced, moved and removed.
    if (removes || count >= kTxMaxTabs) return false;
    par.tabs[count] = tab;
    par.tabCount = int16_t(count + 1);
    return true;
}

}  // namespace

bool TxApplyTab(TxParInfo& par, const TxTab& tab) { return ApplyTab(par, tab); }

void TxSetTab(TxDocRef document, const TxRange* range, const TxTab& tab, int32_t drawMode) {
    TxSetTabs(document, range, {tab}, nullptr, drawMode);
}

void TxSetTabs(TxDocRef document, const TxRange* range, const std::vector<TxTab>& tabs,
               const std::vector<int32_t>* selectors, int32_t drawMode) {
    size_t count = std::min<size_t>(tabs.size(), kTxMaxTabs);
    TxFormatDetail::ChangeParRecords(document, range, [&](TxParInfo& par, int32_t ordinal) {
        if (selectors && size_t(ordinal) < selectors->size() && (*selectors)[size_t(ordinal)] == 0) return false;
        bool changed = false;
        for (size_t i = 0; i < count; ++i) changed |= ApplyTab(par, tabs[i]);
        return changed;
    }, drawMode);
}

std::vector<TxTab> TxGetTabs(TxDocRef document, const TxRange* range, std::vector<int32_t>* flags) {
    std::vector<TxRange> ranges = TxGetRangeList(document, range, true);
    std::vector<TxParInfo> pars;
    VisitRuns(document, TxRunKind::Paragraph, ranges,
              [&](int32_t index) { pars.push_back(TxGetParRecord(document, index)); });
    std::vector<TxTab> tabs;
    for (const TxParInfo& par : pars)
        for (int i = 0; i < std::clamp<int>(par.tabCount, 0, kTxMaxTabs); ++i)
            if (std::none_of(tabs.begin(), tabs.end(), [&](const TxTab& t) { return t.position == par.tabs[i].position; }))
                tabs.push_back(par.tabs[i]);
    if (flags) {
        flags->clear();
        for (const TxTab& tab : tabs) {
            bool everywhere = true;
            for (const TxParInfo& par : pars) {
                if (par.tabCount <= 0) continue;
                everywhere &= std::any_of(par.tabs, par.tabs + std::min<int>(par.tabCount, kTxMaxTabs),
                                          [&](const TxTab& t) { return t == tab; });
            }
            flags->push_back(everywhere ? -1 : 0);
        }
    }
    return tabs;
}

void TxSetTabFlags(TxDocRef document, const TxRange* range, const std::vector<int32_t>& values, bool invalidate,
                   int32_t drawMode) {
    TxFormatDetail::ChangeParRecords(document, range, [&](TxParInfo& par, int32_t) {
        bool changed = false;
        for (int i = 0; i < std::min<int>(par.tabCount, int(values.size())); ++i) {
            int32_t kind = par.tabs[i].kind | values[size_t(i)];
            changed |= kind != par.tabs[i].kind;
            par.tabs[i].kind = kind;
        }
        return changed;
    }, drawMode, invalidate);
}

void TxClearTabFlags(TxDocRef document, const TxRange* range, bool invalidate, int32_t drawMode) {
    TxFormatDetail::ChangeParRecords(document, range, [&](TxParInfo& par, int32_t) {
        bool changed = false;
        for (int i = 0; i < std::clamp<int>(par.tabCount, 0, kTxMaxTabs); ++i) {
            int32_t kind = par.tabs[i].kind & kTxTabKindMask;
            changed |= kind != par.tabs[i].kind;
            par.tabs[i].kind = kind;
        }
        return changed;
    }, drawMode, invalidate);
}
