#include "QMDynamic.h"

#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"

namespace {

constexpr const char* kNames[] = {
    "Active Document Changed", "document window activated", "Buffered Script Changed Message",
    "Scene Numbers Changed", "switch panel type", "Buffered Selected Scene Changed Message", "Pane Activated",
    "scene properties changed", "Script Note Data Updated", "All Script Note Data Updated", "Select ScriptNote",
    "Navigator Selected Scene", "castlist sort order changed", QMDynamic::kUpdateFilter};

}  // namespace

QMDynamic::QMDynamic(QMDynamicTable* table) : fTable(table) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (const char* name : kNames) center->AddObserver(this, name);
    center->AddObserver(this, QMDynamicTable::kSortChanged, fTable.get());
}

QMDynamic::~QMDynamic() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

void QMDynamic::Refresh() {
    fTable->Rebuild();
    SelectFromActivePane();
}

void QMDynamic::RefreshScenes() {
    fTable->EnsureSceneList();
    Refresh();
}

// The active pane's selection, when the table shows that pane's script.
void QMDynamic::SelectFromActivePane() {
    QMDynamicTable& table = *fTable;
    QMScript* before = table.GetScript();
    table.UpdateCurrentScript();
    if (table.GetScript() == nullptr || table.GetScript() != before || !table.IsShown()) return;
    table.SelectForMessage(QMNotification());
}

void QMDynamic::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    const QMMessage* message = notification.GetMessage();
    if (name == kUpdateFilter) {
        fTable->SetFilterText(message ? message->GetInfo() : std::string());
        Refresh();
    } else if (name == "Buffered Selected Scene Changed Message" || name == "Pane Activated") {
        SelectFromActivePane();
    } else if (name == "Select ScriptNote" || name == "Navigator Selected Scene") {
        fTable->SelectForMessage(notification);
    } else if (name == QMDynamicTable::kSortChanged) {
        if (notification.GetSender() == fTable.get()) SelectFromActivePane();
    } else if (name == "castlist sort order changed") {
        // A table whose columns the script keeps (the characters') takes
        // them again: a renamed character's columns change with it.
        if (fTable->GetDelegate().RebuildColumnsOnDocumentChange() &&
            notification.GetSender() == static_cast<const void*>(fTable->GetScript())) {
            fTable->SetupColumns();
            fTable->RestoreSort();
        }
        Refresh();
    } else if (name == "scene properties changed" || name == "Script Note Data Updated") {
        fTable->DataChanged(name, message ? message->GetInfo() : std::string());
        SelectFromActivePane();
    } else {
        Refresh();
    }
}
