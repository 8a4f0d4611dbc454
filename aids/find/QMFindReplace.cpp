/*
 * Searches and replaces text in the active text display. QMFindReplace holds the algorithm and its
 * state: a position, the bounds of the last searched stretch, a skip table and a wrap request. It
 * reaches the text through hooks that QMTxFindReplace binds to the display, and QMDocFindReplace
 * adds the element filter and the wrap prompts. ResetSearch comes first, to take the position from
 * the selection; after that, successive FindNext calls carry on from the position they left.
 */
#include "QMFindReplace.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "QMAlert.h"
#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStringUtilities.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr uint8_t kCurlyOpenSingle = 0x91;
constexpr uint8_t kCurlyCloseSingle = 0x92;
constexpr uint8_t kCurlyOpenDouble = 0x93;
constexpr uint8_t kCurlyCloseDouble = 0x94;

// The undo action of Replace All: its replacements are one step.
constexpr int32_t kReplaceAllAction = QMTextDisplay::kReplaceSelectionAction;

uint8_t Upper(uint8_t c) { return static_cast<uint8_t>(ToAsciiUpper(static_cast<char>(c))); }

bool IsLowerLetter(char c) { return IsAsciiLower(c); }

}  // namespace

// Curly quotes count as straight ones, so either kind in the pattern finds either kind in the
// text. One byte maps to one byte, which keeps offsets and lengths unchanged.
uint8_t QMFindReplace::Normalize(uint8_t c) {
    if (c == kCurlyOpenSingle || c == kCurlyCloseSingle) return '\'';
    if (c == kCurlyOpenDouble || c == kCurlyCloseDouble) return '"';
    return c;
}

// Carries the capitals of the found text over to the replacement: with "mary" as replacement,
// "JOHN" gives "MARY", "John" gives "Mary" and "john" gives "mary". The length never changes, and
// ReplaceAll relies on that when it moves its position by a fixed difference.
std::string QMFindReplace::AdaptCase(const std::string& found, const std::string& replacement) {
    if (found == ToAsciiUpper(found)) return ToAsciiUpper(replacement);
    if (found.size() >= 2 && !IsLowerLetter(found[0]) && IsLowerLetter(found[1]) && !replacement.empty()) {
        std::string adapted = replacement;
        adapted[0] = ToAsciiUpper(adapted[0]);
        return adapted;
    }
    return replacement;
}

void QMFindReplace::ResetSearch() {
    fPosition = GetSelection().GetEnd();
    fForwardLimit = GetSearchRange().GetEnd();
    fPositionShift = 0;
    fReplacementCount = 0;
    fWrapRequested = false;
    std::fill(std::begin(fSkip), std::end(fSkip), uint8_t{0});
}

// Folds the pattern and fills the skip table for SearchForward. An entry is the distance from a
// byte's last occurrence to the pattern's end; bytes not in the pattern get the full length. For
// "scene" that is s 4, c 3, n 1, e 0, and 5 for the rest. The later e overwrites the earlier one,
// which keeps the shift small enough to miss no match. In patterns over 255 bytes the entries wrap
// to smaller numbers, so the search moves in shorter steps but still skips nothing.
QMFindReplace::Pattern QMFindReplace::Prepare(const std::string& text, bool matchCase) {
    Pattern pattern{text, matchCase};
    for (char& c : pattern.text) {
        uint8_t b = Normalize(static_cast<uint8_t>(c));
        if (!matchCase) b = Upper(b);
        c = static_cast<char>(b);
    }
    const size_t n = pattern.text.size();
    std::fill(std::begin(fSkip), std::end(fSkip), static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) fSkip[static_cast<uint8_t>(pattern.text[i])] = static_cast<uint8_t>(n - 1 - i);
    return pattern;
}

// Must fold exactly as Prepare does, since the result is compared with the prepared pattern and
// used as an index into the skip table.
uint8_t QMFindReplace::TextChar(int32_t offset, bool matchCase) {
    const uint8_t c = Normalize(GetCharAt(offset));
    return matchCase ? c : Upper(c);
}

