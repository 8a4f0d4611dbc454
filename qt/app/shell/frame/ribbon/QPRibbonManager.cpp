#include "QPRibbonManager.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QPActiveElementList.h"
#include "QPCommandUIObject.h"
#include "QPHighlighterButton.h"
#include "QPQuickAccessBar.h"
#include "QPRibbonGroup.h"
#include "QPCommandIcons.h"

namespace {

using QMCommandIDs::kPause;
using QMCommandIDs::kPlay;
constexpr int kPictureSize = 16;

// The ids of the buttons that only open a menu: Cards Across, Alignment,
// Spacing, Space Before, Leading, Reports and Locking Tools.
bool IsMenuOnly(int32_t id) {
    return id == QMCommandIDs::kCardsAcrossMenu ||
           (id >= QMCommandIDs::kAlignmentMenu && id <= QMCommandIDs::kLockingToolsMenu);
}

// Where a command has no picture: the room of one, so that the labels of a
// column line up.
QIcon BlankPicture() {
    static const QIcon blank = [] {
        QPixmap pixmap(kPictureSize, kPictureSize);
        pixmap.fill(Qt::transparent);
        return QIcon(pixmap);
    }();
    return blank;
}

// The buttons right of the tabs: the navigator's three tables and the
// switch to the classic view.
struct CornerButton {
    int32_t command;
    const char* label;
};
constexpr CornerButton kCornerButtons[] = {{QMCommandIDs::kSceneNavigator, "Scenes"},
                                           {QMCommandIDs::kScriptNoteNavigator, "ScriptNotes"},
                                           {QMCommandIDs::kCharacterNavigator, "Characters"},
                                           {QMCommandIDs::kSwitchView, "Classic View"}};

}  // namespace

QPRibbonManager::QPRibbonManager(std::function<void(int32_t)> run, QPCommandUpdate update, std::function<QPChildFrame*()> active,
                   std::function<std::vector<std::string>()> recent, int32_t firstRecent, QWidget* parent)
    : QWidget(parent),
      fRun(std::move(run)),
      fUpdate(std::move(update)),
      fActive(std::move(active)),
      fRecent(std::move(recent)),
      fFirstRecent(firstRecent) {
    setObjectName(QStringLiteral("Ribbon"));
    fColumn = new QVBoxLayout(this);
    fColumn->setContentsMargins(2, 2, 2, 0);
    fColumn->setSpacing(1);
    auto* row = new QHBoxLayout;
    fRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    fColumn->addLayout(row);

    // The Quillmate button: the recent documents, then Exit.
    auto* application = new QToolButton(this);
    application->setObjectName(QStringLiteral("RibbonApplicationButton"));
    application->setText(QStringLiteral("Quillmate"));
    application->setPopupMode(QToolButton::InstantPopup);
    auto* applicationMenu = new QMenu(application);
    connect(applicationMenu, &QMenu::aboutToShow, this, [this, applicationMenu] { ShowRecentDocuments(*applicationMenu); });
    application->setMenu(applicationMenu);
    row->addWidget(application, 0, Qt::AlignTop);
    fQuickAccess = new QPQuickAccessBar(fRun, fUpdate, [this](int32_t command) { return LabelOf(command); }, this);
    fQuickAccess->SetMoved([this] { PlaceQuickAccess(); });
    PlaceQuickAccess();

    fTabs = new QTabWidget(this);
    fTabs->setObjectName(QStringLiteral("RibbonTabs"));
    fTabs->setDocumentMode(true);
    fTabs->setUsesScrollButtons(true);
    row->addWidget(fTabs, 1);

    fCorner = new QWidget(fTabs);
    auto* corner = new QHBoxLayout(fCorner);
    corner->setContentsMargins(0, 0, 0, 0);
    corner->setSpacing(0);
    for (const CornerButton& button : kCornerButtons)
        corner->addWidget(MakeButton(fCorner, button.command, QString::fromLatin1(button.label), false));
    fTabs->setCornerWidget(fCorner, Qt::TopRightCorner);

    for (const QPRibbonTabs::Tab& spec : QPRibbonTabs::All()) AddTab(spec.name);
    FillTab(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A tab coming to the front gets its groups first, then shows its
    // buttons' states at once.
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int index) {
        FillTab(index);
        UpdateButtons();
    });
}

