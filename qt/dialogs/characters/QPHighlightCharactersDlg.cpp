/*
 * Shows one row for each character with a highlight colour and a check box, and edits a copy of
 * the script's highlight list. The table asks GetCell for its contents and reports clicks through
 * RowClicked, which passes them on by column. Each change sets fModified and then calls Refresh,
 * which rebuilds the pictures, redraws the table and brings Display All into line. accept writes
 * the copy back and posts a message, but only when something was changed.
 */
#include "QPHighlightCharactersDlg.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "QMColorMenuMgrFactory.h"
#include "QMCommandIDs.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QPCListCtrl.h"
#include "QPConvert.h"
#include "QPOkCancelButtons.h"

namespace {

// These numbers must follow the order of the AddColumn calls, since RowClicked receives a column
// by position and ChooseColour uses one to find the cell.
enum Column { kName = 0, kColour = 1, kCheck = 2 };
// The two check box pictures come first in the image list, so row 0 has its swatch at 2 and row 3
// at 5.
constexpr int kFirstSwatchImage = 2;

// A rounded swatch of the colour with a small arrow beside it: the menu
// that opens on a click.
QPixmap SwatchImage(const QMColor& colour) {
    QPixmap pixmap(33, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(153, 153, 153));
    painter.setBrush(QPToQColor(colour));
    // The half-pixel offsets put the one-pixel outline on whole pixels, which keeps its straight
    // edges sharp under antialiasing.
    painter.drawRoundedRect(QRectF(0.5, 4.5, 21, 10), 5, 5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    // Four lines, each two pixels shorter than the one above, form the arrow: from 26 to 32 at
    // height 8, down to the single point 29 at height 11.
    for (int i = 0; i < 4; ++i) painter.drawLine(26 + i, 8 + i, 32 - i, 8 + i);
    return pixmap;
}

QPixmap CheckImage(bool on) {
    QPixmap pixmap(33, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(8, 2, 16, 16);
    // No widget stands behind the option, so its state is set by hand. Without State_Enabled the
    // style would draw the box as disabled.
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return pixmap;
}

// The characters who speak anywhere in the script, in byte order.
std::set<std::string> SpeakingCharacters(QMScript& script) {
    std::set<std::string> names;
    // The scene list has to be current before its scenes are counted and read.
    script.RebuildSceneListIfStale();
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        // Held in a local so that the entries stay alive throughout the inner loop. The set keeps
        // one name for a character who speaks in several scenes.
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            if (entry.speaking) names.insert(entry.name);
    }
    return names;
}

}  // namespace

// Starts from the stored list, keeps its order, and appends speaking characters not yet on it with
// the first swatch colour and the highlight off. Appending does not set fModified, so these rows
// alone do not cause anything to be stored.
QPHighlightCharactersDlg::QPHighlightCharactersDlg(QMSPText& text, QWidget* parent)
    : QDialog(parent), fText(text), fEntries(text.GetTextData().GetCastHighlights()) {
    setObjectName("HighlightCharacters");
    setWindowTitle("Highlight Characters");
    for (const std::string& name : SpeakingCharacters(text.GetScript()))
        if (std::ranges::none_of(fEntries, [&](const QMCastHighlight& e) { return e.name == name; }))
            fEntries.push_back({name, QMHighlightColourOf(QMCommandIDs::kHighlightSwatchFirst), false});

    auto* layout = new QVBoxLayout(this);
    fTable = new QPCListCtrl(this, this);
    fTable->setObjectName("characters");
    fTable->horizontalHeader()->hide();
    fTable->setSelectionMode(QAbstractItemView::SingleSelection);
    fTable->AddColumn(kCharacterColumn, 0);
    fTable->AddColumn(kColorColumn, 0);
    fTable->AddColumn(kCheckColumn, 0);
    fTable->SetColumnWidth(kCheckColumn, 33);
    fTable->SetColumnWidth(kColorColumn, 33);
    // The table gets the address of the member, so BuildImages refills that same vector and does
    // not replace it.
    fTable->SetImageList(&fImages);
    layout->addWidget(fTable);
    fDisplayAll = new QCheckBox("Display All", this);
    layout->addWidget(fDisplayAll);
    auto* buttons = QPOkCancelButtons(*this);
    layout->addWidget(buttons);
    // clicked comes only from the user. The setChecked in Refresh does not emit it, so bringing
    // the box into line cannot run SetAll.
    connect(fDisplayAll, &QCheckBox::clicked, this, [this](bool on) { SetAll(on); });
    resize(300, 340);
    // The name takes what the two pictures and a scroll bar leave.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A scroll bar 16 pixels wide leaves 300 - 40 - 16 - 72 = 172, and the width never goes below
    // 40.
    fTable->SetColumnWidth(kCharacterColumn, std::max(40, 300 - 40 - scrollBar - 72));
    Refresh();
}

// The third value of a cell is its picture's number, or -1 for a cell without one. A visible entry
// gives 1 in the check column, and the colour cell of row 3 gives 5.
QMDynamicTableCell QPHighlightCharactersDlg::GetCell(int32_t row, const std::string& columnTitle) {
    if (row < 0 || row >= static_cast<int32_t>(fEntries.size())) return {kCharacterColumn, "", -1};
    const QMCastHighlight& entry = fEntries[static_cast<size_t>(row)];
    if (columnTitle == kCheckColumn) return {columnTitle, "", entry.visible ? 1.0f : 0.0f};
    if (columnTitle == kColorColumn) return {columnTitle, "", static_cast<float>(row + kFirstSwatchImage)};
    if (columnTitle == kCharacterColumn) return {columnTitle, entry.name, -1};
    return {kCharacterColumn, "", -1};
}

// A click on the name does nothing. The row is passed on unchecked, as both methods test its range
// themselves.
void QPHighlightCharactersDlg::RowClicked(int32_t row, int32_t column) {
    if (column == kColour) ChooseColour(row);
    if (column == kCheck) ToggleRow(row);
}

void QPHighlightCharactersDlg::BuildImages() {
    fImages.clear();
    fImages.push_back(CheckImage(false));
    fImages.push_back(CheckImage(true));
    for (const QMCastHighlight& entry : fEntries) fImages.push_back(SwatchImage(entry.color));
}

void QPHighlightCharactersDlg::Refresh() {
    // The pictures are rebuilt before the redraw, because the cells refer to them by number and a
    // changed colour shows only through its new swatch.
    BuildImages();
    fTable->SetRowCount(static_cast<int32_t>(fEntries.size()));
    fTable->Redraw();
    // An empty list counts as not all on.
    const bool all = !fEntries.empty() && std::ranges::all_of(fEntries, &QMCastHighlight::visible);
    fDisplayAll->setChecked(all);
}

void QPHighlightCharactersDlg::ChooseColour(int row) {
    if (row < 0 || row >= static_cast<int>(fEntries.size())) return;
    // The reference is kept while the menu is open, which relies on fEntries not changing size
    // after the constructor.
    QMCastHighlight& entry = fEntries[static_cast<size_t>(row)];
    QMColorMenuMgrFactory* factory = QMColorMenuMgrFactory::Instance();
    std::unique_ptr<QMColorMenuMgr> menus = factory ? factory->Create() : nullptr;
    if (!menus) return;
    const QRect cell = fTable->visualRect(fTable->model()->index(row, kColour));
    // visualRect answers in viewport coordinates, so the viewport, not the table, converts the
    // point to the screen. It lies five pixels right of the cell's centre, towards the arrow.
    const QPoint at = fTable->viewport()->mapToGlobal(cell.center() + QPoint(5, 0));
    const QMColor chosen = menus->PickColour(QMPoint(at.x(), at.y()), entry.color);
    if (chosen == entry.color) return;
    entry.color = chosen;
    entry.visible = true;
    fModified = true;
    Refresh();
}

void QPHighlightCharactersDlg::ToggleRow(int row) {
    if (row < 0 || row >= static_cast<int>(fEntries.size())) return;
    fEntries[static_cast<size_t>(row)].visible = !fEntries[static_cast<size_t>(row)].visible;
    // Stays set once anything is toggled, so switching a row on and off again still counts as a
    // change.
    fModified = true;
    Refresh();
}

void QPHighlightCharactersDlg::SetAll(bool on) {
    for (QMCastHighlight& entry : fEntries) entry.visible = on;
    fModified = true;
    Refresh();
}

void QPHighlightCharactersDlg::accept() {
    if (fModified) {
        // Stored before the message is posted, so that a receiver reading the highlights finds the
        // new list.
        fText.GetTextData().GetCastHighlights() = fEntries;
        // The sender is the multi-page text the script pane shows.
        QMTxText* text = dynamic_cast<QMTxText*>(&fText.GetBase());
        QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, text);
    }
    QDialog::accept();
}

bool QPHighlightCharactersDlgFactory::RunHighlightCharactersDialog(QMSPText& text) {
    QPHighlightCharactersDlg dialog(text, QApplication::activeWindow());
    // True only for OK with a change, so a caller can tell an OK that stored nothing from one that
    // did.
    return dialog.exec() == QDialog::Accepted && dialog.IsModified();
}
