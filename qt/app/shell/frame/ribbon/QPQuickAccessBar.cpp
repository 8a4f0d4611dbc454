/*
 * Keeps an ordered list of command numbers and shows a tool button for each, ahead of a menu
 * button that customizes or moves the bar. Edits change the list, rebuild the buttons and then
 * report through fChanged; Load skips that report, so reading stored settings does not count as a
 * change. Clicks go out through fRun, while fUpdate supplies the button states. The side of the
 * ribbon is just a flag here: fMoved tells the owner to do the moving.
 */
#include "QPQuickAccessBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

#include "QMCommandIDs.h"
#include "QPCommandIcons.h"

// fRun is called without a test, so it must hold a function; fUpdate and fLabel may be empty.
QPQuickAccessBar::QPQuickAccessBar(std::function<void(int32_t)> run, QPCommandUpdate update,
                                   std::function<QString(int32_t)> label, QWidget* parent)
    : QWidget(parent), fRun(std::move(run)), fUpdate(std::move(update)), fLabel(std::move(label)) {
    setObjectName(QStringLiteral("QuickAccessBar"));
    fRow = new QHBoxLayout(this);
    fRow->setContentsMargins(2, 0, 2, 0);
    fRow->setSpacing(1);
    fMenuButton = new QToolButton(this);
    fMenuButton->setObjectName(QStringLiteral("QuickAccessMenuButton"));
    fMenuButton->setAutoRaise(true);
    fMenuButton->setArrowType(Qt::DownArrow);
    fMenuButton->setToolTip(QStringLiteral("Customize Quick Access Toolbar"));
    fMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(fMenuButton);
    // Filled at each opening because the last entry depends on the side the bar is on at that
    // moment. Clearing first keeps the entries from piling up.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        connect(menu->addAction(QString::fromLatin1(QPQuickAccessTexts::kMoreCommands)), &QAction::triggered, this,
                [this] { fRun(QMCommandIDs::kCustomize); });
        menu->addSeparator();
        const char* place = fOnTop ? QPQuickAccessTexts::kShowBelow : QPQuickAccessTexts::kShowAbove;
        connect(menu->addAction(QString::fromLatin1(place)), &QAction::triggered, this, [this] { SetOnTop(!fOnTop); });
    });
    fMenuButton->setMenu(menu);
    fRow->addWidget(fMenuButton);
    fRow->addStretch(1);
    // As wide as its buttons: beside the tabs above the ribbon it would
    // otherwise be squeezed to nothing.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Decides what may become a button, for Load and AddCommand alike. Zero and negative numbers are
// refused along with the listed controls and menus.
bool QPQuickAccessBar::IsPlainCommand(int32_t command) {
    switch (command) {
        case QMCommandIDs::kElementList:      // the element list
        case QMCommandIDs::kZoomBox:          // the zoom box
        case QMCommandIDs::kHighlighter:      // the highlighter
        case QMCommandIDs::kCardsAcrossMenu:  // Cards Across, Alignment, Spacing, Space Before,
        case QMCommandIDs::kAlignmentMenu:    // Leading, Reports, Locking Tools: menus only
        case QMCommandIDs::kSpacingMenu:
        case QMCommandIDs::kSpaceBeforeMenu:
        case QMCommandIDs::kLeadingMenu:
        case QMCommandIDs::kReportsMenu:
        case QMCommandIDs::kLockingToolsMenu: return false;
        default: return command > 0;
    }
}

// Unfit commands and repeats are dropped and the first place is kept: plain commands A, B, A and
// then 0 load as A, B. The owner hears of a move only if the side differs, and after the buttons
// are rebuilt.
void QPQuickAccessBar::Load(const std::vector<int32_t>& commands, bool onTop) {
    fCommands.clear();
    for (const int32_t command : commands)
        if (IsPlainCommand(command) && !Contains(command)) fCommands.push_back(command);
    Rebuild();
    if (onTop != fOnTop) {
        fOnTop = onTop;
        if (fMoved) fMoved();
    }
}

bool QPQuickAccessBar::Contains(int32_t command) const {
    return std::find(fCommands.begin(), fCommands.end(), command) != fCommands.end();
}

// A new command goes to the end; one already present is ignored and reports no change.
void QPQuickAccessBar::AddCommand(int32_t command) {
    if (!IsPlainCommand(command) || Contains(command)) return;
    fCommands.push_back(command);
    Rebuild();
    Changed();
}

void QPQuickAccessBar::RemoveCommand(int32_t command) {
    if (!Contains(command)) return;
    fCommands.erase(std::remove(fCommands.begin(), fCommands.end(), command), fCommands.end());
    Rebuild();
    Changed();
}

// The flag is set before fMoved runs, so the owner reads the new side, and a nested call with the
// same value returns at once.
void QPQuickAccessBar::SetOnTop(bool onTop) {
    if (onTop == fOnTop) return;
    fOnTop = onTop;
    if (fMoved) fMoved();
    Changed();
}

void QPQuickAccessBar::Changed() {
    if (fChanged) fChanged();
}

// The buttons in the order of the list, before the bar's own menu button.
void QPQuickAccessBar::Rebuild() {
    // Deletion is deferred because a rebuild can start from a button's own click, through fRun.
    // Until then the old button is out of the layout and hidden, so it does not show beside its
    // successor.
    for (QToolButton* button : fButtons) {
        fRow->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    fButtons.clear();
    // Counting from 0 puts the buttons before the menu button and the stretch: three commands take
    // places 0 to 2 and the menu button moves to 3.
    int at = 0;
    for (const int32_t command : fCommands) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        // Its picture, or its label where it has none.
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(16, 16));
        // The caller's label comes first, then the general menu label, then the bare number, so a
        // button without a picture still has text.
        QString label = fLabel ? fLabel(command) : QString();
        if (label.isEmpty()) label = QPCommandMenuLabel(command);
        if (label.isEmpty()) label = QString::number(command);
        // The action belongs to its button and is deleted with it. Its property carries the
        // command number that FindButton and UpdateButtons read back.
        auto* action = new QAction(QPCommandIcon(command), label, button);
        action->setProperty(kQPButtonCommandProperty, command);
        action->setToolTip(label);
        connect(action, &QAction::triggered, button, [this, command] { fRun(command); });
        button->setDefaultAction(action);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, button, [this, button, command](const QPoint& at) {
            QMenu menu(button);
            QAction* remove = menu.addAction(QString::fromLatin1(QPQuickAccessTexts::kRemove));
            // Removing deletes the button: the menu is left first.
            if (menu.exec(button->mapToGlobal(at)) == remove)
                QMetaObject::invokeMethod(this, [this, command] { RemoveCommand(command); }, Qt::QueuedConnection);
        });
        fRow->insertWidget(at++, button);
        fButtons.push_back(button);
    }
    // The new actions start enabled, so their real states are fetched at once.
    UpdateButtons();
}

// Null when the command is not on the bar. The next Rebuild replaces the buttons, so the result
// should not be kept.
QToolButton* QPQuickAccessBar::FindButton(int32_t command) const {
    for (QToolButton* button : fButtons)
        if (button->defaultAction() && button->defaultAction()->property(kQPButtonCommandProperty).toInt() == command)
            return button;
    return nullptr;
}

// Relies on Rebuild giving each button a default action. Without fUpdate the states stay as they
// are.
void QPQuickAccessBar::UpdateButtons() {
    if (!fUpdate) return;
    for (QToolButton* button : fButtons) {
        QAction* action = button->defaultAction();
        QPUpdateCommandButton(action->property(kQPButtonCommandProperty).toInt(), action, nullptr, fUpdate);
    }
}
