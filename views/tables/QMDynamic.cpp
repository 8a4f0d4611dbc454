/*
 * Turns program-wide notifications into calls on one table, so that its rows, filter, sort and
 * selection follow the active document. Depending on the name, Notify moves the selection alone,
 * lets the table update a single row, or rebuilds every row. Whatever changes the rows or their
 * order ends in SelectFromActivePane, because the table selects by display index and those indexes
 * shift. The table has to exist before the observers are registered, and they stay registered
 * until the destructor.
 */
#include "QMDynamic.h"

#include <utility>

#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScriptPaneInterface.h"
#include "QMTypedMessages.h"

namespace {

// A name without a branch of its own in Notify, such as kSceneNumbersChanged, ends in a full
// Refresh there. kTableSortChanged is not in the list because it is registered for one sender
// only.
constexpr std::string_view kNames[] = {QMNotificationNames::kActiveDocumentChanged,
                                       QMNotificationNames::kDocumentWindowActivated,
                                       QMNotificationNames::kBufferedScriptChanged,
                                       QMNotificationNames::kSceneNumbersChanged,
                                       QMNotificationNames::kSwitchPanelType,
                                       QMNotificationNames::kBufferedSelectedSceneChanged,
                                       QMNotificationNames::kPaneActivated,
                                       QMNotificationNames::kScenePropertiesChanged,
                                       QMNotificationNames::kScriptNoteDataUpdated,
                                       QMNotificationNames::kAllScriptNoteDataUpdated,
                                       QMMessageNames::kSelectScriptNote,
                                       QMMessageNames::kNavigatorSelectedScene,
                                       QMNotificationNames::kCastListSortOrderChanged,
                                       QMNotificationNames::kUpdateFilter};

}  // namespace

// The pointer must not already belong to another shared_ptr: two separate owner counts would
// delete the table twice.
QMDynamic::QMDynamic(QMDynamicTable* table) : QMDynamic(std::shared_ptr<QMDynamicTable>(table)) {}

QMDynamic::QMDynamic(std::shared_ptr<QMDynamicTable> table) : fTable(std::move(table)) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name : kNames) center->AddObserver(this, name);
    center->AddObserver(this, QMNotificationNames::kTableSortChanged, fTable.get());
}

// The center was given a bare this, so the registrations have to go before the object does.
QMDynamic::~QMDynamic() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

void QMDynamic::Refresh() {
    fTable->Rebuild();
    SelectFromActivePane();
}

void QMDynamic::RefreshScenes() {
    // Rebuild itself tests only for a last scene that ends at 0, not for the stale mark, so a
    // stale list is made again here first.
    fTable->EnsureSceneList();
    Refresh();
}

// The active pane's selection, when the table shows that pane's script.
void QMDynamic::SelectFromActivePane() {
    QMDynamicTable& table = *fTable;
    // The rows were built for this script. If the update finds another one, a row picked now would
    // point into the old script's rows, so nothing is selected.
    QMScript* before = table.GetScript();
    table.UpdateCurrentScript();
    if (table.GetScript() == nullptr || table.GetScript() != before || !table.IsShown()) return;
    table.SelectForMessage(QMNotification());
}

void QMDynamic::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    const QMMessage* message = notification.GetMessage();
    if (name == QMNotificationNames::kUpdateFilter) {
        // Without a message the filter becomes empty. The table only stores the text, so the rows
        // must be built again for it to take effect.
        fTable->SetFilterText(message ? message->GetInfo() : std::string());
        Refresh();
    } else if (name == QMNotificationNames::kBufferedSelectedSceneChanged) {
        // Only the active pane's selection moves the table's.
        if (QMScriptPaneInterface::IsActivePaneSender(notification.GetSender())) SelectFromActivePane();
    } else if (name == QMNotificationNames::kPaneActivated) {
        SelectFromActivePane();
    } else if (name == QMMessageNames::kSelectScriptNote || name == QMMessageNames::kNavigatorSelectedScene) {
        fTable->SelectForMessage(notification);
    } else if (name == QMNotificationNames::kTableSortChanged) {
        if (notification.GetSender() == fTable.get()) SelectFromActivePane();
    } else if (name == QMNotificationNames::kCastListSortOrderChanged) {
        // A table whose columns the script keeps (the characters') takes
        // them again: a renamed character's columns change with it.
        if (fTable->GetDelegate().RebuildColumnsOnDocumentChange() &&
            notification.GetSender() == static_cast<const void*>(fTable->GetScript())) {
            // The columns come first: RestoreSort falls back to "Order" when the saved sort column
            // is not shown.
            fTable->SetupColumns();
            fTable->RestoreSort();
        }
        Refresh();
    } else if (name == QMNotificationNames::kScenePropertiesChanged ||
               name == QMNotificationNames::kScriptNoteDataUpdated) {
        // With empty info the table rebuilds everything; otherwise its delegate may get by with
        // one row.
        fTable->DataChanged(name, message ? message->GetInfo() : std::string());
        SelectFromActivePane();
    } else {
        Refresh();
    }
}
