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

#include "QMCommandUIObject.h"
#include "QPActiveElementList.h"
#include "QPCommandUIObject.h"
#include "QPHighlighterButton.h"
#include "QPQuickAccessBar.h"
#include "QPRibbonGroup.h"
#include "QPCommandIcons.h"

namespace {

constexpr int32_t kExit = 57665;
constexpr int32_t kPlay = 32790;
constexpr int32_t kPause = 32791;
constexpr int kPictureSize = 16;

// The ids of the buttons that only open a menu: Cards Across, Alignment,
// Spacing, Space Before, Leading, Reports and Locking Tools.
bool IsMenuOnly(int32_t id) { return id == 61606 || (id >= 61608 && id <= 61613); }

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
constexpr CornerButton kCornerButtons[] = {
    {33909, "Scenes"}, {33910, "ScriptNotes"}, {33911, "Characters"}, {34036, "Classic View"}};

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

    for (const TabSpec& spec : TabSpecs()) AddTab(spec.name);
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
    (this->*TabSpecs()[size_t(index)].build)(*tab);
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

// The tabs in order, each with what makes its groups. Only the shown tab's
// groups are made at the start; another tab's are made when it is first
// chosen (or a question needs them), so the start-up pays for one tab.
const std::vector<QPRibbonManager::TabSpec>& QPRibbonManager::TabSpecs() {
    static const std::vector<TabSpec> tabs = {
        {"&Home", &QPRibbonManager::BuildHomeTab},
        {"&File", &QPRibbonManager::BuildFileTab},
        {"&Edit", &QPRibbonManager::BuildEditTab},
        {"&View", &QPRibbonManager::BuildViewTab},
        {"For&mat", &QPRibbonManager::BuildFormatTab},
        {"&Insert", &QPRibbonManager::BuildInsertTab},
        {"&Document", &QPRibbonManager::BuildDocumentTab},
        {"&Tools", &QPRibbonManager::BuildToolsTab},
        {"&Production", &QPRibbonManager::BuildProductionTab},
        {"He&lp", &QPRibbonManager::BuildHelpTab},
    };
    return tabs;
}

void QPRibbonManager::BuildHomeTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "File");
    AddButton(*group, 57600, "New");
    AddButton(*group, 57601, "Open");
    AddButton(*group, 57603, "Save");
    AddButton(*group, 57607, "Print");
    group = AddGroup(tab, "Dictionary");
    AddButton(*group, 42837, "Spelling");
    AddButton(*group, 42838, "Thesaurus");
    group = AddGroup(tab, "Clipboard");
    AddButton(*group, 57635, "Cut");
    AddButton(*group, 57634, "Copy");
    AddButton(*group, 57637, "Paste");
    group = AddGroup(tab, "Undo/Redo");
    AddButton(*group, 57643, "Undo");
    AddButton(*group, 57644, "Redo");
    group = AddGroup(tab, "Script Elements");
    AddButton(*group, 42859, "New Scene");
    AddButton(*group, 32811, "Title Page");
    AddElementList(*group);
    group = AddGroup(tab, "Styles");
    AddButton(*group, 32909, "Bold");
    AddButton(*group, 32910, "Italic");
    AddButton(*group, 32911, "Underline");
    group = AddGroup(tab, "Window");
    AddButton(*group, 32847, "Unsplit Panels");
    AddButton(*group, 32845, "Split Vertically");
    AddButton(*group, 32846, "Split Horizontally");
    group = AddGroup(tab, "Navigator");
    AddButton(*group, 33909, "Scenes");
    AddButton(*group, 33910, "ScriptNotes");
    AddButton(*group, 33911, "Characters");
}

void QPRibbonManager::BuildFileTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "File");
    AddButton(*group, 57600, "New");
    AddButton(*group, 32801, "New from Template");
    AddButton(*group, 57601, "Open");
    AddButton(*group, 57602, "Close");
    group = AddGroup(tab, "Saving");
    AddButton(*group, 57603, "Save");
    AddButton(*group, 57604, "Save As");
    AddButton(*group, 33997, "Save As PDF");
    AddButton(*group, 32819, "Export");
    AddButton(*group, 50057, "Revert");
    AddButton(*group, 33668, "Backup");
    group = AddGroup(tab, "Printing");
    AddButton(*group, 57609, "Print Preview");
    AddButton(*group, 57607, "Print");
    group = AddGroup(tab, "Register");
    AddButton(*group, 32843, "ZUV");
}

