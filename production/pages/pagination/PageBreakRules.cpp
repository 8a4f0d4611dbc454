#include "PageBreakRules.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "PageBreakPass_p.h"
#include "QMGridLines.h"
#include "QMLockedPageMgr.h"
#include "QMSPTxTextBase.h"
#include "QMSPText.h"
#include "QMTxHooks.h"
#include "TxBlockLayout.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxFailure.h"
#include "TxFormat.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxParInfo.h"
#include "TxProcTable.h"
#include "TxTextBlock.h"

namespace {

// How far the rules need a block's lines: a layout from a line of one page
// builds up to the top lines of the next page, which the look-ahead reads
// at that page end. A line they send on (or a sentence split) starts a page
// below the one it stood on: the layout goes on to the top lines of the
// page after that one, where the rules look next.
constexpr TxStretch kFirstStretch{1, QMLineLookahead::kLinesPerSide};
constexpr TxStretch kMovedStretch{2, QMLineLookahead::kLinesPerSide};
// The lines the rules read below a line they sent to a page's top: that
// line stood at the page end's bottom lines or just above them, and the
// rules read on to the next page's second line and the first word of the
// line after it (ReadUpTo), so an edit further down changes nothing they
// read.
constexpr int32_t kReadBelowSentLine = QMLineLookahead::kLinesPerSide + 3;

// The rules last found for a document and the owner it had then: the run
// cutter asks for every run of every line built, and finding them takes
// three checked casts. Rules forget it when they are made or go, so a
// paginator replaced or a text gone is never answered from here.
struct KnownRules {
    TxDocRef document = 0;
    const void* owner = nullptr;
    PageBreakRules* rules = nullptr;
};
KnownRules gKnownRules;

PageBreakRules* RulesOwning(TxDocRef document) {
    const void* engineOwner = TxGetOwner(document);
    if (gKnownRules.rules != nullptr && gKnownRules.document == document && gKnownRules.owner == engineOwner)
        return gKnownRules.rules;
    const auto* text = dynamic_cast<const QMSPTxText*>(QMTextOwning(document));
    QMSPText* owner = text ? text->GetOwner() : nullptr;
    auto* rules = owner ? dynamic_cast<PageBreakRules*>(owner->GetPaginator()) : nullptr;
    if (rules != nullptr) gKnownRules = {document, engineOwner, rules};
    return rules;
}

bool PagesRepeatDown(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    return (info.flags & kTxInfoRepeatDown) != 0;
}

// The paragraph at the offset starts a new page by its own format: the
// engine puts it there, so no rule moves it.
bool StartsPageByFormat(TxDocRef document, int32_t offset) {
    return (TxGetParInfoAt(document, offset).parFlags & kTxParPageBreakBefore) != 0;
}

// A block's line records up to and with the terminator.
std::vector<TxLineRecord> LinesOf(const TxTextBlock& block) {
    std::vector<TxLineRecord> records = TxCopyLineRecords(block);
    const auto terminator = std::find_if(records.begin(), records.end(), TxIsTerminator);
    if (terminator != records.end()) records.erase(terminator + 1, records.end());
    return records;
}

// The lines of block `blockIndex` outside the text range [first, end),
// against `before`, its records at an earlier moment with the same text:
// the start of the first line before the range that is not as it was, else
// `end` when the lines from there on are not, else -1.
int32_t FirstLineMovedOutside(TxDocRef document, int32_t blockIndex, const std::vector<TxLineRecord>& before,
                              int32_t first, int32_t end) {
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const std::vector<TxLineRecord> after = LinesOf(block);
    if (after.empty()) return block.start;
    // The records from the first line that starts at the offset or after.
    const auto from = [&](const std::vector<TxLineRecord>& records, int32_t offset) {
        return std::find_if(records.begin(), records.end(), [&](const TxLineRecord& r) {
            return TxIsTerminator(r) || ((r.flags & kTxPieceLineStart) && block.start + r.offset >= offset);
        });
    };
    const auto headEnd = from(after, first);
    const auto [differs, was] = std::mismatch(after.begin(), headEnd, before.begin(), from(before, first));
    if (differs != headEnd || was != from(before, first)) {
        auto line = differs == after.end() ? after.end() - 1 : differs;
        while (line != after.begin() && (TxIsTerminator(*line) || !(line->flags & kTxPieceLineStart))) --line;
        return block.start + line->offset;
    }
    if (!std::equal(from(after, end), after.end(), from(before, end), before.end())) return end;
    return -1;
}

// Makes a flag true for its lifetime.
class FlagOn {
public:
    explicit FlagOn(bool& flag) : fFlag(flag) { fFlag = true; }
    ~FlagOn() { fFlag = false; }
    FlagOn(const FlagOn&) = delete;
    FlagOn& operator=(const FlagOn&) = delete;

private:
    bool& fFlag;
};

}  // namespace

