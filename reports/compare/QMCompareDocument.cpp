/*
 * Builds one marked-up text from two scripts by finding their longest common subsequence of
 * paragraphs and writing, in order, the gap before each match and then the match itself. A gap
 * with text on both sides goes down to the same walk over words; a gap with text on one side is
 * written whole as removed or added. Text reaches the output through EmitRange, which appends at
 * the end, so the order of calls is the order of the result. The element lists have to be merged
 * before the first paste, because pasted paragraphs look up their styles in the output's list.
 */
#include "QMCompareDocument.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "QMColor.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMIndeterminateProgressScope.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

namespace {

constexpr QMColor kBlue(0, 0, 65535);
constexpr QMColor kRed(65535, 0, 0);
constexpr QMColor kBlack(0, 0, 0);
constexpr QMColor kWhite(65535, 65535, 65535);

std::string Text(size_t key) { return QMStringKeys::kAdditionalStrings[key].GetResourceString(); }

// Where a gap starts in a sequence: at the element at the position, or,
// past the last element, where that one ends.
template <class Element>
int32_t GapStart(const QMSequence<Element>& sequence, typename QMSequence<Element>::const_iterator p) {
    // With paragraphs over [0, 4) and [4, 9), the end position gives 9, so a gap that runs to the
    // end takes in the last paragraph. An empty sequence gives 0 before and after the advance, and
    // its side of the gap counts as empty.
    if (p != sequence.end()) return p->GetStart();
    return sequence.empty() ? 0 : sequence.back().GetEnd();
}

// The whole text of the script, as a range.
QMGenericRange<int> WholeText(QMScript& script) {
    return QMGenericRange<int>(0, QMScriptTextObject(script).GetTextLength());
}

// The words of the range. A range that reaches the end of the text ends
// with the return its last paragraph lacks, so that it lines up with a
// return of the other script: the older script's last paragraph, changed
// and followed by new paragraphs in the newer one, would otherwise be
// written with an empty paragraph after it.
void BuildWords(QMScript& script, QMSequence<QMWordElement>& words, QMGenericRange<int> range, int32_t source) {
    BuildSequence(script, words, range.GetStart(), range.GetEnd(), source);
    if (words.empty() || !words.back().IsLastInDocument()) return;
    // EmitRange writes a return after a range whose final element carries this flag. Left on here,
    // it would put a return straight after this word, ahead of the end element added next.
    words.back().SetLastInDocument(false);
    words.push_back(QMWordElement::EndOfText(script, range.GetEnd(), source));
}

}  // namespace

bool QMCompareScripts(QMScript& older, QMScript& newer, QMSPText& output) {
    QMCompareDocument compare(&older, &newer, &output);
    return compare.CompareDocuments();
}

QMCompareDocument::QMCompareDocument(QMScript* first, QMScript* second, QMSPText* output)
    : fFirst(first), fSecond(second), fOutput(output) {
    fProgress = std::make_unique<QMIndeterminateProgressScope>(Text(427), Text(432));
    if (fOutput) fOutput->MarkAsCompareText();
}

QMCompareDocument::~QMCompareDocument() = default;

bool QMCompareDocument::IsCancelled() { return fProgress && fProgress->IsCancelRequested(); }

void QMCompareDocument::SetProgressText(const std::string& text) {
    if (fProgress) fProgress->SetStatusText(text);
}

void QMCompareDocument::SetLevelProgressText() {
    SetProgressText(fLevel == 0 ? Text(427) : fLevel == 1 ? Text(429) : std::string());
}

