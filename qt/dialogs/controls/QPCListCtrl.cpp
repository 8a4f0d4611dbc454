/*
 * A table view that shows rows supplied by a delegate and turns clicks, key presses, resizes and
 * row drags into calls on it. The model holds the columns and the row count, while cell contents
 * are asked of the delegate. Callers name columns by title, which FindColumn turns into an index.
 * Row dragging overrides the base mouse handling through fDragSource, fDragging and fDropLine, and
 * a timer scrolls the list sideways while a header drag is outside it.
 */
#include "QPCListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "QMCodePage.h"
#include "QPCHeaderCtrl.h"
#include "QPListCellPainter.h"
#include "QPListCtrlModel.h"

namespace {

constexpr int kTitleMargin = 18;
constexpr int kAutoscrollPixels = 50;
constexpr int kAutoscrollIntervalMs = 200;  // five steps a second

QString ToQString(const std::string& text) { return QString::fromUtf8(QMCodePage::ToUTF8(text)); }

}  // namespace

QPCListCtrl::QPCListCtrl(QPListCtrlDelegate* delegate, QWidget* parent)
    : QTableView(parent),
      fDelegate(delegate),
      fModel(new QPListCtrlModel(delegate)),
      fAutoscrollTimer(new QTimer(this)) {
    fModel->setParent(this);
    // The header and the model are installed before ConnectSignals, which connects to the current
    // header and to the selection model that setModel creates. Replacing either one later would
    // lose those connections.
    setHorizontalHeader(new QPCHeaderCtrl(this));
    setModel(fModel);
    auto* painter = new QPListCellPainter(*this);
    // setItemDelegate does not take ownership, so the parent is what frees the painter.
    painter->setParent(this);
    setItemDelegate(painter);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setSortIndicatorShown(false);
    ConnectSignals();
    fAutoscrollTimer->setInterval(kAutoscrollIntervalMs);
    connect(fAutoscrollTimer, &QTimer::timeout, this, [this] { AutoscrollStep(); });
}

QPCListCtrl::~QPCListCtrl() = default;

void QPCListCtrl::ConnectSignals() {
    QHeaderView* header = horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) { SectionResized(column, oldWidth, newWidth); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { fDelegate->ColumnClicked(column); });
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const QPoint global = header->mapToGlobal(at);
        fDelegate->HeaderContextMenu(QMPoint(global.x(), global.y()));
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        fDelegate->RowClicked(index.row(), index.column());
        fLastClickColumn = index.column();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Passes the column of the last single click rather than the one in `index`; a negative
        // column goes out as 0.
        fDelegate->RowDoubleClicked(index.row(), std::max(fLastClickColumn, 0));
    });
    // SelectRow and keyPressEvent report the selection as well, so the delegate can hear of one
    // change more than once.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { fDelegate->SelectionChanged(); });
}

// Columns

void QPCListCtrl::AddColumn(const std::string& title, int alignment) {
    fModel->AddColumn(title, alignment);
    const int column = fModel->columnCount() - 1;
    fRaisingWidth = true;  // the first width is the minimum itself
    setColumnWidth(column, MinimumColumnWidth(column));
    fRaisingWidth = false;
}

// Exact match; the first of several equal titles wins, and -1 means there is none.
int32_t QPCListCtrl::FindColumn(const std::string& title) const {
    const auto& columns = fModel->Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].title == title) return static_cast<int32_t>(i);
    return -1;
}

std::string QPCListCtrl::GetColumnTitle(int32_t column) const {
    const auto& columns = fModel->Columns();
    return column >= 0 && size_t(column) < columns.size() ? columns[size_t(column)].title : std::string();
}

int32_t QPCListCtrl::GetColumnCount() const { return fModel->columnCount(); }

int QPCListCtrl::AlignmentOf(int32_t column) const {
    const auto& columns = fModel->Columns();
    return column >= 0 && size_t(column) < columns.size() ? columns[size_t(column)].alignment : 0;
}

