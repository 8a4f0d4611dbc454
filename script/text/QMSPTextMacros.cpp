// Inserting a macro: its element first, its text in the case the writer
// typed its trigger in, then a paragraph of its next element; one undo
// step.

#include <algorithm>
#include <cctype>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontStyle.h"
#include "QMMacroObject.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextEditStep.h"

namespace {

constexpr int32_t kInsertMacroAction = 1007;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string QMSmartReplaceCase(const std::string& text, const std::string& trigger) {
    if (trigger.empty()) return text;
    const auto firstLower = std::find_if(trigger.begin(), trigger.end(), IsLower);
    // A trigger typed in capitals asks for the text in capitals.
    if (firstLower == trigger.end()) return Upper(text);
    // "Ext" for "ext": only the first letter, and only for a text that has
    // no capitals of its own.
    const bool noCapitals = std::none_of(text.begin(), text.end(), IsUpper);
    if (firstLower - trigger.begin() == 1 && noCapitals && !text.empty()) {
        std::string capitalised = text;
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        return capitalised;
    }
    return text;
}

void QMSPText::InsertMacro(const QMMacroObject& macro, const std::string& trigger) {
    if (macro.GetText().empty()) return;
    QMSPTextEditStep step(*fBase, kInsertMacroAction);
    const QMElementList& elements = GetElementList();
    const QMElement* element = elements.FindByName(macro.GetElement());
    const QMElement* next = elements.FindByName(macro.GetNextElement());
    std::string text = macro.GetText();
    bool ownParagraph = false;
    if (element && element != GetElementAt(GetSelectionRange().GetStart())) {
        if (!IsCurrentParagraphEmpty()) {
            const int32_t end = CurrentParagraphText(GetSelectionRange().GetStart()).GetEnd();
            InsertText("\r", QMRangeSpec(end, end));
            SetSelection({end + 1, end + 1});
        }
        SetElementOnRange(*element, QMRangeSpec(GetSelectionRange()), QMKeepParentheses::kNo);
        ownParagraph = true;
    }
    const int32_t at = GetSelectionRange().GetStart();
    const QMFontDesc style = fBase->GetFontDesc({at, at});
    const bool allCaps = (style.GetValidStyles() & QMFontStyle::kAllCaps) && style.HasStyles(QMFontStyle::kAllCaps);
    if (macro.HasAliasFlag(QMMacroObject::kSmartReplace)) {
        // No double space where the text starts with one.
        if (!ownParagraph && !text.empty() && text.front() == ' ' && at > 0 && GetCharAt(at - 1) == ' ')
            text.erase(0, 1);
        text = QMSmartReplaceCase(text, trigger);
        if (allCaps) text = Upper(text);
    }
    InsertText(text, QMRangeSpec(at, at));
    int32_t caret = at + static_cast<int32_t>(text.size());
    // In text shown in capitals, a macro that is not all capitals shows as
    // the macro holds it; what is typed after it takes the capitals again.
    const bool ownCase = allCaps && text != Upper(text);
    if (ownCase)
        ApplyFontDesc(QMFontDesc::QMFontDescClearingStyles(QMFontStyle::kAllCaps), QMRangeSpec(at, caret), true);
    if (next) {
        caret = CurrentParagraphText(caret).GetEnd();
        InsertText("\r", QMRangeSpec(caret, caret));
        ++caret;
        SetElementOnRange(*next, QMRangeSpec(caret, caret), QMKeepParentheses::kNo);
    }
    SetSelection({caret, caret});
    if (ownCase && !next)
        ApplyFontDesc(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kAllCaps), QMRangeSpec(caret, caret), true);
}