// A tab whose groups do not fit even collapsed scrolls sideways.
void QPRibbonManager::AddTab(const char* name) {
    auto* scroller = new QScrollArea(fTabs);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Until its groups are made, an empty page, which asks for no size
    // (an empty scroller would ask for a large one).
    scroller->setWidget(new QWidget);
    // Its groups are fitted to it whenever its width changes.
    scroller->installEventFilter(this);
    fTabs->addTab(scroller, QString::fromLatin1(name));
    fTabFilled.push_back(false);
}

// The groups are made before the tab takes them, so that the scroller
// shows them whole even when the tab shows already.
void QPRibbonManager::FillTab(int index) {
    if (index < 0 || index >= int(fTabFilled.size()) || fTabFilled[size_t(index)]) return;
    fTabFilled[size_t(index)] = true;
    auto* scroller = static_cast<QScrollArea*>(fTabs->widget(index));
    auto* tab = new QWidget;
    auto* groups = new QHBoxLayout(tab);
    groups->setContentsMargins(2, 2, 2, 2);
    groups->setSpacing(2);
    groups->addStretch(1);
    BuildTab(*tab, QPRibbonTabs::All()[size_t(index)].rows);
    scroller->setWidget(tab);
    // The tabs share one height, the highest made so far (they are all as
    // high as three rows of buttons and a group's name).
    const int height = tab->sizeHint().height();
    if (height > fTabHeight) {
        fTabHeight = height;
        for (int i = 0; i < fTabs->count(); ++i)
            if (fTabFilled[size_t(i)] && i != index) FitTab(i);
    }
    FitTab(index);
}

std::vector<QPRibbonGroup*> QPRibbonManager::Groups(int index) {
    FillTab(index);
    std::vector<QPRibbonGroup*> groups;
    auto* scroller = qobject_cast<QScrollArea*>(fTabs->widget(index));
    QWidget* tab = scroller ? scroller->widget() : nullptr;
    if (!tab) return groups;
    for (int i = 0; i < tab->layout()->count(); ++i)
        if (auto* group = dynamic_cast<QPRibbonGroup*>(tab->layout()->itemAt(i)->widget())) groups.push_back(group);
    return groups;
}

void QPRibbonManager::FitTab(int index) {
    if (index < 0 || index >= int(fTabFilled.size()) || !fTabFilled[size_t(index)]) return;
    auto* scroller = static_cast<QScrollArea*>(fTabs->widget(index));
    const std::vector<QPRibbonGroup*> groups = Groups(index);
    const auto* row = static_cast<QHBoxLayout*>(scroller->widget()->layout());
    const QMargins margins = row->contentsMargins();
    int needed = margins.left() + margins.right() + row->spacing() * std::max(0, int(groups.size()) - 1);
    std::vector<int> whole, collapsed;
    for (QPRibbonGroup* group : groups) {
        whole.push_back(group->WholeWidth());
        collapsed.push_back(group->CollapsedWidth());
        needed += whole.back();
    }
    // The rightmost groups give way first, as far as that helps.
    const int available = scroller->width();
    std::vector<bool> collapse(groups.size(), false);
    for (size_t k = groups.size(); k-- > 0 && needed > available;) {
        if (collapsed[k] >= whole[k]) continue;
        needed -= whole[k] - collapsed[k];
        collapse[k] = true;
    }
    for (size_t k = 0; k < groups.size(); ++k) groups[k]->SetCollapsed(collapse[k]);
    // One height whatever the width: a tab that cannot fit even so (a
    // window narrower than its status bar allows) scrolls within it.
    scroller->setFixedHeight(fTabHeight);
}

bool QPRibbonManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const int index = fTabs->indexOf(static_cast<QWidget*>(watched));
        auto* resize = static_cast<QResizeEvent*>(event);
        if (index >= 0 && resize->size().width() != resize->oldSize().width()) FitTab(index);
    }
    return QWidget::eventFilter(watched, event);
}

void QPRibbonManager::FillAllTabs() {
    for (int i = 0; i < fTabs->count(); ++i) FillTab(i);
}

// A tab's groups, in the order of its rows, each group followed by what it
// holds.
void QPRibbonManager::BuildTab(QWidget& tab, std::span<const QPRibbonTabs::Row> rows) {
    using Kind = QPRibbonTabs::Row::Kind;
    QPRibbonGroup* group = nullptr;
    for (const QPRibbonTabs::Row& row : rows) {
        if (row.kind == Kind::kGroup) {
            group = AddGroup(tab, row.label);
            continue;
        }
        if (!group) continue;
        switch (row.kind) {
            case Kind::kButton: ShowPauseOn(*AddButton(*group, row.command, row.label)); break;
            case Kind::kMenuButton: AddMenuButton(*group, row.command, row.label, row.items); break;
            case Kind::kElementList: AddElementList(*group); break;
            case Kind::kHighlighter:
                fHighlighter = new QPHighlighterButton(fRun, &group->Panel());
                group->Place(fHighlighter);
                break;
            case Kind::kGroup: break;
        }
    }
}

