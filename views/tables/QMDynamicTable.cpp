#include "QMDynamicTable.h"

#include <algorithm>
#include <iterator>

#include "QMContextMenuFactory.h"
#include "QMDisplayMgr.h"
#include "QMDocument.h"
#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"

namespace {}

QMDynamicTable::QMDynamicTable(QMDynamicTableDelegate* delegate) : fDelegate(delegate) {
    UpdateCurrentScript();
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kActiveDocumentChanged);
}

QMDynamicTable::~QMDynamicTable() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    fRows.clear();
}

std::string QMDynamicTable::PopUpColumnMenu(const std::vector<QMDynamicTableColumn>& all,
                                            const std::vector<bool>& shown, const QMPoint& point) {
    QMContextMenuItems items;
    for (size_t i = 0; i < all.size(); ++i)
        items.push_back(std::make_shared<QMContextMenuItem>(all[i].key, static_cast<int32_t>(-2 - i),
                                                            all[i].key != "Order", shown[i]));
    return QMContextMenu().PopUpItems(items, point, 0).title;
}

void QMDynamicTable::RowDoubleClicked(int32_t row, int32_t column) {
    if (row < 0 || row >= GetRowCount()) return;
    fDelegate->OnDoubleClick(GetRow(row), GetColumnAt(column));
}

void QMDynamicTable::RowClicked(int32_t row, int32_t column) {
    if (row < 0 || row >= GetRowCount()) return;
    fDelegate->OnClick(GetRow(row), GetColumnAt(column));
}

QMDynamicTableRows::const_iterator QMDynamicTable::RowAt(int32_t row) const {
    if (row < 0 || row >= GetRowCount()) return fRows.end();
    if (IsSortAscending()) return std::next(fRows.begin(), row);
    return std::prev(fRows.end(), row + 1);
}

QMDynamicTableField QMDynamicTable::GetCell(int32_t row, const std::string& key) {
    if (!fFixed) UpdateCurrentScript();
    if (fScript == nullptr || row == -1) return {};
    const auto it = RowAt(row);
    if (it == fRows.end()) return {};
    return FindField(it->fields, key);
}

QMDynamicTableFields QMDynamicTable::GetRow(int32_t row) const {
    const auto it = RowAt(row);
    return it == fRows.end() ? QMDynamicTableFields() : it->fields;
}

QMDynamicTableColumn QMDynamicTable::GetColumnAt(int32_t index) {
    const std::vector<QMDynamicTableColumn> columns = GetColumns(false);
    QMDynamicTableColumn column;
    if (index >= 0 && index < static_cast<int32_t>(columns.size())) {
        column.key = columns[static_cast<size_t>(index)].key;
        column.alignment = columns[static_cast<size_t>(index)].alignment;
    }
    return column;
}

int32_t QMDynamicTable::FindRowByUniqueId(int32_t id) {
    for (int32_t row = 0; row < GetRowCount(); ++row)
        if (ScanInt(FieldText(RowAt(row)->fields, "UniqueId")) == id) return row;
    return -1;
}

void QMDynamicTable::Rebuild() {
    UpdateCurrentScript();
    SetRowCount(0);
    fRows.clear();
    if (fScript == nullptr) return;
    // A scene list that no longer matches the text (its last scene ends
    // at 0) is made again before rows are read from it.
    QMScript& script = *fScript;
    if (script.GetText().GetTextLength() > 0 && script.GetSceneCount() > 0 &&
        script.GetScene(script.GetSceneCount() - 1).GetRange().GetEnd() == 0)
        script.RefreshSceneList();
    fRows = fDelegate->BuildRows(fScript, *this);
    SetRowCount(GetRowCount());
}

void QMDynamicTable::DataChanged(const std::string& name, const std::string& info) {
    if (info.empty() || fScript == nullptr) {
        Rebuild();
        return;
    }
    const int32_t answer = fDelegate->UpdateRowForMessage(name, fRows, info, fScript, *this);
    if (answer >= 0)
        RowChanged(answer);
    else if (answer == -1)
        Rebuild();
}

