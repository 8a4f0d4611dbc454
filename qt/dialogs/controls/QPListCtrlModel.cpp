/*
 * Serves Qt's view from a column list and a row count, fetching text from the delegate on each
 * display request. Every change of shape is bracketed by the matching begin and end calls, which
 * keep attached views and their selections in step with the model.
 */
#include "QPListCtrlModel.h"

#include "QMCodePage.h"
#include "QPListCtrlDelegate.h"

QVariant QPListCtrlModel::data(const QModelIndex& index, int role) const {
    // Checked first, so the delegate is never asked for a row or column outside the table.
    if (!index.isValid() || !HasCell(index.row(), index.column())) return {};
    const Column& column = fColumns[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole: {
            const std::string text = fDelegate->GetCell(index.row(), column.title).text;
            return QString::fromUtf8(QMCodePage::ToUTF8(text));
        }
        // Stored as Qt::Alignment, the type the cell painter reads back from the variant.
        case Qt::TextAlignmentRole: return QVariant::fromValue(QtAlignment(column.alignment) | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant QPListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(fColumns.size())) return {};
    const Column& column = fColumns[size_t(section)];
    if (role == Qt::DisplayRole) return QString::fromUtf8(QMCodePage::ToUTF8(column.title));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(QtAlignment(column.alignment) | Qt::AlignVCenter);
    return {};
}

Qt::Alignment QPListCtrlModel::QtAlignment(int alignment) {
    switch (alignment) {
        case 1: return Qt::AlignHCenter;
        case 2: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

void QPListCtrlModel::AddColumn(const std::string& title, int alignment) {
    const int at = static_cast<int>(fColumns.size());
    beginInsertColumns({}, at, at);
    fColumns.push_back({title, alignment});
    endInsertColumns();
}

void QPListCtrlModel::RemoveColumn(int column) {
    if (column < 0 || column >= static_cast<int>(fColumns.size())) return;
    beginRemoveColumns({}, column, column);
    fColumns.erase(fColumns.begin() + column);
    endRemoveColumns();
}

void QPListCtrlModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    // An unchanged count must leave here, since the begin calls below need a range of at least one
    // row.
    if (rows == fRows) return;
    if (rows > fRows) {
        // Both ends are inclusive: growing from 3 rows to 5 inserts rows 3 to 4, and shrinking
        // back removes the same two.
        beginInsertRows({}, fRows, rows - 1);
        fRows = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, fRows - 1);
        fRows = rows;
        endRemoveRows();
    }
}