bool QMCompareDocument::CompareDocuments() {
    if (!fFirst || !fSecond || !fOutput) return false;
    QMTxText& output = QMScriptTextObject(fOutput->GetScript());
    // One redraw at the end for all the pastes and format changes.
    output.SuspendDrawing();
    // The destructor runs on the cancelled returns too, so the suspended drawing is resumed
    // however the function is left.
    struct Resume {
        QMTxText& text;
        ~Resume() { text.ResumeDrawing(QMRedraw::kYes); }
    } resume{output};

    MergeElementLists(fFirst->GetElementList(), fSecond->GetElementList());
    Paragraphs first;
    const QMGenericRange<int> firstText = WholeText(*fFirst);
    BuildSequence(*fFirst, first, firstText.GetStart(), firstText.GetEnd(), QMSequenceSource::kFirst);
    if (IsCancelled()) return false;
    Paragraphs second;
    const QMGenericRange<int> secondText = WholeText(*fSecond);
    BuildSequence(*fSecond, second, secondText.GetStart(), secondText.GetEnd(), QMSequenceSource::kSecond);
    if (IsCancelled()) return false;
    Paragraphs matches;
    // A cancel at this point skips the steps below: the output keeps its extra final return and
    // its custom styles.
    if (!CompareParagraphs(first, second, matches, 1)) return false;

    // Every written paragraph ends with a return: the last one's goes.
    if (const int32_t length = output.GetTextLength(); length > 0) fOutput->DeleteRange(QMRangeSpec(length - 1, length));
    ClearCustomStyles();
    fOutput->SetSelection(QMGenericRange<int>(0, 0));
    // Where the two scripts differ in this setting, the older one's is kept.
    fOutput->GetScript().SetMoreContinued(fFirst->GetMoreContinued());
    return true;
}

// `gap` must move p1 and p2 by reference up to the elements equal to the match at q; the steps
// after EmitRange then pass over the match in all three sequences. For A B C against A X C the
// matches are A C: an empty gap, A, the gap of B against X, C, and a last empty gap. The closing
// call handles what follows the last match, with q at the end. A false from `gap` stops the walk.
template <class Element, class GapHandler>
bool QMCompareDocument::WalkMatches(const QMSequence<Element>& first, const QMSequence<Element>& second,
                                    QMSequence<Element>& matches, GapHandler gap) {
    auto p1 = first.cbegin();
    auto p2 = second.cbegin();
    auto q = matches.cbegin();
    while (q != matches.cend()) {
        if (!gap(p1, p2, q)) return false;
        // Matches are copies of the first sequence's elements, so their offsets are valid only in
        // the first script, which is where EmitRange reads kUnchanged text.
        EmitRange(q, std::next(q), kUnchanged);
        AdvanceUnlessAtEnd(p1, first);
        AdvanceUnlessAtEnd(p2, second);
        AdvanceUnlessAtEnd(q, matches);
    }
    return gap(p1, p2, q);
}

bool QMCompareDocument::CompareParagraphs(const Paragraphs& first, const Paragraphs& second, Paragraphs& matches,
                                          int32_t level) {
    fLevel = level;
    SetLevelProgressText();
    FindCommonSubsequence(first, second, matches);
    MarkMatched(matches);
    if (matches.empty()) {
        // An empty sequence has no front or back to ask, so its range stays (0, 0); it yields no
        // words, and the other script's text is then written whole in its own colour.
        QMGenericRange<int> whole1(0, 0), whole2(0, 0);
        if (!first.empty()) whole1 = QMGenericRange<int>(first.front().GetStart(), first.back().GetEnd());
        if (!second.empty()) whole2 = QMGenericRange<int>(second.front().GetStart(), second.back().GetEnd());
        return CompareRangesByWords(whole1, whole2);
    }
    return WalkMatches(first, second, matches, [&](auto& p1, auto& p2, auto q) {
        return HandleParagraphGap(first, second, matches, p1, p2, q);
    });
}

bool QMCompareDocument::CompareWords(const Words& first, const Words& second, Words& matches, int32_t level) {
    fLevel = level;
    SetLevelProgressText();
    FindCommonSubsequence(first, second, matches);
    MarkMatched(matches);
    if (matches.empty()) {
        SetProgressText(Text(431));
        // Removed text goes before the added text that replaces it, the same order as in the two
        // gap handlers.
        if (!first.empty()) EmitRange(first.cbegin(), first.cend(), kRemoved);
        if (!second.empty()) EmitRange(second.cbegin(), second.cend(), kAdded);
        return true;
    }
    return WalkMatches(first, second, matches, [&](auto& p1, auto& p2, auto q) {
        return HandleWordGap(first, second, matches, p1, p2, q);
    });
}