void QPCListCtrl::DeleteColumn(const std::string& title) { fModel->RemoveColumn(FindColumn(title)); }

void QPCListCtrl::DeleteAllColumns() {
    while (fModel->columnCount() > 0) fModel->RemoveColumn(0);
}

int32_t QPCListCtrl::GetColumnWidth(const std::string& title) const {
    const int32_t column = FindColumn(title);
    return column < 0 ? -1 : columnWidth(column);
}

void QPCListCtrl::SetColumnWidth(const std::string& title, int32_t width) {
    const int32_t column = FindColumn(title);
    // The resize passes through SectionResized, so a width below the title's is raised, and any
    // other change is reported to the delegate like a drag by the user.
    if (column >= 0) setColumnWidth(column, width);
}

int32_t QPCListCtrl::GetColumnPosition(const std::string& title) const {
    const int32_t column = FindColumn(title);
    // The position on screen, which may differ from the model index. An unknown title gives the
    // column count, one past the last position.
    return column < 0 ? GetColumnCount() : horizontalHeader()->visualIndex(column);
}

int32_t QPCListCtrl::MinimumColumnWidth(int32_t column) const {
    const std::string title = GetColumnTitle(column);
    // No title, or a column out of range, means no minimum. Otherwise a title 60 pixels wide needs
    // 60 + 18 = 78.
    if (title.empty()) return 0;
    return horizontalHeader()->fontMetrics().horizontalAdvance(ToQString(title)) + kTitleMargin;
}

// A column made narrower than its title goes back to the title's width and
// the delegate is not told; any other width is a resize it hears of.
void QPCListCtrl::SectionResized(int column, int, int newWidth) {
    // Set while the list itself changes a width, so that the resize signal it causes is ignored
    // here.
    if (fRaisingWidth) return;
    const int minimum = MinimumColumnWidth(column);
    if (newWidth < minimum) {
        // resizeSection emits sectionResized again before it returns; the flag ends that nested
        // call. With a minimum of 78, a drag to 40 goes back to 78.
        fRaisingWidth = true;
        horizontalHeader()->resizeSection(column, minimum);
        fRaisingWidth = false;
        return;
    }
    fDelegate->ColumnsResized();
}

// Rows and cells

void QPCListCtrl::SetRowCount(int32_t count) {
    if (count == fModel->rowCount()) return;
    // Holds back painting while the model changes its rows; switching updates on again schedules
    // the repaint.
    setUpdatesEnabled(false);
    fModel->SetRowCount(count);
    setUpdatesEnabled(true);
}

int32_t QPCListCtrl::GetRowCount() const { return fModel->rowCount(); }

void QPCListCtrl::SelectRow(int32_t row) {
    // A row out of range, such as -1, clears both the selection and the current cell.
    if (row < 0 || row >= GetRowCount()) {
        clearSelection();
        setCurrentIndex({});
    } else {
        selectRow(row);
    }
    // Called even when the row was already selected, a case in which the selection model emits
    // nothing.
    fDelegate->SelectionChanged();
}

int32_t QPCListCtrl::GetSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::string QPCListCtrl::GetCellText(int32_t row, const std::string& title) const {
    const int32_t column = FindColumn(title);
    if (!fModel->HasCell(row, column)) return {};
    return fDelegate->GetCell(row, title).text;
}

double QPCListCtrl::GetCellNumber(int32_t row, const std::string& title) const {
    const int32_t column = FindColumn(title);
    // The -1 for a missing cell looks the same as a cell whose number is -1.
    if (!fModel->HasCell(row, column)) return -1;
    return fDelegate->GetCell(row, title).number;
}

void QPCListCtrl::SetImageList(const std::vector<QPixmap>* images) {
    // Only the pointer is kept, so the vector must outlive its use here or be replaced first.
    fImages = images;
    Redraw();
}