// Compares the pattern from its last byte backward and returns the match's start, or -1. `a` is
// the text offset under the pattern's last byte, `i` the offset being compared and `k` the
// matching pattern index.
int32_t QMFindReplace::SearchForward(const Pattern& pattern) {
    const QMGenericRange<int> selection = GetSelection();
    // Steps over the selected text, so a match that is still selected is not found again.
    if (fPosition == selection.GetStart()) fPosition = selection.GetEnd();
    // A position outside the text (no reset yet, or a text that shrank)
    // starts at the nearer end.
    const int32_t end = GetSearchRange().GetEnd();
    fPosition = std::clamp(fPosition, 0, std::max(end, 0));
    // Records the stretch being searched; FindNextOnce picks its prompt by these bounds and
    // PrepareWrap derives the next stretch from them.
    fRangeStart = fPosition;
    fRangeEnd = fForwardLimit;
    const int32_t n = static_cast<int32_t>(pattern.text.size());
    int32_t a = fPosition + n - 1;
    int32_t k = n - 1;
    int32_t i = a;
    for (;;) {
        if (i >= GetSearchRange().GetEnd()) return -1;
        const uint8_t c = TextChar(i, pattern.matchCase);
        if (c == static_cast<uint8_t>(pattern.text[size_t(k)])) {
            if (k == 0) return i;
            --i;
            --k;
            continue;
        }
        // Table entries count from the pattern's end, so the bytes already matched are taken off.
        // With "scene", if "ne" matched and the next byte is x, the shift is 5 - 2 = 3, which puts
        // the pattern's start just past the x. If that byte is n, 1 - 2 is negative and the shift
        // is raised to 1, so the search always advances.
        const int32_t shift = int32_t(fSkip[c]) - (n - 1 - k);
        a += std::max(shift, 1);
        if (a >= GetSearchRange().GetEnd()) return -1;
        i = a;
        k = n - 1;
    }
}

int32_t QMFindReplace::SearchBackward(const Pattern& pattern) {
    const QMGenericRange<int> selection = GetSelection();
    // After ResetSearch the position is the selection's end; moving it to the start keeps the
    // selected text out of the search.
    if (fPosition == selection.GetEnd()) fPosition = selection.GetStart();
    fPosition = std::clamp(fPosition, 0, std::max(GetSearchRange().GetEnd(), 0));
    fRangeStart = 0;
    fRangeEnd = fPosition;
    const int32_t n = static_cast<int32_t>(pattern.text.size());
    // `j` is the offset of a candidate's last byte, so a match lies wholly before the position.
    // From position 10 with a pattern of 3 bytes, the first candidate covers 7 to 9; the last one
    // tried starts at 0. The skip table plays no part here.
    for (int32_t j = fPosition - 1; j >= n - 1; --j) {
        int32_t k = n - 1;
        int32_t i = j;
        while (k >= 0 && TextChar(i, pattern.matchCase) == static_cast<uint8_t>(pattern.text[size_t(k)])) {
            --i;
            --k;
        }
        if (k < 0) return j - n + 1;
    }
    return -1;
}

// Sets up the stretch to search once the user has agreed to go on. In a text of 500 bytes, a
// forward search that ran from 200 to the end continues at 0, and a backward one that reached 0
// continues at 500. The request is cleared first, so it serves for one wrap.
void QMFindReplace::PrepareWrap(bool backward) {
    fWrapRequested = false;
    const QMGenericRange<int> document = GetSearchRange();
    if (!backward) {
        if (fRangeEnd == document.GetEnd()) {
            fRangeStart = document.GetStart();
            fRangeEnd = document.GetEnd();
        } else {
            fRangeStart = fRangeEnd;
            fRangeEnd = document.GetEnd();
        }
        fPosition = fRangeStart;
    } else {
        fRangeEnd = fRangeStart == document.GetStart() ? document.GetEnd() : fRangeStart;
        fRangeStart = document.GetStart();
        fPosition = fRangeEnd;
    }
}

