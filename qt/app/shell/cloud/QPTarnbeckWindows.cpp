/*
 * Shows the cloud project list and a project's version history in two modeless table windows. Each
 * window is both a QDialog and its model: the model base class gets a callback to ShowModel, which
 * copies title, rows and button states into the widgets. Clicks go the other way, handing the
 * selected row or rows to the model's On... methods. A revision number tells ShowModel whether the
 * rows must be rebuilt, and the factories at the end create the windows without a parent.
 */
#include "QPTarnbeckWindows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "QPConvert.h"

namespace {

// The windows are owned by their factories, which outlive the main window,
// so they are windows of their own that never keep the program running.
void MakeFreeWindow(QWidget& window) {
    window.setAttribute(Qt::WA_QuitOnClose, false);
}

// Builds an empty, read-only table. Selecting by whole rows matters to the callers: selectedRows()
// reports only rows whose every column is selected.
QTableWidget* MakeList(QWidget* parent, const QStringList& columns, QAbstractItemView::SelectionMode mode) {
    auto* list = new QTableWidget(0, int(columns.size()), parent);
    list->setObjectName(QStringLiteral("list"));
    list->setHorizontalHeaderLabels(columns);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(mode);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setShowGrid(true);
    return list;
}

void SetCell(QTableWidget& list, int row, int column, const std::string& text) {
    // The table takes ownership of the new item and deletes any item it replaces in that cell.
    list.setItem(row, column, new QTableWidgetItem(QPToQString(text)));
}

// show() alone would leave a window that is already visible behind the others, so it is also
// raised and activated.
void BringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

QPTarnbeckDialog::QPTarnbeckDialog(QWidget* parent) : QDialog(parent), QMTarnbeckDialog([this] { ShowModel(); }) {
    setObjectName(QStringLiteral("TarnbeckProjectWindow"));
    MakeFreeWindow(*this);
    setWindowTitle(QStringLiteral("Tarnbeck (Signed Out)"));
    setModal(false);
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    fList = MakeList(this, {QStringLiteral("Projects"), QStringLiteral("Draft"), QStringLiteral("Last Saved")},
                     QAbstractItemView::SingleSelection);
    layout->addWidget(fList);
    auto* buttons = new QHBoxLayout;
    fDelete = new QPushButton(QStringLiteral("&Delete..."), this);
    fHistory = new QPushButton(QStringLiteral("&Version History..."), this);
    fOpen = new QPushButton(QStringLiteral("&Open"), this);
    buttons->addWidget(fDelete);
    buttons->addStretch();
    buttons->addWidget(fHistory);
    buttons->addWidget(fOpen);
    layout->addLayout(buttons);
    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("status"));
    fStatus->setFrameShape(QFrame::StyledPanel);
    fStatus->setWordWrap(true);
    layout->addWidget(fStatus);
    // Shared by the Open button and a double click on a row; without a usable row it does nothing.
    const auto open = [this] {
        if (SelectedRow() == -1) return;
        // Off while the project opens, as a second click would open it again.
        fOpen->setEnabled(false);
        OnOpen(SelectedRow());
        // Sets Open from the model again, so it comes back on only if the model allows opening
        // now.
        ShowButtons();
    };
    connect(fOpen, &QPushButton::clicked, this, open);
    // Delete and Version History pass the row on as it is, including the -1 that SelectedRow gives
    // for no usable selection.
    connect(fDelete, &QPushButton::clicked, this, [this] { OnDelete(SelectedRow()); });
    connect(fHistory, &QPushButton::clicked, this, [this] { OnVersionHistory(SelectedRow()); });
    connect(fList, &QTableWidget::itemSelectionChanged, this, [this] { ShowButtons(); });
    connect(fList, &QTableWidget::cellDoubleClicked, this, open);
}

void QPTarnbeckDialog::ShowModel() {
    // fList is null until the constructor has made the table; before that there is nothing to show
    // the state in.
    if (!fList) return;
    setWindowTitle(QPToQString(GetTitle()));
    // After the notification that brought it has been delivered.
    const QString status = QPToQString(GetStatus());
    // The text is captured by value, so the delayed call shows the status as it was now. Qt drops
    // the call if this window is destroyed first.
    QMetaObject::invokeMethod(this, [this, status] { fStatus->setText(status); }, Qt::QueuedConnection);
    // Rows are rebuilt only for a new revision, so other changes keep the user's selection.
    // Starting from -1, a model at revision 3 fills the table and stores 3; the next call, still
    // at 3, leaves the rows alone.
    if (fProjectsShown != GetProjectsRevision()) {
        fProjectsShown = GetProjectsRevision();
        const QMTarnbeckProjectList& projects = GetProjects();
        // Clears the cells and the selection but keeps the column headers; setRowCount then fits
        // the table to the new list.
        fList->clearContents();
        fList->setRowCount(int(projects.size()));
        for (int row = 0; row < int(projects.size()); ++row) {
            SetCell(*fList, row, 0, GetProjectColumnText("Projects", projects[size_t(row)]));
            SetCell(*fList, row, 1, GetProjectColumnText("Draft", projects[size_t(row)]));
            SetCell(*fList, row, 2, GetProjectColumnText("Last Saved", projects[size_t(row)]));
        }
    }
    // Runs after any refill, because the refill may have removed the selection on which the button
    // states depend.
    ShowButtons();
    if (TakeShowRequest()) BringToFront(*this);
}

