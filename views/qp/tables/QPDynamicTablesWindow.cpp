/*
 * Hosts one live table at a time: ShowTab() tears down the current QMDynamic and builds another
 * for the chosen tab, so fDynamic is null until the window is first shown. Input reaches the
 * window in two ways. Qt signals drive the tabs and the filter delay, while Notify() receives
 * messages from the notification center and either posts a buffered message or calls
 * SelectScene(). Filter text typed by the user goes out as a posted message, whereas ShowTab()
 * hands it to a new table directly. Column layouts are saved before a table is dropped and when
 * the window hides.
 */
#include "QPDynamicTablesWindow.h"

#include <algorithm>

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QMCastListDynamicTableDelegate.h"
#include "QMCharacterPickerDlgFactory.h"
#include "QMDisplayMgr.h"
#include "QMDynamic.h"
#include "QMMessage.h"
#include "QMNavigatorNames.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMPreference.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneDynamicTableDelegate.h"
#include "QMScript.h"
#include "QMScriptNoteDynamicTableDelegate.h"
#include "QMTextDisplay.h"
#include "QMTypedMessages.h"
#include "QPConvert.h"
#include "QPDynamicTable.h"

namespace {

constexpr const char* kTextChanged = "Text Changed";
constexpr const char* kSelectionChanged = "Selection Did Change";
constexpr const char* kScriptChangedBuffered = "Buffered Script Changed Message";
constexpr const char* kSelectionBuffered = "Buffered Selected Scene Changed Message";

}  // namespace

QPDynamicTablesWindow::QPDynamicTablesWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("DynamicTablesWindow");
    setWindowTitle("Navigator");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    fFilter = new QLineEdit(this);
    fFilter->setObjectName("Filter");
    fFilter->setPlaceholderText("Search");
    fFilter->setClearButtonEnabled(true);
    layout->addWidget(fFilter);
    fTabs = new QTabWidget(this);
    // The order here fixes the tab indexes that ShowTab() tests: 0 for scenes, 1 for characters
    // and the rest for script notes. Reordering the names without changing ShowTab() would put the
    // wrong table under a title.
    for (std::string_view name : {QMNavigatorNames::kScenesPane, QMNavigatorNames::kCharactersPane,
                                  QMNavigatorNames::kScriptNotesPane}) {
        auto* page = new QWidget(fTabs);
        // Constructing the layout with the page as its parent installs it as the page's layout, so
        // page->layout() is not null on the next line or later in ShowTab().
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        fTabs->addTab(page, QPToQString(name));
    }
    layout->addWidget(fTabs);
    resize(560, 360);

    // The filter applies once typing pauses for a second.
    fFilterDelay.setSingleShot(true);
    fFilterDelay.setInterval(1000);
    // Starting a running timer restarts it, so each keystroke pushes the deadline back. Keys at 0,
    // 0.4 and 0.8 seconds give one filter update at about 1.8 seconds.
    connect(fFilter, &QLineEdit::textChanged, this, [this] { fFilterDelay.start(); });
    connect(&fFilterDelay, &QTimer::timeout, this, [this] {
        const QMGenericMessage message(QMDynamic::kUpdateFilter, QPFromQString(fFilter->text()));
        QMNotificationCenter::Instance()->PostMessage(QMNotification(message, nullptr));
    });
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index. No table is built during construction; showEvent() makes the first one.
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int index) { ShowTab(index); });

    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (const char* name : {kTextChanged, kSelectionChanged, QMMessageNames::kNavigatorSelectedScene,
                             QMMessageNames::kNavigateScene})
        center->AddObserver(this, name);
}

// The layout has to be saved while fDynamic still holds the table, hence before the reset.
QPDynamicTablesWindow::~QPDynamicTablesWindow() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    if (fDynamic) fDynamic->GetTable().SaveColumnLayout();
    fDynamic.reset();
}

void QPDynamicTablesWindow::Toggle() {
    if (isVisible()) {
        hide();
    } else {
        show();
        raise();
    }
}

