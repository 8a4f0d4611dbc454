// The list control over a fake delegate: what a writer sees in its cells
// (row colours, images, alignment), the header's narrowest width, and where
// a dragged row lands.

#include "QPCListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <map>

namespace {

// Cells by row and title; notes every call and any cell asked for a row
// that is not in the table.
class FakeTable : public QPListCtrlDelegate {
public:
    // A request outside 0 to rows - 1 is counted, not failed on the spot, so a test can paint and
    // drag freely and check the count at the end. A cell that was not set comes back with empty
    // text and -1, which stands for no image.
    QMDynamicTableCell GetCell(int32_t row, const std::string& title) override {
        if (row < 0 || row >= rows) ++asksPastTheEnd;
        const auto found = cells.find({row, title});
        return found == cells.end() ? QMDynamicTableCell{title, "", -1} : found->second;
    }
    void ColumnClicked(int32_t column) override { clickedColumns.push_back(column); }
    void ColumnsResized() override { ++resizes; }
    void HeaderContextMenu(const QMPoint&) override {}
    void RowClicked(int32_t row, int32_t) override { clickedRows.push_back(row); }
    void RowDoubleClicked(int32_t, int32_t) override {}
    bool CanDragRows() override { return true; }
    void MoveRow(int32_t source, int32_t insertion) override { moves.push_back({source, insertion}); }