bool QMFindReplace::FindNext(const std::string& pattern, bool matchCase, bool wholeWord, bool backward,
                             bool noWrapPrompt) {
    return FindNextOnce(pattern, matchCase, wholeWord, backward, noWrapPrompt, false);
}

bool QMFindReplace::FindNextOnce(const std::string& text, bool matchCase, bool wholeWord, bool backward,
                                 bool noWrapPrompt, bool wrapped) {
    if (text.empty()) return false;
    if (fWrapRequested) {
        PrepareWrap(backward);
        wrapped = true;
    }
    const Pattern pattern = Prepare(text, matchCase);
    const int32_t n = static_cast<int32_t>(pattern.text.size());
    for (;;) {
        const int32_t start = backward ? SearchBackward(pattern) : SearchForward(pattern);
        if (start < 0) break;
        // Moved before the match is judged, so a rejected match is left behind and the loop goes
        // on to the next one. Going forward, this also means that matches do not overlap.
        fPosition = backward ? start : start + n;
        const QMGenericRange<int> match(start, start + n);
        if (!AcceptMatch(wholeWord, match)) continue;
        Select(QMRangeSpec(match));
        ShowSelection();
        return true;
    }
    // Replace All asks for no prompt, and a search that has already wrapped ends here, so the user
    // is asked at most once.
    if (noWrapPrompt || fWrapRequested || wrapped) return false;
    const QMGenericRange<int> document = GetSearchRange();
    // The hooks have no return value: one that wants the search to go on leaves fWrapRequested
    // set, which is tested below.
    if (!backward) {
        if (fRangeEnd == document.GetEnd()) {
            OnEndOfDocument();
        } else {
            OnEndOfRange();
        }
    } else if (fRangeStart == document.GetStart()) {
        OnStartOfDocument();
    } else {
        OnStartOfRange();
    }
    if (!fWrapRequested) return false;
    // The wrap is prepared by the call below, which asks no second time.
    return FindNextOnce(text, matchCase, wholeWord, backward, false, false);
}

bool QMFindReplace::ReplaceOnce(const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) return false;
    const int32_t oldEnd = GetSearchRange().GetEnd();
    ReplaceText(replacement, pattern);
    // Measured from the text itself because ReplaceText may have changed nothing, in which case
    // the difference is 0. Replacing "John" at 10 to 14 by "Jonathan" gives 4, and the position
    // moves from 14 to 18, just behind the new text.
    const int32_t delta = GetSearchRange().GetEnd() - oldEnd;
    fPosition += delta;
    fForwardLimit += delta;
    fReplacementCount = 1;
    return true;
}

int32_t QMFindReplace::ReplaceAll(const std::string& pattern, const std::string& replacement, bool matchCase,
                                  bool wholeWord) {
    if (pattern.empty()) return 0;
    const int32_t d = static_cast<int32_t>(replacement.size()) - static_cast<int32_t>(pattern.size());
    HoldRedraw();
    BeginEditStep();
    // The position to return to at the end. fPositionShift gathers how far the replacements before
    // it have moved it: at 100, with three earlier replacements that each add 2 bytes, it ends at
    // 106.
    const int32_t e = fPosition;
    const int32_t savedStart = fRangeStart;
    const int32_t savedEnd = fRangeEnd;
    fPosition = 0;
    fReplacementCount = 0;
    fPositionShift = 0;
    const QMGenericRange<int> document = GetSearchRange();
    fRangeStart = document.GetStart();
    fRangeEnd = document.GetEnd();
    // An empty selection at 0 keeps SearchForward from stepping over text: if the selection began
    // at 0 and were not empty, matches inside it would be missed.
    Select(QMRangeSpec(0, 0));
    // Each search starts after the previous replacement, so a replacement
    // that holds the pattern is never searched again and the loop ends.
    while (FindNext(pattern, matchCase, wholeWord, false, true)) {
        ReplaceText(replacement, pattern);
        // fPosition is the end of the match here, before the length difference is added, and both
        // sides are offsets in the text as changed so far. A match that ends exactly at the saved
        // position does not move it.
        if (fPosition < e + fPositionShift) fPositionShift += d;
        ++fReplacementCount;
        fPosition += d;
    }
    fPosition = std::max(e + fPositionShift, 0);
    // Puts back the bounds of the search that came before, since the FindNext calls above
    // overwrote them.
    fRangeStart = savedStart;
    fRangeEnd = savedEnd;
    EndEditStep();
    ReleaseRedraw();
    Select(QMRangeSpec(fPosition, fPosition));
    ShowSelection();
    return fReplacementCount;
}

