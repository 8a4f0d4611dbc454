#pragma once

// The column header of a list control (QPCListCtrl): clickable titles,
// the sort arrow of one column, and the list's sideways scrolling while a
// title or divider is dragged past the list's left or right edge (the
// header follows the pointer and the list scrolls, QPCListCtrl::
// UpdateAutoscroll, until the pointer comes back or the button is
// released).

#include <QHeaderView>

class QPCListCtrl;

class QPCHeaderCtrl : public QHeaderView {
public:
    explicit QPCHeaderCtrl(QWidget* parent);

    // The arrow on the column (up for ascending), none on the others.
    void SetSortIndicator(int column, bool ascending);
    // The list the header belongs to; null under any other parent.
    QPCListCtrl* GetListCtrl() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int fLastX = 0;  // the pointer's x last seen, in the list's viewport
};
