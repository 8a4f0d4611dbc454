/*
 * Builds and runs the main window: menus, accelerators, the document area and the status bar. Menu
 * items and shortcut keys both end in DoCommand, which hands the command to a route set up with
 * this frame and a function that finds the active document window. Item states take the same route
 * through UpdateCommand, asked each time a menu is about to open. RunFrameCommand and
 * UpdateFrameCommand hold the frame's own answers. Closing the window lists the open documents,
 * closes them, and stores the placement only if none stays open.
 */
#include "QPMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "QMApp.h"
#include "QMCommandUIObject.h"
#include "QMException.h"
#include "QMWindowPlacement.h"
#include "QMWorkspace.h"
#include "QPCommandTarget.h"
#include "QPCommandUIObject.h"
#include "QPConvert.h"
#include "QPDocumentWindows.h"
#include "QPFindGotoDialog.h"
#include "QPMenuResource.h"
#include "QPSaveAsDialogFactory.h"
#include "QPStatusBar.h"

namespace {

// Set as the last step of the constructor and cleared only after the document windows are gone, so
// that Get() still finds the frame while they close. Before and after that it is null.
QPMainFrame* gFrame = nullptr;

// Commands of the frame itself.
constexpr int32_t kFind = 32820;
constexpr int32_t kFindNext = 32821;
constexpr int32_t kFindSelection = 32825;
constexpr int32_t kGoTo = 50050;
constexpr int32_t kSpelling = 42837;
constexpr int32_t kThesaurus = 42838;
constexpr int32_t kFormatAssistant = 33759;
constexpr int32_t kOptions = 50008;
constexpr int32_t kCustomize = 50003;
constexpr int32_t kNew = 57600;
constexpr int32_t kOpen = 57601;
constexpr int32_t kExit = 57665;
constexpr int32_t kCascade = 57650;
constexpr int32_t kTile = 57651;
constexpr int32_t kStatusBarToggle = 59393;
constexpr int32_t kBookmarksMenu = 32940;
constexpr int32_t kReadAlong = 32800;
// The toggles are tested as a range with both ends included, so an identifier between these two
// counts as one.
constexpr int32_t kFirstToolbarToggle = 33983;
constexpr int32_t kLastToolbarToggle = 33992;

// Taken and left alone: items with these identifiers show enabled.
constexpr int32_t kAcceptedQuietly[] = {323, 324};

// Enabled whatever window is active: New, Open, New from Template, the web
// site, Check for Updates, Submit Feedback, Customer Support, About,
// Customize, Options, Names Database, Format Assistant.
constexpr int32_t kAlwaysEnabled[] = {kNew, kOpen, 32801, 50052, 50056, 33703, 50053,
                                      57664, kCustomize, kOptions, 32844, kFormatAssistant};

// Greyed unless a document window answers first: Find Selection (text
// windows enable it with a selection), the script window's bookmarks menu
// and Read Along.
constexpr int32_t kDisabledHere[] = {kFindSelection, kBookmarksMenu, kReadAlong};

// Enabled while a document window is open: Find and Go To open the find
// window on it.
constexpr int32_t kWithDocument[] = {kFind, kGoTo};

template <size_t N>
bool In(const int32_t (&ids)[N], int32_t id) {
    for (const int32_t each : ids)
        if (each == id) return true;
    return false;
}

// The status bar asks for its panes through the same update route as menu items, so their
// identifiers turn up among the commands.
bool IsStatusPane(int32_t id) {
    return id == QPStatusBar::kCurrentScenePane || id == QPStatusBar::kCurrentPagePane ||
           id == QPStatusBar::kCurrentElementPane;
}

[[noreturn]] void FailCreation(const std::string& part) {
    throw QMException("The main window could not be made: " + part + " could not be created.", 0);
}

}  // namespace

QPMainFrameInterface* QPMainFrameInterface::Get() { return QPMainFrame::Get(); }

