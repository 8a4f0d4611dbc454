#pragma once

// The list control's model: as many rows as the control was told, columns by
// title, and every cell's text asked of the delegate when it is shown. A
// row or column that is not there answers nothing and asks nothing.

#include <QAbstractTableModel>
#include <string>
#include <vector>

class QPListCtrlDelegate;

class QPListCtrlModel : public QAbstractTableModel {
public:
    explicit QPListCtrlModel(QPListCtrlDelegate* delegate) : fDelegate(delegate) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fRows; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(fColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Column {
        std::string title;
        int alignment;
    };
    const std::vector<Column>& Columns() const { return fColumns; }
    void AddColumn(const std::string& title, int alignment);
    void RemoveColumn(int column);
    void SetRowCount(int rows);
    bool HasCell(int row, int column) const {
        return row >= 0 && row < fRows && column >= 0 && column < static_cast<int>(fColumns.size());
    }
    static Qt::Alignment QtAlignment(int alignment);

private:
    QPListCtrlDelegate* fDelegate;
    std::vector<Column> fColumns;
    int fRows = 0;
};
