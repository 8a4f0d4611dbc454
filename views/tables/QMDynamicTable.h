#pragma once

// The model behind every sortable, filterable list of scenes, characters
// or notes: one row per item of the active script, in the order of the
// column the writer sorts by, ascending or reversed. What a row holds and
// how rows compare is its delegate's business. The table also holds what
// the window shows of it: the columns in the order they were added and in
// their order on screen with their widths, the sort column and direction,
// and each column's last direction. The window half is handed down as a
// QMDynamicTableWindow: the table tells it what to show anew and asks it
// whether it is on screen; the window reports the writer's clicks, column
// drags and resizes back.
//
// Row index i is the display index: the i-th row from the front when the
// table sorts ascending, from the back when descending.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMDynamicTableDelegate.h"
#include "QMObserver.h"

class QMNotification;
class QMScript;

// What the window half of a table is told to show anew.
struct QMDynamicTableChange {
    enum Kind {
        kRows,            // the row count and every row
        kRow,             // the row `row` was made again in place
        kColumns,         // the columns: added, removed, widths
        kSort,            // the sort column and direction, and the rows' order
        kSelectRow,       // select the row `row`
        kClearSelection,  // select none
        kShowRow,         // scroll the row `row` into view
        kShowLastColumn,  // scroll to the right end
    };
    Kind kind;
    int32_t row = -1;
};

// The window half of a table, handed down by the window that shows it.
struct QMDynamicTableWindow {
    std::function<void(const QMDynamicTableChange&)> show;
    std::function<bool()> isShown;
};

// One entry of the column chooser: a column the delegate offers and
// whether it is shown.
struct QMDynamicTableColumnChoice {
    QMDynamicTableColumn column;
    bool shown = false;
};

class QMDynamicTable : public QMObserver {
public:
    static constexpr const char* kDoNotAdd = "DO NOT ADD THIS COLUMN";

    // Takes ownership of the delegate.
    explicit QMDynamicTable(QMDynamicTableDelegate* delegate);
    ~QMDynamicTable() override;
    QMDynamicTable(const QMDynamicTable&) = delete;
    QMDynamicTable& operator=(const QMDynamicTable&) = delete;

    // The window that shows the table; an empty one (the default) shows
    // nothing and is never on screen.
    void SetWindow(QMDynamicTableWindow window);
    bool IsShown() const;

    // The columns now shown, in the order they were added, or in their
    // order on screen when byPosition is true.
    std::vector<QMDynamicTableColumn> GetColumns(bool byPosition) const;
    // A column is added at the right end, its remembered sort direction
    // ascending; one keyed kDoNotAdd, an empty key or a key already shown
    // is not added.
    void AddColumn(const QMDynamicTableColumn& column);
    // "Order" is never removed; the sort column sorts by "Order" first.
    void RemoveColumn(const std::string& key);
    // Every column, and every remembered direction.
    void RemoveAllColumns();
    // The writer moved or resized columns: the keys as the window shows
    // them, left to right, with their widths. The layout is saved unless
    // the columns are being set up.
    void ColumnsArranged(const std::vector<QMDynamicTableColumn>& onScreen);

    std::string GetSortColumn() const { return fSortColumn; }
    bool IsSortAscending() const { return fAscending; }
    // Sorts the rows by the column; its direction is remembered.
    void SetSort(const std::string& key, bool ascending);
    // A header click: the sort column flips its direction, another column
    // sorts the way it last did (ascending the first time).
    void ColumnClicked(const std::string& key);

    // The column chooser: every column the delegate offers, and whether
    // it is shown.
    std::vector<QMDynamicTableColumnChoice> GetColumnChoices() const;

    // ---- the rows ----
    void RowDoubleClicked(int32_t row, int32_t column);
    void RowClicked(int32_t row, int32_t column);
    QMDynamicTableField GetCell(int32_t row, const std::string& key);
    int32_t FindRowByUniqueId(int32_t id);
    void Rebuild();
    void DataChanged(const std::string& name, const std::string& info);
    void SelectForMessage(const QMNotification& notification);
    void Resort();
    QMDynamicTableFields GetRow(int32_t row) const;
    QMDynamicTableColumn GetColumnAt(int32_t index) const;
    int32_t GetRowCount() const { return static_cast<int32_t>(fRows.size()); }

    QMDynamicTableDelegate& GetDelegate() const { return *fDelegate; }
    QMScript* GetScript() const { return fScript; }
    bool IsCurrentScript(const QMScript* script) const { return script == fScript; }
    void SetFilterText(const std::string& text);
    std::string GetFilterText() const { return fFilter; }
    // The script of the active document, or none.
    void UpdateCurrentScript();
    void EnsureSceneList();
    bool IsColumnShown(const std::string& key) const;

    void SetupColumns();
    void RestoreSort();
    void SaveColumnLayout();
    void SaveSort(const std::string& key);
    // The writer picked a column in the column chooser: a shown one goes,
    // another is added at the right end and scrolled to.
    void ColumnMenuChosen(const std::string& key);

    void Notify(const QMNotification& notification) override;

    // A script to use in place of the active document's (tests, and a
    // window that shows one given script); null goes back to the active
    // document.
    void SetFixedScript(QMScript* script);

protected:
    QMDynamicTableRows& Rows() { return fRows; }

private:
    // The row at the display index; end() past the last.
    QMDynamicTableRows::const_iterator RowAt(int32_t row) const;
    void Show(QMDynamicTableChange::Kind kind, int32_t row = -1) const;

    std::shared_ptr<QMDynamicTableDelegate> fDelegate;
    QMDynamicTableRows fRows;
    std::string fFilter;
    QMScript* fScript = nullptr;
    QMScript* fFixedScript = nullptr;
    bool fFixed = false;
    bool fRebuilding = false;

    QMDynamicTableWindow fWindow;
    // As added, with the widths the window shows; and their keys left to
    // right on screen.
    std::vector<QMDynamicTableColumn> fColumns;
    std::vector<std::string> fOnScreen;
    std::string fSortColumn = "Order";
    bool fAscending = true;
    std::map<std::string, bool> fDirections;
};
