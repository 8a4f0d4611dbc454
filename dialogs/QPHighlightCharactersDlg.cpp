/*
 * Edits a copy of the script's highlight list in a table and writes it back only on OK. The
 * constructor fills the copy and adds speaking characters it lacks. Each edit changes the copy,
 * sets the modified flag and rebuilds the table through Refresh, so the cells are a mere picture
 * of the list. Row numbers are indexes into that list, which keeps its length and order while the
 * dialog is open.
 */
#include "QPHighlightCharactersDlg.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QMColorMenuMgrFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QPConvert.h"

namespace {

// These are the table's column positions; the click handler compares against them, so they must
// match the order in which Refresh fills the cells.
enum Column { kName = 0, kColour = 1, kCheck = 2 };

// A rounded swatch of the colour with a small arrow beside it: the menu
// that opens on a click.
QIcon SwatchIcon(const QMColor& colour) {
    QPixmap pixmap(33, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(153, 153, 153));
    painter.setBrush(QPToQColor(colour));
    // The half-pixel offsets put the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    painter.drawRoundedRect(QRectF(0.5, 4.5, 21, 10), 5, 5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    // Four shrinking lines make a downward triangle: the first runs from x 26 to 32 at y 8, the
    // last is the single point 29 at y 11.
    for (int i = 0; i < 4; ++i) painter.drawLine(26 + i, 8 + i, 32 - i, 8 + i);
    return QIcon(pixmap);
}

QIcon CheckIcon(bool on) {
    QPixmap pixmap(33, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(8, 2, 16, 16);
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    // The application's style paints the box, so it looks like a real check box although the cell
    // holds only an icon.
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return QIcon(pixmap);
}

// The characters who speak anywhere in the script, in byte order.
std::set<std::string> SpeakingCharacters(QMScript& script) {
    // The set drops the repeats of a character who speaks in several scenes.
    std::set<std::string> names;
    // The scene list must be current before scenes are counted and fetched by index, or newly
    // typed speakers could be missed.
    script.RebuildSceneListIfStale();
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            if (entry.speaking) names.insert(entry.name);
    }
    return names;
}

}  // namespace

// Stored highlights come first and keep their order, even for characters who no longer speak. With
// ANNA stored and ANNA and BOB speaking, the list becomes ANNA, BOB, and BOB gets the first swatch
// colour, switched off.
QPHighlightCharactersDlg::QPHighlightCharactersDlg(QMSPText& text, QWidget* parent)
    : QDialog(parent), fText(text), fEntries(text.GetTextData().GetCastHighlights()) {
    setObjectName("HighlightCharacters");
    setWindowTitle("Highlight Characters");
    for (const std::string& name : SpeakingCharacters(text.GetScript()))
        if (std::ranges::none_of(fEntries, [&](const QMCastHighlight& e) { return e.name == name; }))
            fEntries.push_back({name, QMHighlightColourOf(QMColorMenuID::kFirstSwatch), false});

    auto* layout = new QVBoxLayout(this);
    fTable = new QTableWidget(this);
    fTable->setColumnCount(3);
    fTable->horizontalHeader()->hide();
    fTable->verticalHeader()->hide();
    fTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    fTable->setSelectionMode(QAbstractItemView::SingleSelection);
    fTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fTable->setShowGrid(false);
    fTable->setIconSize(QSize(33, 20));
    fTable->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    fTable->setColumnWidth(kColour, 40);
    fTable->setColumnWidth(kCheck, 40);
    layout->addWidget(fTable);
    fDisplayAll = new QCheckBox("Display All", this);
    layout->addWidget(fDisplayAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fTable, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kColour) ChooseColour(row);
        if (column == kCheck) ToggleRow(row);
    });
    // The clicked signal comes from the user's action and not from setChecked, so Refresh can
    // update this box without setting off SetAll.
    connect(fDisplayAll, &QCheckBox::clicked, this, [this](bool on) { SetAll(on); });
    resize(300, 340);
    Refresh();
}

// Rebuilds every cell from the list. setItem deletes the item it replaces, so a pointer to a table
// item must not be kept across this call.
void QPHighlightCharactersDlg::Refresh() {
    fTable->setRowCount(static_cast<int>(fEntries.size()));
    for (int row = 0; row < fTable->rowCount(); ++row) {
        const QMCastHighlight& entry = fEntries[static_cast<size_t>(row)];
        fTable->setItem(row, kName, new QTableWidgetItem(QPToQString(entry.name)));
        fTable->setItem(row, kColour, new QTableWidgetItem(SwatchIcon(entry.color), QString()));
        fTable->setItem(row, kCheck, new QTableWidgetItem(CheckIcon(entry.visible), QString()));
        // The icon can't be read back as a value, so the on or off state is also kept as data on
        // the item.
        fTable->item(row, kCheck)->setData(Qt::UserRole, entry.visible);
    }
    // An empty list counts as not all on.
    const bool all = !fEntries.empty() && std::ranges::all_of(fEntries, &QMCastHighlight::visible);
    fDisplayAll->setChecked(all);
}

void QPHighlightCharactersDlg::ChooseColour(int row) {
    if (row < 0 || row >= static_cast<int>(fEntries.size())) return;
    QMCastHighlight& entry = fEntries[static_cast<size_t>(row)];
    QMColorMenuMgrFactory* factory = QMColorMenuMgrFactory::Instance();
    // Without a factory, or when it yields no menu, the click has no effect.
    std::unique_ptr<QMColorMenuMgr> menus = factory ? factory->Create() : nullptr;
    if (!menus) return;
    const QRect cell = fTable->visualItemRect(fTable->item(row, kColour));
    // visualItemRect answers in viewport coordinates, so the viewport and not the table must map
    // the point to the screen.
    const QPoint at = fTable->viewport()->mapToGlobal(cell.center() + QPoint(5, 0));
    const QMColor chosen = menus->PickColour(QMPoint(at.x(), at.y()), entry.color);
    // Returning here also leaves a switched-off highlight off; only a different colour turns it
    // on.
    if (chosen == entry.color) return;
    entry.color = chosen;
    entry.visible = true;
    fModified = true;
    Refresh();
}

void QPHighlightCharactersDlg::ToggleRow(int row) {
    if (row < 0 || row >= static_cast<int>(fEntries.size())) return;
    fEntries[static_cast<size_t>(row)].visible = !fEntries[static_cast<size_t>(row)].visible;
    // The flag records that an edit took place, not that the values differ: switching a row on and
    // off again still counts as modified.
    fModified = true;
    Refresh();
}

void QPHighlightCharactersDlg::SetAll(bool on) {
    for (QMCastHighlight& entry : fEntries) entry.visible = on;
    fModified = true;
    Refresh();
}

// The list is stored before the notification goes out, so that receivers reading the script find
// the new highlights.
void QPHighlightCharactersDlg::accept() {
    if (fModified) {
        fText.GetTextData().GetCastHighlights() = fEntries;
        // The sender is the multi-page text the script pane shows.
        QMTxText* text = dynamic_cast<QMTxText*>(&fText.GetBase());
        QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, text);
    }
    QDialog::accept();
}

// True means that OK was pressed and an edit was made; by then accept has already stored the list.
bool QPHighlightCharactersDlgFactory::RunHighlightCharactersDialog(QMSPText& text) {
    QPHighlightCharactersDlg dialog(text, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted && dialog.IsModified();
}
