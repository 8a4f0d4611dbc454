/*
 * Replaces macro triggers as the writer types. CharacterTyped runs while the character is still
 * outside the text, which is why ranges are computed differently for a trigger it completes and
 * for a word already complete. Both routes meet in Replace, which either edits through Insert or,
 * for a confirm macro, stores a copy and its range for ReturnTyped. A true answer means the key is
 * used up; false lets the caller type it.
 */
#include "QMMacroHandler.h"

#include "QMElement.h"
#include "QMElementList.h"
#include "QMMacroParser.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextEditStep.h"
#include "QMUserLiason.h"

namespace {

constexpr int32_t kInsertMacroAction = 1007;

}  // namespace

const QMMacroList& QMMacroHandler::Macros() const { return fText.GetTextData().GetMacros(); }

bool QMMacroHandler::CharacterTyped(char c) {
    // Comes first, so a waiting macro is given up for any character, even one that completes
    // another trigger.
    EndConfirmation();
    const int32_t caret = fText.GetSelectionRange().GetStart();
    const QMMacroObject* macro = FindTriggerEndingIn(c, caret);
    // The word-break route is tried only when no trigger ends in the character; a trigger found
    // but refused below does not fall back to it.
    if (!macro) return WordBreakRoute(c, caret);
    const QMElement* element = fText.GetElementAt(caret);
    if (!macro->IsActiveIn(element ? element->GetName() : std::string())) return false;
    // The character after the caret must be a break, so at the end of the text a whole-word
    // trigger waits for the word-break route. The whole word must also match: "int" does not fire
    // inside "hint".
    if (macro->HasAliasFlag(QMMacroObject::kWordOnly)) {
        if (caret >= fText.GetTextLength()) return false;
        if (!QMIsAliasWordBreak(fText.GetCharAt(caret))) return false;
        if (!macro->AliasEquals(WordBefore(caret) + c)) return false;
    }
    return Replace(*macro, caret, Mode::kTypedCharacter, c);
}

const QMMacroObject* QMMacroHandler::FindTriggerEndingIn(char c, int32_t caret) const {
    QMMacroParser& parser = QMMacroParser::Instance();
    parser.Build(Macros(), false);
    std::string candidate(1, c);
    const QMMacroObject* found = nullptr;
    // Grows the candidate backwards: with "xab" before the caret and "c" typed it tries "c", "bc",
    // "abc". The first hit ends the loop, so a shorter trigger wins over a longer one with the
    // same ending.
    for (int32_t before = caret; parser.Match(Macros(), candidate, found) && !found; --before) {
        if (candidate.size() >= QMMacroParser::kDepth || before <= 0) break;
        candidate.insert(candidate.begin(), static_cast<char>(fText.GetCharAt(before - 1)));
    }
    return found;
}

std::string QMMacroHandler::WordBefore(int32_t caret) {
    int32_t start = caret;
    while (start > 0 && !QMIsAliasWordBreak(fText.GetCharAt(start - 1))) --start;
    return fText.GetText(QMGenericRange<int>(start, caret));
}

bool QMMacroHandler::WordBreakRoute(char c, int32_t caret) {
    if (!QMIsAliasWordBreak(static_cast<unsigned char>(c))) return false;
    const std::string word = WordBefore(caret);
    if (word.empty()) return false;
    for (const QMMacroObject& macro : Macros())
        if (!macro.GetAlias().empty() && macro.AliasEquals(word)) {
            // The result is ignored because the break is typed in either case. One replacement is
            // the limit, since caret and word no longer describe the text afterwards.
            Replace(macro, caret, Mode::kWord, c);
            break;
        }
    // The break itself is typed after the macro.
    return false;
}

bool QMMacroHandler::Replace(const QMMacroObject& macro, int32_t caret, Mode mode, char c) {
    const int32_t n = static_cast<int32_t>(macro.GetAlias().size());
    const bool typed = mode == Mode::kTypedCharacter;
    if (macro.HasAliasFlag(QMMacroObject::kConfirm)) {
        fPending = macro;
        // For a three-letter trigger and the caret at 10, a completing character makes the range 8
        // to 11, as it will be in the text by the time Return comes. After a word break the range
        // is 7 to 10, which leaves the break in place.
        fPendingStart = typed ? caret - n + 1 : caret - n;
        fPendingEnd = typed ? caret + 1 : caret;
        if (QMUserLiason* liason = QMUserLiason::Instance()) liason->ShowTip(macro.GetText(), QMPoint());
        return false;
    }
    // Here the completing character never enters the text: with the same numbers only 8 to 10 is
    // deleted, and the character is added to the trigger text by hand.
    const int32_t from = typed ? caret - n + 1 : caret - n;
    std::string trigger = fText.GetText(QMGenericRange<int>(from, caret));
    if (typed) trigger.push_back(c);
    Insert(macro, from, caret, trigger);
    return true;
}

bool QMMacroHandler::ReturnTyped() {
    if (!fPending) return false;
    // Copied before EndConfirmation empties fPending; the start and end fields survive that call.
    const QMMacroObject macro = *fPending;
    EndConfirmation();
    Insert(macro, fPendingStart, fPendingEnd, {});
    return true;
}

// The trigger goes and the macro comes in one undo step.
void QMMacroHandler::Insert(const QMMacroObject& macro, int32_t from, int32_t to, const std::string& trigger) {
    // The step lives until the method returns, so the deletion and the insertion both fall within
    // it.
    QMSPTextEditStep step(fText.GetBase(), kInsertMacroAction);
    fText.DeleteRange(QMRangeSpec(from, to));
    // InsertMacro is given no position, so the selection is first collapsed to where the trigger
    // began.
    fText.SetSelection(QMGenericRange<int>(from, from));
    fText.InsertMacro(macro, trigger);
}

void QMMacroHandler::EndConfirmation() {
    if (!fPending) return;
    fPending.reset();
    if (QMUserLiason* liason = QMUserLiason::Instance()) liason->HideTip();
}