void QPRibbonManager::BuildEditTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Undo/Redo");
    AddButton(*group, 57643, "Undo");
    AddButton(*group, 57644, "Redo");
    group = AddGroup(tab, "Clipboard");
    AddButton(*group, 57635, "Cut");
    AddButton(*group, 57634, "Copy");
    AddButton(*group, 57637, "Paste");
    group = AddGroup(tab, "Editing");
    AddButton(*group, 57632, "Delete");
    AddButton(*group, 50016, "Select All");
    AddButton(*group, 32773, "Select Scene");
    group = AddGroup(tab, "Find");
    AddButton(*group, 32820, "Find");
    AddButton(*group, 50050, "Go To");
    AddButton(*group, 32825, "Find Selection");
    AddButton(*group, 34030, "Replace Character");
}

void QPRibbonManager::BuildViewTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Script Views");
    AddButton(*group, 33793, "Normal View");
    AddButton(*group, 33789, "Page View");
    AddButton(*group, 33788, "Speed View");
    group = AddGroup(tab, "Hide/Show");
    AddButton(*group, 32877, "Show ScriptNotes");
    AddButton(*group, 50014, "Show Ruler");
    AddButton(*group, 32774, "Show Invisibles");
    group = AddGroup(tab, "View Scenes");
    AddButton(*group, 325, "Index Cards - Summary");
    AddButton(*group, 33792, "Index Cards - Script");
    AddMenuButton(*group, 61606, "Cards Across",
                  {{33012, "1"}, {33013, "2"}, {33014, "3"}, {33015, "4"}, {33016, "5"}, {33017, "6"}, {33018, "7"},
                   {33019, "8"}, {33020, "9"}});
    AddMenuButton(*group, 33920, "Scene View",
                  {{33921, "Show Action"}, {33923, "Show Scene Title"}, {33922, "Show Summary"}});
    group = AddGroup(tab, "Window");
    AddButton(*group, 32845, "Split Vertically");
    AddButton(*group, 32846, "Split Horizontally");
    AddButton(*group, 32848, "Swap Panels");
    AddButton(*group, 32847, "Unsplit Panels");
    AddButton(*group, kSwitchView, "Switch To Classic View");
}

void QPRibbonManager::BuildFormatTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Text");
    AddButton(*group, 50022, "Font");
    AddButton(*group, 34028, "Highlight Characters");
    fHighlighter = new QPHighlighterButton(fRun, &group->Panel());
    group->Place(fHighlighter);
    group = AddGroup(tab, "Elements");
    AddButton(*group, 32866, "Elements Settings");
    AddButton(*group, 34000, "Cast List Element Options");
    AddButton(*group, 33051, "Dual Dialogue");
    AddElementList(*group);
    group = AddGroup(tab, "Paragraph");
    AddMenuButton(*group, 61608, "Alignment", {{32797, "Left"}, {32798, "Centered"}, {32799, "Right"}, {32802, "Justified"}});
    AddMenuButton(*group, 61609, "Spacing", {{32805, "1"}, {33676, "1.5"}, {32806, "2"}});
    AddMenuButton(*group, 61610, "Space Before",
                  {{50023, "0"}, {50024, "1"}, {50025, "2"}, {50026, "3"}, {0, nullptr}, {50027, "Other..."}});
    AddMenuButton(*group, 61611, "Leading", {{33925, "Very Tight"}, {33926, "Tight"}, {33927, "Regular"}, {33928, "Loose"}});
}

void QPRibbonManager::BuildInsertTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Insert");
    AddButton(*group, 50051, "Page Break");
    AddButton(*group, 32876, "ScriptNote");
    AddButton(*group, 34039, "General Note");
    AddButton(*group, 32815, "Label");
    AddButton(*group, 32932, "Bookmark");
    AddButton(*group, 34002, "Non-Speaking Character");
    group = AddGroup(tab, "Scenes");
    AddButton(*group, 42859, "New Scene");
    AddButton(*group, 33995, "Send to Script");
}

