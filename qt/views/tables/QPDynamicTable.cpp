/*
 * Joins a Qt table view to a core table that owns the cells, sort and column layout. Changes in
 * the core arrive through the callback given to SetWindow and are sorted out in Show, which
 * updates the model or the view; the user's clicks, drags and menu picks travel the other way as
 * calls on the core table. The model keeps just a row count and a copy of the shown columns, and
 * fetches cell values when Qt asks. The flag fQuiet stops column changes made from the core's side
 * from being reported back as the user's.
 */
#include "QPDynamicTable.h"

#include <algorithm>

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QMScriptNoteDynamicTableDelegate.h"
#include "QPConvert.h"

namespace {

// A picture of 21 x 16 pixels.
QPixmap Swatch(const QColor& fill, bool round = true) {
    // The 16 x 11 shape at 2.5, 2.5 ends at 18.5, 13.5, leaving 2.5 pixels on each side. The
    // half-pixel start puts the one-pixel outline on whole pixels, so it stays sharp under
    // antialiasing.
    QPixmap pixmap(21, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(153, 153, 153));
    painter.setBrush(fill);
    if (round)
        painter.drawRoundedRect(QRectF(2.5, 2.5, 16, 11), 4, 4);
    else
        painter.drawRect(QRectF(2.5, 2.5, 16, 11));
    return pixmap;
}

// A speech bubble, crossed out for a character who is there but silent.
QPixmap Bubble(bool crossed) {
    QPixmap pixmap(21, 16);
    // A new pixmap has undefined contents, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(crossed ? QColor(220, 220, 220) : QColor(255, 255, 255));
    painter.drawEllipse(QRectF(3, 1.5, 15, 10));
    painter.drawPolygon(QPolygonF({QPointF(6, 10), QPointF(5, 15), QPointF(10, 11)}));
    if (crossed) {
        // Drawn last so that the stroke lies over both the bubble and its tail.
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawLine(QPointF(3, 14), QPointF(18, 1));
    }
    return pixmap;
}

QPixmap Check() {
    QPixmap pixmap(21, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 120, 0), 2.2));
    painter.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(9, 12), QPointF(16, 3)}));
    return pixmap;
}

// 1 is centred, 2 is right, and other values fall back to left. Vertical centring is added by hand
// for left and right because those flags say nothing about height; AlignCenter already includes
// it.
Qt::Alignment AlignmentOf(int32_t alignment) {
    switch (alignment) {
        case 1: return Qt::AlignCenter;
        case 2: return Qt::AlignRight | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

// ---- the model ----

int QPDynamicTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fRowCount; }

// The table is flat, so a valid parent, which would be a cell, has no children.
int QPDynamicTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fColumns.size());
}

// A column shows either text or a picture: an image column returns nothing for the display role,
// and a text column nothing for the decoration role. The row is passed to the core table
// unchecked.
QVariant QPDynamicTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) return {};
    const QMDynamicTableColumn& column = fColumns[static_cast<size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole: {
            if (column.image) return {};
            return QPToQString(fTable.GetTable().GetCell(index.row(), column.key).text);
        }
        case Qt::DecorationRole:
            if (!column.image) return {};
            return fTable.Picture(column.key, fTable.GetTable().GetCell(index.row(), column.key).image);
        case Qt::TextAlignmentRole: return QVariant::fromValue(AlignmentOf(column.alignment));
        default: return {};
    }
}

// The section is a logical index, so a heading stays with its column after the user drags it
// elsewhere.
QVariant QPDynamicTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QPToQString(fColumns[static_cast<size_t>(section)].key);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(fColumns[static_cast<size_t>(section)].alignment));
    return {};
}

// An unchanged count just repaints, which keeps the view's selection and scroll position. A
// different count, say 12 to 13, resets the model, and a reset clears the selection, so a caller
// that wants a row selected must select it afterwards.
void QPDynamicTableModel::SetRowCount(int count) {
    if (count == fRowCount) {
        RefreshAll();
        return;
    }
    beginResetModel();
    fRowCount = count;
    endResetModel();
}

void QPDynamicTableModel::AppendColumn(const QMDynamicTableColumn& column) {
    const int at = columnCount();
    // Qt needs the begin and end calls around the change to keep the header in step. Adding at the
    // end leaves the logical indexes of the existing columns as they were.
    beginInsertColumns({}, at, at);
    fColumns.push_back(column);
    endInsertColumns();
}

// The index must be valid, as it is not checked. Columns to its right move down by one.
void QPDynamicTableModel::RemoveColumnAt(int index) {
    beginRemoveColumns({}, index, index);
    fColumns.erase(fColumns.begin() + index);
    endRemoveColumns();
}

// The row count is kept, so columns added later show their rows at once.
void QPDynamicTableModel::RemoveAll() {
    beginResetModel();
    fColumns.clear();
    endResetModel();
}

void QPDynamicTableModel::RefreshAll() {
    // Without rows or columns there is no valid corner index to report.
    if (fRowCount > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(fRowCount - 1, columnCount() - 1));
}