// The text display binding.

QMTxFindReplace::QMTxFindReplace() = default;
QMTxFindReplace::~QMTxFindReplace() = default;

// Looked up afresh on each use, so the engine follows the active display and keeps no pointer to
// one that may close. A display without a text counts as none, which lets callers use the text
// interface unchecked once they have a display.
QMTextDisplay* QMTxFindReplace::GetTextPane() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    return display && display->GetTextInterface() ? display : nullptr;
}

QMTxText* QMTxFindReplace::GetTxText() {
    QMTextDisplay* display = GetTextPane();
    return display ? dynamic_cast<QMTxText*>(display->GetTextInterface()) : nullptr;
}

QMSPText* QMTxFindReplace::GetScriptText() {
    QMTextDisplay* display = GetTextPane();
    return display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
}

bool QMTxFindReplace::IsWordBoundary(uint8_t c) {
    // Tested before the range check below, which would otherwise class these bytes as letters.
    // Apostrophes, straight or curly, belong to the word, so "don" is no whole word in "don't".
    // Other bytes from 0x80 up count as letters too.
    if (c == kCurlyOpenDouble || c == kCurlyCloseDouble) return true;
    if (c == '\'' || c >= 0x80) return false;
    return std::isspace(c) != 0 || std::ispunct(c) != 0;
}

bool QMTxFindReplace::AcceptMatch(bool wholeWord, const QMGenericRange<int>& match) {
    QMTextDisplay* display = GetTextPane();
    if (!display) return false;
    if (!wholeWord) return true;
    const int32_t length = display->GetTextInterface()->GetTextLength();
    // The start and the end of the text count as boundaries, so no byte outside the text is read.
    if (match.GetStart() > 0 && !IsWordBoundary(GetCharAt(match.GetStart() - 1))) return false;
    if (match.GetEnd() < length && !IsWordBoundary(GetCharAt(match.GetEnd()))) return false;
    return true;
}

QMGenericRange<int> QMTxFindReplace::GetSearchRange() {
    QMTextDisplay* display = GetTextPane();
    if (!display) return QMGenericRange<int>();
    return QMGenericRange<int>(0, display->GetTextInterface()->GetTextLength());
}

uint8_t QMTxFindReplace::GetCharAt(int32_t offset) {
    QMTextDisplay* display = GetTextPane();
    if (!display) return ' ';
    return display->GetTextInterface()->GetCharAt(QMTextPosition(offset));
}

QMGenericRange<int> QMTxFindReplace::GetSelection() {
    QMTextDisplay* display = GetTextPane();
    return display ? display->GetSelectionRange() : QMGenericRange<int>();
}

void QMTxFindReplace::Select(const QMRangeSpec& range) {
    if (QMTextDisplay* display = GetTextPane()) display->SelectRange(range, QMRedraw::kYes);
}