void QPRibbonManager::BuildDocumentTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Page Setup");
    AddButton(*group, 50013, "Page Layout");
    AddButton(*group, 50015, "Header and Footer");
    AddButton(*group, 32804, "Mores and Continueds");
    AddButton(*group, 34029, "Watermark");
    AddButton(*group, 32811, "Title Page");
    group = AddGroup(tab, "Extras");
    AddButton(*group, 32869, "Typefill");
    AddButton(*group, 32873, "Macros");
    AddButton(*group, 32931, "Bookmarks");
}

void QPRibbonManager::BuildToolsTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Dictionary");
    AddButton(*group, 42837, "Spelling");
    AddButton(*group, 42838, "Thesaurus");
    group = AddGroup(tab, "Speech Control");
    ShowPauseOn(*AddButton(*group, kPlay, "Play"));
    AddButton(*group, 33681, "Stop");
    AddButton(*group, 32793, "Rewind");
    AddButton(*group, 33684, "Fast Forward");
    AddButton(*group, 32835, "Assign Voices");
    group = AddGroup(tab, "Tools");
    AddMenuButton(*group, 61612, "Reports",
                  {{32818, "Scene Report"},
                   {33711, "Location Report"},
                   {0, nullptr},
                   {32833, "Character Report"},
                   {33712, "Cast Report"},
                   {0, nullptr},
                   {42826, "Script Report"},
                   {42819, "ScriptNote Report"},
                   {33713, "Statistics Report"}});
    AddButton(*group, 32844, "Names Database");
    AddButton(*group, 32831, "Reformat");
    AddButton(*group, 33759, "Format Assistant");
    AddButton(*group, 33758, "Script Compare");
    AddButton(*group, 33908, "Show Navigator");
    AddButton(*group, 350, "Host Session");
    AddButton(*group, 351, "Join Session");
    AddButton(*group, 50008, "Options");
}

void QPRibbonManager::BuildProductionTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Scenes");
    AddButton(*group, 32863, "Scene Numbers");
    AddButton(*group, 42816, "Edit Scene Number");
    AddButton(*group, 33710, "Omit Scene");
    group = AddGroup(tab, "Revisions");
    AddButton(*group, 32862, "Revisions Setup");
    AddButton(*group, 32860, "Revision Mode");
    AddButton(*group, 32859, "Mark Revised");
    AddButton(*group, 32858, "Clear Revised");
    AddButton(*group, 32884, "Next Revision");
    AddButton(*group, 32885, "Previous Revision");
    group = AddGroup(tab, "Locked Pages");
    AddButton(*group, 33689, "Lock Pages");
    AddButton(*group, 33690, "Unlock \"A\" Pages");
    AddButton(*group, 33691, "Unlock All Pages");
    AddMenuButton(*group, 61613, "Locking Tools",
                  {{33692, "Relock Pages"},
                   {33693, "Adjust Locked Page"},
                   {33688, "Edit Page Number"},
                   {0, nullptr},
                   {33694, "Lock New Page"},
                   {33695, "Unlock Page"}});
}

void QPRibbonManager::BuildHelpTab(QWidget& tab) {
    QPRibbonGroup* group = AddGroup(tab, "Help");
    AddButton(*group, 57667, "Quillmate Help");
    AddMenuButton(*group, 0, "Tutorial Files", {{34011, "Outline"}, {34012, "Script"}, {34013, "Shooting Script"}});
    AddButton(*group, 50052, "www.quillmate.com");
    AddButton(*group, 50056, "Check for Updates");
    AddButton(*group, 33703, "Submit Feedback");
    AddButton(*group, 50053, "Customer Support");
    AddButton(*group, 57664, "About Quillmate");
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
                                     const std::vector<SubItem>& items) {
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
    for (const SubItem& item : items) {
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
    connect(exit, &QAction::triggered, &menu, [this] { fRun(kExit); });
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
        QPUpdateCommandButton(QPHighlighterButton::kHighlighter, nullptr, fHighlighter, fUpdate);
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
