/*
 * Hosts a list and a lower pane and keeps both in step with the active script by reacting to
 * notifications. Show refreshes everything and registers the observers, Hide unregisters most of
 * them, and Notify sorts the news by name. Its branches share a pattern: commit pending edits if a
 * control has the focus, let the pane pick its scene or note anew, then refill the fields.
 * fControlHasFocus decides whether Refresh commits first, and fListControlsDue marks that the
 * list's controls are due for an update. QMNavigator owns the single window and creates it on
 * demand.
 */
#include "QMNavigatorWindow.h"

#include "QMDynamic.h"
#include "QMNavBottomPaneController.h"
#include "QMNavigatorContext.h"
#include "QMNavigatorWindowFactory.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPreference.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMScriptPaneInterface.h"
#include "QMTypedMessages.h"

namespace {

// These are the names that Hide gives up. kDocumentClosed is registered apart from them and so
// stays observed while the window is hidden.
constexpr std::string_view kObserved[] = {QMNotificationNames::kScenePropertiesChanged,
                                          QMMessageNames::kSelectScriptNote,
                                          QMNotificationNames::kPaneDeactivated,
                                          QMNotificationNames::kPaneActivated,
                                          QMNotificationNames::kActiveDocumentChanged,
                                          QMNotificationNames::kDocumentWindowActivated,
                                          QMNotificationNames::kDocumentBeingSaved,
                                          QMNotificationNames::kUndoOccurred,
                                          QMNotificationNames::kScriptNoteDataUpdated,
                                          QMNotificationNames::kAllScriptNoteDataUpdated,
                                          QMNotificationNames::kBufferedScriptChanged,
                                          QMNotificationNames::kBufferedSelectionChange,
                                          QMNotificationNames::kBufferedSelectedSceneChanged,
                                          QMNotificationNames::kBufferedTextChanged,
                                          QMNotificationNames::kBufferedRefreshNavigator,
                                          QMNotificationNames::kControlGainedFocus,
                                          QMNotificationNames::kControlLostFocus};

}  // namespace

QMNavigatorWindow::~QMNavigatorWindow() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

std::string QMNavigatorWindow::ReadOpenTab() {
    std::string tab;
    QMPreference().GetString(kOpenTabPref, tab);
    // Without a stored tab name the scenes tab is opened.
    return tab.empty() ? std::string(kScenesTab) : tab;
}

void QMNavigatorWindow::Show() {
    // Cleared before the refresh, so that a flag left over from the last showing does not count as
    // a focused control.
    fControlHasFocus = false;
    QMFloatingPalette::Show();
    // Notifications sent while the window was hidden were missed, so everything is brought up to
    // date here.
    RefreshAll();
    RegisterObservers();
}

void QMNavigatorWindow::Hide() {
    QMFloatingPalette::Hide();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (const std::string& name : fObservedNames) center->RemoveObserver(this, name);
}

void QMNavigatorWindow::SaveState() {
    SaveVisibility(IsVisible());
    QMPreference preferences;
    preferences.SetInt(kSplitterPref, fSplitterPosition);
    preferences.SetString(kOpenTabPref, fCurrentTab);
}

// Both pointers are only kept, and either may be null; the methods here test them before use.
void QMNavigatorWindow::SetContents(const std::string& tab, QMDynamic* list, QMNavBottomPaneController* pane) {
    fCurrentTab = tab;
    fList = list;
    fPane = pane;
}

void QMNavigatorWindow::RequestTab(const std::string& name) {
    // This only asks for the tab. fCurrentTab changes when SetContents is called with the new
    // contents.
    QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kNavigatorTabRequested, name, this);
}

void QMNavigatorWindow::RegisterObservers() {
    if (fObservedNames.empty())
        for (std::string_view name : kObserved) fObservedNames.emplace_back(name);
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    // Registering twice for a name would deliver twice.
    center->RemoveObserver(this, "");
    for (const std::string& name : fObservedNames) center->AddObserver(this, name);
    center->AddObserver(this, QMNotificationNames::kDocumentClosed);
}

void QMNavigatorWindow::RefreshAll() {
    QMDynamic* list = fList;
    if (list == nullptr) return;
    // The list is rebuilt before the pane chooses and shows its scene or note, and the list's
    // selection comes last, when its rows exist.
    list->RefreshScenes();
    if (QMNavBottomPaneController* pane = fPane) {
        pane->ScriptChanged();
        pane->Refresh();
    }
    list->SelectFromActivePane();
}

void QMNavigatorWindow::Refresh() {
    if (QMNavBottomPaneController* pane = fPane) {
        // Committing has to come first, because the pane's Refresh overwrites the fields with the
        // stored values. Without a focused control nothing is committed.
        if (fControlHasFocus) pane->CommitEdits();
        pane->Refresh();
    }
    fListControlsDue = true;
}