// The function looks up the active window at the moment it is called, so commands follow the
// activation. A window whose widget is no command target counts as none.
QPMainFrame::QPMainFrame()
    : fRoute(*this, [this]() -> QPCommandTarget* {
          QMdiSubWindow* active = fDocuments ? fDocuments->activeSubWindow() : nullptr;
          return active ? dynamic_cast<QPCommandTarget*>(active->widget()) : nullptr;
      }) {
    setWindowTitle(QStringLiteral("Quillmate"));
    fDocuments = new QMdiArea(this);
    setCentralWidget(fDocuments);
    fWindows = std::make_unique<QPDocumentWindows>(*fDocuments);
    BuildMenus();
    BuildAccelerators();
    fStatusBar = new QPStatusBar(this, [this](int32_t pane, QMCommandUIObject& item) { fRoute.Update(pane, item); });
    setStatusBar(fStatusBar);
    if (statusBar() != fStatusBar) FailCreation("its status bar");
    fPaneRefresher = std::make_unique<PaneRefresher>(*this);
    gFrame = this;
}

QPMainFrame::~QPMainFrame() {
    // The refresher works on the frame's status bar, so it goes before anything it uses.
    fPaneRefresher.reset();
    // The document windows go first, each with its document, while the
    // frame and its document list are whole.
    QObject::disconnect(fDocuments, nullptr, nullptr, nullptr);
    qDeleteAll(fDocuments->subWindowList());
    fWindows.reset();
    if (gFrame == this) gFrame = nullptr;
    if (QMApp* app = QMApp::GetApp()) app->OnMainWindowDestroy();
}

QPMainFrame* QPMainFrame::Get() { return gFrame; }

void QPMainFrame::BuildMenus() {
    // An entry of depth d goes into open[d - 1]. After a top menu and a popup of depth 1 the list
    // holds two menus, and an entry of depth 2 lands in the popup. A following entry of depth 1
    // shrinks the list to one and lands in the top menu again. The table must therefore name each
    // popup before its entries and skip no depth, or the resize would add a null parent.
    std::vector<QMenu*> open;  // the menu at each depth
    int topLevel = 0;
    for (const QPMenuEntry& entry : QPClassicMenu()) {
        const QString label = QPToQString(entry.label);
        if (entry.depth == 0) {
            open.assign(1, menuBar()->addMenu(label));
            ++topLevel;
        } else {
            open.resize(size_t(entry.depth));
            QMenu* parent = open.back();
            if (entry.command == kQPMenuPopup) {
                open.push_back(parent->addMenu(label));
            } else if (entry.command == kQPMenuSeparator) {
                parent->addSeparator();
            } else {
                QAction* action = parent->addAction(label);
                QPCommandUIObject::SetCommandId(*action, entry.command);
                const int32_t command = entry.command;
                connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
            }
        }
        if (entry.command == kQPMenuPopup || entry.depth == 0) {
            // In both cases the menu just made is the last in the list. Its items are brought up
            // to date as it opens, so a state may be stale while the menu is closed.
            QMenu* menu = open.back();
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
        }
    }
    if (menuBar()->actions().size() != topLevel) FailCreation("its menu bar");
}

// Each command gets one action that collects all its keys: a second key for the same command finds
// the action made for the first and is added to its shortcuts. The actions belong to the window
// itself, so the keys work without a menu open.
void QPMainFrame::BuildAccelerators() {
    for (const QPAccelerator& accelerator : QPFrameAccelerators()) {
        QAction* action = nullptr;
        for (QAction* made : fAccelerators)
            if (QPCommandUIObject::CommandIdOf(*made) == accelerator.command) action = made;
        if (!action) {
            action = new QAction(this);
            QPCommandUIObject::SetCommandId(*action, accelerator.command);
            action->setShortcutContext(Qt::WindowShortcut);
            const int32_t command = accelerator.command;
            connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
            addAction(action);
            fAccelerators.push_back(action);
        }
        QList<QKeySequence> keys = action->shortcuts();
        keys.push_back(QKeySequence(accelerator.key));
        action->setShortcuts(keys);
    }
}

// Submenus are children of the menu they sit in, so the recursive search reaches the items at
// every depth. Popups, separators and items without a command are left out.
QList<QAction*> QPMainFrame::GetMenuActions() const {
    QList<QAction*> actions;
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator() && QPCommandUIObject::CommandIdOf(*action) != 0)
                actions.push_back(action);
    return actions;
}

