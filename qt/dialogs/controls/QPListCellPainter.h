#pragma once

// Paints one cell of a list control: the row's colour behind it, then the
// image its number picks (vertically centred, placed by the column's
// alignment) or, without one, its text.

#include <QStyledItemDelegate>

class QPCListCtrl;

class QPListCellPainter : public QStyledItemDelegate {
public:
    explicit QPListCellPainter(QPCListCtrl& list) : QStyledItemDelegate(nullptr), fList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The image a cell number picks: its whole part, when that is an index
    // of the list; -1 for none.
    static int ImageIndex(double number, size_t imageCount);

private:
    QPCListCtrl& fList;
};