// The model decides what is enabled from the selected row, so this must run after a change of
// selection as well as after a change of model.
void QPTarnbeckDialog::ShowButtons() {
    const Buttons buttons = GetButtons(SelectedRow());
    fOpen->setEnabled(buttons.open);
    fDelete->setEnabled(buttons.deleteProject);
    fHistory->setEnabled(buttons.versionHistory);
    fList->setEnabled(buttons.projectList);
}

// Returns a row that is a valid index into GetProjects(), or -1. The table can briefly hold more
// rows than the model: with 3 projects left, selected row 2 is returned, but row 3 gives -1.
int QPTarnbeckDialog::SelectedRow() const {
    const auto rows = fList->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.front().row();
    return row < int(GetProjects().size()) ? row : -1;
}

std::unique_ptr<QMTarnbeckDialog> QPTarnbeckDialogFactory::Create() {
    // No parent, because the returned unique_ptr owns the window; a Qt parent would delete it as
    // well.
    return std::make_unique<QPTarnbeckDialog>(nullptr);
}

// Gives null when there is no factory, no dialog, a dialog of another class, or a window that is
// hidden.
QPTarnbeckDialog* QPShownProjectWindow() {
    const auto* factory = QMTarnbeckDialogFactory::Instance();
    auto* window = factory ? dynamic_cast<QPTarnbeckDialog*>(factory->GetDialog()) : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

// Qt counts a minimised window as visible, so toggling hides that one too.
void QPToggleProjectWindow() {
    if (QPTarnbeckDialog* window = QPShownProjectWindow())
        window->hide();
    else
        ShowProjectWindow();
}

QPTarnbeckVersionHistoryDialog::QPTarnbeckVersionHistoryDialog(QWidget* parent)
    : QDialog(parent), QMTarnbeckVersionHistoryDialog([this] { ShowModel(); }) {
    setObjectName(QStringLiteral("TarnbeckVersionHistory"));
    MakeFreeWindow(*this);
    setWindowTitle(QStringLiteral("Version History"));
    setModal(false);
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    fList = MakeList(this,
                     {QStringLiteral("Version"), QStringLiteral("Draft"), QStringLiteral("Saved"),
                      QStringLiteral("Comment")},
                     QAbstractItemView::ExtendedSelection);
    layout->addWidget(fList);
    auto* buttons = new QHBoxLayout;
    fSetAsCurrent = new QPushButton(QStringLiteral("&Set as Current Draft"), this);
    // The doubled ampersand shows as one "&" in the label, while the single one marks the shortcut
    // letter.
    fEdit = new QPushButton(QStringLiteral("&Edit Draft && Comment..."), this);
    fCompare = new QPushButton(QStringLiteral("&Compare Versions"), this);
    fView = new QPushButton(QStringLiteral("&View (Read Only)"), this);
    for (QPushButton* button : {fSetAsCurrent, fEdit, fCompare}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(fView);
    layout->addLayout(buttons);
    connect(fView, &QPushButton::clicked, this, [this] { OnView(CurrentRow()); });
    connect(fSetAsCurrent, &QPushButton::clicked, this, [this] { OnSetAsCurrent(CurrentRow()); });
    connect(fEdit, &QPushButton::clicked, this, [this] { OnEditDraftAndComment(CurrentRow()); });
    connect(fCompare, &QPushButton::clicked, this, [this] { OnCompare(SelectedRows()); });
    connect(fList, &QTableWidget::itemSelectionChanged, this, [this] { ShowButtons(); });
}

void QPTarnbeckVersionHistoryDialog::ShowModel() {
    if (!fList) return;
    setWindowTitle(QPToQString(GetTitle()));
    // Same revision check as in the project window: the rows, and with them the selection, survive
    // changes that leave the version list alone.
    if (fVersionsShown != GetVersionsRevision()) {
        fVersionsShown = GetVersionsRevision();
        const QMTarnbeckVersionList& versions = GetVersions();
        fList->clearContents();
        fList->setRowCount(int(versions.size()));
        for (int row = 0; row < int(versions.size()); ++row) {
            const QMTarnbeckVersion& version = versions[size_t(row)];
            SetCell(*fList, row, 0, version.version);
            SetCell(*fList, row, 1, version.draftName);
            SetCell(*fList, row, 2, version.saved);
            SetCell(*fList, row, 3, version.comment);
        }
    }
    ShowButtons();
    if (TakeShowRequest()) BringToFront(*this);
}

// Here the model gets the number of selected rows, not which ones they are.
void QPTarnbeckVersionHistoryDialog::ShowButtons() {
    const Buttons buttons = GetButtons(int(SelectedRows().size()));
    fView->setEnabled(buttons.view);
    fSetAsCurrent->setEnabled(buttons.setAsCurrent);
    fEdit->setEnabled(buttons.editDraftAndComment);
    fCompare->setEnabled(buttons.compare);
    fList->setEnabled(buttons.versionList);
}

std::vector<int> QPTarnbeckVersionHistoryDialog::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : fList->selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no row order, so the rows are sorted: picking row 4 and then
    // row 1 gives OnCompare {1, 4}.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The row for actions on a single version: {2} gives 2, while an empty selection or {1, 4} gives
// -1.
int QPTarnbeckVersionHistoryDialog::CurrentRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

std::unique_ptr<QMTarnbeckVersionHistoryDialog> QPTarnbeckVersionHistoryDialogFactory::Create() {
    return std::make_unique<QPTarnbeckVersionHistoryDialog>(nullptr);
}
