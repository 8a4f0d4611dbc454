#pragma once

// The screenplay page-break rules of one script text. The engine lays the
// text out and decides where each page ends; after it lays out a stretch of
// a block it calls the page hook, which reads the lines around every page
// end (QMLineLookahead), picks a better break by the screenplay rules (a
// heading never ends a page, a cue stays with its speech, a speech or an
// action paragraph leaves no single line behind or carries none over, a
// transition never starts a page alone) and has the engine lay the block
// out again with the break there. With the script's option on, dialogue and
// action break at the start of a sentence: the run cutter ends a line there
// so that the page can break before it. Every script text has its own rules
// object (its look-ahead and lists); a failure inside the rules leaves the
// engine's own page break in place.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "QMLineLookahead.h"
#include "QMSPTextPaginator.h"
#include "TxLayoutChange.h"
#include "TxTypes.h"

class QMSPText;

class PageBreakRules : public QMSPTextPaginator {
public:
    // Puts the page hook and the run cutter into the engine document of the
    // script text (when the text lies over one).
    explicit PageBreakRules(QMSPText& text);
    ~PageBreakRules() override;
    PageBreakRules(const PageBreakRules&) = delete;
    PageBreakRules& operator=(const PageBreakRules&) = delete;

    // Registers the factory that gives every new script text its rules.
    static void Register();

    // The engine's hooks; the rules of the script text that owns the
    // document do the work, the engine's defaults stand in for any other.
    static int32_t OnBlockLaidOut(TxDocRef document, int32_t block, TxLayoutChange* change, int32_t start,
                                  int32_t end, int32_t mode);
    static int32_t CutRun(TxDocRef document, struct TxLineBuilderState* builder, int32_t runStart,
                          int32_t runLength);
    // How a sentence split or a whole paragraph sent on is made: decided
    // from the lines already built where they show whether the rules keep
    // it (kAhead, so that one they take back is never built), or built and
    // looked at each time. Both give the same pages.
    enum class SplitDecision { kAhead, kBuildAndLook };
    void SetSplitDecision(SplitDecision decision) { fDecision = decision; }

    // Sentence ends: ".", "?", "!" and ";" followed by white space, except
    // after the abbreviations Dr, Mr, Ms, Mrs, Ave, Blvd and St standing
    // alone (after white space or at the text's start).
    static bool IsSentencePunctuation(uint8_t c);
    static bool IsSentenceEnd(const std::string& text, int32_t index);

private:
    struct Pass;  // one rule pass over one block

    void LaidOut(TxDocRef document, int32_t blockIndex, TxLayoutChange* change, int32_t start, int32_t end,
                 int32_t mode);
    // What a block's spare integer keeps of the sentence splits the rules
    // left in it, both relative to the block start (a block holds at most
    // 0xFFFF characters): where the first split lies (0: none; 1: not
    // known) in the low 16 bits, and in the high ones how far the text was
    // read to decide the splits (0: not known).
    struct SplitMemo {
        int32_t first = 0;
        int32_t reach = 0;
        static SplitMemo Read(int32_t value) {
            const auto v = static_cast<uint32_t>(value);
            return {static_cast<int32_t>(v & 0xFFFF), static_cast<int32_t>(v >> 16)};
        }
        int32_t Value() const { return static_cast<int32_t>((static_cast<uint32_t>(reach) << 16) | uint32_t(first)); }
    };
    static constexpr int32_t kUnbounded = INT32_MAX;
    // Whether the layout that called the hook built every line from the
    // block's first sentence split of the last pass on again.
    static bool RebuiltPastSplits(const struct TxTextBlock& block, SplitMemo memo, int32_t start, int32_t end,
                                  int32_t mode);
    // The text offset from which on no edit changes what the rules read in
    // the look-ahead; kUnbounded when that is not known.
    int32_t ReadUpTo(const QMLineLookahead& look, const Pass& pass) const;
    int32_t Cut(int32_t runStart, int32_t runLength) const;
    // With sentence splits kept from the last pass (their memo), the rules
    // start from them.
    void ApplyRules(Pass& pass, SplitMemo kept);
    int32_t ChooseBreak(const Pass& pass, int32_t* candidate);
    bool BreakAtSentence(int32_t entry, int32_t* splitOffset, Pass& pass);
    // Whether a sentence split at the offset would be undone when the page
    // end is examined again: decided from the lines of the last look-ahead
    // fill (the split layout's look-ahead goes to fPredicted) where they
    // show it, so that the lines are not built for a split that does not
    // hold. kUnknown: only building the split shows it.
    // A paragraph moved on whole stays moved when the rules then find no
    // break of their own to make; a sentence split is always built again.
    enum class SplitFate { kUnknown, kHolds, kUndone };
    enum class SplitKind { kSentence, kParagraph };
    SplitFate PredictSplit(const Pass& pass, int32_t split, SplitKind kind);
    void ForceBreakAt(bool record, Pass& pass, int32_t offset);
    // Sends on a line of the block before this one.
    void SendOnBefore(Pass& pass, int32_t offset);
    // Whether a line of this block or the one before starts a page there.
    static bool StartsPage(const Pass& pass, int32_t offset);
    void ReplayBreaks(Pass& pass);
    // Builds the block's lines that a stretch left unbuilt, as far as asked.
    void BuildOn(Pass& pass, struct TxStretch stretch);
    // Whether the line that starts at a sentence split goes to the next page
    // in the same layout.
    enum class SplitLine { kStays, kSentOn };
    void RelayoutFrom(Pass& pass, int32_t offset, SplitLine split = SplitLine::kStays);
    // Locked page bounds: each starts a page (and every line ends at one).
    void ForceLockedBreaks(Pass& pass);
    void ReforceLockedBreaksAfter(Pass& pass, int32_t offset);
    void ForceBreakAtLockBound(Pass& pass, int32_t offset);
    bool IsLockBoundary(int32_t offset);
    void Recover(TxDocRef document);

    QMSPText& fText;
    TxDocRef fDocument = 0;
    QMLineLookahead fLookahead;
    // The last fill, while the block's lines are still those it read.
    QMLineLookahead fFilled;
    bool fFilledCurrent = false;
    int32_t fFilledAfter = -1;  // the offset that fill read after
    // The look-ahead a split layout would give; a split that would be
    // undone is not built (fSplitSkipped) and the rules read this instead.
    QMLineLookahead fPredicted;
    bool fSplitSkipped = false;
    SplitDecision fDecision = SplitDecision::kAhead;
    std::vector<int32_t> fRuleBreaks;
    std::vector<int32_t> fSentenceSplits;
    // How far the text was read to decide the splits of the last pass.
    int32_t fSplitReach = kUnbounded;
    std::vector<int32_t> fLockBounds;
    // The starts of blocks that the look-ahead laid out without the rules
    // and that the rules have not looked at since (a few at most: one per
    // block laid out in a pass).
    std::vector<int32_t> fUnjudged;
    static constexpr size_t kMaxUnjudged = 64;
    bool fRulesEnabled = true;
    bool fCutListActive = false;
};
