/*
 * Finds structural problems in a script, paragraph by paragraph, and applies the writer's answer
 * to the one found. Each search, check or fix takes the active display, copies its text into
 * QMScriptParagraphs and lets Evaluate judge single paragraphs of that copy. The result stays in
 * fProblemKey and fParagraph, which the explanation, fix, ignore and switch-off calls rely on, so
 * a search or check has to come first. Problems are told apart by the address of their text
 * constant, not by its characters. Edits reported through TextEdited shift the remembered ranges,
 * while a copy of the paragraphs is not updated and serves one operation.
 */
#include "QMProofreader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "QMDisplayMgr.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMTxText.h"
#include "QMUndoable.h"
#include "QMWaitCursor.h"

namespace {

// Element type codes as TypeCode answers them; Evaluate compares neighbours against these three,
// and other types merely break a sequence.
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;

// The undo steps of the fixes: a deletion and a replaced stretch.
constexpr int32_t kDeleteUndoAction = 2;
constexpr int32_t kReplaceUndoAction = 18;

using Range = QMGenericRange<int>;
// A start beyond the end marks "no range". An empty range such as 5 to 5 is still a real one,
// which is why the tests below compare start with end and do not ask for emptiness.
const Range kNoRange(INT32_MAX, 0);

struct Entry {
    const char* key;
    int32_t index;  // in the "Quillmate" list
};
// Each constant stands here with its own index into the list. A constant without a row still works
// in Get, which then answers the constant itself.
constexpr Entry kEntries[] = {
    {QMProofreaderTexts::kLeadingBlank, 505}, {QMProofreaderTexts::kLeadingBlankHelp, 506},
    {QMProofreaderTexts::kEmpty, 507},        {QMProofreaderTexts::kEmptyHelp, 508},
    {QMProofreaderTexts::kNoDialogue, 509},   {QMProofreaderTexts::kNoDialogueHelp, 510},
    {QMProofreaderTexts::kSameSpeaker, 511},  {QMProofreaderTexts::kNoCharacter, 512},
    {QMProofreaderTexts::kByHandHelp, 513},   {QMProofreaderTexts::kSearchedThrough, 514},
    {QMProofreaderTexts::kNoProblem, 515},    {QMProofreaderTexts::kProgressTitle, 518},
};

// The problem of each check, in check order.
constexpr const char* kProblems[kQMProofCheckCount] = {QMProofreaderTexts::kEmpty, QMProofreaderTexts::kLeadingBlank,
                                                       QMProofreaderTexts::kNoDialogue,
                                                       QMProofreaderTexts::kSameSpeaker,
                                                       QMProofreaderTexts::kNoCharacter};

// The return counts as padding because a paragraph's text includes its closing return; without it
// an empty line would not pass as empty.
bool IsPadding(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The name a Character paragraph gives: the text before any "(", without
// the blanks, tabs and returns around it.
std::string_view CharacterName(std::string_view text) {
    // Without a "(" find answers npos and substr keeps the whole text. "ANNA (V.O.)\r" becomes
    // "ANNA " here and "ANNA" after the trimming.
    text = text.substr(0, text.find('('));
    while (!text.empty() && IsPadding(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsPadding(text.back())) text.remove_suffix(1);
    return text;
}

// Where an offset goes when delta characters are inserted at `offset`
// (negative: deleted from there): after an insertion at or before it it
// moves on; inside a deletion it goes to its start.
int32_t Moved(int32_t position, bool isEnd, int32_t offset, int32_t delta) {
    // For a range 10 to 20, inserting 5 characters at 10 gives 15 to 25, since the start moves on,
    // but inserting at 20 leaves the end at 20, so text added right behind is not taken in.
    // Deleting 4 at 10 (delta -4) turns positions 12 and 14 into 10, and 20 into 16.
    if (delta >= 0) return position > offset || (!isEnd && position == offset) ? position + delta : position;
    const int32_t end = offset - delta;
    if (position <= offset) return position;
    return position >= end ? position + delta : offset;
}

QMGenericRange<int> MovedRange(const QMGenericRange<int>& r, int32_t offset, int32_t delta) {
    return QMGenericRange<int>(Moved(r.GetStart(), false, offset, delta), Moved(r.GetEnd(), true, offset, delta));
}

// Compares byte by byte, with case folded by the C locale. The casts are needed because tolower is
// undefined for negative char values, which non-ASCII bytes can be. Two empty names count as the
// same.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string QMProofreaderTexts::Get(const char* key) {
    for (const Entry& entry : kEntries) {
        // Compares addresses, so callers must pass one of the QMProofreaderTexts constants; a
        // string with equal characters elsewhere finds no row and comes back as it is.
        if (entry.key != key) continue;
        try {
            std::string shipped = MakeResourceString(QMStringKeys::kQuillmate[static_cast<size_t>(entry.index)]);
            if (!shipped.empty() && shipped != kQMUnusedResourceText) return shipped;
        } catch (const std::exception&) {
            // No string lists where this runs: the built-in text serves.
        }
        break;
    }
    return key;
}

// The script wins when both are given. The characters are copied now, but types are fetched later
// through fScript, so the script must outlive this object and stay unedited while types are still
// being asked for.
QMScriptParagraphs::QMScriptParagraphs(QMTextInterface* text, QMSPText* script) : fScript(script) {
    if (script) {
        fChars = script->GetText(QMGenericRange<int>(0, script->GetTextLength()));
    } else if (text) {
        fChars = text->GetText(QMRangeSpec(0, text->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    int32_t start = 0;
    const auto length = static_cast<int32_t>(fChars.size());
    // "A\rB\r" gives starts 0 and 2: the next start would be 4, the length, and the loop ends
    // without a paragraph there. "A\rB" gives the same starts, leaving by the break because no
    // return follows B.
    while (start < length) {
        fStarts.push_back(start);
        const size_t end = fChars.find('\r', static_cast<size_t>(start));
        if (end == std::string::npos) break;
        start = static_cast<int32_t>(end) + 1;
    }
    // A text that is one empty paragraph still has it.
    if (fStarts.empty() && (script || text)) fStarts.push_back(0);
    // The unread mark is -2 because -1 already means "no such neighbour" in Evaluate.
    fTypes.assign(fStarts.size(), -2);
}

QMGenericRange<int> QMScriptParagraphs::Range(int32_t index) const {
    const int32_t start = fStarts[static_cast<size_t>(index)];
    // A paragraph ends where the next begins, so the ranges cover the text without gaps; the last
    // one ends at the text length.
    const int32_t end = index + 1 < Count() ? fStarts[static_cast<size_t>(index) + 1] : TextLength();
    return QMGenericRange<int>(start, end);
}

std::string_view QMScriptParagraphs::Text(int32_t index) const {
    const QMGenericRange<int> range = Range(index);
    return std::string_view(fChars).substr(static_cast<size_t>(range.GetStart()),
                                           static_cast<size_t>(range.GetEnd() - range.GetStart()));
}

int32_t QMScriptParagraphs::TypeCode(int32_t index) const {
    int32_t& type = fTypes[static_cast<size_t>(index)];
    // Read on first request and kept, so a pass that looks at the same neighbours repeatedly asks
    // the script once for each paragraph.
    if (type == -2) type = fScript ? fScript->GetTypeCodeAt(fStarts[static_cast<size_t>(index)]) : 0;
    return type;
}

int32_t QMScriptParagraphs::IndexAt(int32_t offset) const {
    if (fStarts.empty()) return -1;
    // upper_bound finds the first start beyond the offset, and the paragraph before it holds the
    // offset. With starts 0, 5 and 9, offset 5 gives index 1 and offset 100 gives 2; a negative
    // offset gives 0.
    const auto after = std::upper_bound(fStarts.begin(), fStarts.end(), offset);
    return after == fStarts.begin() ? 0 : static_cast<int32_t>(after - fStarts.begin()) - 1;
}

QMProofreader::QMProofreader() { RefreshDisplay(); }

QMProofreader::~QMProofreader() = default;

// Run at the start of operations so that they work on the display active now. It also moves the
// edit watch to that display's text, which keeps fParagraph and fStop following edits.
bool QMProofreader::RefreshDisplay() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    fDisplayChanged = display != fDisplay;
    fDisplay = display;
    QMTextInterface* text = Text();
    // The cast gives null for a text that is no QMTxText, and the watch is then set to null, so
    // edits to the former text no longer shift the ranges.
    auto* watched = dynamic_cast<QMTxText*>(text);
    if (watched != GetWatchedText()) WatchText(watched);
    // A script that was closed takes its ignored occurrences with it.
    std::erase_if(fAccesses, [](const std::unique_ptr<QMProofreaderTextAccess>& access) { return !access->HasText(); });
    return fDisplayChanged && display;
}

bool QMProofreader::StillOnDisplay() {
    RefreshDisplay();
    return !fDisplayChanged && fDisplay;
}

QMTextInterface* QMProofreader::Text() const { return fDisplay ? fDisplay->GetTextInterface() : nullptr; }

QMSPText* QMProofreader::Script() const { return ScriptTextOf(Text()); }

void QMProofreader::TextEdited(int32_t offset, int32_t delta) {
    // Ranges holding the "no range" mark are left alone; shifting their ends could turn them into
    // something that looks real.
    if (fParagraph.GetStart() <= fParagraph.GetEnd()) fParagraph = MovedRange(fParagraph, offset, delta);
    if (fStop.GetStart() <= fStop.GetEnd()) fStop = MovedRange(fStop, offset, delta);
}

// Answers null and creates nothing, so that Evaluate can stay const and merely checking a text
// adds no entry.
QMProofreaderTextAccess* QMProofreader::CurrentAccess() const {
    const QMTextInterface* text = Text();
    for (const std::unique_ptr<QMProofreaderTextAccess>& access : fAccesses)
        if (access->IsFor(text)) return access.get();
    return nullptr;
}

QMProofreaderTextAccess& QMProofreader::Access() {
    if (QMProofreaderTextAccess* access = CurrentAccess()) return *access;
    // Held by pointer, so the reference given out stays good when the vector grows.
    fAccesses.push_back(std::make_unique<QMProofreaderTextAccess>(Text()));
    return *fAccesses.back();
}

bool QMProofreader::IsIgnored(const char* problem, const QMGenericRange<int>& range) const {
    const QMProofreaderTextAccess* access = CurrentAccess();
    return access && access->IsIgnored(problem, range);
}

const char* QMProofreader::Evaluate(const QMScriptParagraphs& paragraphs, int32_t index) const {
    const QMGenericRange<int> range = paragraphs.Range(index);
    // Gives the problem only when its check is on and this occurrence is not ignored. A failed
    // check that is off or ignored does not end the evaluation: " ANNA\r" with its leading blank
    // ignored still goes on to the checks by element type.
    const auto fails = [&](QMProofCheck check) {
        const char* problem = kProblems[static_cast<size_t>(check)];
        return IsCheckOn(check) && !IsIgnored(problem, range) ? problem : nullptr;
    };
    const std::string_view text = paragraphs.Text(index);
    // The empty paragraph at the very end of a text has nothing to check.
    const bool hasCopy = !(text.empty() && range.GetEnd() >= paragraphs.TextLength());
    if (hasCopy && std::all_of(text.begin(), text.end(), IsPadding))
        if (const char* problem = fails(QMProofCheck::kEmpty)) return problem;
    // Only a space counts here; a paragraph that begins with a tab and has other text passes.
    if (hasCopy && !text.empty() && text.front() == ' ')
        if (const char* problem = fails(QMProofCheck::kLeadingBlank)) return problem;

    const int32_t count = paragraphs.Count();
    // Positions outside the text answer -1, which matches no element code, so the look-ahead to
    // index + 2 and look-back to index - 3 need no bounds tests of their own.
    const auto type = [&](int32_t i) { return i >= 0 && i < count ? paragraphs.TypeCode(i) : -1; };
    const int32_t own = type(index);
    if (own == kCharacter) {
        const bool spoken = type(index + 1) == kDialogue ||
                            (type(index + 1) == kParenthetical && type(index + 2) == kDialogue);
        if (!spoken) {
            if (const char* problem = fails(QMProofCheck::kNoDialogue)) return problem;
        }
        // The character who spoke last: before the previous Dialogue, the
        // Character or a Parenthetical after it.
        int32_t speaker = -1;
        // With ANNA at 0, her Dialogue at 1 and "anna (CONT'D)" at 2, the speaker found is 0 and
        // both names reduce to the same one, so paragraph 2 fails. Any other element between the
        // Dialogue and this Character leaves speaker at -1 and the check is skipped.
        if (type(index - 1) == kDialogue) {
            if (type(index - 2) == kCharacter) speaker = index - 2;
            else if (type(index - 2) == kParenthetical && type(index - 3) == kCharacter) speaker = index - 3;
        }
        if (speaker >= 0 && SameName(CharacterName(text), CharacterName(paragraphs.Text(speaker))))
            if (const char* problem = fails(QMProofCheck::kSameSpeaker)) return problem;
    } else if (own == kDialogue) {
        if (type(index - 1) != kParenthetical && type(index - 1) != kCharacter)
            if (const char* problem = fails(QMProofCheck::kNoCharacter)) return problem;
    }
    return nullptr;
}

// Forgets the current problem but keeps fSearchedThrough and fStop, which GoToStop still needs
// after it.
void QMProofreader::Reset() {
    fProblemKey = nullptr;
    fProblem.clear();
    fParagraph = kNoRange;
    fElementType = -1;
}

std::string QMProofreader::CheckHere() {
    Reset();
    RefreshDisplay();
    QMTextInterface* text = Text();
    if (!text) return fProblem;
    const QMScriptParagraphs paragraphs(text, Script());
    const int32_t index = paragraphs.IndexAt(fDisplay->GetSelectionRange().GetStart());
    if (index < 0) return fProblem;
    fParagraph = paragraphs.Range(index);
    fElementType = paragraphs.TypeCode(index);
    fProblemKey = Evaluate(paragraphs, index);
    // kNoProblem is a text to show, not a check: CurrentCheck answers -1 for it, so HasProblem
    // stays false.
    if (!fProblemKey) fProblemKey = QMProofreaderTexts::kNoProblem;
    fProblem = QMProofreaderTexts::Get(fProblemKey);
    return fProblem;
}

std::string QMProofreader::FindNextProblem(QMDirection direction, const QMRect& avoid) {
    const QMWaitCursor wait;
    Reset();
    RefreshDisplay();
    QMTextInterface* text = Text();
    if (!text) {
        fSearchedThrough = false;
        return QMProofreaderTexts::Get(QMProofreaderTexts::kNoProblem);
    }
    const QMScriptParagraphs paragraphs(text, Script());
    const int32_t count = paragraphs.Count();
    const int32_t from = std::max(0, paragraphs.IndexAt(fDisplay->GetSelectionRange().GetStart()));
    // Going back is written as count - 1 steps forward, which keeps the index from turning
    // negative. With 5 paragraphs and the selection in 1, forward visits 2, 3, 4, 0, 1 and
    // backward visits 0, 4, 3, 2, 1.
    const int32_t step = direction == QMDirection::kForward ? 1 : count - 1;
    // Every paragraph once, the one at the selection last.
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t index = (from + k * step) % count;
        if (const char* problem = Evaluate(paragraphs, index)) {
            fProblemKey = problem;
            fProblem = QMProofreaderTexts::Get(problem);
            fParagraph = paragraphs.Range(index);
            fElementType = paragraphs.TypeCode(index);
            fSearchedThrough = false;
            // Selecting comes first because it scrolls by itself; ShowClearOf then corrects that
            // position if the caller's window covers the paragraph.
            Select(fParagraph, true);
            ShowClearOf(fParagraph, avoid);
            return fProblem;
        }
    }
    fSearchedThrough = true;
    fStop = paragraphs.Range((from + step) % count);
    fProblemKey = QMProofreaderTexts::kSearchedThrough;
    fProblem = QMProofreaderTexts::Get(fProblemKey);
    return fProblem;
}

void QMProofreader::Select(const QMGenericRange<int>& range, bool show) {
    if (!fDisplay) return;
    if (show) fDisplay->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(range));
    else fDisplay->SelectRange(QMRangeSpec(range), QMRedraw::kYes);
}

bool QMProofreader::ShowClearOf(const QMGenericRange<int>& range, const QMRect& avoid) {
    auto* text = dynamic_cast<QMTxText*>(Text());
    // A text drawn in no window has no view to bring it into.
    if (!text || text->GetVisibleBounds().width <= 0 || text->GetVisibleBounds().height <= 0) return false;
    // The whole band the window covers, so that sideways scrolling never
    // brings the paragraph under it; without a window, an empty band at
    // the top of the view.
    QMRect band(0, text->GetVisibleBounds().y, 100000, 0);
    // The window's top goes from screen to surface co-ordinates here and to document co-ordinates
    // below, the system ScrollToAvoidRect is given. The height is carried over as it is.
    if (avoid.width > 0 && avoid.height > 0)
        band = QMRect(0, text->ScreenPointToSurface(QMPoint(avoid.x, avoid.y)).y, 100000, avoid.height);
    band = text->WindowRectToDoc(band);
    const QMPoint before = text->GetScrollPosition();
    text->ScrollToAvoidRect(band, QMRangeSpec(range.GetStart(), range.GetStart()));
    const QMPoint after = text->GetScrollPosition();
    // Whether anything moved is read from the scroll position before and after; Fix depends on
    // this answer to hold back its change.
    if (before.x == after.x && before.y == after.y) return false;
    text->InvalidateView();
    return true;
}

int32_t QMProofreader::CurrentCheck() const {
    for (int32_t i = 0; i < kQMProofCheckCount; ++i)
        if (fProblemKey == kProblems[i]) return i;
    return -1;
}

std::string QMProofreader::GetExplanation() {
    if (!StillOnDisplay()) return std::string();
    // The case numbers are the QMProofCheck values; a change in that order has to be made here and
    // in kProblems too.
    switch (CurrentCheck()) {
        case 0: return QMProofreaderTexts::Get(QMProofreaderTexts::kEmptyHelp);
        case 1: return QMProofreaderTexts::Get(QMProofreaderTexts::kLeadingBlankHelp);
        case 2: return QMProofreaderTexts::Get(QMProofreaderTexts::kNoDialogueHelp);
        case 3:
        case 4: return QMProofreaderTexts::Get(QMProofreaderTexts::kByHandHelp);
        default: return std::string();
    }
}

bool QMProofreader::HasProblem() const { return CurrentCheck() >= 0 && !IsProblemKindOff(); }

bool QMProofreader::IsProblemKindOff() const {
    const int32_t check = CurrentCheck();
    return check >= 0 && !fChecks[static_cast<size_t>(check)];
}

bool QMProofreader::CanFix() {
    if (!StillOnDisplay() || IsProblemKindOff()) return false;
    const int32_t check = CurrentCheck();
    // Relies on the fixable checks standing first in QMProofCheck, with kNoDialogue the last of
    // them.
    return check >= 0 && check <= static_cast<int32_t>(QMProofCheck::kNoDialogue);
}

bool QMProofreader::Fix(const QMRect& avoid) {
    if (!CanFix()) return false;
    QMTextInterface* text = Text();
    if (!text || text->IsReadOnly()) return false;
    // The paragraph at the selection is fixed only while it still has the
    // problem shown: the writer may have moved or edited meanwhile.
    const char* shown = fProblemKey;
    const QMScriptParagraphs paragraphs(text, Script());
    const int32_t index = paragraphs.IndexAt(fDisplay->GetSelectionRange().GetStart());
    // Evaluate answers null for a paragraph that is now in order and another constant for a
    // different problem; both differ from what was shown, and the old problem is dropped without
    // an edit.
    if (index < 0 || Evaluate(paragraphs, index) != shown) {
        Reset();
        return false;
    }
    const QMGenericRange<int> range = paragraphs.Range(index);
    // What the writer cannot see is not changed: the paragraph comes into
    // view first, and stays the current problem for the next Fix.
    if (ShowClearOf(range, avoid)) return false;
    auto* undoable = dynamic_cast<QMUndoable*>(text);
    if (shown == QMProofreaderTexts::kLeadingBlank) {
        const std::string_view chars = paragraphs.Text(index);
        const auto blanks = static_cast<int32_t>(chars.find_first_not_of(' '));
        {
            std::unique_ptr<QMUndoActionScope> step;
            // The scope is opened before the deletion and closes with the block, so the edit falls
            // inside one undo step. A text that is not undoable is edited without one.
            if (undoable) step = std::make_unique<QMUndoActionScope>(*undoable, kReplaceUndoAction);
            text->DeleteText(QMRangeSpec(range.GetStart(), range.GetStart() + blanks));
        }
    } else {
        // The whole paragraph goes; the last one takes the return before it.
        QMGenericRange<int> gone = range;
        const bool last = index + 1 == paragraphs.Count();
        // In "A\rB", deleting B takes 1 to 3 and leaves "A"; taking only 2 to 3 would leave a
        // return behind. In "A\rB\r" the last paragraph has its own return and only 2 to 4 goes.
        // IsEmpty is tested first because back() is undefined on an empty text.
        if (last && range.GetStart() > 0 && (range.IsEmpty() || paragraphs.Text(index).back() != '\r'))
            gone = QMGenericRange<int>(range.GetStart() - 1, range.GetEnd());
        std::unique_ptr<QMUndoActionScope> step;
        if (undoable) step = std::make_unique<QMUndoActionScope>(*undoable, kDeleteUndoAction);
        text->DeleteText(QMRangeSpec(gone));
    }
    // The caret at the end of the paragraph before, so that the next
    // forward search looks at what now follows it first.
    const int32_t caret = std::max(0, range.GetStart() - 1);
    Select(QMGenericRange<int>(caret, caret), false);
    Reset();
    return true;
}

void QMProofreader::IgnoreHere() {
    // The CurrentCheck test keeps messages such as kNoProblem from being stored as ignored, and
    // StillOnDisplay ensures there is a display before Access is called.
    if (!StillOnDisplay() || CurrentCheck() < 0) return;
    Access().AddIgnoredRange(fProblemKey, fParagraph);
}

void QMProofreader::SwitchOffProblemKind() {
    if (!StillOnDisplay()) return;
    const int32_t check = CurrentCheck();
    // The problem itself stays current, so IsProblemKindOff turns true while HasProblem and CanFix
    // turn false, until SetCheckOn switches the check on again.
    if (check >= 0) fChecks[static_cast<size_t>(check)] = false;
}

void QMProofreader::GoToStop() {
    RefreshDisplay();
    // fSearchedThrough is true from the start, so before any search it is the range test that
    // stops this: fStop still holds its "no range" mark.
    if (!fSearchedThrough || !fDisplay || fStop.GetStart() > fStop.GetEnd()) return;
    Select(QMGenericRange<int>(fStop.GetStart(), fStop.GetStart()), true);
}