PageBreakRules::PageBreakRules(QMSPText& text) : fText(text) {
    gKnownRules = {};
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    if (!base) return;
    fDocument = base->GetTxText().GetEngineDocument();
    TxDocumentHooks hooks;
    TxGetDocumentHooks(fDocument, &hooks);
    hooks.slot[kTxHookPageBreak] = TxRegisterProc(&PageBreakRules::OnBlockLaidOut);
    hooks.slot[kTxHookRunCutter] = TxRegisterProc(&PageBreakRules::CutRun);
    // Script lines are set six to the inch (QMGridLines.h).
    hooks.slot[kTxHookLineMeasure] = TxRegisterProc(&QMGridLineMeasure);
    hooks.slot[kTxHookLineBuilder] = TxRegisterProc(&QMGridLineBuilder);
    TxSetDocumentHooks(fDocument, hooks, false);
    // A block's first layout builds past its first page end only the
    // lines the rules read there; they build on from where they decide.
    TxLayOutInStretches(fDocument, kFirstStretch);
    // A page end the rules moved depends on the lines they read below it:
    // an edit among them has the moved line judged again.
    TxJudgeSentLinesAgainWithin(fDocument, kReadBelowSentLine);
}

PageBreakRules::~PageBreakRules() {
    gKnownRules = {};
    if (!fDocument) return;
    TxLayOutInStretches(fDocument, kTxWholeBlock);
    TxJudgeSentLinesAgainWithin(fDocument, 0);
}

void PageBreakRules::Register() {
    QMSetSPTextPaginatorFactory([](QMSPText& text) { return std::make_unique<PageBreakRules>(text); });
}

int32_t PageBreakRules::OnBlockLaidOut(TxDocRef document, int32_t block, TxLayoutChange* change, int32_t start,
                                       int32_t end, int32_t mode) {
    PageBreakRules* rules = RulesOwning(document);
    if (!rules) return TxDefaultPageHook(document, block, change, start, end, mode);
    // The engine's own break stands when the rules fail. An engine failure
    // is caught under a frame of its own: raising one unlinks the innermost
    // frame, which must be this one, not the caller's.
    try {
        const int32_t code = TxCatchFailure(TxGetGlobals(document)->memory,
                                            [&] { rules->LaidOut(document, block, change, start, end, mode); });
        if (code != 0) rules->Recover(document);
    } catch (...) {
        rules->Recover(document);
    }
    return 0;
}

int32_t PageBreakRules::CutRun(TxDocRef document, TxLineBuilderState*, int32_t runStart, int32_t runLength) {
    const PageBreakRules* rules = RulesOwning(document);
    return rules ? rules->Cut(runStart, runLength) : runLength;
}

void PageBreakRules::Recover(TxDocRef document) {
    TxSetForcedBreak(document, 0);
    fRulesEnabled = true;
    fUnjudged.clear();
    fCutListActive = false;
}

int32_t PageBreakRules::Cut(int32_t runStart, int32_t runLength) const {
    int32_t result = runLength;
    const QMLockedPageMgr& locked = fText.GetTextData().GetLockedPageMgr();
    if (locked.HasLockedPages()) {
        // A bound at the run's own start ends the line there too (a run
        // begins at every change of style); the engine ignores a cut at
        // the line's start.
        const int32_t b = locked.NextLockBound(runStart - 1, runStart, runStart + runLength);
        if (b != -1 && b - runStart < runLength) result = b - runStart;
    }
    if (!fCutListActive) return result;
    for (const int32_t x : fSentenceSplits)
        if (x > runStart && x - runStart < result) result = x - runStart;
    return result;
}

