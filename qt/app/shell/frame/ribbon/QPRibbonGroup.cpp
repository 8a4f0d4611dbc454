/*
 * Lays out a ribbon group's widgets in one grid panel and swaps that panel for a single button
 * while the group is collapsed. The panel stays the same widget throughout: ShowPopup moves it
 * into a pop-up frame, and when that frame hides, an event filter has TakePanelBack bring it home.
 * A non-null fPopup means the panel is away. The group does not choose when to collapse: its owner
 * weighs WholeWidth and CollapsedWidth against the room there is and calls SetCollapsed.
 */
#include "QPRibbonGroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRows = 3;
constexpr int kCollapsedIconSize = 32;

// Closes the open group when the pop-up hides.
class PopupWatch : public QObject {
public:
    PopupWatch(QObject* parent, std::function<void()> hidden) : QObject(parent), fHidden(std::move(hidden)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && fHidden) fHidden();
        // False lets the hide event go on to the pop-up itself.
        return false;
    }

private:
    std::function<void()> fHidden;
};

}  // namespace

QPRibbonGroup::QPRibbonGroup(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RibbonGroup"));
    setAccessibleName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 2, 3, 1);
    column->setSpacing(1);
    fPanel = new QWidget(this);
    fPanel->setObjectName(QStringLiteral("RibbonGroupPanel"));
    fGrid = new QGridLayout(fPanel);
    fGrid->setContentsMargins(0, 0, 0, 0);
    fGrid->setHorizontalSpacing(2);
    fGrid->setVerticalSpacing(0);
    column->addWidget(fPanel, 1);
    fTitle = new QLabel(name, this);
    fTitle->setAlignment(Qt::AlignHCenter);
    fTitle->setEnabled(false);  // the quieter colour of a group's name
    column->addWidget(fTitle);
    fButton = new QToolButton(this);
    fButton->setObjectName(QStringLiteral("RibbonCollapsedGroup"));
    // The name with an arrow under it: a click opens the group.
    fButton->setText(name + QStringLiteral("\n\u25BE"));
    fButton->setToolTip(name);
    fButton->setAutoRaise(true);
    fButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fButton->setIconSize(QSize(kCollapsedIconSize, kCollapsedIconSize));
    fButton->setArrowType(Qt::NoArrow);
    fButton->hide();
    column->addWidget(fButton, 0, Qt::AlignHCenter | Qt::AlignTop);
    connect(fButton, &QToolButton::clicked, this, [this] { ShowPopup(); });
}

