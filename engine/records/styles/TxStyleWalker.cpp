#include "TxStyleWalker.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxMemory.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxRuns.h"

namespace {

// A list's links, read through one lock; no list or no link shares the
// empty list (a walker is opened for every line layout builds).
TxSharedList<TxLinkRecord> ReadLinks(TxBlockRef list) {
    if (list == 0) return {};
    // The last record of a list is its end marker, not a link.
    const int32_t count = TxGetBlockCount(list) - 1;
    if (count <= 0) return {};
    TxBlockReadLock lock(list);
    const TxLinkRecord* links = lock.As<TxLinkRecord>();
    return std::vector<TxLinkRecord>(links, links + count);
}

// The first link that ends after the offset, -1 when none.
int32_t FirstEndingAfter(const std::vector<TxLinkRecord>& links, int32_t offset) {
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].end > offset) return int32_t(i);
    return -1;
}

bool Holds(const std::vector<TxLinkRecord>& links, int32_t index, int32_t offset) {
    return index >= 0 && links[size_t(index)].start <= offset && offset < links[size_t(index)].end;
}

void Refresh(TxStyleWalker* w) {
    const int32_t styleIndex = w->styleRuns[w->styleRun].index;
    const int32_t parIndex = w->withParagraphs ? int32_t(w->parRuns[w->parRun].index) : w->parIndex;
    if (styleIndex != w->styleIndex || parIndex != w->parIndex) {
        // The document's lists, found once for the records read.
        const TxLists::Lists lists = TxLists::Of(w->document);
        if (styleIndex != w->styleIndex) {
            w->style = TxLists::ReadStyle(lists.styles, styleIndex);
            w->styleIndex = styleIndex;
            w->font = TxLists::FontOrEmpty(lists.fonts, w->style.fontIndex);
        }
        if (parIndex != w->parIndex) {
            w->paragraph = TxLists::ReadPar(lists.pars, parIndex);
            w->parIndex = parIndex;
        }
    }
    w->displayStyleId = w->style.attributes[kTxStyleAttrNamedStyle];
    if ((w->attributes2 & kTxAttr2NoLinkStyles) == 0) {
        // A link shows its current style over the run's own named style; a
        // target is merged last, so it wins where both hold the offset.
        if (Holds(w->sources, w->source, w->offset) && w->sources[size_t(w->source)].currentStyle != 0)
            w->displayStyleId = w->sources[size_t(w->source)].currentStyle;
        if (Holds(w->targets, w->target, w->offset) && w->targets[size_t(w->target)].currentStyle != 0)
            w->displayStyleId = w->targets[size_t(w->target)].currentStyle;
    }
}

// What the display style depends on among the links: which hold the offset.
struct LinkState {
    int32_t source = -1;  // the link holding the offset, -1 none
    int32_t target = -1;
    friend bool operator==(const LinkState&, const LinkState&) = default;
};

LinkState LinksAt(const TxStyleWalker& w) {
    return {Holds(w.sources, w.source, w.offset) ? w.source : -1, Holds(w.targets, w.target, w.offset) ? w.target : -1};
}

int32_t RunEnd(const TxSharedRuns& runs, size_t run, int32_t textLength) {
    if (run + 1 >= runs.size()) return textLength;
    return std::min(runs.OffsetAt(run + 1), textLength);
}

// The run holding an offset, as TxRunList::Holding answers: the last run
// starting at or before it, never the terminator.
size_t Holding(const TxSharedRuns& runs, int32_t offset) {
    return TxRunList::HoldingAmong(runs.size(), offset, [&](size_t i) { return runs.OffsetAt(i); });
}

// The run holding an offset, from the run at `from`: a few steps for a
// short move, a search otherwise. Never the terminator.
size_t StepTo(const TxSharedRuns& runs, size_t from, int32_t offset) {
    constexpr int kSteps = 8;
    size_t run = from;
    for (int i = 0; i < kSteps; ++i) {
        if (run + 2 < runs.size() && runs.OffsetAt(run + 1) <= offset)
            ++run;
        else if (run > 0 && runs.OffsetAt(run) > offset)
            --run;
        else
            return run;
    }
    return Holding(runs, offset);
}

}  // namespace

int32_t TxStyleWalker::StyleRunEnd() const { return RunEnd(styleRuns, styleRun, textLength); }

int32_t TxStyleWalker::ParRunEnd() const {
    return withParagraphs ? RunEnd(parRuns, parRun, textLength) : textLength;
}