void QPMainFrame::UpdateMenu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->menu() || action->isSeparator()) continue;
        const int32_t command = QPCommandUIObject::CommandIdOf(*action);
        if (command == 0) continue;
        // The item wraps the action itself, so whatever the route sets shows in the menu directly.
        QMCommandUIObject item(std::make_shared<QPCommandUIObject>(*action));
        fRoute.Update(command, item);
    }
}

bool QPMainFrame::DoCommand(int32_t commandID) { return fRoute.Execute(commandID); }

void QPMainFrame::UpdateCommand(int32_t commandID, QMCommandUIObject& item) { fRoute.Update(commandID, item); }

QStatusBar* QPMainFrame::GetStatusBar() { return fStatusBar; }

void QPMainFrame::ShowStatusMessage(const std::string& text) {
    // A menu being browsed owns the message pane.
    if (QApplication::activePopupWidget() != nullptr || text.empty()) return;
    // Only the first of several messages in a row saves what stood there before. With "Ready"
    // showing, messages A and then B leave "Ready" saved, and RestoreStatusMessage brings it back.
    // Saving at B would bring back A instead.
    if (fStatusTextSaved) fSavedStatusText = QPFromQString(fStatusBar->currentMessage());
    const QString shown = QPToQString(text);
    if (fStatusBar->currentMessage() != shown) {
        fStatusBar->showMessage(shown);
        // Painted at once, without waiting for the event loop, so the text is visible even if long
        // work follows.
        fStatusBar->repaint();
    }
    fStatusTextSaved = false;
}

void QPMainFrame::RestoreStatusMessage() {
    // Nothing is replaced at the moment, so a second restore must not put the old text over a
    // newer one.
    if (fStatusTextSaved) return;
    fStatusBar->showMessage(QPToQString(fSavedStatusText));
    fStatusBar->repaint();
    fStatusTextSaved = true;
}

// True also for commands that RunFrameCommand has no case for: it means that the frame takes the
// command, not that something will happen.
bool QPMainFrame::HandlesCommand(int32_t commandID) const {
    return In(kAcceptedQuietly, commandID) || In(kAlwaysEnabled, commandID) || In(kDisabledHere, commandID) ||
           In(kWithDocument, commandID) ||
           commandID == kFindNext || commandID == kSpelling || commandID == kExit || commandID == kCascade ||
           commandID == kTile || commandID == kStatusBarToggle;
}

void QPMainFrame::RunFrameCommand(int32_t commandID) {
    switch (commandID) {
        // Goes through closeEvent, so Exit asks about unsaved changes just as closing the window
        // does.
        case kExit: close(); break;
        case kNew: fWindows->NewScript(); break;
        case kOpen: {
            const QString path = QPRunOpenDialog(this);
            // An empty path means that no file was picked.
            if (!path.isEmpty()) fWindows->OpenFile(QPFromQString(path));
            break;
        }
        case kCascade: fDocuments->cascadeSubWindows(); break;
        case kTile: fDocuments->tileSubWindows(); break;
        case kStatusBarToggle: fStatusBar->setVisible(!fStatusBar->isVisible()); break;
        case kFind: FindWindow().ShowPage(QPFindGotoDialog::kFindTab); break;
        case kGoTo: FindWindow().ShowPage(QPFindGotoDialog::kGotoTab); break;
        case kFindNext: FindWindow().FindNext(); break;
        case kFindSelection: FindWindow().FindSelection(); break;
        // FIXME: the spelling window, the
        // Format Assistant, the options sheet, the toolbar customising
        // dialog and the windows behind the other items arrive with their
        // dialogs; until then the items do nothing.
        default: break;
    }
}

