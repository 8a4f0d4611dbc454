#pragma once

// What a dynamic table asks of the object that knows what it lists: the
// columns, one row per item of the script, how rows compare, what a click
// does and which row a selection or data-change message names.
// QMDynamicUserPrefsTableDelegate keeps the sort and the column layout in
// the user preferences under names made from its table name.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QMDynamicTableField.h"

class QMDynamicTable;
class QMDynamicTableDelegate;
class QMNotification;
class QMScript;

// One row of a table: its fields, the table that holds it and the
// delegate that made it (neither owned).
struct QMDynamicTableRow {
    QMDynamicTableFields fields;
    QMDynamicTable* table = nullptr;
    const QMDynamicTableDelegate* delegate = nullptr;
};

// Rows in the table's current sort order: a row sorts before another when
// the delegate says so under the table's sort column, asked afresh on
// every comparison. Equal rows keep their insertion order.
struct QMDynamicRowLess {
    bool operator()(const QMDynamicTableRow& a, const QMDynamicTableRow& b) const;
};
using QMDynamicTableRows = std::multiset<QMDynamicTableRow, QMDynamicRowLess>;

class QMDynamicTableDelegate {
public:
    virtual ~QMDynamicTableDelegate() = default;

    virtual bool RebuildColumnsOnDocumentChange() { return false; }
    virtual void SaveSort(QMScript* script, const std::string& key, bool ascending) = 0;
    virtual std::string GetSavedSortColumn(QMScript* script) = 0;
    virtual bool GetSavedSortAscending(QMScript* script) = 0;
    // 2 (right) for "Order", 1 (centred) for "Color", else 0 (left).
    virtual int32_t GetColumnAlignment(const std::string& key) const;
    virtual int32_t GetColumnKind(const std::string& key) const { return key == "Color" ? 1 : 0; }
    virtual bool IsImageColumn(const std::string& key) const { return key == "Color"; }
    virtual QMDynamicTableColumn MakeColumn(const std::string& key);
    virtual void ColumnRemoved(const std::string& /*key*/) {}
    virtual void SaveColumns(QMScript* script, const std::vector<QMDynamicTableColumn>& columns) = 0;
    virtual std::vector<QMDynamicTableColumn> GetSavedColumns(QMScript* script) = 0;
    virtual int32_t GetColumnWidth(const std::string& /*key*/) { return 50; }
    // Rebuilds the row of the scene whose heading offset is in `info` for
    // "scene properties changed": its position counted from the front, -1
    // when the new row is filtered out (the table rebuilds), -2 when no
    // row matches or the message is another.
    virtual int32_t UpdateRowForMessage(const std::string& name, QMDynamicTableRows& rows, const std::string& info,
                                        QMScript* script, QMDynamicTable& table);
    virtual std::vector<QMDynamicTableColumn> GetAllColumns() = 0;
    virtual std::vector<QMDynamicTableColumn> GetDefaultColumns(QMScript* script) = 0;
    // Whether `row` sorts before `other` under the column.
    virtual bool LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                          const std::string& key) const = 0;
    virtual int32_t GetRowCount(QMScript* script) = 0;
    // Empty for an item the filter leaves out.
    virtual QMDynamicTableFields MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) = 0;
    virtual void OnDoubleClick(const QMDynamicTableFields& /*fields*/, const QMDynamicTableColumn& /*column*/) {}
    virtual void OnClick(const QMDynamicTableFields& /*fields*/, const QMDynamicTableColumn& /*column*/) {}
    // The display row the message selects, -1 to clear, -2 to leave alone.
    virtual int32_t GetRowForMessage(const QMDynamicTableRows& /*rows*/, const QMNotification& /*notification*/,
                                     QMDynamicTable& /*table*/) {
        return -2;
    }

    // The row count is asked again before every row, so a count that
    // shrinks during the build ends it early.
    QMDynamicTableRows BuildRows(QMScript* script, QMDynamicTable& table);
    void AddRow(QMDynamicTableRows& rows, int32_t index, QMScript* script, QMDynamicTable& table);
    static std::string GetDefaultSortColumn() { return "Order"; }
};

class QMDynamicUserPrefsTableDelegate : public QMDynamicTableDelegate {
public:
    void SaveSort(QMScript* script, const std::string& key, bool ascending) override;
    std::string GetSavedSortColumn(QMScript* script) override;
    bool GetSavedSortAscending(QMScript* script) override;
    void SaveColumns(QMScript* script, const std::vector<QMDynamicTableColumn>& columns) override;
    std::vector<QMDynamicTableColumn> GetSavedColumns(QMScript* script) override;
    int32_t GetColumnWidth(const std::string& key) override;

    std::string GetWidthKey(const std::string& key) const { return GetPrefsName() + "." + key + ".width"; }
    std::string GetPositionKey(const std::string& key) const { return GetPrefsName() + "." + key + ".position"; }
    virtual std::string GetPrefsName() const = 0;

    void ForgetColumn(const std::string& key);
    void StoreColumn(const QMDynamicTableColumn& column, int32_t index);
    // 999 (not shown) when absent.
    int32_t GetColumnPosition(const std::string& key) const;
};
