/*
 * Drives the find engine from the dialog's controls and keeps those controls in step with the
 * active document. Each button handler saves the control values, resets the engine to the current
 * selection, runs the operation, shows the outcome as status text and records the typed texts in
 * the histories. Four notifications, observed from construction to destruction, refresh the
 * element list or the find buttons.
 */
#include "QMFindReplaceDialog.h"

#include "QMDisplayMgr.h"
#include "QMFindReplace.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"

namespace {

constexpr const char* kActiveDocumentChanged = "Active Document Changed";
constexpr const char* kPaneActivated = "Pane Activated";
constexpr const char* kSwitchPanelType = "switch panel type";
constexpr const char* kElementsChanged = "elements changed";

}  // namespace

std::string QMFindReplaceDialog::Replaced(int32_t count) { return std::to_string(count) + " replaced"; }

QMFindReplaceDialog::QMFindReplaceDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (const char* name : {kActiveDocumentChanged, kPaneActivated, kSwitchPanelType, kElementsChanged})
            center->AddObserver(this, name);
}

QMFindReplaceDialog::~QMFindReplaceDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (const char* name : {kActiveDocumentChanged, kPaneActivated, kSwitchPanelType, kElementsChanged})
            center->RemoveObserver(this, name);
}

bool QMFindReplaceDialog::IsTextDisplayActive() const {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    return displays && displays->GetActiveTextDisplay() != nullptr;
}

void QMFindReplaceDialog::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kActiveDocumentChanged) {
        // The status tells of a search in the document just left, so it is cleared here; a mere
        // change of pane keeps it.
        SetStatusText({});
        UpdateElementList();
        EnableFindButtons(IsTextDisplayActive());
    } else if (name == kPaneActivated || name == kSwitchPanelType) {
        EnableFindButtons(IsTextDisplayActive());
    } else if (name == kElementsChanged) {
        UpdateElementList();
    }
}

void QMFindReplaceDialog::FindNext() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    // Starting again from the selection lets the user click elsewhere between two searches and go
    // on from there.
    engine.ResetSearch();
    engine.BuildElementFilter();
    const bool found = engine.FindNext(GetFindText(), IsMatchCase(), IsWholeWord(), IsSearchUp(), false);
    SetStatusText(found ? std::string() : std::string(kNotFound));
    AddFindTextToHistory();
}

void QMFindReplaceDialog::Replace() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    engine.ResetSearch();
    // Replaces the selection if it matches the find text and otherwise changes nothing, so the
    // first press on an unrelated selection just moves to the next match.
    engine.ReplaceOnce(GetFindText(), GetReplaceText());
    const bool found = engine.FindNext(GetFindText(), IsMatchCase(), IsWholeWord(), IsSearchUp(), false);
    SetStatusText(found ? std::string() : std::string(kNotFound));
    AddFindTextToHistory();
    AddReplaceTextToHistory();
}

void QMFindReplaceDialog::ReplaceAll() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    // The reset also stores the selection's end as the engine's position, which ReplaceAll reads
    // to put the caret back afterwards.
    engine.ResetSearch();
    engine.BuildElementFilter();
    const int32_t count = engine.ReplaceAll(GetFindText(), GetReplaceText(), IsMatchCase(), IsWholeWord());
    SetStatusText(count == 0 ? std::string(kNotFound) : Replaced(count));
    AddFindTextToHistory();
    AddReplaceTextToHistory();
}