// A group at the end of the tab's row of groups.
QPRibbonGroup* QPRibbonManager::AddGroup(QWidget& tab, const char* name) {
    auto* group = new QPRibbonGroup(QString::fromLatin1(name), &tab);
    group->SetBeforeOpening([this](QWidget& panel) { UpdateArea(panel); });
    auto* groups = static_cast<QHBoxLayout*>(tab.layout());
    groups->insertWidget(groups->count() - 1, group);
    return group;
}

QToolButton* QPRibbonManager::MakeButton(QWidget* parent, int32_t command, const QString& label, bool picture) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    auto* action = new QAction(label, button);
    if (picture) {
        // A small picture beside the label; a blank one where the command
        // has none, so that the labels of a column line up.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kPictureSize, kPictureSize));
        const QIcon icon = QPCommandIcon(command);
        action->setIcon(icon.isNull() ? BlankPicture() : icon);
        button->setProperty(kBlankPictureProperty, icon.isNull());
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    action->setProperty(kQPButtonCommandProperty, command);
    const QString menuLabel = QPCommandMenuLabel(command);
    action->setToolTip(menuLabel.isEmpty() ? label : menuLabel);
    // The command is read as the button is clicked: Play becomes Pause.
    connect(action, &QAction::triggered, button,
            [this, action] { fRun(action->property(kQPButtonCommandProperty).toInt()); });
    button->setDefaultAction(action);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, button, [this, button, action](const QPoint& at) {
        const int32_t command = action->property(kQPButtonCommandProperty).toInt();
        QMenu menu(button);
        QAction* add = menu.addAction(QString::fromLatin1(QPQuickAccessTexts::kAdd));
        add->setEnabled(!fQuickAccess->Contains(command));
        if (menu.exec(button->mapToGlobal(at)) == add) fQuickAccess->AddCommand(command);
    });
    return button;
}

QString QPRibbonManager::LabelOf(int32_t command) {
    const auto find = [&]() -> QString {
        for (QToolButton* button : fTabs->findChildren<QToolButton*>()) {
            const QAction* action = button->defaultAction();
            if (action && action->property(kQPButtonCommandProperty).toInt() == command) return action->text();
        }
        return {};
    };
    if (const QString label = find(); !label.isEmpty()) return label;
    // The button may sit on a tab not made yet.
    FillAllTabs();
    return find();
}

// Above the ribbon the bar stands beside the Quillmate button, at the top
// of the tabs' row, so the button keeps the window's top left corner;
// below, it has a row of its own under the ribbon.
void QPRibbonManager::PlaceQuickAccess() {
    fColumn->removeWidget(fQuickAccess);
    fRow->removeWidget(fQuickAccess);
    if (fQuickAccess->IsOnTop())
        fRow->insertWidget(1, fQuickAccess, 0, Qt::AlignTop);
    else
        fColumn->addWidget(fQuickAccess);
}

QToolButton* QPRibbonManager::AddButton(QPRibbonGroup& group, int32_t command, const char* label) {
    QToolButton* button = MakeButton(&group.Panel(), command, QString::fromLatin1(label), true);
    group.Place(button);
    return button;
}

QToolButton* QPRibbonManager::AddMenuButton(QPRibbonGroup& group, int32_t command, const char* label,
                                     std::span<const QPRibbonTabs::Item> items) {
    QToolButton* button = nullptr;
    if (command > 0 && !IsMenuOnly(command)) {
        button = MakeButton(&group.Panel(), command, QString::fromLatin1(label), true);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    } else {
        // A menu of its own, named by the menu-button id.
        button = new QToolButton(&group.Panel());
        button->setAutoRaise(true);
        button->setText(QString::fromLatin1(label));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kPictureSize, kPictureSize));
        // A menu without a command of its own (Tutorial Files) shows its
        // first item's picture.
        QIcon icon = QPCommandIcon(command);
        if (icon.isNull() && !items.empty()) icon = QPCommandIcon(items.front().command);
        button->setIcon(icon.isNull() ? BlankPicture() : icon);
        button->setProperty(kBlankPictureProperty, icon.isNull());
        button->setPopupMode(QToolButton::InstantPopup);
    }
    auto* menu = new QMenu(button);
    for (const QPRibbonTabs::Item& item : items) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QPCommandIcon(item.command), QString::fromLatin1(item.label));
        QPCommandUIObject::SetCommandId(*action, item.command);
        const int32_t id = item.command;
        connect(action, &QAction::triggered, menu, [this, id] { fRun(id); });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    button->setMenu(menu);
    group.Place(button);
    return button;
}

