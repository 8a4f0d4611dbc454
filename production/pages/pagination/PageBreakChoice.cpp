// Where the rules move a page end: the five element rules and the sentence
// breaks of dialogue and action.

#include <cctype>

#include "PageBreakPass_p.h"
#include "QMSPText.h"

namespace {

enum Type : int32_t { kHeading = 3, kAction = 4, kCharacter = 5, kParenthetical = 6, kDialogue = 7, kTransition = 8 };

// Reads the look-ahead for the rules: T(i), P(i), D(i), and the two kinds
// of break (before the paragraph of entry a, or at entry a's line, which
// may later move to a sentence start).
class Reader {
public:
    Reader(QMLineLookahead& look, QMSPText& text, int32_t* candidate)
        : fLook(look), fText(text), fCandidate(candidate) {}
    int32_t T(int32_t i) { return fLook.GetElementType(i); }
    bool P(int32_t i) const { return fLook.StartsParagraph(i); }
    bool D(int32_t i) { return T(i) == kDialogue || T(i) == kParenthetical; }
    int32_t Before(int32_t a) {
        const int32_t offset = fLook.GetOffset(a);
        return offset < 0 ? -1 : fText.GetParagraphRange(offset).GetStart();
    }
    int32_t Line(int32_t a) {
        *fCandidate = a;
        return fLook.GetOffset(a);
    }
    // Before paragraph a, or before the heading just above it.
    int32_t WithHeading(int32_t a) { return T(a - 1) == kHeading ? Before(a - 1) : Before(a); }

private:
    QMLineLookahead& fLook;
    QMSPText& fText;
    int32_t* fCandidate;
};

int32_t SceneHeadingRule(Reader& r) {
    if (r.T(4) != kHeading || (r.P(5) && r.T(5) == kHeading)) return -1;
    return r.Before(4);
}

int32_t ActionRule(Reader& r) {
    const bool orphan = r.T(4) == kAction && r.P(4) && !r.P(5);
    const bool widow = r.T(5) == kAction && !r.P(5) && r.P(6);
    if (!orphan && !widow) return -1;
    if (r.T(4) == kAction && r.P(4)) return r.T(3) == kHeading ? r.Before(3) : r.Line(4);
    if (r.T(3) == kAction && r.P(3)) return r.T(2) == kHeading ? r.Before(2) : r.Line(3);
    return r.Line(4);
}

int32_t CharacterRule(Reader& r) {
    if (r.T(4) != kCharacter || (r.P(5) && !r.D(5))) return -1;
    return r.WithHeading(4);
}

int32_t DialogueRule(Reader& r) {
    if (r.D(5) && !r.D(6)) {
        if (r.T(4) == kCharacter) return r.WithHeading(4);
        if (r.T(3) == kCharacter) return r.WithHeading(3);
        if (r.T(2) == kCharacter) return r.WithHeading(2);
        return r.Line(4);
    }
    if (r.T(3) == kCharacter && r.D(4) && r.D(5)) return r.WithHeading(3);
    return -1;
}

int32_t TransitionRule(Reader& r) {
    if (r.T(5) != kTransition) return -1;
    if (r.T(4) == kAction) {
        if (r.P(4)) return r.T(3) == kHeading ? r.Before(3) : r.Line(4);
        if (r.P(3)) return r.T(2) == kHeading ? r.Before(2) : r.Line(3);
        if (r.P(2)) return r.T(1) == kHeading ? r.Before(1) : r.Line(2);
        return r.Line(3);
    }
    if (r.D(4)) {
        if (r.T(3) == kCharacter) return r.WithHeading(3);
        if (r.T(2) == kCharacter) return r.WithHeading(2);
        if (r.T(1) == kCharacter) return r.WithHeading(1);
        return r.Line(3);
    }
    return r.Line(4);
}

bool IsPrintable(uint8_t c) { return c > ' ' && c != 0x7F; }
bool IsWhite(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0; }

}  // namespace