void PageBreakRules::LaidOut(TxDocRef document, int32_t blockIndex, TxLayoutChange* change, int32_t start,
                             int32_t end, int32_t mode) {
    if (TxGetForcedBreak(document) != 0 || !PagesRepeatDown(document)) return;
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return;
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    if (block.flags & kTxBlockNoVisibleLine) return;
    if (fRulesEnabled) {
        const int32_t from = fText.GetRepaginatedFrom();
        fText.SetRepaginatedFrom(from < 0 ? block.start : std::min(from, block.start));
    }
    if (!fRulesEnabled) {
        // Laid out without the rules for the look-ahead of the block
        // before: its turn may then only confirm the lines where they stand,
        // so the rules note to look at all of its page ends then.
        if (std::find(fUnjudged.begin(), fUnjudged.end(), block.start) == fUnjudged.end()) {
            if (fUnjudged.size() >= kMaxUnjudged) fUnjudged.erase(fUnjudged.begin());
            fUnjudged.push_back(block.start);
        }
    } else if (!fCutListActive) {
        const auto unjudged = std::find(fUnjudged.begin(), fUnjudged.end(), block.start);
        if (unjudged != fUnjudged.end()) {
            fUnjudged.erase(unjudged);
            start = block.start;
            end = block.end;
        }
    }
    Pass pass{document, blockIndex, change, start, end};
    if (start != end) ForceLockedBreaks(pass);
    if (!fRulesEnabled) return;
    if (fCutListActive) {
        ReplayBreaks(pass);
        return;
    }
    if (start == end) return;
    const SplitMemo memo = SplitMemo::Read(block.hookValue);
    SplitMemo kept;
    if (!(block.flags & kTxBlockTextChanged) && block.hookValue != 0 &&
        !RebuiltPastSplits(block, memo, start, end, mode)) {
        if (mode == kTxLayoutPartial && memo.reach > memo.first && memo.first > 1 &&
            start >= block.start + memo.reach && !fText.GetTextData().GetLockedPageMgr().HasLockedPages()) {
            // The layout kept every line that the rules read to decide the
            // block's sentence splits: they stand, and the rules look at the
            // page ends again with them in place.
            kept = memo;
        } else {
            // The block holds sentence splits of an earlier pass that this
            // layout kept: its lines are built again from the line that the
            // first split ends (the lines before hold none), or from scratch
            // where that is not known, which calls this hook again; no split
            // survives.
            block.hookValue = 0;
            const std::vector<TxLineRecord> laid = change != nullptr ? LinesOf(block) : std::vector<TxLineRecord>{};
            if (memo.first > 1 && memo.first <= block.end - block.start) {
                TxSetTextBlock(document, blockIndex, block);
                TxRebuildLinesFrom(document, blockIndex, block.start + memo.first - 1, 0, kFirstStretch);
            } else {
                block.flags = uint16_t((block.flags & ~kTxBlockValid) | kTxBlockTextChanged);
                TxSetTextBlock(document, blockIndex, block);
                TxUpdateTextBlock(document, blockIndex, nullptr, true);
            }
            // The layout that called the hook reported the text whose lines
            // it built; the lines outside that text stood as before. Where
            // these lines came out otherwise there (the split made again
            // rewraps its paragraph, which moves every line below it), the
            // change reaches from there to the end.
            if (change != nullptr) {
                const int32_t moved = FirstLineMovedOutside(document, blockIndex, laid, change->first, change->end);
                if (moved >= 0) pass.Lower(moved);
            }
            return;
        }
    }
    ApplyRules(pass, kept);
    block = TxGetTextBlock(document, blockIndex);
    SplitMemo left;
    for (const int32_t x : fSentenceSplits)
        if (x > block.start && x <= block.end && (left.first == 0 || x - block.start < left.first))
            left.first = x - block.start;
    if (!fSentenceSplits.empty()) left.first = std::max(left.first, 1);
    if (left.first > 1 && fSplitReach > block.start + left.first && fSplitReach < block.end)
        left.reach = fSplitReach - block.start;
    block.hookValue = left.Value();
    TxSetTextBlock(document, blockIndex, block);
}

bool PageBreakRules::RebuiltPastSplits(const TxTextBlock& block, SplitMemo memo, int32_t start, int32_t end,
                                       int32_t mode) {
    // A split ends the line before it; a layout that built every line from
    // before that line's end to the block's end (without the cut list)
    // left no split behind. Lines only placed again keep their ends.
    if (mode != kTxLayoutPartial && mode != kTxLayoutFull) return false;
    return memo.first > 1 && block.start + memo.first > start && end >= block.end;
}

int32_t PageBreakRules::ReadUpTo(const QMLineLookahead& look, const Pass& pass) const {
    // The rules read the entries up to the next page's second line: its
    // start ends the line before, which holds as long as the first word of
    // that second line does. When that line ends at a space, that word
    // lies before the next entry, and text from there on changes none of
    // it. Anything else (a line broken inside a word, the look-ahead running
    // out or into the next block) is not bounded here.
    constexpr int32_t kFirstUnread = QMLineLookahead::kLinesPerSide + 2;
    if (look.IsEmpty(kFirstUnread)) return kUnbounded;
    const int32_t offset = look.GetOffset(kFirstUnread);
    if (offset <= pass.BlockStart() || offset >= pass.BlockEnd()) return kUnbounded;
    const std::string before = fText.GetText(QMGenericRange<int>(offset - 1, offset));
    return before == " " || before == "\t" || before == "\r" ? offset : kUnbounded;
}