int QPDynamicTableModel::IndexOf(const std::string& key) const {
    const auto it = std::ranges::find(fColumns, key, &QMDynamicTableColumn::key);
    return it == fColumns.end() ? -1 : static_cast<int>(it - fColumns.begin());
}

// ---- the table ----

QPDynamicTable::QPDynamicTable(QWidget* parent, std::shared_ptr<QMDynamicTable> table)
    : fTable(std::move(table)), fView(new QTableView(parent)), fModel(*this) {
    // The widget is set up first, then the signals are connected, and the core's callbacks come
    // last, so that a change reported by the core finds a working view and model.
    QTableView& view = *fView;
    view.setObjectName("DynamicTable");
    view.setModel(&fModel);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setShowGrid(true);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(18);
    view.setIconSize(QSize(21, 16));
    QHeaderView* header = view.horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(18);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is the context object of these connections, so they end with it and cannot call
    // into this object through a deleted view.
    QObject::connect(header, &QHeaderView::sectionClicked, &view, [this](int logical) {
        if (logical >= 0 && logical < fModel.columnCount())
            fTable->ColumnClicked(fModel.Columns()[static_cast<size_t>(logical)].key);
    });
    QObject::connect(header, &QHeaderView::sectionMoved, &view, [this] { ColumnsMovedOrResized(); });
    QObject::connect(header, &QHeaderView::sectionResized, &view, [this] { ColumnsMovedOrResized(); });
    QObject::connect(header, &QHeaderView::customContextMenuRequested, &view,
                     [this, header](const QPoint& at) { ShowColumnMenu(header->mapToGlobal(at)); });
    // A click released on a row (a press and release without dragging)
    // and a double click; a click below the rows reaches no row.
    QObject::connect(&view, &QTableView::clicked, &view,
                     [this](const QModelIndex& index) { fTable->RowClicked(index.row(), index.column()); });
    QObject::connect(&view, &QTableView::doubleClicked, &view,
                     [this](const QModelIndex& index) { fTable->RowDoubleClicked(index.row(), index.column()); });
    fTable->SetWindow({[this](const QMDynamicTableChange& change) { Show(change); },
                       [this] { return fView && fView->isVisible(); }});
    // The core table may already hold columns, a sort and rows, so its present state is shown
    // before SetupColumns runs. Changes that call reports go through Show.
    ShowColumns();
    ShowSort();
    fModel.SetRowCount(fTable->GetRowCount());
    fTable->SetupColumns();
}

QPDynamicTable::~QPDynamicTable() {
    // The core table is shared and may outlive this object, so the callbacks that captured this
    // are dropped first.
    fTable->SetWindow({});
    // The QPointer is null if the parent widget has already deleted the view. Otherwise the view
    // lets go of the model, which is a member here and is destroyed after this body.
    if (fView) {
        fView->setModel(nullptr);
        delete fView;
    }
}

// Keys outside the list get 40, so "Page" gives 50 and an unlisted key 40.
int32_t QPDynamicTable::GetDefaultColumnWidth(const std::string& key) const {
    static const std::map<std::string, int32_t> kWidths = {
        {"Order", 69}, {"Name", 69},   {"Type", 69},         {"Color", 53},         {"Title", 88},
        {"Intro", 65}, {"Location", 89}, {"Date Created", 89}, {"Date Modified", 89}, {"Time", 63},
        {"Scene #", 81}, {"Length", 74}, {"Page", 50}};
    const auto it = kWidths.find(key);
    return it == kWidths.end() ? 40 : it->second;
}

void QPDynamicTable::Show(const QMDynamicTableChange& change) {
    switch (change.kind) {
        case QMDynamicTableChange::kRows: fModel.SetRowCount(fTable->GetRowCount()); break;
        // Repaints the whole table; the row number in the change is not used.
        case QMDynamicTableChange::kRow: fModel.RefreshAll(); break;
        case QMDynamicTableChange::kColumns: ShowColumns(); break;
        case QMDynamicTableChange::kSort: ShowSort(); break;
        case QMDynamicTableChange::kSelectRow: SelectRow(change.row); break;
        case QMDynamicTableChange::kClearSelection:
            if (fView) fView->selectionModel()->clearSelection();
            break;
        // A row outside the model's range is ignored.
        case QMDynamicTableChange::kShowRow:
            if (fView && change.row >= 0 && change.row < fModel.rowCount())
                fView->scrollTo(fModel.index(change.row, 0));
            break;
        case QMDynamicTableChange::kShowLastColumn:
            if (fView) fView->horizontalScrollBar()->setValue(fView->horizontalScrollBar()->maximum());
            break;
    }
}