// fRow and fColumn name the next free cell. After two buttons they stand at row 2, column 0: a
// whole-column widget then skips to column 1 and the next button starts column 2. After three
// buttons the column has already advanced, so no empty column is left.
void QPRibbonGroup::Place(QWidget* widget, bool wholeColumn) {
    // Every row as high as a button, so that the rows of all groups line up.
    if (fGrid->rowCount() < kRows || fGrid->rowMinimumHeight(0) == 0) {
        QToolButton sample;
        sample.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        sample.setIconSize(QSize(16, 16));
        sample.setText(QStringLiteral("Xg"));
        for (int row = 0; row < kRows; ++row) fGrid->setRowMinimumHeight(row, sample.sizeHint().height());
    }
    if (wholeColumn) {
        if (fRow != 0) ++fColumn;
        fGrid->addWidget(widget, 0, fColumn, kRows, 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++fColumn;
        fRow = 0;
        return;
    }
    fGrid->addWidget(widget, fRow, fColumn, Qt::AlignLeft | Qt::AlignVCenter);
    if (++fRow == kRows) {
        fRow = 0;
        ++fColumn;
    }
}

// Worked out from size hints, not present widths, so it can be asked while the group is collapsed.
int QPRibbonGroup::WholeWidth() const {
    const QMargins margins = layout()->contentsMargins();
    return std::max(fPanel->sizeHint().width(), fTitle->sizeHint().width()) + margins.left() + margins.right() +
           2 * frameWidth();
}

int QPRibbonGroup::CollapsedWidth() const {
    const QMargins margins = layout()->contentsMargins();
    return fButton->sizeHint().width() + margins.left() + margins.right() + 2 * frameWidth();
}

void QPRibbonGroup::SetCollapsed(bool collapsed) {
    if (collapsed == fCollapsed) return;
    // Set before the pop-up is closed, as closing it runs TakePanelBack, which reads the new state
    // to show or hide the panel.
    fCollapsed = collapsed;
    if (!collapsed && fPopup) fPopup->close();
    // Looked for on collapsing, since the panel is still empty in the constructor; a picture once
    // found is kept.
    if (collapsed && fButton->icon().isNull()) {
        // The group's picture: its first button's.
        for (const QToolButton* button : fPanel->findChildren<QToolButton*>()) {
            // A blank picture is a transparent icon, not a null one, so the property is needed to
            // pass over it.
            if (button->icon().isNull() || button->property(kBlankPictureProperty).toBool()) continue;
            fButton->setIcon(button->icon());
            break;
        }
    }
    fPanel->setVisible(!collapsed);
    fTitle->setVisible(!collapsed);
    fButton->setVisible(collapsed);
}

QWidget* QPRibbonGroup::OpenPopup() const { return fPopup; }

void QPRibbonGroup::ShowPopup() {
    if (!fCollapsed || fPopup) return;
    fPopup = new QFrame(this, Qt::Popup);
    fPopup->setObjectName(QStringLiteral("RibbonGroupPopup"));
    fPopup->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(fPopup);
    column->setContentsMargins(4, 4, 4, 2);
    column->setSpacing(1);
    // This takes the panel out of the group's own layout and makes it the pop-up's child.
    column->addWidget(fPanel);
    auto* title = new QLabel(fTitle->text(), fPopup);
    title->setAlignment(Qt::AlignHCenter);
    title->setEnabled(false);
    column->addWidget(title);
    fPanel->show();
    // A command chosen in the group closes it, as a menu closes.
    QFrame* popup = fPopup;
    // A button whose click only opens its menu is left out; the menu's own signal closes the
    // group. With the pop-up as context, these connections end with it and do not pile up at each
    // opening.
    for (QAbstractButton* button : fPanel->findChildren<QAbstractButton*>())
        if (!qobject_cast<QToolButton*>(button) || !static_cast<QToolButton*>(button)->menu() ||
            static_cast<QToolButton*>(button)->popupMode() == QToolButton::MenuButtonPopup)
            connect(button, &QAbstractButton::clicked, popup, [popup] { popup->close(); });
    for (QMenu* menu : fPanel->findChildren<QMenu*>())
        connect(menu, &QMenu::triggered, popup, [popup] { popup->close(); });
    for (QComboBox* list : fPanel->findChildren<QComboBox*>())
        connect(list, &QComboBox::activated, popup, [popup] { popup->close(); });
    fPopup->installEventFilter(new PopupWatch(fPopup, [this] { TakePanelBack(); }));
    // Comes before the size is taken, so that changes it makes to the buttons count.
    if (fBeforeOpening) fBeforeOpening(*fPanel);
    fPopup->adjustSize();
    QPoint at = fButton->mapToGlobal(QPoint(0, fButton->height()));
    if (const QScreen* screen = fButton->screen()) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a pop-up 300 wide, x 1800 becomes 1619. The inner max
        // keeps the upper bound from falling below the lower when the pop-up is wider than the
        // screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - fPopup->width())));
        if (at.y() + fPopup->height() > area.bottom()) at.setY(fButton->mapToGlobal(QPoint(0, 0)).y() - fPopup->height());
    }
    fPopup->move(at);
    fPopup->show();
}

// The panel comes home when the pop-up closes; the pop-up goes later, as
// it is still in the middle of hiding.
void QPRibbonGroup::TakePanelBack() {
    if (!fPopup) return;
    QFrame* popup = fPopup;
    // Cleared first, so that a further hide event does nothing and the group can open again.
    fPopup = nullptr;
    // The panel must leave before the pop-up is deleted, or it would be destroyed with it.
    fPanel->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, fPanel, 1);
    // A change of parent hides a widget, so an expanded group has to show its panel again.
    fPanel->setVisible(!fCollapsed);
    popup->deleteLater();
}