void PageBreakRules::ApplyRules(Pass& pass, SplitMemo kept) {
    fRuleBreaks.clear();
    fSentenceSplits.clear();
    fSplitReach = kUnbounded;
    // How far the examinations so far read the text.
    int32_t examined = -1;
    if (kept.first > 1) {
        fSentenceSplits.push_back(pass.BlockStart() + kept.first);
        fSplitReach = examined = pass.BlockStart() + kept.reach;
    }
    fLookahead.Begin(&fText, &fRulesEnabled);
    fFilledCurrent = false;
    fSplitSkipped = false;
    int32_t e = -1;
    // A split made for the page end examined last: built, or skipped as one
    // that the examination again takes back (its lines were never built).
    enum class Pending { kNone, kBuilt, kSkipped };
    Pending pending = Pending::kNone;
    const auto made = [this] { return fSplitSkipped ? Pending::kSkipped : Pending::kBuilt; };
    int32_t splitOffset = 0;
    // Every examination either moves on to a later page end or moves a
    // break; a pass that does neither for this long does not settle.
    int32_t budget = 4 * (pass.BlockEnd() - pass.BlockStart()) + 64;
    while (budget-- > 0) {
        if (fSplitSkipped) {
            // The lines the skipped split would have given.
            fSplitSkipped = false;
            std::swap(fLookahead, fPredicted);
        } else if (!fLookahead.Fill(pass.document, pass.blockIndex, e)) {
            if (!fLookahead.MetUnbuiltLines()) break;
            // The page end lies in lines not built yet.
            fLookahead.Reset();
            BuildOn(pass, kFirstStretch);
            continue;
        } else {
            fFilled = fLookahead;
            fFilledCurrent = true;
            fFilledAfter = e;
        }
        examined = std::max(examined, ReadUpTo(fLookahead, pass));
        const int32_t previous = e;
        e = fLookahead.GetOffset(5);
        if (!StartsPageByFormat(pass.document, e) && !IsLockBoundary(e)) {
            int32_t candidate = -1;
            const int32_t g = ChooseBreak(pass, &candidate);
            if (g == -1) {
                pending = BreakAtSentence(5, &splitOffset, pass) ? made() : Pending::kNone;
                if (pending != Pending::kNone) e = previous;
            } else {
                if (pending == Pending::kBuilt) {
                    // The split made for the page end before did not hold.
                    if (splitOffset != 0 && !fSentenceSplits.empty()) fSentenceSplits.pop_back();
                    if (!fRuleBreaks.empty()) fRuleBreaks.pop_back();
                    if (splitOffset != 0) RelayoutFrom(pass, splitOffset);
                }
                pending = Pending::kNone;
                if (candidate != -1 && BreakAtSentence(candidate, &splitOffset, pass)) {
                    pending = made();
                    e = previous;
                } else if (g < pass.BlockStart()) {
                    if (!StartsPage(pass, g)) {
                        SendOnBefore(pass, g);
                        // This block was built again from scratch: its page
                        // ends are looked at again from the first.
                        pending = Pending::kNone;
                        e = -1;
                    }
                } else if (!StartsPage(pass, g)) {
                    ForceBreakAt(true, pass, g);
                }
            }
        }
        // The examination that finds the next page starting at the last
        // split keeps it: the splits stand on the text read so far.
        if (pending == Pending::kNone && !fSentenceSplits.empty() && fLookahead.GetOffset(5) == fSentenceSplits.back())
            fSplitReach = examined;
        fLookahead.Reset();
    }
    BuildOn(pass, kTxWholeBlock);
}

void PageBreakRules::BuildOn(Pass& pass, TxStretch stretch) {
    const int32_t from = TxUnbuiltFrom(pass.document, pass.blockIndex);
    if (from < 0) return;
    fFilledCurrent = false;
    TxBuildLinesOn(pass.document, pass.blockIndex, stretch);
    pass.Lower(from);
    // Lock bounds among the new lines start their pages too.
    ReforceLockedBreaksAfter(pass, from - 1);
}