bool QMCompareDocument::HandleParagraphGap(const Paragraphs& first, const Paragraphs& second,
                                           const Paragraphs& matches, Paragraphs::const_iterator& p1,
                                           Paragraphs::const_iterator& p2, Paragraphs::const_iterator q) {
    // The offsets are taken on both sides of the advance: c and d where the gap starts, e and f
    // where the match (or the end) starts. If the passed paragraph covers [2, 4), c is 2 and e is
    // 4; if nothing is passed, c equals e and that side is empty. The iterators are copied as
    // well, since EmitRange needs the old positions once p1 and p2 have moved.
    const int32_t c = GapStart(first, p1);
    const int32_t d = GapStart(second, p2);
    const auto from1 = p1;
    const auto from2 = p2;
    AdvanceToMatch(p1, first, q, matches);
    AdvanceToMatch(p2, second, q, matches);
    const int32_t e = GapStart(first, p1);
    const int32_t f = GapStart(second, p2);
    if (c < e && d < f) return CompareRangesByWords(QMGenericRange<int>(c, e), QMGenericRange<int>(d, f));
    if (c < e) EmitRange(from1, p1, kRemoved);
    if (d < f) EmitRange(from2, p2, kAdded);
    return true;
}

bool QMCompareDocument::HandleWordGap(const Words& first, const Words& second, const Words& matches,
                                      Words::const_iterator& p1, Words::const_iterator& p2,
                                      Words::const_iterator q) {
    EmitUnmatched(p1, q, first, matches, kRemoved);
    EmitUnmatched(p2, q, second, matches, kAdded);
    return true;
}

template <class Element>
void QMCompareDocument::EmitUnmatched(typename QMSequence<Element>::const_iterator& p,
                                      typename QMSequence<Element>::const_iterator q,
                                      const QMSequence<Element>& sequence, const QMSequence<Element>& matches,
                                      int32_t kind) {
    SetProgressText(Text(431));
    const auto from = p;
    // The iterator is moved on even when nothing is written, because WalkMatches relies on it
    // standing at the match afterwards.
    if (AdvanceToMatch(p, sequence, q, matches) > 0) EmitRange(from, p, kind);
}

bool QMCompareDocument::CompareRangesByWords(QMGenericRange<int> first, QMGenericRange<int> second) {
    // Cancelling is asked for around each word list, so a long stretch can be left before the
    // comparison itself starts. The walk over the words does not ask again.
    if (IsCancelled()) return false;
    Words words1;
    BuildWords(*fFirst, words1, first, QMSequenceSource::kFirst);
    if (IsCancelled()) return false;
    Words words2;
    BuildWords(*fSecond, words2, second, QMSequenceSource::kSecond);
    if (IsCancelled()) return false;
    Words matches;
    return CompareWords(words1, words2, matches, 2);
}

template <class Iterator>
void QMCompareDocument::EmitRange(Iterator first, Iterator last, int32_t kind) {
    // An empty range has no final element, and std::prev below needs one.
    if (first == last) return;
    QMScript& source = kind == kAdded ? *fSecond : *fFirst;
    const auto& final = *std::prev(last);
    const QMGenericRange<int> range(first->GetStart(), final.GetEnd());
    QMTxText& from = QMScriptTextObject(source);
    QMTxText& output = QMScriptTextObject(fOutput->GetScript());
    const std::unique_ptr<QMTxText> copy = from.CopyRangeToNewText(QMRangeSpec(range));
    // The pasted range is measured from the output's length before and after the paste, not from
    // the source range, so the marking covers exactly what arrived.
    const int32_t g = output.GetTextLength();
    fOutput->PasteText(*copy, QMRangeSpec(g, g));
    const int32_t h = output.GetTextLength();
    MarkRange(kind, QMGenericRange<int>(g, h));
    TakeElements(source, range.GetStart(), QMGenericRange<int>(g, h));
    // A script's last paragraph has no return of its own.
    if (final.IsLastInDocument()) fOutput->InsertText("\r", QMRangeSpec(h, h));
}

