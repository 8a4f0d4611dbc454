/*
 * Steps through the paragraphs of a script pane and changes or deletes the current one. Each move
 * resolves an offset through ParagraphAt into fCurrent, which Show then turns into the pane's
 * selection. The text is fetched from the pane again for each operation, and a pane without a
 * script text ends it with a QMException.
 */
#include "QMReformatDialog.h"

#include <stdexcept>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMException.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextPane.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

// "You have reached the end of the script."-like notice of the walk.
constexpr QMStringResourceID kEndOfScript = QMStringKeys::kQuillmate[201];

}  // namespace

QMTxText& QMReformatDialog::RequireText() {
    QMTextPane* pane = fPane;
    auto* text = pane ? dynamic_cast<QMTxText*>(pane->GetTextInterface()) : nullptr;
    if (!text || !ScriptTextOf(text)) throw QMException("The Reformat dialog has no script pane", 0);
    return *text;
}

QMSPText& QMReformatDialog::RequireScript() { return *ScriptTextOf(&RequireText()); }

QMGenericRange<int> QMReformatDialog::ParagraphAt(int32_t offset) {
    QMTxText& text = RequireText();
    const int32_t length = text.GetTextLength();
    const QMGenericRange<int> paragraph = text.GetParagraphRange(offset);
    // The walk takes the closing return along, so the next paragraph
    // begins where this one ends.
    int32_t end = paragraph.GetEnd();
    // Works whether or not the text counts the return in the range: in "AB\rCD", 0 to 2 and 0 to 3
    // both become 0 to 3. An empty range is tested first, since the character before its end
    // belongs to the previous paragraph.
    if (end < length && (end == paragraph.GetStart() || text.GetCharAt(end - 1) != '\r')) ++end;
    return {paragraph.GetStart(), end};
}

void QMReformatDialog::Show() {
    QMTxText& text = RequireText();
    const int32_t length = text.GetTextLength();
    const int32_t start = fCurrent.GetStart();
    int32_t end = fCurrent.GetEnd();
    if (end > start && end <= length && text.GetCharAt(end - 1) == '\r') --end;
    // An empty paragraph at 3 to 4 lost its return on the line above; taking it back leaves
    // something to select.
    if (start >= end && end < length) ++end;
    const QMRangeSpec selection(start, end);
    fPane->SelectRange(selection, QMRedraw::kYes);
    text.ScrollToAvoidRect(text.WindowRectToDoc(fBand), selection);
    text.InvalidateView();
}

void QMReformatDialog::GoToParagraph(int32_t offset) {
    fCurrent = ParagraphAt(offset);
    Show();
}

void QMReformatDialog::Previous() {
    int32_t start = ParagraphAt(fCurrent.GetStart()).GetStart();
    // One before the start is the previous paragraph's return. At the first paragraph 1 - 1 gives
    // 0, which resolves to the same paragraph again.
    if (start == 0) start = 1;
    fCurrent = ParagraphAt(start - 1);
    Show();
}

void QMReformatDialog::MoveNext(QMRefresh refresh) {
    if (refresh == QMRefresh::kYes) {
        fCurrent = ParagraphAt(fCurrent.GetStart());
        return;
    }
    if (fCurrent.GetEnd() >= RequireText().GetTextLength()) {
        ShowAlert(MakeResourceString(kEndOfScript), std::string(), kQMAlertButtonsOK, InformationDialogType());
        GoToParagraph(0);
        return;
    }
    fCurrent = ParagraphAt(fCurrent.GetEnd());
}

void QMReformatDialog::Next() {
    MoveNext(QMRefresh::kNo);
    Show();
}

void QMReformatDialog::ApplyElement(int32_t index) {
    QMSPText& script = RequireScript();
    const QMElementList& elements = script.GetElementList();
    // Checked before the undo scope opens, so a bad index leaves no undo step behind.
    if (index < 0 || index >= elements.GetCount()) throw std::out_of_range("no element at this index");
    const QMElement element = elements.At(index);
    QMTxText& text = RequireText();
    // Destruction runs in reverse order: the update hold ends before the undo action closes.
    const QMUndoActionScope action(text, kApplyElementAction);
    const QMTextUpdateHold hold(text, QMRedraw::kYes);
    script.SetElementOnRange(element, QMRangeSpec::QMRangeSpecAtOffset(fCurrent.GetStart()), QMKeepParentheses::kNo);
}

void QMReformatDialog::ApplyElementAndNext(int32_t index) {
    ApplyElement(index);
    MoveNext(QMRefresh::kNo);
    Show();
}

void QMReformatDialog::DeleteParagraph() {
    QMSPText& script = RequireScript();
    {
        const QMUndoActionScope action(RequireText(), kDeleteAction);
        // The closing return goes too, which brings the next paragraph to the same start: deleting
        // 0 to 3 of "AB\rCD" leaves "CD" at 0.
        script.DeleteRange(QMRangeSpec(ParagraphAt(fCurrent.GetStart())));
    }
    fCurrent = {fCurrent.GetStart(), fCurrent.GetStart()};
    // The refresh reads just the start of fCurrent, the one offset that the deletion left valid.
    MoveNext(QMRefresh::kYes);
    Show();
}
