#include "QMFindReplaceDialog.h"

#include "QMDisplayMgr.h"
#include "QMFindReplace.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScenePane.h"
#include "QMTextDisplay.h"

namespace {

constexpr std::string_view kWatched[] = {QMNotificationNames::kActiveDocumentChanged,
                                         QMNotificationNames::kPaneActivated, QMNotificationNames::kSwitchPanelType,
                                         QMNotificationNames::kElementsChanged};

}  // namespace

std::string QMFindReplaceDialog::Replaced(int32_t count) { return std::to_string(count) + " replaced"; }

QMFindReplaceDialog::QMFindReplaceDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (std::string_view name : kWatched) center->AddObserver(this, name);
}

QMFindReplaceDialog::~QMFindReplaceDialog() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (std::string_view name : kWatched) center->RemoveObserver(this, name);
}

bool QMFindReplaceDialog::IsTextDisplayActive() const {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    return displays && displays->GetActiveTextDisplay() != nullptr;
}

bool QMFindReplaceDialog::IsIndexCardPane(const void* sender) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMDisplayPane* pane = displays ? displays->GetActivePane() : nullptr;
    if (pane == nullptr || sender == nullptr || pane->AsSender() != sender) return false;
    const auto* scenes = dynamic_cast<const QMScenePane*>(pane);
    return scenes && scenes->IsIndexCardPane();
}

void QMFindReplaceDialog::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == QMNotificationNames::kActiveDocumentChanged) {
        SetStatusText({});
        UpdateElementList();
        EnableFindButtons(IsTextDisplayActive());
    } else if (name == QMNotificationNames::kPaneActivated || name == QMNotificationNames::kSwitchPanelType) {
        EnableFindButtons(IsTextDisplayActive());
        // What the status said was about the text; the cards are no text.
        if (IsIndexCardPane(notification.GetSender())) SetStatusText({});
    } else if (name == QMNotificationNames::kElementsChanged) {
        UpdateElementList();
    }
}

void QMFindReplaceDialog::FindNext() {
    SaveControlValues();
    QMDocFindReplace& engine = GetFindReplace();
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
