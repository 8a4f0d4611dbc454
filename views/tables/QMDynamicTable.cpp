/*
 * Keeps the rows of one script in sort order and passes each change on to the window through Show.
 * The delegate builds the rows and stores the layout; the table holds columns, sort and filter
 * text, and translates display indexes into places in the sorted container. Rebuild fills the
 * rows, Resort reorders them, and DataChanged tries a single row before it rebuilds. When columns
 * are set up anew, SetupColumns must run before RestoreSort, which checks the saved sort column
 * against the columns shown.
 */
#include "QMDynamicTable.h"

#include <algorithm>
#include <iterator>

#include "QMDisplayMgr.h"
#include "QMDocument.h"
#include "QMMessage.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"

QMDynamicTable::QMDynamicTable(QMDynamicTableDelegate* delegate) : fDelegate(delegate) {
    UpdateCurrentScript();
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kActiveDocumentChanged);
}

QMDynamicTable::~QMDynamicTable() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    // Empties the rows while the sort members are still alive; left to member destruction, the
    // rows would outlast them.
    fRows.clear();
}

void QMDynamicTable::SetWindow(QMDynamicTableWindow window) { fWindow = std::move(window); }

// Without an isShown callback the table counts as off screen, which also stops
// QMDynamic::SelectFromActivePane from selecting.
bool QMDynamicTable::IsShown() const { return fWindow.isShown && fWindow.isShown(); }

void QMDynamicTable::Show(QMDynamicTableChange::Kind kind, int32_t row) const {
    if (fWindow.show) fWindow.show(QMDynamicTableChange{kind, row});
}

std::vector<QMDynamicTableColumn> QMDynamicTable::GetColumns(bool byPosition) const {
    std::vector<QMDynamicTableColumn> columns = fColumns;
    for (QMDynamicTableColumn& column : columns) column.image = fDelegate->IsImageColumn(column.key);
    if (byPosition) {
        // A key missing from fOnScreen gets the list's size as its place and so sorts last; the
        // stable sort keeps such columns in the order they were added.
        const auto place = [this](const std::string& key) {
            return std::ranges::find(fOnScreen, key) - fOnScreen.begin();
        };
        std::ranges::stable_sort(columns, [&](const QMDynamicTableColumn& a, const QMDynamicTableColumn& b) {
            return place(a.key) < place(b.key);
        });
    }
    return columns;
}

void QMDynamicTable::AddColumn(const QMDynamicTableColumn& column) {
    // Keys must stay unique, since columns, screen order and directions are all looked up by key.
    if (column.key == kDoNotAdd || column.key.empty() || IsColumnShown(column.key)) return;
    fColumns.push_back(column);
    fOnScreen.push_back(column.key);
    fDirections[column.key] = true;
    Show(QMDynamicTableChange::kColumns);
}

void QMDynamicTable::RemoveColumn(const std::string& key) {
    if (key == "Order" || !IsColumnShown(key)) return;
    // The sort moves away while the column still exists, so fSortColumn does not name a removed
    // one. The contains test matters: operator[] on a missing key would insert false, meaning
    // descending.
    if (key == fSortColumn) SetSort("Order", fDirections.contains("Order") ? fDirections["Order"] : true);
    std::erase_if(fColumns, [&](const QMDynamicTableColumn& column) { return column.key == key; });
    std::erase(fOnScreen, key);
    Show(QMDynamicTableChange::kColumns);
}

// The sort column and direction stay as they were, possibly naming a column that is gone, until
// SetSort runs again.
void QMDynamicTable::RemoveAllColumns() {
    fColumns.clear();
    fOnScreen.clear();
    fDirections.clear();
    Show(QMDynamicTableChange::kColumns);
}

void QMDynamicTable::ColumnsArranged(const std::vector<QMDynamicTableColumn>& onScreen) {
    std::vector<std::string> order;
    for (const QMDynamicTableColumn& shown : onScreen) {
        const auto it = std::ranges::find(fColumns, shown.key, &QMDynamicTableColumn::key);
        // A key the table does not know is skipped, so the window cannot add columns this way.
        if (it == fColumns.end()) continue;
        it->width = shown.width;
        order.push_back(shown.key);
    }
    // Columns the window did not name keep their places after the others.
    for (const std::string& key : fOnScreen)
        if (std::ranges::find(order, key) == order.end()) order.push_back(key);
    // With "Order", A, B on screen and a report of B, "Order", the result is B, "Order", A.
    // fColumns keeps its added order, which GetColumnAt indexes by.
    fOnScreen = std::move(order);
    if (!fRebuilding) fDelegate->SaveColumns(fScript, GetColumns(true));
}

