/*
 * Gives panes their shared behaviour: posting notifications and working on the selection through
 * the text interface. Each selection operation asks GetTextInterface again and accepts null, so a
 * pane may lose or change its text between calls.
 */
#include "QMTextDisplay.h"

#include <optional>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextInterface.h"
#include "QMUndoable.h"

// The sender is this object's own address, since a virtual AsSender() would no longer reach a
// derived class's override during destruction.
QMTextDisplay::~QMTextDisplay() {
    if (QMNotificationCenter* centre = QMNotificationCenter::Instance())
        centre->PostNamedMessage(QMNotificationNames::kTextPaneDestroyed, static_cast<const QMTextDisplay*>(this));
}

void QMDisplayPane::PostActivated() const {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kPaneActivated, AsSender());
}

QMGenericRange<int> QMTextDisplay::GetSelectionRange() {
    QMTextInterface* text = GetTextInterface();
    return text ? text->ResolveRange(QMProgramRangeSpecs::Selection()) : QMGenericRange<int>();
}

void QMTextDisplay::ShowSelection() {
    QMTextInterface* text = GetTextInterface();
    if (!text || text->IsDrawingSuspended()) return;
    SelectRangeAndShow(kShowInThirds, QMRangeSpec(GetSelectionRange()));
}

void QMTextDisplay::ReplaceSelection(const std::string& replacement) {
    QMTextInterface* text = GetTextInterface();
    if (!text || text->IsReadOnly()) return;
    const QMGenericRange<int> selection = GetSelectionRange();
    // Declared outside the if so that the scope lasts until InsertText has returned; it stays
    // empty for a text that is not a QMUndoable.
    std::optional<QMUndoActionScope> action;
    if (auto* undoable = dynamic_cast<QMUndoable*>(text)) action.emplace(*undoable, kReplaceSelectionAction);
    text->InsertText(replacement, QMRangeSpec(selection), QMKeepFormat::kYes,
                     text->IsDrawingSuspended() ? QMRedraw::kNo : QMRedraw::kYes);
}
