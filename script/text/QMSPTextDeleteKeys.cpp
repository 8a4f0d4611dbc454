// Backspace and Delete in a script: a key that would run two paragraphs of
// different elements together, or a locked page into the page before it,
// is refused; Backspace in an empty parenthetical takes the whole
// parenthetical away; after any other deletion the paragraph at the caret
// takes its element whole again.

#include <algorithm>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMKeyEvent.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextEditStep.h"
#include "QMUserLiason.h"

namespace {

constexpr int32_t kParenthetical = 6;
constexpr int32_t kDeleteAction = 11;
constexpr int32_t kRestoreElementAction = 0;

bool IsDeleteKey(const QMKey& key) {
    return key.GetCode() == QMKeyCodes::kBackspace || key.GetCode() == QMKeyCodes::kForwardDelete;
}

}  // namespace

std::string QMLockedPageJoinText() {
    return "This page is locked. Unlock it before joining it to the page before it.";
}

bool QMSPText::DeleteKey(QMKeyEvent& event) {
    const QMKey key = event.GetKey();
    if (!IsDeleteKey(key)) return false;
    if (WouldMergeDifferentElements(key)) {
        if (QMUserLiason* liason = QMUserLiason::Instance()) liason->Beep(0);
        return true;
    }
    const QMGenericRange<int> selection = GetSelectionRange();
    if (fTextData.GetLockedPageMgr().WouldJoinLockedPage(static_cast<int32_t>(key.GetCode()), selection.GetStart(),
                                                         selection.GetEnd())) {
        ShowAlert(QMLockedPageJoinText(), {}, kQMAlertButtonsOK, WarningDialogType());
        return true;
    }
    if (const QMElement* element = GetElementAt(selection.GetStart()))
        fElementBeforeKey = std::make_unique<QMElement>(*element);
    if (key.GetCode() == QMKeyCodes::kForwardDelete) return false;
    QMSPTextEditStep step(*fBase, kDeleteAction);
    return DeleteEmptyParenthetical(QMElement::GetTypeCode(fElementBeforeKey.get()), event.IsShiftDown(),
                                    event.IsControlDown());
}

bool QMSPText::WouldMergeDifferentElements(const QMKey& key) {
    if (!IsDeleteKey(key)) return false;
    const QMGenericRange<int> selection = Clamp(GetSelectionRange());
    const int32_t s = selection.GetStart();
    if (s != selection.GetEnd()) return false;
    const QMGenericRange<int> paragraph = CurrentParagraphText(s);
    if (paragraph.GetStart() == paragraph.GetEnd()) return false;
    int32_t other = -1;
    if (key.GetCode() == QMKeyCodes::kBackspace) {
        if (s != paragraph.GetStart() || s == 0) return false;
        const QMGenericRange<int> before = CurrentParagraphText(s - 1);
        if (before.GetStart() == before.GetEnd()) return false;
        other = s - 1;
    } else {
        if (s != paragraph.GetEnd() || s >= GetTextLength()) return false;
        const QMGenericRange<int> after = CurrentParagraphText(s + 1);
        if (after.GetStart() == after.GetEnd()) return false;
        other = after.GetStart();
    }
    return GetStyleSheetID(s).DiffersInParagraphStyle(GetStyleSheetID(other));
}

bool QMSPText::DeleteEmptyParenthetical(int32_t typeCode, bool wholeParagraphs, bool control) {
    const QMGenericRange<int> selection = Clamp(GetSelectionRange());
    if (wholeParagraphs && control) {
        const int32_t start = CurrentParagraphText(selection.GetStart()).GetStart();
        const int32_t end = CurrentParagraphText(selection.GetEnd()).GetEnd();
        DeleteRange(QMRangeSpec(start, end));
        return true;
    }
    if (typeCode != kParenthetical) return false;
    const QMGenericRange<int> paragraph = CurrentParagraphText(selection.GetStart());
    const int32_t s = paragraph.GetStart();
    if (paragraph.GetEnd() - s != 2 || GetText(paragraph) != "()") return false;
    if (selection.GetStart() != s + 1 || selection.GetEnd() != s + 1) return false;
    const int32_t from = s > 0 ? s - 1 : s;
    DeleteRange(QMRangeSpec(from, s + 2));
    SetSelection({from, from});
    return true;
}

void QMSPText::RestoreElementAfterKey() {
    const std::unique_ptr<QMElement> before = std::move(fElementBeforeKey);
    if (!before) return;
    const QMGenericRange<int> selection = Clamp(GetSelectionRange());
    const QMElement* now = GetElementAt(selection.GetStart());
    if (now && *now == *before) return;
    // A deleted paragraph break leaves the joined paragraph (or the caret's
    // typing style) with the other paragraph's style: the paragraph at the
    // caret keeps the element it had, throughout, end mark included.
    const int32_t start = GetParagraphRange(selection.GetStart()).GetStart();
    const int32_t end = GetParagraphRange(selection.GetEnd()).GetEnd();
    QMSPTextEditStep step(*fBase, kRestoreElementAction);
    SetStyleSheetID(before->GetParagraphSpec().GetStyleSheetID(), QMRangeSpec(start, end));
    // Placing the caret again makes it type in the style it now stands in.
    SetSelection(selection);
}

void QMSPText::KeepElementsWhole(int32_t from, int32_t to) {
    const int32_t length = fBase->GetTextLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    const QMElementList& elements = GetElementList();
    for (int32_t at = from;;) {
        const QMGenericRange<int> paragraph = GetParagraphRange(at);
        const int32_t start = paragraph.GetStart();
        const QMStyleSheetID id = fBase->GetStyleSheetID(start);
        // A character style of no element (an embedded object's) is left
        // alone, with its paragraph.
        const QMElement* element = nullptr;
        if (!elements.FindByStyleSheetID(id)) {
            for (const QMElement& candidate : elements.GetElements()) {
                if (candidate.GetParagraphSpec().GetStyleSheetID().GetStyleID() != id.GetStyleID()) continue;
                element = &candidate;
                break;
            }
        }
        if (element) fBase->SetStyleSheetID(element->GetParagraphSpec().GetStyleSheetID(), {start, paragraph.GetEnd()});
        // The paragraph that begins at `to` is one of them too.
        if (paragraph.GetEnd() > to || paragraph.GetEnd() <= at) break;
        at = paragraph.GetEnd();
    }
}
