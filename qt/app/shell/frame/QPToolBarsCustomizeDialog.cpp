/*
 * Builds a modeless two-page dialog that edits the tool bars and the quick-access bar directly,
 * with no pending state to confirm. The constructor makes the pages first and fills the bar choice
 * after, because filling it already fires slots that use the other widgets. Picking a category
 * lists its commands, picking a bar lists its buttons, and the items of both lists carry the
 * command number as data. Add, Remove and Reset pass the change to the owner of the chosen bar and
 * then call ShowTarget, which reads the buttons back, so the list shows what the bar reports.
 */
#include "QPToolBarsCustomizeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "QMCommandIDs.h"
#include "QMSPCommandHndlr.h"
#include "QMSceneListPane.h"
#include "QMScriptPaneCommands.h"
#include "QMSplitLayout.h"
#include "QMTxCmdHandler.h"
#include "QPCommandButtons.h"
#include "QPCommandIcons.h"
#include "QPMenuResource.h"
#include "QPQuickAccessBar.h"
#include "QPToolbarManager.h"

namespace {

// Commands that only a button offers: their own texts.
struct TextOnly {
    int32_t command;
    const char* text;
};
const std::vector<TextOnly>& TextOnlyCommands() {
    // The order here is the order at the head of All Commands. The offset from kCardsAcrossFirst
    // is one less than the count in the text: + 7 reads "Cards Across - 8".
    static const std::vector<TextOnly> commands = {
        {QMCommandIDs::kCardsAcrossFirst, "Cards Across - 1"},
        {QMCommandIDs::kCardsAcrossFirst + 1, "Cards Across - 2"},
        {QMCommandIDs::kCardsAcrossFirst + 2, "Cards Across - 3"},
        {QMCommandIDs::kCardsAcrossFirst + 3, "Cards Across - 4"},
        {QMCommandIDs::kCardsAcrossFirst + 4, "Cards Across - 5"},
        {QMCommandIDs::kCardsAcrossFirst + 5, "Cards Across - 6"},
        {QMCommandIDs::kCardsAcrossFirst + 6, "Cards Across - 7"},
        {QMCommandIDs::kCardsAcrossFirst + 7, "Cards Across - 8"},
        {QMCommandIDs::kCardsAcrossLast, "Cards Across - 9"},
        {QMCommandIDs::kZoom75, "Zoom - 75%"},
        {QMCommandIDs::kZoom90, "Zoom - 90%"},
        {QMCommandIDs::kZoom100, "Zoom - 100%"},
        {QMCommandIDs::kZoom125, "Zoom - 125%"},
        {QMCommandIDs::kZoom150, "Zoom - 150%"},
        {QMCommandIDs::kZoom175, "Zoom - 175%"},
        {QMCommandIDs::kZoom200, "Zoom - 200%"},
        {QMCommandIDs::kZoom250, "Zoom - 250%"},
        {QMCommandIDs::kZoom300, "Zoom - 300%"},
        {QMCommandIDs::kSpaceBefore0, "Space Before - 0"},
        {QMCommandIDs::kSpaceBefore1, "Space Before - 1"},
        {QMCommandIDs::kSpaceBefore2, "Space Before - 2"},
        {QMCommandIDs::kSpaceBefore3, "Space Before - 3"},
    };
    return commands;
}

// The drop-downs, named for what they are rather than their command.
QString SpecialText(int32_t command) {
    // An empty string means that the command has no special name; CommandText then goes on to the
    // menu label.
    switch (command) {
        case QMCommandIDs::kElementList: return QStringLiteral("Element List");
        case QMCommandIDs::kZoomBox: return QStringLiteral("Zoom Box");
        default: return {};
    }
}

constexpr int32_t kCommandRole = Qt::UserRole;

}  // namespace