// The first matching group decides. False means that the frame has no answer, and the item is then
// unchanged.
bool QPMainFrame::UpdateFrameCommand(int32_t commandID, QMCommandUIObject& item) {
    if (In(kAlwaysEnabled, commandID) || In(kAcceptedQuietly, commandID) || commandID == kExit) {
        item.Enable(true);
    } else if (IsStatusPane(commandID)) {
        item.Enable(true);
        // The empty text clears the pane, which would otherwise go on showing the values of a
        // window no longer active.
        item.SetText(std::string());
    } else if (In(kDisabledHere, commandID)) {
        item.Enable(false);
    } else if (In(kWithDocument, commandID)) {
        item.Enable(fWindows->Active() != nullptr);
    } else if (commandID == kFindNext) {
        // Tests the pointer instead of calling FindWindow(), which would create the find window
        // merely because a menu opened.
        item.Enable(fWindows->Active() != nullptr && fFindWindow && fFindWindow->HasFindText());
    } else if (commandID == kSpelling || commandID == kThesaurus) {
        // FIXME: the spelling and thesaurus with their engine ready, once
        // those exist; without an active document they stay greyed in any
        // case.
        item.Enable(false);
    } else if (commandID >= kFirstToolbarToggle && commandID <= kLastToolbarToggle) {
        // FIXME: checked while the classic tool bar shows, once tool bars
        // exist.
        item.Enable(true);
        item.SetCheck(false);
    } else if (commandID == kStatusBarToggle) {
        item.Enable(true);
        item.SetCheck(fStatusBar->isVisible());
    } else if (commandID == kCascade || commandID == kTile) {
        item.Enable(!fDocuments->subWindowList().isEmpty());
    } else {
        return false;
    }
    return true;
}

// Made at the first use and then kept, so callers other than the update above need no null test.
QPFindGotoDialog& QPMainFrame::FindWindow() {
    if (!fFindWindow) fFindWindow = new QPFindGotoDialog(this);
    return *fFindWindow;
}

void QPMainFrame::SaveWindowPlacement() {
    // For a maximised window the size to keep is the one it returns to, not the size of the
    // screen. Where Qt has no valid normal geometry, the current one serves.
    const QRect normal = isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
    // Right and bottom lie one past the last pixel, so that they differ from left and top by the
    // full size. A window at 100 with a width of 800 gives 900, where QRect::right() would give
    // 899.
    const QMPlacementRect rect{normal.left(), normal.top(), normal.left() + normal.width(),
                               normal.top() + normal.height()};
    QMWindowPlacementProfile::Write(QMWindowPlacement::OfClosingWindow(rect, isMaximized()));
}

void QPMainFrame::RestoreWindowPlacement() {
    const std::optional<QMWindowPlacement> stored = QMWindowPlacementProfile::Read();
    if (!stored) {
        // Filling the screen first keeps the window as large where no
        // window manager maximises it.
        if (const QScreen* primary = QGuiApplication::primaryScreen()) setGeometry(primary->availableGeometry());
        showMaximized();
        raise();
        activateWindow();
        return;
    }
    std::vector<QMPlacementRect> screens;
    QList<QScreen*> all = QGuiApplication::screens();
    // The primary screen is moved to the front, so that the fitting receives it as the first of
    // the list.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (const QScreen* screen : all) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    // The screens are those present now, which may differ from those at the time the placement was
    // stored.
    const QMWindowShowing showing = QMFitPlacement(*stored, screens);
    // Set before the window is maximised, so that it has this size to return to.
    setGeometry(showing.normal.left, showing.normal.top, showing.normal.Width(), showing.normal.Height());
    if (showing.maximized) {
        showMaximized();
    } else {
        showNormal();
    }
    raise();
    activateWindow();
}

void QPMainFrame::closeEvent(QCloseEvent* event) {
    // The documents open now are the next start's, listed before any of
    // them closes.
    QMWorkspace().SaveOpenDocuments();
    // Each script window asks about its unsaved changes; one kept open
    // keeps the program running.
    fDocuments->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = fDocuments->subWindowList();
    // A closed window can stay in the list until Qt deletes it later, but it is hidden by then.
    // Only one still showing means that the writer kept it open.
    if (std::any_of(left.begin(), left.end(), [](const QMdiSubWindow* window) { return !window->isHidden(); })) {
        event->ignore();
        return;
    }
    // Reached only when the window really closes; a refused close leaves the stored placement as
    // it was.
    SaveWindowPlacement();
    QMainWindow::closeEvent(event);
}

void QPMainFrame::changeEvent(QEvent* event) {
    // Both the window's own palette and the application's are watched, since a change of the
    // desktop's colours can arrive as either.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        if (QMApp* app = QMApp::GetApp()) app->SystemColorsChanged();
    QMainWindow::changeEvent(event);
}

// The panes are refreshed when the program is idle, not in answer to particular changes.
int QPMainFrame::PaneRefresher::OnIdle() {
    fFrame.fStatusBar->UpdatePanes();
    return 0;
}