int32_t PageBreakRules::ChooseBreak(const Pass& pass, int32_t* candidate) {
    using Rule = int32_t (*)(Reader&);
    for (const Rule rule : {SceneHeadingRule, ActionRule, CharacterRule, DialogueRule, TransitionRule}) {
        *candidate = -1;
        Reader reader(fLookahead, fText, candidate);
        const int32_t g = rule(reader);
        if (g == -1) continue;
        // A break in the block before moves a line there (the look-ahead
        // reads its lines on this block's first page); one further back or
        // past this block is left to the rules of that block.
        const int32_t earliest = pass.blockIndex > 0 ? TxGetTextBlock(pass.document, pass.blockIndex - 1).start
                                                     : pass.BlockStart();
        if (g < earliest || g >= pass.BlockEnd() || g <= 0) {
            *candidate = -1;
            return -1;
        }
        return g;
    }
    return -1;
}

bool PageBreakRules::IsSentencePunctuation(uint8_t c) { return c == '.' || c == '?' || c == '!' || c == ';'; }

bool PageBreakRules::IsSentenceEnd(const std::string& text, int32_t i) {
    const auto at = [&](int32_t k) -> uint8_t {
        return k >= 0 && k < static_cast<int32_t>(text.size()) ? static_cast<uint8_t>(text[k]) : 0;
    };
    while (i > 0 && !IsPrintable(at(i))) --i;
    if (!IsSentencePunctuation(at(i)) || !IsWhite(at(i + 1))) return false;
    if (i < 2) return true;
    const auto up = [&](int32_t k) { return static_cast<char>(std::toupper(at(k))); };
    const char c1 = up(i - 1), c2 = up(i - 2), c3 = i >= 3 ? up(i - 3) : 0, c4 = i >= 4 ? up(i - 4) : 0;
    int32_t n = 0;
    if (c1 == 'R' && (c2 == 'D' || c2 == 'M')) n = 3;
    else if (c1 == 'S' && c2 == 'M') n = 3;
    else if (c1 == 'S' && c2 == 'R' && c3 == 'M') n = 4;
    else if (c1 == 'T' && c2 == 'S') n = 3;
    else if (c1 == 'E' && c2 == 'V' && c3 == 'A') n = 4;
    else if (c1 == 'D' && c2 == 'V' && c3 == 'L' && c4 == 'B') n = 5;
    else return true;
    // An abbreviation standing alone (at the text's start or after white
    // space) ends no sentence; a word that merely ends in its letters does.
    if (i < n) return false;
    return !IsWhite(at(i - n));
}

bool PageBreakRules::BreakAtSentence(int32_t k, int32_t* splitOffset, Pass& pass) {
    *splitOffset = 0;
    if (!fText.GetBreakDialogueAndActionAtSentences() || k < 1 || fLookahead.StartsParagraph(k)) return false;
    const int32_t type = fLookahead.GetElementType(k);
    if (type != kDialogue && type != kParenthetical && type != kAction) return false;
    if (fLookahead.GetElementType(k - 1) != type) return false;
    const int32_t blockStart = pass.BlockStart();
    const std::string text = fText.GetText(QMGenericRange<int>(blockStart, pass.BlockEnd()));
    int32_t i = fLookahead.GetOffset(k) - 1 - blockStart;
    if (i < 0 || i >= static_cast<int32_t>(text.size())) return false;
    if (IsSentenceEnd(text, i)) return false;
    int32_t n = -1;
    int32_t s = blockStart;
    for (; i >= 0; --i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == '\r') {
            s = blockStart + i + 1;
            break;
        }
        if (IsSentencePunctuation(c) && IsSentenceEnd(text, i)) {
            const int32_t split = n >= 0 ? blockStart + n : blockStart + i + 1;
            if (split == 0) break;
            *splitOffset = split;
            if (StartsPage(pass, split)) return false;
            pass.Lower(split - 1);
            // A split the next look at this page end would take back is not
            // built: the rules go on from the lines as they stand.
            fSplitSkipped = PredictSplit(pass, split, SplitKind::kSentence) == SplitFate::kUndone;
            if (fSplitSkipped) return true;
            fRuleBreaks.push_back(split);
            fSentenceSplits.push_back(split);
            RelayoutFrom(pass, split, SplitLine::kSentOn);
            return true;
        }
        if (IsPrintable(c)) n = i;
    }
    // No sentence ends before the break: the whole paragraph moves on.
    if (s == 0 || StartsPage(pass, s)) return false;
    fSplitSkipped = PredictSplit(pass, s, SplitKind::kParagraph) == SplitFate::kUndone;
    if (fSplitSkipped) {
        pass.Lower(s);
        return true;
    }
    ForceBreakAt(true, pass, s);
    return true;
}
