// What the script does with a key before the text object types it: element
// and macro shortcuts, the Return key's new paragraph, the guarded Backspace
// and Delete (QMSPTextDeleteKeys.cpp), the full stop that
// makes "INT", "EXT" or "I/E" a scene heading, the colon that completes a
// transition, and the aliases of the macros.

#include <algorithm>
#include <cctype>
#include <optional>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMKeyEvent.h"
#include "QMMacroHandler.h"
#include "QMMoreContinued.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextEditStep.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTransitionCompletion.h"

namespace {

constexpr int32_t kSceneHeading = 3;
constexpr int32_t kAction = 4;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kDialogue = 7;
constexpr int32_t kChangeElementAction = 1008;

bool IsReturnKey(const QMKey& key) {
    return key.GetCode() == QMKeyCodes::kEnter || (key.IsCharacterKey() && key.GetCharacter() == '\r');
}

// A character typed as text: no Control or Alt held.
std::optional<char> TypedCharacter(const QMKeyEvent& event) {
    const QMKey key = event.GetKey();
    if (!key.IsCharacterKey() || event.IsControlDown() || event.IsAltDown()) return std::nullopt;
    const char c = static_cast<char>(key.GetCharacter());
    if (c == '\r' || c == '\n' || c == '\t' || c == '\b') return std::nullopt;
    return c;
}

}  // namespace

QMSPTextEditStep::QMSPTextEditStep(QMSPTextBase& base, int32_t actionID) {
    if (auto* text = dynamic_cast<QMSPTxTextBase*>(&base))
        fHold.emplace(text->GetTxText(), QMRedraw::kYes);
    if (QMUndoable* undoable = base.GetUndoable()) fStep.emplace(*undoable, actionID);
}

QMSPTextEditStep::~QMSPTextEditStep() {
    // The undo step closes before drawing resumes, as it was opened after.
    fStep.reset();
    fHold.reset();
}

QMMacroHandler& QMSPText::GetMacroHandler() {
    if (!fMacroHandler) fMacroHandler = std::make_unique<QMMacroHandler>(*this);
    return *fMacroHandler;
}

bool QMSPText::BeforeKey(QMKeyEvent& event) {
    fElementBeforeKey.reset();
    if (ElementShortcutKey(event) || MacroShortcutKey(event)) return true;
    if (IsReturnKey(event.GetKey()) && !event.IsShiftDown()) {
        if (GetMacroHandler().ReturnTyped()) return true;
        return ReturnKey(event);
    }
    if (DeleteKey(event)) return true;
    const std::optional<char> typed = TypedCharacter(event);
    if (!typed) return false;
    if (PunctuationKey(*typed)) return true;
    return GetMacroHandler().CharacterTyped(*typed);
}

bool QMSPText::ElementShortcutKey(QMKeyEvent& event) {
    const QMKey key = event.GetKey();
    if (!(event.IsControlDown() && !event.IsAltDown()) && !key.IsFunctionKey()) return false;
    const QMElement* found = GetElementList().FindByShortcut(key.GetName());
    if (!found) return false;
    // The list may change while the paragraph splits.
    const QMElement element = *found;
    {
        QMSPTextEditStep step(*fBase, kChangeElementAction);
        if (!IsCurrentParagraphEmpty() && !event.IsShiftDown()) SplitForElement(element);
        SetElementOnRange(element, QMRangeSpec(GetSelectionRange()), QMKeepParentheses::kNo);
        fScript.RefreshSceneList();
    }
    return true;
}

// Breaks the paragraph at the selection start for a new paragraph of the
// element; a speech broken by an element of another kind keeps its
// speaker: the rest of it gets the cue again.
void QMSPText::SplitForElement(const QMElement& element) {
    const int32_t at = BreakParagraphAt(GetSelectionRange().GetStart());
    SetSelection({at, at});
    const int32_t type = element.GetTypeCode();
    if (at >= GetTextLength() || type == kCharacter || type == kParenthetical || type == kDialogue) return;
    if (at == 0 || GetTypeCodeAt(at - 1) != kDialogue || GetTypeCodeAt(at + 1) != kDialogue) return;
    InsertText("\r", QMRangeSpec(at, at));
    SetSelection({at, at});
    InsertCharacterCue(at);
}

