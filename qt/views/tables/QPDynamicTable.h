#pragma once

// The window face of a dynamic table: a report-style table view whose
// model holds no rows of its own. Every shown cell is asked of the core
// table when it is drawn; the core sets only the row count. Clicks,
// double clicks, header clicks (sort), header drags and resizes (column
// layout) and the header's context menu (column chooser) go to the core.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include "QMDynamicTable.h"

class QPDynamicTable;

// The Qt model over the core table: its row count is the one the core
// set, its columns those the core added, in creation order (the header's
// logical order).
class QPDynamicTableModel : public QAbstractTableModel {
public:
    explicit QPDynamicTableModel(QPDynamicTable& table) : fTable(table) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetRowCount(int count);
    void AppendColumn(const QMDynamicTableColumn& column);
    void RemoveColumnAt(int index);
    void RemoveAll();
    void RefreshAll();
    const std::vector<QMDynamicTableColumn>& Columns() const { return fColumns; }
    int IndexOf(const std::string& key) const;

private:
    QPDynamicTable& fTable;
    std::vector<QMDynamicTableColumn> fColumns;
    int fRowCount = 0;
};

class QPDynamicTable : public QMDynamicTable {
public:
    // The table's pictures: scene colours by index, the speaking (9) and
    // silent (10) marks, a note's colour (1 to 7) and its in-script mark
    // (8).
    static constexpr int kSpeakingImage = 9;
    static constexpr int kSilentImage = 10;
    static constexpr int kInScriptImage = 8;

    // Takes ownership of the delegate; the view is made as a child of
    // `parent`, then the columns are set up.
    QPDynamicTable(QWidget* parent, QMDynamicTableDelegate* delegate);
    ~QPDynamicTable() override;

    QTableView* GetListCtrl() const { return fView; }
    int32_t GetDefaultColumnWidth(const std::string& key) const;

    std::vector<QMDynamicTableColumn> GetColumns(bool byPosition) override;
    std::string GetSortColumn() const override { return fSortColumn; }
    bool IsShown() const override;
    void SetSort(const std::string& key, bool ascending) override;
    bool IsSortAscending() const override { return fAscending; }
    int32_t GetSelectedRow() override;
    void AddColumn(const QMDynamicTableColumn& column) override;
    void RemoveColumn(const std::string& key) override;
    void RemoveAllColumns() override;
    void SelectRow(int32_t row) override;
    void EnsureRowVisible(int32_t row) override;
    void ScrollToLastColumn() override;
    void ClearSelection() override;
    void SetRowCount(int32_t count) override;
    void RowChanged(int32_t row) override;
    void Resort() override;
    std::string PopUpColumnMenu(const std::vector<QMDynamicTableColumn>& all, const std::vector<bool>& shown,
                                const QMPoint& point) override;

    // A header click: the sort column flips its direction, another column
    // sorts the way it last did (ascending the first time).
    void OnColumnClick(int logicalIndex);
    // The picture of a cell's image index in a column.
    QVariant Picture(const std::string& key, float image) const;

private:
    void ColumnsMovedOrResized();

    QPointer<QTableView> fView;
    QPDynamicTableModel fModel;
    std::map<std::string, bool> fDirections;
    std::string fSortColumn = "Order";
    bool fAscending = true;
    bool fQuiet = false;
};
