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
    list.setItem(row, column, new QTableWidgetItem(QPToQString(text)));
}

}  // namespace

QPTarnbeckDialog::QPTarnbeckDialog(QWidget* parent) : QDialog(parent) {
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
    connect(fOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(fHistory, &QPushButton::clicked, this, [this] { OnVersionHistory(); });
    connect(fList, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(fList, &QTableWidget::cellDoubleClicked, this, [this] { OnOpen(); });
}

void QPTarnbeckDialog::Show() {
    show();
    raise();
    activateWindow();
}

void QPTarnbeckDialog::SetTitle(const std::string& text) { setWindowTitle(QPToQString(text)); }

void QPTarnbeckDialog::ShowStatus(const std::string& text) {
    // After the notification that brought it has been delivered.
    const QString shown = QPToQString(text);
    QMetaObject::invokeMethod(this, [this, shown] { fStatus->setText(shown); }, Qt::QueuedConnection);
}

void QPTarnbeckDialog::EnableOpen(bool on) { fOpen->setEnabled(on); }
void QPTarnbeckDialog::EnableDelete(bool on) { fDelete->setEnabled(on); }
void QPTarnbeckDialog::EnableVersionHistory(bool on) { fHistory->setEnabled(on); }
void QPTarnbeckDialog::EnableProjectList(bool on) { fList->setEnabled(on); }

void QPTarnbeckDialog::SetProjects(const QMTarnbeckProjectList& projects) {
    fProjects = projects;
    fList->clearContents();
    fList->setRowCount(int(projects.size()));
    for (int row = 0; row < int(projects.size()); ++row) {
        SetCell(*fList, row, 0, GetProjectColumnText("Projects", projects[size_t(row)]));
        SetCell(*fList, row, 1, GetProjectColumnText("Draft", projects[size_t(row)]));
        SetCell(*fList, row, 2, GetProjectColumnText("Last Saved", projects[size_t(row)]));
    }
    UpdateButtons();
}

int QPTarnbeckDialog::GetSelectedRow() const {
    const auto rows = fList->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.front().row();
    return row < int(fProjects.size()) ? row : -1;
}

std::string QPTarnbeckDialog::GetSelectedProjectName() const {
    const int row = GetSelectedRow();
    return row < 0 ? std::string() : fProjects[size_t(row)].GetFileName();
}

std::unique_ptr<QMTarnbeckDialog> QPTarnbeckDialogFactory::Create() {
    return std::make_unique<QPTarnbeckDialog>(nullptr);
}

QPTarnbeckVersionHistoryDialog::QPTarnbeckVersionHistoryDialog(QWidget* parent) : QDialog(parent) {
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
    connect(fList, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

void QPTarnbeckVersionHistoryDialog::SetTitle(const std::string& text) { setWindowTitle(QPToQString(text)); }

void QPTarnbeckVersionHistoryDialog::SetVersions(const QMTarnbeckVersionList& versions) {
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

std::vector<int> QPTarnbeckVersionHistoryDialog::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : fList->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int QPTarnbeckVersionHistoryDialog::CurrentRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

int QPTarnbeckVersionHistoryDialog::GetSelectedCount() const { return int(SelectedRows().size()); }
void QPTarnbeckVersionHistoryDialog::EnableView(bool on) { fView->setEnabled(on); }
void QPTarnbeckVersionHistoryDialog::EnableVersionList(bool on) { fList->setEnabled(on); }
void QPTarnbeckVersionHistoryDialog::EnableSetAsCurrent(bool on) { fSetAsCurrent->setEnabled(on); }
void QPTarnbeckVersionHistoryDialog::EnableEditDraftAndComment(bool on) { fEdit->setEnabled(on); }
void QPTarnbeckVersionHistoryDialog::EnableCompare(bool on) { fCompare->setEnabled(on); }

void QPTarnbeckVersionHistoryDialog::ShowWindow() {
    show();
    raise();
    activateWindow();
}

std::unique_ptr<QMTarnbeckVersionHistoryDialog> QPTarnbeckVersionHistoryDialogFactory::Create() {
    return std::make_unique<QPTarnbeckVersionHistoryDialog>(nullptr);
}