bool QMSPText::InsertCharacterCue(int32_t at) {
    const std::string cue = GetTypeCodeAt(at) == kCharacter
                                ? GetText(CurrentParagraphText(at))
                                : fScript.FindPreviousCharacter(at - 1, QMScript::QMBareName::kYes).name;
    if (cue.empty()) return false;
    InsertText(cue, QMRangeSpec(at + 1, at + 1));
    SetElementOnRange(*GetElementList().FindByTypeCode(kCharacter), QMRangeSpec(at + 1, at + 1),
                      QMKeepParentheses::kNo);
    AppendCueContinued(at + 1);
    return true;
}

void QMSPText::AppendCueContinued(int32_t position) {
    const QMMoreContinued& marks = fScript.GetMoreContinued();
    if (!marks.automaticCharacterContinueds || marks.GetContinuedText().empty()) return;
    const std::string mark = " " + marks.GetContinuedText();
    const int32_t end = CurrentParagraphText(position).GetEnd();
    const QMFontDesc style = fBase->GetFontDesc({end, end});
    const bool allCaps = (style.GetValidStyles() & QMFontStyle::kAllCaps) && style.HasStyles(QMFontStyle::kAllCaps);
    InsertText(mark, QMRangeSpec(end, end));
    // A mark the writer set in lower case shows as written, not in the
    // cue's capitals.
    const bool hasLower = std::any_of(mark.begin(), mark.end(),
                                      [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
    if (allCaps && hasLower)
        ApplyFontDesc(QMFontDesc::QMFontDescClearingStyles(QMFontStyle::kAllCaps),
                      QMRangeSpec(end, end + static_cast<int32_t>(mark.size())), true);
}

bool QMSPText::MacroShortcutKey(QMKeyEvent& event) {
    const QMKey key = event.GetKey();
    if (!key.IsCharacterKey() || !(event.IsControlDown() || event.IsAltDown())) return false;
    const char c = static_cast<char>(std::toupper(key.GetCharacter()));
    for (const QMMacroObject& macro : fTextData.GetMacros()) {
        if (!macro.MatchesKey(c, event.IsShiftDown(), event.IsControlDown(), event.IsAltDown())) continue;
        const QMMacroObject chosen = macro;
        InsertMacro(chosen, {});
        return true;
    }
    return false;
}

// "." after "INT", "EXT" or "I/E" makes a heading and is then typed; "."
// after "FADE OUT" and ":" after "CUT TO" complete a transition and are
// typed by the completion.
bool QMSPText::PunctuationKey(char typed) {
    const int32_t type = GetTypeCodeAt(GetSelectionRange().GetStart());
    if (typed == '.') return !AutoSceneHeading(type) && CompleteTransition(*this, type, '.');
    if (typed == ':') return !AutoSceneHeading(type) && CompleteTransition(*this, type, ':');
    return false;
}

bool QMSPText::AutoSceneHeading(int32_t typeCode) {
    if (typeCode != kAction) return false;
    const QMGenericRange<int> paragraph = CurrentParagraphText(GetSelectionRange().GetStart());
    if (paragraph.GetEnd() - paragraph.GetStart() != 3) return false;
    std::string word = GetText(paragraph);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word != "INT" && word != "EXT" && word != "I/E") return false;
    const QMElement* heading = GetElementList().FindByTypeCode(kSceneHeading);
    if (!heading) return false;
    QMSPTextEditStep step(*fBase, kChangeElementAction);
    SetElementOnRange(*heading, QMRangeSpec(paragraph), QMKeepParentheses::kNo);
    return true;
}

int32_t QMSPText::BreakParagraphAt(int32_t position) {
    const int32_t p = std::clamp(position, 0, GetTextLength());
    const QMGenericRange<int> paragraph = CurrentParagraphText(p);
    const int32_t s = paragraph.GetStart(), e = paragraph.GetEnd();
    if (s >= e) return p;
    InsertText("\r", QMRangeSpec(p, p));
    if (p == s) return p;
    // An empty paragraph between the two halves takes the new element.
    if (p + 1 <= e) InsertText("\r", QMRangeSpec(p + 1, p + 1));
    return p + 1;
}

QMGenericRange<int> QMSPText::CurrentParagraphText(int32_t offset) {
    const QMGenericRange<int> paragraph = GetParagraphRange(offset);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}