void QPDynamicTablesWindow::showEvent(QShowEvent* event) {
    // First shown at the right of the main window, below its menus and
    // tool bars, where it hides the least of the pages.
    if (!fPlaced && parentWidget() != nullptr) {
        fPlaced = true;
        const QRect frame = parentWidget()->window()->geometry();
        // The position leaves 24 pixels at the right edge but never starts left of the main
        // window. With the main window at left 100 and 1200 wide, right() is 1299, so x is 1299 -
        // 560 - 24 = 715. At 500 wide the sum gives 15, and x becomes 100. fPlaced limits this to
        // one time, so a place the user picks later is kept.
        move(std::max(frame.left(), frame.right() - width() - 24), frame.top() + 90);
    }
    QWidget::showEvent(event);
    // Hiding does not drop the table, so a later show finds fDynamic set and builds nothing.
    if (!fDynamic) ShowTab(fTabs->currentIndex());
}

void QPDynamicTablesWindow::hideEvent(QHideEvent* event) {
    if (fDynamic) fDynamic->GetTable().SaveColumnLayout();
    QWidget::hideEvent(event);
}

// The old table's layout is kept, the new one made in the tab, its sort
// restored and its rows built with the current filter.
void QPDynamicTablesWindow::ShowTab(int index) {
    if (fDynamic) fDynamic->GetTable().SaveColumnLayout();
    // Dropped before the page is looked up: an index without a page, such as -1, leaves the window
    // with no table, which the other methods allow for by testing fDynamic.
    fDynamic.reset();
    QWidget* page = fTabs->widget(index);
    if (page == nullptr) return;
    QMDynamicTableDelegate* delegate = nullptr;
    if (index == 0) {
        delegate = new QMSceneDynamicTableDelegate;
    } else if (index == 1) {
        auto* cast = new QMCastListDynamicTableDelegate;
        // The factory is looked up when a character is asked for, not when the tab is built.
        // Without a factory the answer is an empty name.
        cast->SetCharacterPicker([](const std::string& title) {
            QMCharacterPickerDlgFactory* picker = QMCharacterPickerDlgFactory::Instance();
            return picker ? picker->PickCharacter(title) : std::string();
        });
        delegate = cast;
    } else {
        delegate = new QMScriptNoteDynamicTableDelegate;
    }
    auto* table = new QPDynamicTable(page, delegate);
    page->layout()->addWidget(table->GetListCtrl());
    fDynamic = std::make_unique<QMDynamic>(table);
    table->RestoreSort();
    table->SetFilterText(QPFromQString(fFilter->text()));
    fDynamic->RefreshScenes();
}

// Does nothing unless there is an active script pane, a table with a script and a valid scene at
// the index. The selection covers just the heading text: a heading of 14 characters at offset 120
// selects 120 to 134.
void QPDynamicTablesWindow::SelectScene(int32_t index, bool activate) {
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    QMTextDisplay* pane = display ? display->GetActiveTextDisplay() : nullptr;
    QMDynamicTable* table = fDynamic ? &fDynamic->GetTable() : nullptr;
    if (pane == nullptr || table == nullptr || table->GetScript() == nullptr) return;
    const QMScene scene = table->GetScript()->GetScene(index);
    if (!scene.IsValid()) return;
    const int32_t start = scene.GetHeadingOffset();
    const int32_t end = start + static_cast<int32_t>(scene.GetHeadingText().size());
    pane->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(start, end));
    if (!activate) return;
    // The script pane takes the keyboard, in the main window brought to
    // the front.
    if (parentWidget() != nullptr) parentWidget()->window()->activateWindow();
    pane->Activate();
}

// The two text and selection messages are told apart by name, the scene messages by their class. A
// dynamic_cast of a null message gives null, so a notification without a message falls through and
// is ignored.
void QPDynamicTablesWindow::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    if (name == kTextChanged) {
        // One rebuild once the edits pause, however many came.
        if (isVisible()) center->PostDeferredMessage(kScriptChangedBuffered, this);
    } else if (name == kSelectionChanged) {
        if (isVisible()) center->PostDeferredMessage(kSelectionBuffered, this);
    } else if (const auto* select = dynamic_cast<const QMSelectSceneMessage*>(notification.GetMessage())) {
        SelectScene(select->GetSceneIndex(), false);
    } else if (const auto* go = dynamic_cast<const QMNavigateSceneMessage*>(notification.GetMessage())) {
        SelectScene(go->GetSceneIndex(), true);
    }
}