int32_t TxStyleWalker::SpecialRunEnd() const {
    int32_t end = textLength;
    for (const auto* links : {&sources, &targets}) {
        for (const TxLinkRecord& link : *links) {
            if (link.start > offset) {
                end = std::min(end, link.start);
                break;  // sorted by start: later links start later still
            }
            if (link.end > offset) end = std::min(end, link.end);
        }
    }
    return std::max(end, offset);
}

void TxInitStyleWalker(TxDocRef document, int32_t offset, TxStyleWalker* walker, bool withParagraphs) {
    TxStyleWalker& w = *walker;
    w = TxStyleWalker{};
    w.document = document;
    w.withParagraphs = withParagraphs;
    {
        TxDocReadLock d(document);
        w.textLength = d->textLength;
        w.attributes2 = d->attributes2;
        w.sources = ReadLinks(d->linkSources);
        w.targets = ReadLinks(d->linkTargets);
    }
    {
        TxRunList::SharedOwing styles = TxRunList::SharedWithOwed(document, TxRunKind::Style);
        w.styleRuns = TxSharedRuns(std::move(styles.runs), styles.owed);
    }
    if (withParagraphs) {
        TxRunList::SharedOwing pars = TxRunList::SharedWithOwed(document, TxRunKind::Paragraph);
        w.parRuns = TxSharedRuns(std::move(pars.runs), pars.owed);
    }
    w.offset = std::clamp(offset, 0, w.textLength);
    w.styleRun = Holding(w.styleRuns, w.offset);
    if (withParagraphs) w.parRun = Holding(w.parRuns, w.offset);
    w.source = FirstEndingAfter(w.sources, w.offset);
    w.target = FirstEndingAfter(w.targets, w.offset);
    Refresh(walker);
}

int32_t TxWalkerMove(TxStyleWalker* walker, int32_t distance) {
    TxStyleWalker& w = *walker;
    int64_t wanted = int64_t(w.offset) + distance;
    int32_t offset = int32_t(std::clamp<int64_t>(wanted, 0, w.textLength));
    size_t oldStyleRun = w.styleRun;
    size_t oldParRun = w.parRun;
    const LinkState linksBefore = LinksAt(w);
    // Layout moves a walker opened at the text start to its block, across
    // thousands of runs in a long text: the runs are searched, not stepped.
    w.styleRun = StepTo(w.styleRuns, w.styleRun, offset);
    if (w.withParagraphs) w.parRun = StepTo(w.parRuns, w.parRun, offset);
    w.offset = offset;
    w.source = FirstEndingAfter(w.sources, offset);
    w.target = FirstEndingAfter(w.targets, offset);
    bool insideBoth = Holds(w.sources, w.source, offset) && w.sources[size_t(w.source)].start < offset &&
                      Holds(w.targets, w.target, offset) && w.targets[size_t(w.target)].start < offset;
    const bool sameRuns = w.styleRun == oldStyleRun && w.parRun == oldParRun;
    if (sameRuns && insideBoth) return 0;
    // The records follow the runs, and the display style the links that hold
    // the offset: when neither changed, they stand as they are (layout moves
    // a walker to every character of a line).
    if (!sameRuns || !(LinksAt(w) == linksBefore)) Refresh(walker);
    return 1;
}

void TxWalkerSetOffset(TxStyleWalker* walker, int32_t offset) {
    if (offset != walker->offset) TxWalkerMove(walker, offset - walker->offset);
}

int32_t TxWalkerNextRun(TxStyleWalker* walker) {
    int32_t next = walker->StyleRunEnd();
    if (next >= walker->textLength) return 0;
    TxWalkerSetOffset(walker, next);
    return 1;
}

int32_t TxWalkerNextParRun(TxStyleWalker* walker) {
    if (!walker->withParagraphs) return 0;
    int32_t next = walker->ParRunEnd();
    if (next >= walker->textLength) return 0;
    TxWalkerSetOffset(walker, next);
    return 1;
}

int32_t TxWalkerPrevRun(TxStyleWalker* walker) {
    int32_t start = walker->styleRuns[walker->styleRun].offset;
    if (start <= 0) return 0;
    TxWalkerSetOffset(walker, start - 1);
    return 1;
}

int32_t TxWalkerPrevParRun(TxStyleWalker* walker) {
    if (!walker->withParagraphs) return 0;
    int32_t start = walker->parRuns[walker->parRun].offset;
    if (start <= 0) return 0;
    TxWalkerSetOffset(walker, start - 1);
    return 1;
}