void QMDynamicTable::SetSort(const std::string& key, bool ascending) {
    // All three are set before Resort, which saves the sort from them. The key is not checked
    // here; ColumnClicked and RestoreSort do that themselves.
    fSortColumn = key;
    fAscending = ascending;
    fDirections[key] = ascending;
    Resort();
}

void QMDynamicTable::ColumnClicked(const std::string& key) {
    if (!IsColumnShown(key)) return;
    const bool remembered = fDirections.contains(key) ? fDirections[key] : true;
    // Clicking A, A, B, A on fresh columns sorts A ascending, A descending, B ascending, then A
    // descending, as A was last left.
    SetSort(key, key == fSortColumn ? !remembered : remembered);
}

std::vector<QMDynamicTableColumnChoice> QMDynamicTable::GetColumnChoices() const {
    std::vector<QMDynamicTableColumnChoice> choices;
    for (const QMDynamicTableColumn& column : fDelegate->GetAllColumns())
        choices.push_back({column, IsColumnShown(column.key)});
    return choices;
}

void QMDynamicTable::RowDoubleClicked(int32_t row, int32_t column) {
    if (row < 0 || row >= GetRowCount()) return;
    // The row is checked above but the column is not: one out of range reaches the delegate as a
    // default column with no key taken from the table.
    fDelegate->OnDoubleClick(GetRow(row), GetColumnAt(column));
}

void QMDynamicTable::RowClicked(int32_t row, int32_t column) {
    if (row < 0 || row >= GetRowCount()) return;
    fDelegate->OnClick(GetRow(row), GetColumnAt(column));
}

QMDynamicTableRows::const_iterator QMDynamicTable::RowAt(int32_t row) const {
    if (row < 0 || row >= GetRowCount()) return fRows.end();
    if (IsSortAscending()) return std::next(fRows.begin(), row);
    // Descending order is only a reversed reading. With 5 rows, row 0 is one step back from the
    // end, the last element, and row 4 is five steps back, the first.
    return std::prev(fRows.end(), row + 1);
}

QMDynamicTableField QMDynamicTable::GetCell(int32_t row, const std::string& key) {
    if (!fFixed) UpdateCurrentScript();
    // When no script is active the cell is empty even if rows from an earlier one are still held.
    if (fScript == nullptr || row == -1) return {};
    const auto it = RowAt(row);
    if (it == fRows.end()) return {};
    return FindField(it->fields, key);
}

QMDynamicTableFields QMDynamicTable::GetRow(int32_t row) const {
    const auto it = RowAt(row);
    return it == fRows.end() ? QMDynamicTableFields() : it->fields;
}

// The index counts columns in the order they were added, not as they stand on screen. Only key and
// alignment are filled in.
QMDynamicTableColumn QMDynamicTable::GetColumnAt(int32_t index) const {
    const std::vector<QMDynamicTableColumn> columns = GetColumns(false);
    QMDynamicTableColumn column;
    if (index >= 0 && index < static_cast<int32_t>(columns.size())) {
        column.key = columns[static_cast<size_t>(index)].key;
        column.alignment = columns[static_cast<size_t>(index)].alignment;
    }
    return column;
}

// Gives the display index of the first match, valid only until the next sort or rebuild.
int32_t QMDynamicTable::FindRowByUniqueId(int32_t id) {
    for (int32_t row = 0; row < GetRowCount(); ++row)
        if (ScanInt(FieldText(RowAt(row)->fields, "UniqueId")) == id) return row;
    return -1;
}

void QMDynamicTable::Rebuild() {
    UpdateCurrentScript();
    fRows.clear();
    // The window hears of the empty table before the new rows are made, so it does not go on
    // showing rows that no longer exist.
    Show(QMDynamicTableChange::kRows);
    if (fScript == nullptr) return;
    // A scene list that no longer matches the text (its last scene ends
    // at 0) is made again before rows are read from it.
    QMScript& script = *fScript;
    if (script.GetText().GetTextLength() > 0 && script.GetSceneCount() > 0 &&
        script.GetScene(script.GetSceneCount() - 1).GetRange().GetEnd() == 0)
        script.RefreshSceneList();
    fRows = fDelegate->BuildRows(fScript, *this);
    Show(QMDynamicTableChange::kRows);
}