void QMCompareDocument::MarkRange(int32_t kind, QMGenericRange<int> range) {
    if (range.IsEmpty()) return;
    // Only removed text gets the strikeout. Unchanged text is set to black explicitly, so a colour
    // it had in the source does not pass for a mark.
    QMFontDesc desc = kind == kRemoved ? QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kStrikeout) : QMFontDesc();
    desc.SetBackgroundColor(kWhite);
    desc.SetTextColor(kind == kAdded ? kBlue : kind == kRemoved ? kRed : kBlack);
    fOutput->SetFontDesc(desc, QMRangeSpec(range), false);
}

void QMCompareDocument::TakeElements(QMScript& source, int32_t sourceStart, QMGenericRange<int> pasted) {
    QMTxText& output = QMScriptTextObject(fOutput->GetScript());
    const QMElementList& elements = fOutput->GetScript().GetElementList();
    int32_t at = pasted.GetStart();
    // The first pasted character starts a paragraph only where the output
    // was empty or ended with a return.
    if (at > 0 && output.GetCharAt(at - 1) != '\r') {
        // The text continues a paragraph begun by an earlier paste, which keeps the style it has;
        // the loop starts at the next paragraph, or not at all if this one reaches past the pasted
        // range.
        const QMGenericRange<int> paragraph = output.GetParagraphRange(at);
        at = paragraph.GetEnd();
    }
    while (at < pasted.GetEnd()) {
        // Output offsets are shifted back to the source: with sourceStart 40 and a paste at 100, a
        // paragraph at 112 is looked up at 52. The element is then found by name in the output's
        // own list, since the style IDs of the source belong to another text.
        const QMElement* element = source.GetElementAt(sourceStart + (at - pasted.GetStart()));
        const QMElement* own = element ? elements.FindByName(element->GetName()) : nullptr;
        if (own) fOutput->SetParagraphStyle(own->GetParagraphSpec().GetStyleSheetID(), at);
        const int32_t next = output.GetParagraphRange(at).GetEnd();
        // Without this the loop would not end if the paragraph range stopped moving forward.
        if (next <= at) break;
        at = next;
    }
}

void QMCompareDocument::ClearCustomStyles() {
    QMTxText& output = QMScriptTextObject(fOutput->GetScript());
    const int32_t length = output.GetTextLength();
    if (length > 0)
        fOutput->SetFontDesc(QMFontDesc::QMFontDescWithCustomStyle(0), QMRangeSpec(0, length), false);
}

void QMCompareDocument::MergeElementLists(const QMElementList& first, const QMElementList& second) {
    if (!fOutput) return;
    // The older script's elements come first and win over the newer one's of the same name:
    // {Action, Dialogue} with {Dialogue, Note} gives Action, Dialogue, Note, with Dialogue as the
    // older script has it. This is a copy, so the inputs' lists stay as they are.
    std::vector<QMElement> merged = first.GetElements();
    for (const QMElement& element : second.GetElements()) {
        const bool named = std::any_of(merged.begin(), merged.end(),
                                       [&](const QMElement& e) { return e.GetName() == element.GetName(); });
        if (!named) merged.push_back(element);
    }
    // Each element gets a paragraph style of its own in the output's text.
    QMScript& script = fOutput->GetScript();
    for (QMElement& element : merged) {
        // The ID copied from an input refers to that script's styles, so it is reset before the
        // element is applied here. The list is stored only after the loop, with the elements as
        // ApplyElementStyle leaves them.
        element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
        script.ApplyElementStyle(element, QMChangeExisting::kNo);
    }
    script.GetElementList().SetElements(std::move(merged));
}
