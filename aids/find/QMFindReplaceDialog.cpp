/*
 * Runs the Find Next, Replace and Replace All commands and keeps the tab in step with the
 * application's notifications. A command saves the control values, resets the engine, lets it
 * search or replace with the values the tab supplies, then sets the status line and adds to the
 * histories. The reset has to come before the search, since the engine keeps its position, counts
 * and pending wrap between calls. Notify works apart from the commands and touches the status
 * line, the element list and the buttons.
 */
#include "QMFindReplaceDialog.h"

#include "QMDisplayMgr.h"
#include "QMFindReplace.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScenePane.h"
#include "QMTextDisplay.h"

namespace {

constexpr const char* kActiveDocumentChanged = "Active Document Changed";
// Notify compares this pointer with a std::string, so the name behind data() must end in a null
// character.
constexpr const char* kPaneActivated = QMNotificationNames::kPaneActivated.data();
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
    // Removes the same four names the constructor registered. A name added to one list belongs in
    // the other too, or the center would keep an observer that is gone.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (const char* name : {kActiveDocumentChanged, kPaneActivated, kSwitchPanelType, kElementsChanged})
            center->RemoveObserver(this, name);
}

bool QMFindReplaceDialog::IsTextDisplayActive() const {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    return displays && displays->GetActiveTextDisplay() != nullptr;
}

bool QMFindReplaceDialog::IsIndexCardPane(const void* sender) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMDisplayPane* pane = displays ? displays->GetActivePane() : nullptr;
    // The sender is compared by address, so a message from a pane that is not the active one
    // answers false before any cast is tried.
    if (pane == nullptr || sender == nullptr || pane->AsSender() != sender) return false;
    const auto* scenes = dynamic_cast<const QMScenePane*>(pane);
    return scenes && scenes->IsIndexCardPane();
}

void QMFindReplaceDialog::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    // One side is a std::string, so the names are compared by their characters and not by address.
    if (name == kActiveDocumentChanged) {
        SetStatusText({});
        UpdateElementList();
        EnableFindButtons(IsTextDisplayActive());
    } else if (name == kPaneActivated || name == kSwitchPanelType) {
        EnableFindButtons(IsTextDisplayActive());
        // What the status said was about the text; the cards are no text.
        if (IsIndexCardPane(notification.GetSender())) SetStatusText({});
    } else if (name == kElementsChanged) {
        UpdateElementList();
    }
}

void QMFindReplaceDialog::FindNext() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    engine.ResetSearch();
    engine.BuildElementFilter();
    // The final false lets the engine run its hook at the end of the text, so the user may be
    // asked to continue from the other end before "Not found" is shown.
    const bool found = engine.FindNext(GetFindText(), IsMatchCase(), IsWholeWord(), IsSearchUp(), false);
    SetStatusText(found ? std::string() : std::string(kNotFound));
    AddFindTextToHistory();
}

void QMFindReplaceDialog::Replace() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    engine.ResetSearch();
    // The result is not needed: false means only an empty pattern, and the FindNext that follows
    // decides the status in either case.
    engine.ReplaceOnce(GetFindText(), GetReplaceText());
    const bool found = engine.FindNext(GetFindText(), IsMatchCase(), IsWholeWord(), IsSearchUp(), false);
    SetStatusText(found ? std::string() : std::string(kNotFound));
    AddFindTextToHistory();
    AddReplaceTextToHistory();
}

void QMFindReplaceDialog::ReplaceAll() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
    engine.ResetSearch();
    engine.BuildElementFilter();
    const int32_t count = engine.ReplaceAll(GetFindText(), GetReplaceText(), IsMatchCase(), IsWholeWord());
    SetStatusText(count == 0 ? std::string(kNotFound) : Replaced(count));
    AddFindTextToHistory();
    AddReplaceTextToHistory();
}
