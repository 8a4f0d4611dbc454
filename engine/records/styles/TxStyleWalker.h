#pragma once

// The style walker: how layout, measuring and drawing step through a stretch
// of text together with its formatting. It keeps the style run and the
// paragraph run that hold its offset, copies of the records in force (the
// style, its font and, when paragraphs are walked, the paragraph format),
// the link source and link target that hold the offset, and the named style
// that measuring and drawing merge into the run's style.
//
// The walker works on a snapshot of the run lists and link lists taken when
// it is opened, so it holds no block locked and may live across calls that
// move blocks. It must be opened again after an edit or a formatting change.
// Walkers opened while a run list stays unchanged share one copy of it.

#include <cstdint>
#include <memory>
#include <vector>

#include "TxFontInfo.h"
#include "TxLinkRecord.h"
#include "TxMemory.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxStyleRun.h"
#include "TxTypes.h"

// The second attribute flag that keeps links' styles out of the display.
inline constexpr uint32_t kTxAttr2NoLinkStyles = 0x1000000;
// The style attribute that names a based-on named style.
inline constexpr int kTxStyleAttrNamedStyle = 21;

// A list the walker only reads, shared by its copies: layout copies a
// walker for every line it builds, and a long text holds thousands of runs.
template <class T>
class TxSharedList {
public:
    TxSharedList() = default;
    TxSharedList(std::vector<T> items) : fItems(std::make_shared<const std::vector<T>>(std::move(items))) {}
    TxSharedList(std::shared_ptr<const std::vector<T>> items) : fItems(std::move(items)) {}
    operator const std::vector<T>&() const { return get(); }
    const std::vector<T>& get() const {
        static const std::vector<T> kEmpty;
        return fItems ? *fItems : kEmpty;
    }
    size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const T& operator[](size_t i) const { return get()[i]; }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }

private:
    std::shared_ptr<const std::vector<T>> fItems;
};

// A run list the walker only reads, shared like the lists above, as its
// block stored it: the runs from one on may owe a shift (a run of inserts
// leaves it owed rather than moving every run after each, see TxOwedShift
// in TxMemory.h), which reading a run adds. Runs are answered by value.
class TxSharedRuns {
public:
    TxSharedRuns() = default;
    TxSharedRuns(std::shared_ptr<const std::vector<TxStyleRun>> runs, TxOwedShift owed)
        : fRuns(std::move(runs)),
          fOwedFrom(owed.Owed() ? size_t(owed.from) : kNone),
          fOwedAmount(owed.Owed() ? owed.amount : 0) {}
    size_t size() const { return fRuns ? fRuns->size() : 0; }
    bool empty() const { return size() == 0; }
    TxStyleRun operator[](size_t i) const {
        TxStyleRun run = (*fRuns)[i];
        run.offset = OffsetAt(i);
        return run;
    }
    int32_t OffsetAt(size_t i) const { return (*fRuns)[i].offset + (i >= fOwedFrom ? fOwedAmount : 0); }

private:
    static constexpr size_t kNone = ~size_t(0);
    std::shared_ptr<const std::vector<TxStyleRun>> fRuns;
    size_t fOwedFrom = kNone;
    int32_t fOwedAmount = 0;
};

struct TxStyleWalker {
    TxDocRef document = 0;
    int32_t offset = 0;
    int32_t textLength = 0;
    uint32_t attributes2 = 0;
    bool withParagraphs = false;

    TxSharedRuns styleRuns;  // with the terminator
    TxSharedRuns parRuns;    // empty unless paragraphs are walked
    TxSharedList<TxLinkRecord> sources;  // without the end markers
    TxSharedList<TxLinkRecord> targets;
    size_t styleRun = 0;  // the run holding the offset
    size_t parRun = 0;
    int32_t source = -1;  // the first link that ends after the offset, -1 none
    int32_t target = -1;

    int32_t styleIndex = -1;
    int32_t parIndex = -1;
    TxStyleInfo style{};
    TxParInfo paragraph{};
    TxFontInfo font{};
    int32_t displayStyleId = 0;

    // Where the current style (paragraph) run ends.
    int32_t StyleRunEnd() const;
    int32_t ParRunEnd() const;
    // The nearest place after the offset where a link source or a link
    // target starts or ends (the text length when none is nearer). Pieces of
    // a line never cross it, because the display style may change there.
    int32_t SpecialRunEnd() const;
};

// Opens the walker on a document at an offset (clamped to the text).
void TxInitStyleWalker(TxDocRef document, int32_t offset, TxStyleWalker* walker, bool withParagraphs);

// Moves by a signed distance (never below 0 nor past the text length).
// Answers 0 only when the style run and the paragraph run stayed and the new
// offset lies inside a link source and inside a link target, past the start
// of each, so nothing the display depends on can have changed; otherwise the
// records are refreshed and the answer is 1.
int32_t TxWalkerMove(TxStyleWalker* walker, int32_t distance);
void TxWalkerSetOffset(TxStyleWalker* walker, int32_t offset);

// To the start of the next style (paragraph) run; 0, without moving, when
// that run lies at or beyond the text length.
int32_t TxWalkerNextRun(TxStyleWalker* walker);
int32_t TxWalkerNextParRun(TxStyleWalker* walker);
// To the last character before the current run; 0, without moving, at the
// text start.
int32_t TxWalkerPrevRun(TxStyleWalker* walker);
int32_t TxWalkerPrevParRun(TxStyleWalker* walker);
