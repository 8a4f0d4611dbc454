#pragma once

// The table of the window layer: a QTableView over a model that asks the
// delegate for every cell (the control holds no data). Columns are found by
// their title. Rows are striped (odd rows light blue, the selected row
// beige), also below the last row; a cell's number picks its image from
// the image list; the header keeps each column at least as wide as its
// title plus 18 pixels; rows can be dragged to a new place when the
// delegate allows it.

#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <string>
#include <vector>

#include "QPListCtrlDelegate.h"

class QPListCtrlModel;

enum class QPColumnAlignment { kLeft = 0, kCentre = 1, kRight = 2 };

class QPCListCtrl : public QTableView {
public:
    // The delegate is not owned and must outlive the control.
    explicit QPCListCtrl(QPListCtrlDelegate* delegate, QWidget* parent = nullptr);
    ~QPCListCtrl() override;

    // Columns. Alignment 1 centres, 2 right-aligns, anything else left.
    void AddColumn(const std::string& title, int alignment);
    int32_t FindColumn(const std::string& title) const;  // -1 when absent
    std::string GetColumnTitle(int32_t column) const;      // empty when absent
    int32_t GetColumnCount() const;
    void DeleteColumn(const std::string& title);
    void DeleteAllColumns();
    int32_t GetColumnWidth(const std::string& title) const;  // -1 when absent
    void SetColumnWidth(const std::string& title, int32_t width);
    // The column's place in the header's display order; the column count
    // when absent.
    int32_t GetColumnPosition(const std::string& title) const;
    int AlignmentOf(int32_t column) const;

    // Rows and cells.
    void SetRowCount(int32_t count);
    int32_t GetRowCount() const;
    void SelectRow(int32_t row);  // -1 clears the selection
    int32_t GetSelectedRow() const;
    std::string GetCellText(int32_t row, const std::string& title) const;  // empty when absent
    double GetCellNumber(int32_t row, const std::string& title) const;     // -1 when absent
    // The images the cells' numbers pick; not owned.
    void SetImageList(const std::vector<QPixmap>* images);
    const std::vector<QPixmap>* GetImageList() const { return fImages; }
    void SetSortColumn(const std::string& title, bool ascending);
    const std::string& GetSortColumn() const { return fSortColumn; }
    bool IsSortAscending() const { return fSortAscending; }
    void SetAlternateRowColors(bool on);
    bool GetAlternateRowColors() const { return fAlternateRows; }
    void Redraw() { viewport()->update(); }

    // Hit tests in viewport coordinates.
    QRect GetRowBounds(int32_t row) const;  // empty for a row that is not there
    int32_t RowAtPoint(const QPoint& point) const;
    // Where a row dropped at the point goes: over row r, r in its upper half
    // (and one pixel more), else r + 1; over no row, the row count at or
    // below the middle of the last row, else -1.
    int32_t InsertionIndexAt(const QPoint& point) const;
    // The narrowest a column may be made: its title's width plus 18 pixels.
    int32_t MinimumColumnWidth(int32_t column) const;

    QPListCtrlDelegate* Delegate() const { return fDelegate; }

    // Scrolling sideways while a header divider or column is dragged past
    // the list's left or right edge: 50 pixels a step, five steps a second,
    // until the pointer comes back inside or the button is released. `x` is
    // in viewport coordinates.
    void UpdateAutoscroll(int x, const QRect& client);
    void StopAutoscroll();
    // -1 scrolling left, 1 right, 0 not scrolling.
    int AutoscrollDirection() const { return fAutoscroll; }
    void AutoscrollStep();

    static QColor SelectedRowColour();
    static QColor RowColour(int32_t row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConnectSignals();
    void SectionResized(int column, int oldWidth, int newWidth);
    void PaintStripes();
    void PaintDropLine();
    QRect DropLine(const QPoint& point) const;
    void EndDrag();

    QPListCtrlDelegate* fDelegate;
    QPListCtrlModel* fModel;
    const std::vector<QPixmap>* fImages = nullptr;
    std::string fSortColumn;
    bool fSortAscending = true;
    bool fAlternateRows = true;
    int32_t fDragSource = -1;
    bool fDragging = false;
    QPoint fPressPoint;
    QRect fDropLine;
    int32_t fLastClickColumn = 0;
    bool fRaisingWidth = false;
    QTimer* fAutoscrollTimer;
    int fAutoscroll = 0;
};