void QPRibbonManager::AddElementList(QPRibbonGroup& group) {
    auto* elements = new QPActiveElementList(fActive, &group.Panel());
    group.Place(elements, true);
    fElementLists.push_back(elements);
}

void QPRibbonManager::ShowRecentDocuments(QMenu& menu) {
    menu.clear();
    QAction* heading = menu.addSection(QStringLiteral("Recent Documents"));
    heading->setEnabled(false);
    const std::vector<std::string> recent = fRecent ? fRecent() : std::vector<std::string>{};
    for (size_t k = 0; k < recent.size(); ++k) {
        QAction* action = menu.addAction(QString::fromStdString(recent[k]));
        const int32_t command = fFirstRecent + int32_t(k);
        connect(action, &QAction::triggered, &menu, [this, command] { fRun(command); });
    }
    menu.addSeparator();
    QAction* exit = menu.addAction(QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, &menu, [this] { fRun(QMCommandIDs::kExit); });
}

void QPRibbonManager::UpdateMenu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const int32_t command = QPCommandUIObject::CommandIdOf(*action);
        if (command != 0) QPUpdateCommandButton(command, action, nullptr, fUpdate);
    }
}

QToolButton* QPRibbonManager::FindButton(int32_t command) const {
    QToolButton* found = nullptr;
    for (QWidget* area : {fTabs->currentWidget(), fCorner}) {
        if (!area) continue;
        for (QToolButton* button : area->findChildren<QToolButton*>()) {
            const QAction* action = button->defaultAction();
            if (!action || action->property(kQPButtonCommandProperty).toInt() != command) continue;
            // One in sight first: the tab may be scrolled past it.
            if (!button->visibleRegion().isEmpty()) return button;
            if (!found) found = button;
        }
    }
    return found;
}

void QPRibbonManager::UpdateButtons() {
    if (!isVisible()) return;
    fQuickAccess->UpdateButtons();
    for (QWidget* area : {fTabs->currentWidget(), fCorner})
        if (area) UpdateArea(*area);
    // A collapsed group open under its button.
    for (QPRibbonGroup* group : Groups(fTabs->currentIndex()))
        if (group->OpenPopup()) UpdateArea(group->Panel());
}

void QPRibbonManager::UpdateArea(QWidget& area) {
    for (QToolButton* button : area.findChildren<QToolButton*>()) {
        QAction* action = button->defaultAction();
        const int32_t command = action ? action->property(kQPButtonCommandProperty).toInt() : 0;
        // The highlighter's own buttons carry no command property.
        if (command != 0) QPUpdateCommandButton(command, action, nullptr, fUpdate);
    }
    for (QPActiveElementList* elements : fElementLists)
        if (area.isAncestorOf(elements)) elements->Refresh();
    if (fHighlighter && area.isAncestorOf(fHighlighter))
        QPUpdateCommandButton(QMCommandIDs::kHighlighter, nullptr, fHighlighter, fUpdate);
}

void QPRibbonManager::ShowPause(bool pause) {
    if (pause == fShowsPause) return;
    fShowsPause = pause;
    // The button may sit on a tab not made yet: it is made showing this.
    for (QToolButton* button : fTabs->findChildren<QToolButton*>()) ShowPauseOn(*button);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("RibbonGroupPopup") && isAncestorOf(top->parentWidget()))
            for (QToolButton* button : top->findChildren<QToolButton*>()) ShowPauseOn(*button);
}

void QPRibbonManager::ShowPauseOn(QToolButton& button) const {
    QAction* action = button.defaultAction();
    const int32_t command = action ? action->property(kQPButtonCommandProperty).toInt() : 0;
    const int32_t from = fShowsPause ? kPlay : kPause;
    if (command != from) return;
    const int32_t to = fShowsPause ? kPause : kPlay;
    const QString label = QString::fromLatin1(fShowsPause ? "Pause" : "Play");
    action->setProperty(kQPButtonCommandProperty, to);
    action->setText(label);
    action->setToolTip(label);
    action->setIcon(QPCommandIcon(to));
}