void QPDynamicTable::ShowColumns() {
    // The old value is put back at the end instead of false, so a call made while already quiet
    // does not end the quiet early. Without the flag, each resizeSection below would send a
    // half-built layout to the core through ColumnsMovedOrResized.
    const bool quiet = fQuiet;
    fQuiet = true;
    const std::vector<QMDynamicTableColumn> columns = fTable->GetColumns(false);
    if (columns.empty()) {
        fModel.RemoveAll();
    } else {
        // Runs from the right because a removal shifts the later columns down; going upwards would
        // skip the column that moves into the gap.
        for (int i = fModel.columnCount() - 1; i >= 0; --i) {
            const std::string& key = fModel.Columns()[static_cast<size_t>(i)].key;
            if (!fTable->IsColumnShown(key)) fModel.RemoveColumnAt(i);
        }
        for (const QMDynamicTableColumn& column : columns) {
            // A column already on screen keeps its logical index and its present width.
            if (fModel.IndexOf(column.key) >= 0) continue;
            fModel.AppendColumn(column);
            if (fView) fView->horizontalHeader()->resizeSection(fModel.columnCount() - 1, column.width);
        }
    }
    fQuiet = quiet;
}

void QPDynamicTable::ShowSort() {
    if (fView) {
        // A sort column that is not shown gives -1, which Qt takes as no indicator.
        const int logical = fModel.IndexOf(fTable->GetSortColumn());
        fView->horizontalHeader()->setSortIndicator(
            logical, fTable->IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    // A new sort changes which row holds what but not the count, so a repaint is enough.
    fModel.RefreshAll();
}

int32_t QPDynamicTable::GetSelectedRow() const {
    if (!fView) return -1;
    const QModelIndexList rows = fView->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
}

void QPDynamicTable::SelectRow(int32_t row) {
    if (!fView) return;
    if (row < 0 || row >= fModel.rowCount()) {
        fView->selectionModel()->clearSelection();
        return;
    }
    // Selecting and setting the current cell are separate steps: the first replaces the selection
    // with the whole row, the second moves the keyboard position, and NoUpdate keeps it from
    // touching that selection.
    fView->selectionModel()->select(fModel.index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fView->selectionModel()->setCurrentIndex(fModel.index(row, 0), QItemSelectionModel::NoUpdate);
}

// Reports the columns in the order seen on screen, with their present widths. If the model holds
// A, B, C and the user drags C to the front, the core gets C, A, B while the model keeps its own
// order, since the header alone maps one to the other.
void QPDynamicTable::ColumnsMovedOrResized() {
    if (fQuiet || !fView) return;
    const QHeaderView* header = fView->horizontalHeader();
    std::vector<QMDynamicTableColumn> onScreen;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || logical >= fModel.columnCount()) continue;
        QMDynamicTableColumn column = fModel.Columns()[static_cast<size_t>(logical)];
        column.width = header->sectionSize(logical);
        onScreen.push_back(column);
    }
    fTable->ColumnsArranged(onScreen);
}

void QPDynamicTable::ShowColumnMenu(const QPoint& global) {
    QMenu menu(fView);
    for (const QMDynamicTableColumnChoice& choice : fTable->GetColumnChoices()) {
        const std::string& key = choice.column.key;
        if (key == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QPToQString(key));
        action->setCheckable(true);
        action->setChecked(choice.shown);
        // "Order" shows its tick but cannot be picked, so this menu cannot turn it off.
        action->setEnabled(key != "Order");
        action->setData(QPToQString(key));
    }
    const QAction* chosen = menu.exec(global);
    // The pointer is null when the menu is dismissed. The key is read from the action's data, and
    // the core decides what the pick does.
    if (chosen) fTable->ColumnMenuChosen(QPFromQString(chosen->data().toString()));
}

// The column is tested before the number because numbers overlap: 9 is a colour index in a scene
// table's "Color" column but the speaking mark in a cast column. The float is cut to a whole
// number, and a negative one means no picture.
QVariant QPDynamicTable::Picture(const std::string& key, float value) const {
    const int image = static_cast<int>(value);
    if (image < 0) return {};
    // A table of notes is told by the type of its delegate.
    const bool notes = dynamic_cast<const QMScriptNoteDynamicTableDelegate*>(&fTable->GetDelegate()) != nullptr;
    if (key == "In Script") return image == kInScriptImage ? QVariant(Check()) : QVariant();
    if (key == "Color" && notes) {
        if (image < 1 || image > 7) return {};
        return Swatch(QPToQColor(QMScriptNote::ColorForIndex(image)), false);
    }
    if (key == "Color") {
        QMScript* script = fTable->GetScript();
        if (script == nullptr) return {};
        // With five named colours the indexes 1 to 4 give a swatch; 5 and above give none.
        const auto& colors = script->GetText().GetTextData().GetNamedColors();
        // Colour 0 is the scene without a colour of its own.
        if (image == 0 || image >= static_cast<int>(colors.size())) return {};
        return Swatch(QPToQColor(colors[static_cast<size_t>(image)].GetColor()));
    }
    if (image == kSpeakingImage || image == kSilentImage) return Bubble(image == kSilentImage);
    return {};
}