void QPCListCtrl::SetSortColumn(const std::string& title, bool ascending) {
    fSortColumn = title;
    fSortAscending = ascending;
    // Only moves the arrow; the rows are not sorted here. The cast relies on the header installed
    // in the constructor.
    static_cast<QPCHeaderCtrl*>(horizontalHeader())->SetSortIndicator(FindColumn(title), ascending);
}

void QPCListCtrl::SetAlternateRowColors(bool on) {
    fAlternateRows = on;
    Redraw();
}

QColor QPCListCtrl::SelectedRowColour() { return QColor(236, 233, 216); }

QColor QPCListCtrl::RowColour(int32_t row) { return row % 2 == 1 ? QColor(231, 237, 246) : QColor(255, 255, 255); }

// Hit tests

QRect QPCListCtrl::GetRowBounds(int32_t row) const {
    if (row < 0 || row >= GetRowCount() || GetColumnCount() == 0) return {};
    // In viewport coordinates and as wide as all columns together: scrolled by 50 with 300 pixels
    // of columns, it starts at x = -50.
    return QRect(-horizontalOffset(), rowViewportPosition(row), horizontalHeader()->length(), rowHeight(row));
}

int32_t QPCListCtrl::RowAtPoint(const QPoint& point) const {
    const int32_t row = rowAt(point.y());
    // rowAt looks at y alone; the bounds test turns away points to the right of the last column.
    return row >= 0 && GetRowBounds(row).contains(point) ? row : -1;
}

int32_t QPCListCtrl::InsertionIndexAt(const QPoint& point) const {
    const int32_t row = RowAtPoint(point);
    if (row >= 0) {
        const QRect bounds = GetRowBounds(row);
        // The result is a gap between rows, not a row. For row 2 at top 40 and height 20, y up to
        // 51 gives 2 and y from 52 gives 3.
        return point.y() <= bounds.top() + bounds.height() / 2 + 1 ? row : row + 1;
    }
    const int32_t count = GetRowCount();
    if (count == 0) return -1;
    const QRect last = GetRowBounds(count - 1);
    // Outside the rows, anything from the middle of the last row downwards means the end of the
    // list; higher up there is no place to insert.
    return point.y() >= last.top() + last.height() / 2 ? count : -1;
}

// Painting: stripes under the rows (and below the last one), then the
// cells, then the drop line of a row drag.

void QPCListCtrl::paintEvent(QPaintEvent* event) {
    // The stripes' painter is local to PaintStripes, so it has ended before the base class paints
    // on the same viewport.
    if (fAlternateRows) PaintStripes();
    QTableView::paintEvent(event);
    if (fDragging && !fDropLine.isNull()) PaintDropLine();
}

void QPCListCtrl::PaintStripes() {
    // Row 0 stands for the height of every stripe; an empty list uses the default row height.
    const int height = GetRowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    if (height <= 0) return;
    QPainter painter(viewport());
    // Colours follow the real row number, so the stripes move with the rows when the list scrolls.
    const int top = std::max(rowAt(0), 0);
    const int start = GetRowCount() > 0 ? rowViewportPosition(top) : 0;
    // Rounds up generously for partly visible rows: a viewport of 100 with rows of 20 gives 6, and
    // the loop paints 7 stripes.
    const int stripes = viewport()->height() / height + 1;
    for (int i = 0; i <= stripes; ++i)
        painter.fillRect(QRect(0, start + i * height, viewport()->width(), height), RowColour(top + i));
}

QRect QPCListCtrl::DropLine(const QPoint& point) const {
    const int32_t count = GetRowCount();
    const int32_t at = InsertionIndexAt(point);
    if (count == 0 || at < 0 || !viewport()->rect().contains(point)) return {};
    // QRect::bottom() is the last pixel inside, hence the + 1: a last row at top 80 with height 20
    // puts the line at y = 100.
    const int y = at < count ? GetRowBounds(at).top() : GetRowBounds(count - 1).bottom() + 1;
    return QRect(0, y, viewport()->width(), 1);
}