void QMNavigatorWindow::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    QMNavBottomPaneController* pane = fPane;
    QMScript* script = QMNavCurrentScript();
    if (name == QMNotificationNames::kBufferedScriptChanged || name == QMNotificationNames::kBufferedTextChanged ||
        name == QMNotificationNames::kScenePropertiesChanged) {
        // News about scripts other than the current one is dropped.
        if (script == nullptr || !(QMRebuildNavigator::IsCurrentScriptSubject(sender))) return;
        // After a change of scene properties the pane keeps its scene; ScriptChanged would derive
        // it from the selection again. The list's selection is left alone below for the same news.
        if (pane != nullptr && name != QMNotificationNames::kScenePropertiesChanged) pane->ScriptChanged();
        Refresh();
        if (name != QMNotificationNames::kScenePropertiesChanged)
            if (QMDynamic* list = fList) list->SelectFromActivePane();
    } else if (name == QMNotificationNames::kBufferedSelectionChange ||
               name == QMNotificationNames::kBufferedSelectedSceneChanged ||
               name == QMMessageNames::kSelectScriptNote) {
        // A pane's news of its selected scenes counts from the active pane
        // only (the text's own selection news has the text as sender).
        if (name == QMNotificationNames::kBufferedSelectedSceneChanged &&
            !QMScriptPaneInterface::IsActivePaneSender(sender))
            return;
        if (pane != nullptr) {
            // The edits belong to the scene or note shown until now, so they are written before
            // ScriptChanged may move on to another.
            if (fControlHasFocus) pane->CommitEdits();
            // A note chosen in the list stays chosen: following the caret
            // here would put the note of the caret's paragraph back.
            if (name != QMMessageNames::kSelectScriptNote) pane->ScriptChanged();
            pane->Refresh();
        }
        fListControlsDue = true;
        if (name != QMMessageNames::kSelectScriptNote)
            if (QMDynamic* list = fList) list->SelectFromActivePane();
    } else if (name == QMNotificationNames::kPaneDeactivated) {
        if (!HasFocus()) return;
        // The pane gets the current script and commits only if it is the one it shows.
        if (pane != nullptr) pane->PaneDeactivated(script);
        Refresh();
    } else if (name == QMNotificationNames::kDocumentWindowActivated || name == QMNotificationNames::kPaneActivated ||
               name == QMNotificationNames::kActiveDocumentChanged) {
        // Back in a window, the pane shows the scene of its caret: a scene
        // chosen in the navigator took the caret there, and the caret may
        // have moved since (the buffered news of that went with this one).
        if (pane != nullptr) {
            // Edits are committed before SetScriptPane replaces the scene or note they belong to.
            // For the other two notifications nothing is committed here.
            if (name == QMNotificationNames::kDocumentWindowActivated) pane->CommitEdits();
            // First the remembered selection of the current script is loaded, then ScriptChanged
            // lets the caret or selection override it.
            pane->SetScriptPane(nullptr);
            pane->ScriptChanged();
        }
        // Clearing the flag keeps the following Refresh from committing: the pane may already
        // point at another scene or note than the one whose text is in the fields.
        if (name != QMNotificationNames::kDocumentWindowActivated) fControlHasFocus = false;
        Refresh();
    } else if (name == QMNotificationNames::kUndoOccurred) {
        // The undo dropped the buffered news of its own change: the list is
        // built again here, or a note or scene brought back would be missing.
        Refresh();
        if (QMDynamic* list = fList) list->Refresh();
    } else if (name == QMNotificationNames::kBufferedRefreshNavigator) {
        Refresh();
        if (QMDynamic* list = fList) list->Refresh();
    } else if (name == QMNotificationNames::kScriptNoteDataUpdated ||
               name == QMNotificationNames::kAllScriptNoteDataUpdated) {
        Refresh();
    } else if (name == QMNotificationNames::kDocumentBeingSaved) {
        // Text still being typed reaches the script before it is saved, even though the writer has
        // not left the field.
        if (pane != nullptr && HasFocus()) pane->CommitEdits();
    } else if (name == QMNotificationNames::kDocumentClosed) {
        // Passing null makes the pane take up whatever script is current now, or reset its index
        // or id to -1 if there is none.
        if (pane != nullptr) pane->SetScriptPane(nullptr);
        fControlHasFocus = false;
    } else if (name == QMNotificationNames::kControlGainedFocus) {
        fControlHasFocus = true;
    } else if (name == QMNotificationNames::kControlLostFocus) {
        fControlHasFocus = false;
    }
}

QMNavigatorWindow* QMNavigator::GetNavigatorWindow() {
    // While there is no factory the result is null, and the next call tries again.
    if (fWindow == nullptr)
        if (QMNavigatorWindowFactory* factory = QMNavigatorWindowFactory::Instance())
            fWindow = factory->CreateNavigatorWindow();
    return fWindow;
}

QMNavigator& QMNavigator::Instance() {
    static QMNavigator navigator;
    return navigator;
}

void QMNavigator::ReleaseNavigatorWindow() {
    QMNavigator& navigator = Instance();
    // Uses the stored pointer directly, as GetNavigatorWindow would create a window just to delete
    // it. Resetting it to null lets a later request create a new one.
    delete navigator.fWindow;
    navigator.fWindow = nullptr;
}

void QMNavigator::RestoreNavigator() {
    QMNavigatorWindow* window = Instance().GetNavigatorWindow();
    // Starts as true, so the navigator is shown unless the preference turns it off. The window
    // itself is created either way.
    bool visible = true;
    QMPreference().GetBool(QMNavigatorWindow::kVisiblePref, visible);
    if (window != nullptr && visible) window->Show();
}