// Built once, on the first call, and shared from then on. The row of the category list is used as
// an index into this vector, so that list must be filled in the same order.
const std::vector<QPToolBarsCustomizeDialog::Category>& QPToolBarsCustomizeDialog::Categories() {
    static const std::vector<Category> categories = [] {
        std::vector<Category> made = {
            {"File",
             {QMCommandIDs::kNew, QMCommandIDs::kNewFromTemplate, QMCommandIDs::kOpen, QMCommandIDs::kSave,
              QMCommandIDs::kPrint, QMCommandIDs::kPrintPreview}},
            {"Edit",
             {QMCommandIDs::kUndo, QMCommandIDs::kRedo, QMCommandIDs::kCut, QMCommandIDs::kCopy, QMCommandIDs::kPaste,
              QMCommandIDs::kFind, QMCommandIDs::kFindNext}},
            {"View",
             {QMCommandIDs::kSplitVertically, QMCommandIDs::kSplitHorizontally, QMCommandIDs::kUnsplit,
              QMCommandIDs::kInvisibles, QMCommandIDs::kZoomBox}},
            {"Format",
             {QMCommandIDs::kAlignLeft,
              QMCommandIDs::kCenter,
              QMCommandIDs::kAlignRight,
              QMCommandIDs::kJustified,
              QMCommandIDs::kSingleSpace,
              QMCommandIDs::kOneAndHalfSpace,
              QMCommandIDs::kDoubleSpace,
              QMCommandIDs::kDualDialogue,
              QMCommandIDs::kBold,
              QMCommandIDs::kItalic,
              QMCommandIDs::kUnderline,
              QMCommandIDs::kStrikeout,
              QMCommandIDs::kToggleCase,
              QMCommandIDs::kHighlighter,
              QMCommandIDs::kRevertParagraph,
              QMCommandIDs::kElementList,
              QMCommandIDs::kElementSceneHeading,
              QMCommandIDs::kElementAction,
              QMCommandIDs::kElementCharacter,
              QMCommandIDs::kElementParenthetical,
              QMCommandIDs::kElementDialogue,
              QMCommandIDs::kElementTransition}},
            {"Document",
             {QMCommandIDs::kTitlePage, QMCommandIDs::kBookmarks, QMCommandIDs::kNewBookmark,
              QMCommandIDs::kPreviousBookmark, QMCommandIDs::kNextBookmark, QMCommandIDs::kNewScriptNote,
              QMCommandIDs::kNewScene, QMCommandIDs::kSendToScript}},
            {"Tools",
             {QMCommandIDs::kSpelling, QMCommandIDs::kThesaurus, QMCommandIDs::kNavigator, QMCommandIDs::kPlay,
              QMCommandIDs::kPause, QMCommandIDs::kStop, QMCommandIDs::kRewind, QMCommandIDs::kFastForward}},
            {"Production",
             {QMCommandIDs::kRevisionMode, QMCommandIDs::kMarkRevised, QMCommandIDs::kClearRevision,
              QMCommandIDs::kPreviousRevision, QMCommandIDs::kNextRevision}},
        };
        // All Commands: the text-only ones, then every command of the menus.
        Category all{"All Commands", {}};
        // Commands already listed under All Commands. One that stands in several menu entries is
        // taken at its first place only, and a text-only command that is also in a menu stays in
        // the leading group.
        std::set<int32_t> seen;
        for (const TextOnly& each : TextOnlyCommands())
            if (seen.insert(each.command).second) all.commands.push_back(each.command);
        for (const QPMenuEntry& entry : QPClassicMenu())
            if (entry.command > 0 && seen.insert(entry.command).second) all.commands.push_back(entry.command);
        made.push_back(std::move(all));
        return made;
    }();
    return categories;
}

// Tries the names in order, down to a last resort: the button-only text, the drop-down name, the
// menu label, then the bare number. kZoom150 stops at the first step with "Zoom - 150%"; a command
// 12345 known to none of them would be listed as "12345", so an item does not end up with an empty
// text.
QString QPToolBarsCustomizeDialog::CommandText(int32_t command) {
    for (const TextOnly& each : TextOnlyCommands())
        if (each.command == command) return QString::fromLatin1(each.text);
    if (const QString special = SpecialText(command); !special.isEmpty()) return special;
    const QString label = QPCommandMenuLabel(command);
    return label.isEmpty() ? QString::number(command) : label;
}