void PageBreakRules::ForceBreakAt(bool record, Pass& pass, int32_t offset) {
    if (offset < pass.BlockStart() || offset >= pass.BlockEnd() || offset <= 0) return;
    if (record) fRuleBreaks.push_back(offset);
    fFilledCurrent = false;
    TxSendLineOn(pass.document, pass.blockIndex, offset, kMovedStretch);
    pass.Lower(offset);
    ReforceLockedBreaksAfter(pass, offset);
}

bool PageBreakRules::StartsPage(const Pass& pass, int32_t offset) {
    const int32_t block = offset < pass.BlockStart() ? pass.blockIndex - 1 : pass.blockIndex;
    return QMLineLookahead::IsPageStart(pass.document, block, offset);
}

void PageBreakRules::SendOnBefore(Pass& pass, int32_t offset) {
    // The block before is laid out again from the line, which goes to the
    // next page, and this block after it from scratch: the breaks and
    // splits the rules made in it so far are gone, lock bounds are put back.
    fFilledCurrent = false;
    TxSendLineOn(pass.document, pass.blockIndex, offset);
    pass.Lower(offset);
    fRuleBreaks.clear();
    fSentenceSplits.clear();
    if (pass.start != pass.end) ForceLockedBreaks(pass);
}

void PageBreakRules::ReplayBreaks(Pass& pass) {
    for (const int32_t g : fRuleBreaks) {
        if (g < pass.BlockStart() || g >= pass.BlockEnd()) continue;
        if (StartsPage(pass, g)) continue;
        ForceBreakAt(false, pass, g);
    }
}

void PageBreakRules::RelayoutFrom(Pass& pass, int32_t offset, SplitLine split) {
    const FlagOn active(fCutListActive);
    fFilledCurrent = false;
    // From the line before the one holding the offset: that line may now
    // take text that the split line held.
    const std::vector<TxLineRecord> records = TxCopyLineRecords(TxGetTextBlock(pass.document, pass.blockIndex));
    const int32_t rel = offset - pass.BlockStart();
    int32_t before = 0, holding = 0;
    for (const TxLineRecord& r : records) {
        if (r.flags == kTxPieceTerminator || r.offset > rel) break;
        if (!(r.flags & kTxPieceLineStart)) continue;
        before = holding;
        holding = r.offset;
    }
    if (split == SplitLine::kStays) {
        // The page hook this layout calls puts the rule breaks back.
        TxRebuildLinesFrom(pass.document, pass.blockIndex, pass.BlockStart() + before, 0, kMovedStretch);
        return;
    }
    // One layout ends the line at the split and sends the rest on; the page
    // hook it calls sees the forced break and leaves the block alone, so the
    // other rule breaks and lock bounds from here on are put back here.
    TxRebuildLinesFrom(pass.document, pass.blockIndex, pass.BlockStart() + before, offset, kMovedStretch);
    if (pass.start != pass.end) ForceLockedBreaks(pass);
    ReplayBreaks(pass);
}

bool PageBreakRules::IsLockBoundary(int32_t offset) {
    const QMLockedPageMgr& locked = fText.GetTextData().GetLockedPageMgr();
    return locked.HasLockedPages() && locked.IsLockBoundary(offset);
}

void PageBreakRules::ForceLockedBreaks(Pass& pass) {
    fLockBounds.clear();
    const QMLockedPageMgr& locked = fText.GetTextData().GetLockedPageMgr();
    if (!locked.HasLockedPages()) return;
    const int32_t start = pass.BlockStart();
    const int32_t end = pass.BlockEnd();
    for (int32_t c = locked.NextLockBound(start - 1, start, end); c != -1; c = locked.NextLockBound(c, start, end)) {
        fLockBounds.push_back(c);
        ForceBreakAtLockBound(pass, c);
    }
}

void PageBreakRules::ForceBreakAtLockBound(Pass& pass, int32_t offset) {
    if (offset <= 0 || QMLineLookahead::IsPageStart(pass.document, pass.blockIndex, offset)) return;
    const int32_t from = fText.GetLockRelayoutFrom();
    fText.SetLockRelayoutFrom(from < 0 ? pass.BlockStart() : std::min(from, pass.BlockStart()));
    fFilledCurrent = false;
    TxSendLineOn(pass.document, pass.blockIndex, offset);
    pass.Lower(pass.BlockStart());
}

void PageBreakRules::ReforceLockedBreaksAfter(Pass& pass, int32_t offset) {
    // Sending a line on builds the lines after it again, which undoes the
    // page starts of the lock bounds below it.
    for (const int32_t c : fLockBounds)
        if (c > offset && c < pass.BlockEnd()) ForceBreakAtLockBound(pass, c);
}