void QPCListCtrl::PaintDropLine() {
    QPainter painter(viewport());
    painter.fillRect(fDropLine, palette().color(QPalette::WindowText));
}

// Row drags: a press on a row arms one when the delegate allows it; moving
// past the drag distance starts it; releasing inside the list moves the row.

void QPCListCtrl::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // Each press drops an earlier drag, even one that does not arm a new drag. A press off the
    // rows leaves fDragSource at -1, which keeps the drag unarmed.
    fDragSource = -1;
    fDragging = false;
    if (event->button() != Qt::LeftButton || !fDelegate->CanDragRows()) return;
    fPressPoint = event->position().toPoint();
    fDragSource = RowAtPoint(fPressPoint);
}

void QPCListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // While a drag is armed, moves do not reach the base class, so they cannot change the
    // selection.
    if (fDragSource < 0 || !(event->buttons() & Qt::LeftButton)) return QTableView::mouseMoveEvent(event);
    if (!fDragging && (at - fPressPoint).manhattanLength() < QApplication::startDragDistance()) return;
    fDragging = true;
    const int32_t row = RowAtPoint(at);
    // Scrolling comes before DropLine, so the line is worked out from the rows' new positions.
    if (row >= 0) scrollTo(fModel->index(row, 0));
    const QRect line = DropLine(at);
    setCursor(line.isNull() ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
    if (line != fDropLine) {
        // Both the old and the new place are repainted; otherwise the old line would stay on
        // screen.
        viewport()->update(fDropLine);
        fDropLine = line;
        viewport()->update(fDropLine);
    }
}

void QPCListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The drop and its source are read before EndDrag clears them.
    const bool drop = fDragging && viewport()->rect().contains(at);
    const int32_t source = fDragSource;
    EndDrag();
    if (!drop) return QTableView::mouseReleaseEvent(event);
    // The base class saw the press but is not given this release, so its state is reset here.
    setState(QAbstractItemView::NoState);
    const int32_t insertion = InsertionIndexAt(at);
    // The insertion index counts the source row as still in place: dragging row 1 below row 3
    // calls MoveRow(1, 4). A drop on the source row itself is passed on too.
    if (insertion >= 0 && source >= 0) fDelegate->MoveRow(source, insertion);
}

void QPCListCtrl::EndDrag() {
    if (fDragging) unsetCursor();
    viewport()->update(fDropLine);
    fDropLine = {};
    fDragSource = -1;
    fDragging = false;
}

void QPCListCtrl::keyPressEvent(QKeyEvent* event) {
    // The base class moves the current row first, so the delegate gets the new row.
    // SelectionChanged follows every key, moved or not.
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        fDelegate->RowClicked(GetSelectedRow(), currentIndex().column());
    fDelegate->SelectionChanged();
}

// Header drags that leave the list scroll it sideways (QPCHeaderCtrl
// follows the pointer).

void QPCListCtrl::UpdateAutoscroll(int x, const QRect& client) {
    // QRect::right() is the last pixel inside: for a client area 300 wide from 0, x = 299 stops
    // the scrolling and x = 300 scrolls right.
    const int direction = x < client.left() ? -1 : x > client.right() ? 1 : 0;
    if (direction == 0) return StopAutoscroll();
    // Starting a running timer again restarts its interval, so frequent moves would keep putting
    // off the next step.
    if (fAutoscroll != 0) return;  // one scroller at a time
    fAutoscroll = direction;
    fAutoscrollTimer->start();
}

void QPCListCtrl::StopAutoscroll() {
    fAutoscroll = 0;
    fAutoscrollTimer->stop();
}

void QPCListCtrl::AutoscrollStep() {
    QScrollBar* bar = horizontalScrollBar();
    // The bar limits the value to its range, so at either end further steps change nothing until
    // StopAutoscroll ends them.
    bar->setValue(bar->value() + fAutoscroll * kAutoscrollPixels);
    Redraw();
}