    // The default number of -1 leaves the cell without an image, so its text is what shows.
    void Set(int32_t row, const std::string& title, const std::string& text, float number = -1) {
        cells[{row, title}] = {title, text, number};
    }
    // Has to agree with the list's own row count, or valid requests would be counted as past the
    // end. Rows() sets both.
    int32_t rows = 0;
    std::map<std::pair<int32_t, std::string>, QMDynamicTableCell> cells;
    int asksPastTheEnd = 0;
    int resizes = 0;
    std::vector<int32_t> clickedColumns;
    std::vector<int32_t> clickedRows;
    std::vector<std::pair<int32_t, int32_t>> moves;
};

// One flat colour, so that a single exactly matching pixel proves which image was drawn.
QPixmap Solid(const QColor& colour) {
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

class QPCListCtrlTest : public testing::Test {
protected:
    // Showing the list and handling the pending events settles its layout, so the rectangles and
    // pictures the tests ask for are real ones.
    QPCListCtrlTest() {
        list.resize(320, 240);
        list.show();
        QApplication::processEvents();
    }
    void Rows(int32_t count) {
        // The table grows first, so a cell the list asks for during SetRowCount is not counted as
        // past the end.
        table.rows = count;
        list.SetRowCount(count);
    }
    // Grabs the viewport, not the whole control, so the header is left out and the picture has the
    // same origin as visualRect and GetRowBounds.
    QImage Shown() { return list.viewport()->grab().toImage(); }
    // Whether the colour appears anywhere in the rectangle.
    static bool Holds(const QImage& image, const QRect& area, const QColor& colour) {
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
        // loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
        // Follows Qt's convention: a move names no button of its own and carries the pressed one
        // in `held`, while a release names the left button and no longer holds it.
        QMouseEvent event(type, at, list.viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
    void Drag(int32_t fromRow, const QPoint& to) {
        const QPoint from = list.GetRowBounds(fromRow).center();
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The first move goes two pixels beyond the distance at which Qt counts a press as a drag.
        // With a distance of 10 that is 12 pixels down. The next move then goes to the target.
        Mouse(QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 2), Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Declared before the list, which is given its address: members are built in this order and
    // destroyed in reverse, so the delegate outlives the control.
    FakeTable table;
    QPCListCtrl list{&table};
    const QColor red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // The position in this vector is the number a cell uses: 0 is red, 1 green and 2 blue. The
    // colours must be declared first, as they are used here.
    const std::vector<QPixmap> images{Solid(red), Solid(green), Solid(blue)};
};

TEST_F(QPCListCtrlTest, AFirstColumnAddedRightAlignedStaysRightAligned) {
    list.AddColumn("Page", 2);
    EXPECT_EQ(list.GetColumnCount(), 1);
    // Alignment 2 means right. The model must report the same to the header, compared below with
    // the vertical bits masked off.
    EXPECT_EQ(list.AlignmentOf(0), 2);
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // Its image is drawn against the cell's right edge.
    list.SetColumnWidth("Page", 120);
    list.SetImageList(&images);
    Rows(1);
    table.Set(0, "Page", "", 0);
    const QImage shown = Shown();
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    // right() is the last pixel inside the cell, so starting at right() - 7 with a width of 8
    // covers just the image's width. For a cell from 0 to 119 that is columns 112 to 119.
    EXPECT_TRUE(Holds(shown, QRect(cell.right() - 7, cell.top(), 8, cell.height()), red));
    // The left 60 of the 120 pixels must be free of red, or the image would be centred, stretched
    // or drawn at the left.
    EXPECT_FALSE(Holds(shown, QRect(cell.left(), cell.top(), 60, cell.height()), red));
}

TEST_F(QPCListCtrlTest, ACellsNumberPicksItsImage) {
    list.AddColumn("Colour", 0);
    list.SetColumnWidth("Colour", 100);
    list.SetImageList(&images);
    Rows(4);
    // The fraction is dropped, not rounded: 2.7 picks image 2, where rounding would give 3 and
    // fall past the three images.
    table.Set(0, "Colour", "", 2.7f);   // image 2
    table.Set(1, "Colour", "one", -1);  // none: its text
    table.Set(2, "Colour", "", 3);      // past the images: none
    table.Set(3, "Colour", "", 0.2f);   // image 0
    const QImage shown = Shown();
    auto cell = [&](int row) { return list.visualRect(list.model()->index(row, 0)); };
    EXPECT_TRUE(Holds(shown, cell(0), blue));
    EXPECT_FALSE(Holds(shown, cell(0), red) || Holds(shown, cell(0), green));
    for (const QColor& colour : {red, green, blue}) {
        EXPECT_FALSE(Holds(shown, cell(1), colour));
        EXPECT_FALSE(Holds(shown, cell(2), colour));
    }
    EXPECT_TRUE(Holds(shown, cell(3), red));
}

TEST_F(QPCListCtrlTest, RowsAreStripedBelowTheLastRowToo) {
    list.AddColumn("Scene", 0);
    Rows(3);
    const QImage shown = Shown();
    const QRect last = list.GetRowBounds(2);
    const int x = list.viewport()->width() - 2;  // right of the columns
    EXPECT_EQ(shown.pixelColor(x, last.center().y()), QPCListCtrl::RowColour(2));
    // The stripes go on at row height where no rows exist. With rows 20 pixels high, 10 below the
    // last one is where row 3 would be, which is tinted, and 30 below is where row 4 would be,
    // which is white.
    EXPECT_EQ(shown.pixelColor(x, last.bottom() + last.height() / 2), QColor(231, 237, 246));
    EXPECT_EQ(shown.pixelColor(x, last.bottom() + last.height() * 3 / 2), QColor(255, 255, 255));
}

TEST_F(QPCListCtrlTest, AColumnCannotBeMadeNarrowerThanItsTitle) {
    list.AddColumn("Location", 0);
    // The narrowest width is the title's width in the header's font plus 18 pixels, so a title of
    // 50 pixels gives 68. It is computed here because the font differs between machines.
    const int minimum = list.horizontalHeader()->fontMetrics().horizontalAdvance("Location") + 18;
    EXPECT_EQ(list.GetColumnWidth("Location"), minimum);
    list.horizontalHeader()->resizeSection(0, 5);
    EXPECT_EQ(list.GetColumnWidth("Location"), minimum);
    // Neither adding the column nor the resize that was held at the minimum is reported to the
    // delegate; the real change below is reported once.
    EXPECT_EQ(table.resizes, 0);
    list.horizontalHeader()->resizeSection(0, minimum + 40);
    EXPECT_EQ(list.GetColumnWidth("Location"), minimum + 40);
    EXPECT_EQ(table.resizes, 1);
}

TEST_F(QPCListCtrlTest, ColumnsAreFoundByTitle) {
    list.AddColumn("Scene", 0);
    list.AddColumn("Page", 2);
    EXPECT_EQ(list.FindColumn("Page"), 1);
    EXPECT_EQ(list.FindColumn("Cast"), -1);
    EXPECT_EQ(list.GetColumnWidth("Cast"), -1);
    // An unknown title is answered in two ways: FindColumn gives -1, but GetColumnPosition gives 2
    // here, the position after the two existing columns. A caller cannot use -1 as the test for
    // both.
    EXPECT_EQ(list.GetColumnPosition("Cast"), 2);
    list.SetColumnWidth("Cast", 90);  // nothing happens
    EXPECT_EQ(list.GetColumnTitle(5), "");
    list.DeleteColumn("Scene");
    // Deleting the first column moves the later ones down, so Page goes from index 1 to 0 and an
    // index kept from before is stale.
    EXPECT_EQ(list.GetColumnTitle(0), "Page");
    list.DeleteAllColumns();
    EXPECT_EQ(list.GetColumnCount(), 0);
}

TEST_F(QPCListCtrlTest, ADropBelowTheLastRowsMiddlePassesTheRowCount) {
    list.AddColumn("Scene", 0);
    list.SetColumnWidth("Scene", 200);
    Rows(3);
    const QRect last = list.GetRowBounds(2);
    // An insertion index names a gap between rows, so three rows have the gaps 0 to 3. The upper
    // part of row 1 gives the gap before it, 1, and its lower edge the gap after it, 2.
    EXPECT_EQ(list.InsertionIndexAt(QPoint(10, last.bottom() + 20)), 3);
    EXPECT_EQ(list.InsertionIndexAt(QPoint(10, list.GetRowBounds(1).top() + 1)), 1);
    EXPECT_EQ(list.InsertionIndexAt(QPoint(10, list.GetRowBounds(1).bottom())), 2);
    Drag(0, QPoint(10, last.bottom() + 20));
    // The insertion index is counted with the dragged row still in place. Row 0 dropped at the end
    // of three rows is reported as 3, not as 2, and the delegate has to allow for the row it takes
    // out.
    EXPECT_EQ(table.moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
}

TEST_F(QPCListCtrlTest, ADropOutsideTheListMovesNothing) {
    list.AddColumn("Scene", 0);
    Rows(3);
    // The first drop lands below the viewport and the second to the left of it. The second is
    // level with row 0, so its height alone would have been a valid place.
    Drag(1, QPoint(10, list.viewport()->height() + 40));
    Drag(1, QPoint(-30, list.GetRowBounds(0).center().y()));
    EXPECT_TRUE(table.moves.empty());
}

TEST_F(QPCListCtrlTest, AnEmptyListOrARowPastTheEndDrawsNothingAndAsksNothing) {
    list.AddColumn("Scene", 0);
    list.SetImageList(&images);
    Rows(0);
    (void)Shown();
    // With no rows the list has to answer by itself, with empty text, -1 or a null rectangle,
    // without turning to the delegate. The count at the end of the test checks that.
    EXPECT_EQ(list.GetCellText(0, "Scene"), "");
    EXPECT_EQ(list.GetCellNumber(7, "Scene"), -1);
    EXPECT_TRUE(list.GetRowBounds(0).isNull());
    EXPECT_EQ(list.RowAtPoint(QPoint(5, 5)), -1);
    EXPECT_EQ(list.InsertionIndexAt(QPoint(5, 5)), -1);
    list.SelectRow(4);
    EXPECT_EQ(list.GetSelectedRow(), -1);

    Rows(2);
    table.Set(1, "Scene", "Two");
    EXPECT_EQ(list.GetCellText(1, "Scene"), "Two");
    EXPECT_EQ(list.GetCellText(2, "Scene"), "");
    list.SelectRow(9);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    // Dragging and painting over the blank area below two rows must not ask for the cells of rows
    // that would be there.
    Drag(0, QPoint(10, list.viewport()->height() - 2));
    (void)Shown();
    EXPECT_EQ(table.asksPastTheEnd, 0);
}

TEST_F(QPCListCtrlTest, TheSelectedRowIsDrawnInItsColour) {
    list.AddColumn("Scene", 0);
    Rows(3);
    list.SelectRow(1);
    EXPECT_EQ(list.GetSelectedRow(), 1);
    const QImage shown = Shown();
    // One pixel in from the corner avoids the cell's edge, and the cell has no text that could
    // cover the colour.
    EXPECT_EQ(shown.pixelColor(list.visualRect(list.model()->index(1, 0)).topLeft() + QPoint(1, 1)),
              QPCListCtrl::SelectedRowColour());
}

}  // namespace

namespace {

TEST_F(QPCListCtrlTest, TheSortColumnAloneShowsTheArrowOfItsDirection) {
    for (const char* title : {"Scene", "Location", "Length"}) list.AddColumn(title, 0);
    QHeaderView& header = *list.horizontalHeader();
    EXPECT_FALSE(header.isSortIndicatorShown());
    // The flag is true for ascending, so false must show the descending arrow. The section is the
    // column's index, 1 for Location.
    list.SetSortColumn("Location", false);
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorSection(), 1);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    list.SetSortColumn("Length", true);
    EXPECT_EQ(header.sortIndicatorSection(), 2);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(QPCListCtrlTest, AHeaderDraggedPastTheRightEdgeScrollsTheListUntilItComesBack) {
    for (const char* title : {"Scene", "Location", "Length"}) {
        list.AddColumn(title, 0);
        list.SetColumnWidth(title, 300);
    }
    Rows(3);
    // Scrolling by pixel makes the scroll bar's value a number of pixels; by item it would count
    // columns. Three columns of 300 in a list 320 wide leave ample room to scroll.
    list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QApplication::processEvents();
    QWidget* header = list.horizontalHeader()->viewport();
    // The events go to the header's viewport, since the drag starts on a title. The fixture's
    // Mouse() sends to the rows instead.
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(x, 5), header->mapToGlobal(QPointF(x, 5)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(header, &event);
    };
    send(QEvent::MouseButtonPress, 100, Qt::LeftButton);
    send(QEvent::MouseMove, list.viewport()->width() + 30, Qt::LeftButton);
    EXPECT_EQ(list.AutoscrollDirection(), 1);
    // The steps are called by hand, so the distance does not hang on how much time passes. Two of
    // them scroll 100 pixels in all.
    list.AutoscrollStep();
    list.AutoscrollStep();
    EXPECT_EQ(list.horizontalScrollBar()->value(), 100);
    send(QEvent::MouseMove, 150, Qt::LeftButton);  // back inside
    EXPECT_EQ(list.AutoscrollDirection(), 0);
    send(QEvent::MouseMove, -20, Qt::LeftButton);
    EXPECT_EQ(list.AutoscrollDirection(), -1);
    // The release must stop the scrolling even though the pointer is still outside, at -20.
    send(QEvent::MouseButtonRelease, -20, Qt::NoButton);
    EXPECT_EQ(list.AutoscrollDirection(), 0);
}

}  // namespace
