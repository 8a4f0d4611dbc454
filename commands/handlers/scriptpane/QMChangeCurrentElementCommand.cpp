/*
 * Applies one element of the script's list to the selected paragraphs. The constructors only
 * settle on an index; Execute checks it against the list as it is when the command runs, changes
 * the text within one undo step and then tells Typefill.
 */
#include "QMChangeCurrentElementCommand.h"

#include <optional>
#include <stdexcept>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextBase.h"
#include "QMTypefillMgr.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kElementChangeAction = 1008;
constexpr int32_t kCharacter = 5;

}  // namespace

QMChangeCurrentElementCommand::QMChangeCurrentElementCommand(QMSPText& text, const std::string& name)
    : fText(text), fIndex(-1) {
    const QMElementList& list = text.GetElementList();
    if (const QMElement* element = list.FindByName(name)) fIndex = list.IndexOf(element);
}

bool QMChangeCurrentElementCommand::Execute() {
    const QMElementList& list = fText.GetElementList();
    if (fIndex < 0 || fIndex >= list.GetCount())
        throw std::out_of_range("QMChangeCurrentElementCommand: no element at index " + std::to_string(fIndex));
    const QMElement element = list.At(fIndex);
    {
        // Stays empty when the text has no undoable: the change is still made, but no step is
        // opened. The enclosing block closes the step before Typefill is told.
        std::optional<QMUndoActionScope> step;
        if (QMUndoable* undoable = fText.GetBase().GetUndoable()) step.emplace(*undoable, kElementChangeAction);
        fText.SetElementOnRange(element, QMRangeSpec(fText.GetSelectionRange()), QMKeepParentheses::kNo);
    }
    if (fText.IsTypefillEnabledFor(kCharacter) && fText.IsCurrentParagraphEmpty())
        if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->ElementChanged(&fText);
    return true;
}