void QMDynamicTable::SelectForMessage(const QMNotification& notification) {
    const int32_t row = fDelegate->GetRowForMessage(fRows, notification, *this);
    if (row == -1) {
        ClearSelection();
    } else if (row >= 0) {
        SelectRow(row);
        EnsureRowVisible(row);
    }
}

void QMDynamicTable::Resort() {
    std::vector<QMDynamicTableRow> rows(fRows.begin(), fRows.end());
    fRows.clear();
    for (QMDynamicTableRow& row : rows) fRows.insert(std::move(row));
    SaveSort(GetSortColumn());
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTableSortChanged, this);
}

void QMDynamicTable::SetFilterText(const std::string& text) { fFilter = LowerText(text); }

void QMDynamicTable::SetFixedScript(QMScript* script) {
    fFixed = script != nullptr;
    fFixedScript = script;
    UpdateCurrentScript();
}

void QMDynamicTable::UpdateCurrentScript() {
    if (fFixed) {
        fScript = fFixedScript;
        return;
    }
    fScript = nullptr;
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    if (display == nullptr || !display->IsScriptPaneActive()) return;
    if (auto* document = dynamic_cast<QMSPDocument*>(display->GetActiveDocument())) fScript = &document->GetScript();
}

void QMDynamicTable::EnsureSceneList() {
    UpdateCurrentScript();
    if (fScript != nullptr && fScript->IsSceneListStale()) fScript->RefreshSceneList();
}

bool QMDynamicTable::IsColumnShown(const std::string& key) {
    const std::vector<QMDynamicTableColumn> columns = GetColumns(true);
    return std::ranges::any_of(columns, [&](const QMDynamicTableColumn& c) { return c.key == key; });
}

void QMDynamicTable::SetupColumns() {
    fRebuilding = true;
    std::vector<QMDynamicTableColumn> columns = fDelegate->GetSavedColumns(fScript);
    UpdateCurrentScript();
    if (columns.empty()) columns = fDelegate->GetDefaultColumns(fScript);
    RemoveAllColumns();
    for (const QMDynamicTableColumn& column : columns) AddColumn(column);
    fRebuilding = false;
}

void QMDynamicTable::RestoreSort() {
    std::string column = fDelegate->GetSavedSortColumn(fScript);
    if (!IsColumnShown(column)) column = "Order";
    SetSort(column, fDelegate->GetSavedSortAscending(fScript));
}

void QMDynamicTable::SaveSort(const std::string& key) {
    if (!fRebuilding) fDelegate->SaveSort(fScript, key, IsSortAscending());
}

void QMDynamicTable::ColumnsChanged() {
    if (!fRebuilding) fDelegate->SaveColumns(fScript, GetColumns(true));
}

void QMDynamicTable::SaveColumnLayout() {
    fDelegate->SaveColumns(fScript, GetColumns(true));
    SaveSort(GetSortColumn());
}

void QMDynamicTable::ShowColumnMenu(const QMPoint& point) {
    const std::vector<QMDynamicTableColumn> all = fDelegate->GetAllColumns();
    std::vector<bool> shown;
    for (const QMDynamicTableColumn& column : all) shown.push_back(IsColumnShown(column.key));
    ColumnMenuChosen(PopUpColumnMenu(all, shown, point));
}

void QMDynamicTable::ColumnMenuChosen(const std::string& key) {
    if (key.empty() || key == "-") return;
    if (IsColumnShown(key)) {
        fDelegate->ColumnRemoved(key);
        RemoveColumn(key);
    } else {
        AddColumn(fDelegate->MakeColumn(key));
        Rebuild();
        ScrollToLastColumn();
    }
    SaveColumnLayout();
}

void QMDynamicTable::Notify(const QMNotification& notification) {
    if (notification.GetName() != QMNotificationNames::kActiveDocumentChanged) return;
    UpdateCurrentScript();
    if (!fDelegate->RebuildColumnsOnDocumentChange()) return;
    fRebuilding = true;
    SetupColumns();
    RestoreSort();
    fRebuilding = false;
}