void QMDynamicTable::DataChanged(const std::string& name, const std::string& info) {
    if (info.empty() || fScript == nullptr) {
        Rebuild();
        return;
    }
    // A row index means that row was updated in place, -1 asks for a full rebuild, and anything
    // lower leaves the table as it is.
    const int32_t answer = fDelegate->UpdateRowForMessage(name, fRows, info, fScript, *this);
    if (answer >= 0)
        Show(QMDynamicTableChange::kRow, answer);
    else if (answer == -1)
        Rebuild();
}

void QMDynamicTable::SelectForMessage(const QMNotification& notification) {
    const int32_t row = fDelegate->GetRowForMessage(fRows, notification, *this);
    // As in DataChanged, a value below -1 means no change, so the present selection stays.
    if (row == -1) {
        Show(QMDynamicTableChange::kClearSelection);
    } else if (row >= 0) {
        Show(QMDynamicTableChange::kSelectRow, row);
        Show(QMDynamicTableChange::kShowRow, row);
    }
}

void QMDynamicTable::Resort() {
    // A row finds its place when it is inserted, so a new sort needs every row taken out and put
    // back.
    std::vector<QMDynamicTableRow> rows(fRows.begin(), fRows.end());
    fRows.clear();
    for (QMDynamicTableRow& row : rows) fRows.insert(std::move(row));
    SaveSort(GetSortColumn());
    Show(QMDynamicTableChange::kSort);
    // Display indexes have moved, so QMDynamic, listening for this sender, selects the row again.
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTableSortChanged, this);
}

// Stored in lower case; the rows change only at the next Rebuild.
void QMDynamicTable::SetFilterText(const std::string& text) { fFilter = LowerText(text); }

// The script is not owned and must outlive its use here. The rows are not rebuilt.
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
    // Cleared first, so that every early way out, and a document of another kind, leaves no
    // script.
    fScript = nullptr;
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    if (display == nullptr || !display->IsScriptPaneActive()) return;
    if (auto* document = dynamic_cast<QMSPDocument*>(display->GetActiveDocument())) fScript = &document->GetScript();
}

void QMDynamicTable::EnsureSceneList() {
    UpdateCurrentScript();
    if (fScript != nullptr && fScript->IsSceneListStale()) fScript->RefreshSceneList();
}

bool QMDynamicTable::IsColumnShown(const std::string& key) const {
    return std::ranges::find(fColumns, key, &QMDynamicTableColumn::key) != fColumns.end();
}

void QMDynamicTable::SetupColumns() {
    // While this is set, ColumnsArranged and SaveSort do not save, so a half-built layout cannot
    // overwrite the stored one.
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
    // A saved sort column may be gone, for example a character's; "Order" then takes over with the
    // saved direction.
    if (!IsColumnShown(column)) column = "Order";
    SetSort(column, fDelegate->GetSavedSortAscending(fScript));
}

void QMDynamicTable::SaveSort(const std::string& key) {
    if (!fRebuilding) fDelegate->SaveSort(fScript, key, IsSortAscending());
}

void QMDynamicTable::SaveColumnLayout() {
    // Columns are handed over in screen order, whatever order they were added in.
    fDelegate->SaveColumns(fScript, GetColumns(true));
    SaveSort(GetSortColumn());
}

void QMDynamicTable::ColumnMenuChosen(const std::string& key) {
    if (key.empty() || key == "-") return;
    if (IsColumnShown(key)) {
        // The delegate is told first, while the column is still in the table.
        fDelegate->ColumnRemoved(key);
        RemoveColumn(key);
    } else {
        AddColumn(fDelegate->MakeColumn(key));
        // Existing rows were built without the new column's field. Removing a column needs no
        // rebuild, as its fields simply go unread.
        Rebuild();
        Show(QMDynamicTableChange::kShowLastColumn);
    }
    SaveColumnLayout();
}

void QMDynamicTable::Notify(const QMNotification& notification) {
    if (notification.GetName() != QMNotificationNames::kActiveDocumentChanged) return;
    UpdateCurrentScript();
    // Tables whose columns do not depend on the document stop here with only their script changed.
    // Building the new rows is left to QMDynamic, which answers the same notification with
    // Refresh.
    if (!fDelegate->RebuildColumnsOnDocumentChange()) return;
    fRebuilding = true;
    SetupColumns();
    RestoreSort();
    fRebuilding = false;
}