// Keeps references to both bar owners, so they must outlive the dialog. Since the dialog deletes
// itself on closing, it has to be created with new, and a plain pointer kept by the caller must
// not be used after that.
QPToolBarsCustomizeDialog::QPToolBarsCustomizeDialog(QPToolbarManager& toolbars, QPQuickAccessBar& quickAccess,
                                                     bool ribbonShown, QWidget* parent)
    : QDialog(parent), fToolbars(toolbars), fQuickAccess(quickAccess) {
    setObjectName(QStringLiteral("CustomizeDialog"));
    setWindowTitle(QStringLiteral("Customize"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* column = new QVBoxLayout(this);
    fPages = new QTabWidget(this);
    fPages->addTab(MakeCommandsPage(), QStringLiteral("&Commands"));
    fPages->addTab(MakeToolbarsPage(), QStringLiteral("&Toolbars"));
    column->addWidget(fPages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    column->addWidget(buttons);

    // The targets: the quick-access bar first while the ribbon shows.
    fTarget->addItem(QStringLiteral("Quick Access Toolbar"), kQuickAccessTarget);
    // The data of these entries is the toggle command of the tool bar, while the quick-access bar
    // uses 0. Target tells them apart by that number, so no toggle may be 0.
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
        fTarget->addItem(fToolbars.TitleOf(toggle), toggle);
    fTarget->setCurrentIndex(ribbonShown ? 0 : fTarget->findData(QMCommandIDs::kStandardToolbar));
    fCategories->setCurrentRow(0);
    // Called outright because setCurrentIndex emits nothing when the index does not change: the
    // first addItem has already made entry 0 current, and with the ribbon shown it stays there.
    ShowTarget();
    resize(560, 420);
}

// Leaves the bar choice empty and the categories without a current row. The constructor supplies
// both once the page exists, which sets off the first ShowTarget and ShowCategory.
QWidget* QPToolBarsCustomizeDialog::MakeCommandsPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    fCategories = new QListWidget(page);
    fCategories->setObjectName(QStringLiteral("CustomizeCategories"));
    for (const Category& category : Categories()) fCategories->addItem(QString::fromLatin1(category.name));
    fCommands = new QListWidget(page);
    fCommands->setObjectName(QStringLiteral("CustomizeCommands"));
    fTarget = new QComboBox(page);
    fTarget->setObjectName(QStringLiteral("CustomizeTarget"));
    fTargetButtons = new QListWidget(page);
    fTargetButtons->setObjectName(QStringLiteral("CustomizeTargetButtons"));
    fAdd = new QPushButton(QStringLiteral("&Add >>"), page);
    fRemove = new QPushButton(QStringLiteral("<< &Remove"), page);
    fReset = new QPushButton(QStringLiteral("R&eset"), page);
    // The buddy gets the focus when the label's access key is pressed, so the widgets must exist
    // before their labels.
    const auto label = [&](const char* text, QWidget* buddy) {
        auto* made = new QLabel(QString::fromLatin1(text), page);
        made->setBuddy(buddy);
        return made;
    };
    grid->addWidget(label("Cate&gories:", fCategories), 0, 0);
    grid->addWidget(label("Co&mmands:", fCommands), 0, 1);
    grid->addWidget(label("&Buttons of:", fTarget), 0, 3);
    grid->addWidget(fCategories, 1, 0, 4, 1);
    grid->addWidget(fCommands, 1, 1, 4, 1);
    grid->addWidget(fAdd, 2, 2);
    grid->addWidget(fRemove, 3, 2);
    grid->addWidget(fTarget, 1, 3);
    grid->addWidget(fTargetButtons, 2, 3, 2, 1);
    grid->addWidget(fReset, 4, 3);
    connect(fCategories, &QListWidget::currentRowChanged, this, [this](int row) { ShowCategory(row); });
    connect(fCommands, &QListWidget::currentRowChanged, this, [this] { EnableAdd(); });
    // Fires as early as the constructor's first addItem, which makes that entry current.
    // ShowTarget then touches fTargetButtons, fReset, fCommands and fAdd, so they must have been
    // created by that time.
    connect(fTarget, &QComboBox::currentIndexChanged, this, [this] { ShowTarget(); });
    connect(fAdd, &QPushButton::clicked, this, [this] { AddChosen(); });
    // A double click does not pass through the Add button and so ignores its disabled state;
    // AddChosen therefore repeats the check for plain commands.
    connect(fCommands, &QListWidget::itemDoubleClicked, this, [this] { AddChosen(); });
    connect(fRemove, &QPushButton::clicked, this, [this] { RemoveChosen(); });
    connect(fReset, &QPushButton::clicked, this, [this] { ResetTarget(); });
    return page;
}

QWidget* QPToolBarsCustomizeDialog::MakeToolbarsPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    fToolbarList = new QListWidget(page);
    fToolbarList->setObjectName(QStringLiteral("CustomizeToolbars"));
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle) {
        auto* item = new QListWidgetItem(fToolbars.TitleOf(toggle), fToolbarList);
        item->setData(kCommandRole, toggle);
        // isHidden tells the bar's own state. isVisible would also be false while the window
        // around the bar is not shown, and a bar that is switched on would then appear unchecked.
        // A toggle without a bar is listed unchecked.
        const QToolBar* bar = fToolbars.FindToolbar(toggle);
        item->setCheckState(bar && !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the loop, since setData and setCheckState above also emit itemChanged and
    // would show or hide the bars while the list is being filled.
    connect(fToolbarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (QToolBar* bar = fToolbars.FindToolbar(item->data(kCommandRole).toInt()))
            bar->setVisible(item->checkState() == Qt::Checked);
    });
    column->addWidget(new QLabel(QStringLiteral("Tool&bars:"), page));
    column->addWidget(fToolbarList);
    return page;
}

// The row is -1 when the category list has no current item; the command list is then left empty.
void QPToolBarsCustomizeDialog::ShowCategory(int row) {
    fCommands->clear();
    if (row < 0 || row >= int(Categories().size())) return;
    for (const int32_t command : Categories()[size_t(row)].commands) {
        auto* item = new QListWidgetItem(QPCommandIcon(command), CommandText(command), fCommands);
        item->setData(kCommandRole, command);
    }
    fCommands->setCurrentRow(0);
}

// With no current entry currentData is invalid and toInt gives 0, the same value as
// kQuickAccessTarget.
int32_t QPToolBarsCustomizeDialog::Target() const { return fTarget->currentData().toInt(); }

std::vector<int32_t> QPToolBarsCustomizeDialog::TargetCommands() const {
    return Target() == kQuickAccessTarget ? fQuickAccess.GetCommands() : fToolbars.GetCommands(Target());
}

void QPToolBarsCustomizeDialog::ShowTarget() {
    // The row is remembered across the rebuild and held within the new length. After the last of
    // five buttons is removed, keep is 4 and four items remain, so row 3 is selected and Remove
    // can be pressed again. An empty bar gives min(keep, -1), which is no selection.
    const int keep = fTargetButtons->currentRow();
    fTargetButtons->clear();
    for (const int32_t command : TargetCommands()) {
        auto* item = new QListWidgetItem(QPCommandIcon(command), CommandText(command), fTargetButtons);
        item->setData(kCommandRole, command);
    }
    fTargetButtons->setCurrentRow(std::min(keep, fTargetButtons->count() - 1));
    // The quick-access bar has no first set of buttons to go back to.
    fReset->setEnabled(Target() != kQuickAccessTarget);
    // A change of bar can alter whether the selected command is allowed, so Add is judged again.
    EnableAdd();
}

// The quick-access bar takes plain buttons only.
void QPToolBarsCustomizeDialog::EnableAdd() {
    const QListWidgetItem* chosen = fCommands->currentItem();
    const int32_t command = chosen ? chosen->data(kCommandRole).toInt() : 0;
    fAdd->setEnabled(chosen && (Target() != kQuickAccessTarget || QPQuickAccessBar::IsPlainCommand(command)));
}

void QPToolBarsCustomizeDialog::AddChosen() {
    const QListWidgetItem* chosen = fCommands->currentItem();
    if (!chosen) return;
    const int32_t command = chosen->data(kCommandRole).toInt();
    if (Target() == kQuickAccessTarget && !QPQuickAccessBar::IsPlainCommand(command)) return;
    if (Target() == kQuickAccessTarget)
        fQuickAccess.AddCommand(command);
    else
        fToolbars.AddCommand(Target(), command);
    ShowTarget();
    // Replaces the row that ShowTarget kept: the selection goes to the end of the list, or to -1
    // if the list is empty.
    fTargetButtons->setCurrentRow(fTargetButtons->count() - 1);
}

// Hands over the command number, not the row, so the bar's owner decides which button goes.
// ShowTarget then keeps the selection near the old place, which allows several buttons to be
// removed one after another.
void QPToolBarsCustomizeDialog::RemoveChosen() {
    const QListWidgetItem* chosen = fTargetButtons->currentItem();
    if (!chosen) return;
    const int32_t command = chosen->data(kCommandRole).toInt();
    if (Target() == kQuickAccessTarget)
        fQuickAccess.RemoveCommand(command);
    else
        fToolbars.RemoveCommand(Target(), command);
    ShowTarget();
}

void QPToolBarsCustomizeDialog::ResetTarget() {
    if (Target() == kQuickAccessTarget) return;
    fToolbars.ResetToolbar(Target());
    ShowTarget();
}