void QMTxFindReplace::ReplaceText(const std::string& replacement, const std::string& pattern) {
    QMTextDisplay* display = GetTextPane();
    if (!display || pattern.empty()) return;
    QMTextInterface* text = display->GetTextInterface();
    const QMGenericRange<int> selection = display->GetSelectionRange();
    const std::string found = text->GetText(QMRangeSpec(selection), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    // The selection may be anything the user has marked, so it is replaced only if it equals the
    // pattern apart from case and quote style. The equal length also keeps the index into the
    // pattern within bounds.
    if (found.size() != pattern.size()) return;
    for (size_t i = 0; i < found.size(); ++i)
        if (Upper(Normalize(uint8_t(found[i]))) != Upper(Normalize(uint8_t(pattern[i])))) return;
    display->ReplaceSelection(AdaptCase(found, replacement));
}

void QMTxFindReplace::ShowSelection() {
    if (QMTextDisplay* display = GetTextPane()) display->ShowSelection();
}

void QMTxFindReplace::HoldRedraw() {
    if (QMTextDisplay* display = GetTextPane()) display->GetTextInterface()->SuspendDrawing();
}

void QMTxFindReplace::ReleaseRedraw() {
    if (QMTextDisplay* display = GetTextPane()) display->GetTextInterface()->ResumeDrawing(QMRedraw::kYes);
}

void QMTxFindReplace::BeginEditStep() {
    QMTextDisplay* display = GetTextPane();
    auto* undoable = display ? dynamic_cast<QMUndoable*>(display->GetTextInterface()) : nullptr;
    // A read-only text, or one without undo, gets no scope; EndEditStep then resets an empty
    // pointer, which does nothing.
    if (undoable && !display->GetTextInterface()->IsReadOnly())
        fEditStep = std::make_unique<QMUndoActionScope>(*undoable, kReplaceAllAction);
}

void QMTxFindReplace::EndEditStep() { fEditStep.reset(); }

// The find window's engine.

bool QMDocFindReplace::IsElementChecked(const std::string& name) const {
    const auto entry = fChecks.find(ToAsciiUpper(name));
    // A name that was never set counts as checked, so elements are searched until they are
    // switched off. Keys are in upper case, which makes the lookup ignore case.
    return entry == fChecks.end() || entry->second;
}

void QMDocFindReplace::SetElementChecked(const std::string& name, bool checked) {
    fChecks[ToAsciiUpper(name)] = checked;
}

// Takes a snapshot of the unchecked element names in the script; later changes to the checks have
// no effect on matches until this runs again. A text that is no script leaves the list empty,
// which excludes nothing.
void QMDocFindReplace::BuildElementFilter() {
    fExcluded.clear();
    QMSPText* script = GetScriptText();
    if (!script) return;
    const QMElementList& elements = script->GetElementList();
    for (int32_t i = 0; i < elements.GetCount(); ++i) {
        const std::string& name = elements.At(i).GetName();
        if (!IsElementChecked(name)) fExcluded.push_back(name);
    }
}

bool QMDocFindReplace::AcceptMatch(bool wholeWord, const QMGenericRange<int>& match) {
    if (QMSPText* script = GetScriptText(); script && !fExcluded.empty()) {
        // The element at the match's first byte decides for the whole match, and a match outside
        // any element passes. Names are compared exactly, as both sides are spelt as the script
        // spells them.
        const QMElement* element = script->GetElementAt(match.GetStart());
        if (element && std::ranges::find(fExcluded, element->GetName()) != fExcluded.end()) return false;
    }
    return QMTxFindReplace::AcceptMatch(wholeWord, match);
}

void QMDocFindReplace::OnEndOfDocument() {
    // Yes makes FindNextOnce search once more from the other end; any other answer ends the search
    // as not found.
    if (ShowAlert(kEndOfScript, kContinueFromStart, kQMAlertButtonsYesNo, QMDialogType()) == kQMAlertYes) RequestWrap();
}

void QMDocFindReplace::OnStartOfDocument() {
    if (ShowAlert(kStartOfScript, kContinueFromEnd, kQMAlertButtonsYesNo, QMDialogType()) == kQMAlertYes) RequestWrap();
}
