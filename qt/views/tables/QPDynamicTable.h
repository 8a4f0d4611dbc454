#pragma once

// The window face of a dynamic table: a report-style table view whose
// model holds no rows of its own. Every shown cell is asked of the core
// table when it is drawn; the view shows the core's row count, columns
// and sort as the core tells it they changed. Clicks, double clicks,
// header clicks (sort), header drags and resizes (column layout) and the
// header's context menu (column chooser) go to the core.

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
// last showed, its columns those the core holds, in creation order (the
// header's logical order).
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

class QPDynamicTable {
public:
    // The table's pictures: scene colours by index, the speaking (9) and
    // silent (10) marks, a note's colour (1 to 7) and its in-script mark
    // (8).
    static constexpr int kSpeakingImage = 9;
    static constexpr int kSilentImage = 10;
    static constexpr int kInScriptImage = 8;

    // Shows the core table, which it shares: the view is made as a child
    // of `parent`, then the table's columns are set up.
    QPDynamicTable(QWidget* parent, std::shared_ptr<QMDynamicTable> table);
    ~QPDynamicTable();
    QPDynamicTable(const QPDynamicTable&) = delete;
    QPDynamicTable& operator=(const QPDynamicTable&) = delete;

    QMDynamicTable& GetTable() const { return *fTable; }
    QTableView* GetListCtrl() const { return fView; }
    int32_t GetDefaultColumnWidth(const std::string& key) const;
    // The selected row when exactly one is, else -1.
    int32_t GetSelectedRow() const;

    // The column chooser at a point of the screen; the writer's pick goes
    // to the core.
    void ShowColumnMenu(const QPoint& global);
    // The picture of a cell's image index in a column.
    QVariant Picture(const std::string& key, float image) const;

private:
    void Show(const QMDynamicTableChange& change);
    // The core's columns: those it no longer holds go, new ones are added
    // at the right end with their widths.
    void ShowColumns();
    void ShowSort();
    void SelectRow(int32_t row);
    void ColumnsMovedOrResized();

    std::shared_ptr<QMDynamicTable> fTable;
    QPointer<QTableView> fView;
    QPDynamicTableModel fModel;
    bool fQuiet = false;
};
