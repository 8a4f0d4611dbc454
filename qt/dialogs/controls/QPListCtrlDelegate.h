#pragma once

// What a table's owner does for its list control: answers every cell and
// hears of clicks, header clicks, column resizing, header context menus,
// selection changes and dragged rows. The control owns no data.

#include <cstdint>
#include <string>

#include "QMDynamicTableCell.h"
#include "QMPoint.h"

class QPListCtrlDelegate {
public:
    virtual ~QPListCtrlDelegate() = default;
    virtual QMDynamicTableCell GetCell(int32_t row, const std::string& columnTitle) = 0;
    virtual void ColumnClicked(int32_t column) = 0;
    virtual void ColumnsResized() = 0;
    virtual void HeaderContextMenu(const QMPoint& screenPoint) = 0;
    virtual void RowClicked(int32_t row, int32_t column) = 0;
    virtual void RowDoubleClicked(int32_t row, int32_t column) = 0;
    virtual bool CanDragRows() = 0;
    // The row dragged from `source` is dropped before row `insertionIndex`
    // (the row count: after the last row).
    virtual void MoveRow(int32_t /*source*/, int32_t /*insertionIndex*/) {}
    virtual void SelectionChanged() {}
};
