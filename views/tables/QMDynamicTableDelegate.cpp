/*
 * Turns a delegate's items into a sorted set of rows, refreshes one row after a scene change, and
 * keeps the sort and column layout in the preferences. A build asks the derived class for a row at
 * each index and inserts the non-empty ones; the set places them by calling back into the
 * delegate's comparison with the table's current sort column. That column must not change while a
 * filled set is in use, because the set's existing order would no longer fit its comparison; the
 * rows have to be built again.
 */
#include "QMDynamicTableDelegate.h"

#include <algorithm>

#include "QMDynamicTable.h"
#include "QMNotificationNames.h"
#include "QMPreference.h"
#include "QMScene.h"
#include "QMScript.h"

bool QMDynamicRowLess::operator()(const QMDynamicTableRow& a, const QMDynamicTableRow& b) const {
    // A row without a delegate or table sorts before nothing, so the comparison never follows a
    // null pointer.
    if (a.delegate == nullptr || a.table == nullptr) return false;
    // LessThan takes the other row first and the row asked about second, hence b before a.
    return a.delegate->LessThan(b.fields, a.fields, a.table->GetSortColumn());
}

int32_t QMDynamicTableDelegate::GetColumnAlignment(const std::string& key) const {
    if (key == "Order") return 2;
    if (key == "Color") return 1;
    return 0;
}

// The width, image and alignment calls are virtual, so a derived class shapes its columns by
// overriding them; under the user preferences delegate the width is the stored one.
QMDynamicTableColumn QMDynamicTableDelegate::MakeColumn(const std::string& key) {
    QMDynamicTableColumn column;
    column.key = key;
    column.width = GetColumnWidth(key);
    column.image = IsImageColumn(key);
    column.alignment = GetColumnAlignment(key);
    return column;
}

int32_t QMDynamicTableDelegate::UpdateRowForMessage(const std::string& name, QMDynamicTableRows& rows,
                                                    const std::string& info, QMScript* script,
                                                    QMDynamicTable& table) {
    if (name != QMNotificationNames::kScenePropertiesChanged || script == nullptr) return -2;
    const int32_t heading = ScanInt(info);
    int32_t position = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it, ++position) {
        // "Order" counts from 1 and scene indices from 0: the row showing "5" belongs to scene 4.
        const int32_t k = ScanInt(FieldText(it->fields, "Order"));
        const QMScene scene = script->GetScene(k - 1);
        if (!scene.IsValid() || scene.GetHeadingOffset() != heading) continue;
        QMDynamicTableFields fields = MakeRow(k - 1, script, table);
        // Set elements cannot be changed in place, as that could break their order, so the row is
        // erased and a new one inserted. Erasing invalidates `it`; the loop must be left on both
        // paths below.
        rows.erase(it);
        if (fields.empty()) return -1;
        rows.insert(QMDynamicTableRow{std::move(fields), &table, this});
        return position;
    }
    return -2;
}

QMDynamicTableRows QMDynamicTableDelegate::BuildRows(QMScript* script, QMDynamicTable& table) {
    QMDynamicTableRows rows;
    for (int32_t index = 0; index < GetRowCount(script); ++index) AddRow(rows, index, script, table);
    return rows;
}

void QMDynamicTableDelegate::AddRow(QMDynamicTableRows& rows, int32_t index, QMScript* script, QMDynamicTable& table) {
    QMDynamicTableFields fields = MakeRow(index, script, table);
    if (!fields.empty()) rows.insert(QMDynamicTableRow{std::move(fields), &table, this});
}

// ---- QMDynamicUserPrefsTableDelegate ----

void QMDynamicUserPrefsTableDelegate::SaveSort(QMScript*, const std::string& key, bool ascending) {
    QMPreference().SetString(GetPrefsName() + ".Sort.by", key);
    QMPreference().SetBool(GetPrefsName() + ".Sort.order", ascending);
}

std::string QMDynamicUserPrefsTableDelegate::GetSavedSortColumn(QMScript*) {
    std::string key;
    QMPreference().GetString(GetPrefsName() + ".Sort.by", key);
    return key.empty() ? GetDefaultSortColumn() : key;
}

bool QMDynamicUserPrefsTableDelegate::GetSavedSortAscending(QMScript*) {
    // The preset value is the default and stands when the preference lookup does not overwrite it;
    // the width of 50 and position of 999 below work the same way.
    bool ascending = true;
    QMPreference().GetBool(GetPrefsName() + ".Sort.order", ascending);
    return ascending;
}

int32_t QMDynamicUserPrefsTableDelegate::GetColumnWidth(const std::string& key) {
    int32_t width = 50;
    QMPreference().GetInt(GetWidthKey(key), width);
    return width;
}

int32_t QMDynamicUserPrefsTableDelegate::GetColumnPosition(const std::string& key) const {
    int32_t position = 999;
    QMPreference().GetInt(GetPositionKey(key), position);
    return position;
}

void QMDynamicUserPrefsTableDelegate::ForgetColumn(const std::string& key) {
    QMPreference().DeleteValue(GetWidthKey(key));
    QMPreference().DeleteValue(GetPositionKey(key));
}

void QMDynamicUserPrefsTableDelegate::StoreColumn(const QMDynamicTableColumn& column, int32_t index) {
    QMPreference().SetInt(GetWidthKey(column.key), column.width);
    QMPreference().SetInt(GetPositionKey(column.key), index + 1);
}

// Clears the known columns before writing the shown ones; the reverse order would wipe what was
// just stored. Saving Order and Title stores positions 1 and 2, while the others lose their
// position, which hides them, and their width, which falls back to 50.
void QMDynamicUserPrefsTableDelegate::SaveColumns(QMScript*, const std::vector<QMDynamicTableColumn>& columns) {
    for (const QMDynamicTableColumn& column : GetAllColumns()) ForgetColumn(column.key);
    for (size_t i = 0; i < columns.size(); ++i) StoreColumn(columns[i], static_cast<int32_t>(i));
}

std::vector<QMDynamicTableColumn> QMDynamicUserPrefsTableDelegate::GetSavedColumns(QMScript*) {
    std::vector<QMDynamicTableColumn> columns;
    for (const QMDynamicTableColumn& column : GetAllColumns())
        if (GetColumnPosition(column.key) != 999) columns.push_back(column);
    // Columns with the same stored position keep their order from GetAllColumns.
    std::ranges::stable_sort(columns, [this](const QMDynamicTableColumn& a, const QMDynamicTableColumn& b) {
        return GetColumnPosition(a.key) < GetColumnPosition(b.key);
    });
    return columns;
}
