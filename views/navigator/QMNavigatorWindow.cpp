#include "QMNavigatorWindow.h"

#include "QMDynamic.h"
#include "QMNavBottomPaneController.h"
#include "QMNavigatorContext.h"
#include "QMNavigatorWindowFactory.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMPreference.h"
#include "QMSPText.h"
#include "QMScript.h"

namespace {

constexpr const char* kObserved[] = {
    "scene properties changed", "Select ScriptNote", "Pane Deactivated", "Pane Activated", "Active Document Changed",
    "document window activated", "document is being saved", "Undo Occurred", "Script Note Data Updated",
    "All Script Note Data Updated", "Buffered Script Changed Message", "Buffered Selection Change Message",
    "Buffered Selected Scene Changed Message", "Buffered Text Changed Message", "Buffered Refresh Navigator Message",
    "Control Gained Focus", "Control Lost Focus"};
constexpr const char* kDocumentClosed = "document closed";

}  // namespace

QMNavigatorWindow::~QMNavigatorWindow() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

std::string QMNavigatorWindow::ReadOpenTab() {
    std::string tab;
    QMPreference().GetString(kOpenTabPref, tab);
    return tab.empty() ? std::string(kScenesTab) : tab;
}

void QMNavigatorWindow::Show() {
    fControlHasFocus = false;
    QMFloatingPalette::Show();
    RefreshAll();
    RegisterObservers();
    UpdateTabButtons();
}

void QMNavigatorWindow::Hide() {
    QMFloatingPalette::Hide();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (const std::string& name : fObservedNames) center->RemoveObserver(this, name);
}

void QMNavigatorWindow::SaveState() {
    SaveVisibility(IsVisible());
    QMPreference preferences;
    preferences.SetInt(kSplitterPref, GetSplitterPosition());
    preferences.SetString(kOpenTabPref, fCurrentTab);
}

void QMNavigatorWindow::RegisterObservers() {
    if (fObservedNames.empty())
        for (const char* name : kObserved) fObservedNames.emplace_back(name);
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    // Registering twice for a name would deliver twice.
    center->RemoveObserver(this, "");
    for (const std::string& name : fObservedNames) center->AddObserver(this, name);
    center->AddObserver(this, kDocumentClosed);
}

void QMNavigatorWindow::RefreshAll() {
    QMDynamic* list = GetList();
    if (list == nullptr) return;
    list->RefreshScenes();
    if (QMNavBottomPaneController* pane = GetBottomPane()) {
        pane->ScriptChanged();
        pane->Refresh();
    }
    list->SelectFromActivePane();
}

void QMNavigatorWindow::Refresh() {
    if (QMNavBottomPaneController* pane = GetBottomPane()) {
        if (fControlHasFocus) pane->CommitEdits();
        pane->Refresh();
    }
    UpdateListControls();
}

void QMNavigatorWindow::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    QMNavBottomPaneController* pane = GetBottomPane();
    QMScript* script = QMNavCurrentScript();
    if (name == "Buffered Script Changed Message" || name == "Buffered Text Changed Message" ||
        name == "scene properties changed") {
        if (script == nullptr || !(QMRebuildNavigator::IsCurrentScriptSubject(sender))) return;
        if (pane != nullptr && name != "scene properties changed") pane->ScriptChanged();
        Refresh();
        if (name != "scene properties changed")
            if (QMDynamic* list = GetList()) list->SelectFromActivePane();
    } else if (name == "Buffered Selection Change Message" || name == "Buffered Selected Scene Changed Message" ||
               name == "Select ScriptNote") {
        if (pane != nullptr) {
            if (fControlHasFocus) pane->CommitEdits();
            // A note chosen in the list stays chosen: following the caret
            // here would put the note of the caret's paragraph back.
            if (name != "Select ScriptNote") pane->ScriptChanged();
            pane->Refresh();
        }
        UpdateListControls();
        if (name != "Select ScriptNote")
            if (QMDynamic* list = GetList()) list->SelectFromActivePane();
    } else if (name == "Pane Deactivated") {
        if (!HasFocus()) return;
        if (pane != nullptr) pane->PaneDeactivated(script);
        Refresh();
    } else if (name == "document window activated" || name == "Pane Activated" ||
               name == "Active Document Changed") {
        // Back in a window, the pane shows the scene of its caret: a scene
        // chosen in the navigator took the caret there, and the caret may
        // have moved since (the buffered news of that went with this one).
        if (pane != nullptr) {
            if (name == "document window activated") pane->CommitEdits();
            pane->SetScriptPane(nullptr);
            pane->ScriptChanged();
        }
        if (name != "document window activated") fControlHasFocus = false;
        Refresh();
    } else if (name == "Undo Occurred") {
        // The undo dropped the buffered news of its own change: the list is
        // built again here, or a note or scene brought back would be missing.
        Refresh();
        if (QMDynamic* list = GetList()) list->Refresh();
    } else if (name == "Buffered Refresh Navigator Message") {
        Refresh();
        if (QMDynamic* list = GetList()) list->Refresh();
    } else if (name == "Script Note Data Updated" || name == "All Script Note Data Updated") {
        Refresh();
    } else if (name == "document is being saved") {
        if (pane != nullptr && HasFocus()) pane->CommitEdits();
    } else if (name == kDocumentClosed) {
        if (pane != nullptr) pane->SetScriptPane(nullptr);
        fControlHasFocus = false;
    } else if (name == "Control Gained Focus") {
        fControlHasFocus = true;
    } else if (name == "Control Lost Focus") {
        fControlHasFocus = false;
    }
}

QMNavigator::QMNavigator() {
    if (QMNavigatorWindowFactory* factory = QMNavigatorWindowFactory::Instance())
        fWindow = factory->CreateNavigatorWindow();
}

QMNavigator& QMNavigator::Instance() {
    static QMNavigator navigator;
    return navigator;
}

void QMNavigator::ReleaseNavigatorWindow() {
    QMNavigator& navigator = Instance();
    delete navigator.fWindow;
    navigator.fWindow = nullptr;
}

void QMNavigator::RestoreNavigator() {
    QMNavigatorWindow* window = Instance().GetNavigatorWindow();
    bool visible = true;
    QMPreference().GetBool(QMNavigatorWindow::kVisiblePref, visible);
    if (window != nullptr && visible) window->Show();
}
