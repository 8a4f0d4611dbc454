#include "QPMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QMApp.h"
#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMQuillmateApp.h"
#include "QMAppPrefs.h"
#include "QMLog.h"
#include "QMCommandUIObject.h"
#include "QMException.h"
#include "QMRecentFileList.h"
#include "QMStringResource.h"
#include "QMWindowPlacement.h"
#include "QMWorkspace.h"
#include "QPCommandIcons.h"
#include "QPCommandTarget.h"
#include "QPCommandUIObject.h"
#include "QPConvert.h"
#include "QPDocumentWindows.h"
#include "QPEventLoopDriver.h"
#include "QPFindGotoDialog.h"
#include "QMFindDialog.h"
#include "QPMenuResource.h"
#include "QPShortcutTable.h"
#include "QPStatusBar.h"
#include "QPToolbarManager.h"
#include "QPRibbonManager.h"
#include "QPRibbonZoom.h"
#include "QPQuickAccessBar.h"
#include "QPToolBarsCustomizeDialog.h"
#include "QMQuickAccessState.h"
#include "QMFileSpec.h"
#include "QPWindowUtilities.h"
#include "QPTitlePageView.h"
#include "QPMenuResources.h"
#include "QPTxWindow.h"
#include "QPContextMenu.h"

namespace {

QPMainFrame* gFrame = nullptr;

constexpr std::string_view kSettingsSection = "Settings";
constexpr std::string_view kMenuTypeEntry = "MenuType";

bool IsStatusPane(int32_t id) {
    return id == QMCommandIDs::kCurrentScenePane || id == QMCommandIDs::kCurrentPagePane ||
           id == QMCommandIDs::kCurrentElementPane;
}

// A command's prompt in the status bar while its item is chosen, and its
// tooltip: its numbered text, the prompt, a line break, the tooltip.
void SetPrompt(QAction& action, int32_t command) {
    // A program without its numbered texts shows no prompts.
    const std::optional<std::string> found = QMStringResource::Find(command);
    if (!found) return;
    const std::string& text = *found;
    const size_t lineBreak = text.find('\n');
    action.setStatusTip(QPToQString(text.substr(0, lineBreak)));
    if (lineBreak != std::string::npos) action.setToolTip(QPToQString(text.substr(lineBreak + 1)));
}

[[noreturn]] void FailCreation(const std::string& part) {
    throw QMException("The main window could not be made: " + part + " could not be created.", 0);
}

}  // namespace

QPMainFrame::QPMainFrame()
    : fRoute(*this, [this]() -> QPCommandTarget* {
          QMdiSubWindow* active = fDocuments ? fDocuments->activeSubWindow() : nullptr;
          return active ? dynamic_cast<QPCommandTarget*>(active->widget()) : nullptr;
      }) {
    setWindowTitle(QStringLiteral("Quillmate"));
    // The tool bars' and the ribbon's pictures come from the icon theme.
    QPSetUpIconTheme();
    // The ribbon, when shown, sits above the document area.
    auto* middle = new QWidget(this);
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fDocuments = new QMdiArea(middle);
    setCentralWidget(middle);
    fWindows = std::make_unique<QPDocumentWindows>(*fDocuments);
    BuildMenus();
    BuildAccelerators();
    fToolbars = std::make_unique<QPToolbarManager>(
        *this, [this](int32_t command) { DoCommand(command); },
        [this](int32_t command, QMCommandUIObject& item) { fRoute.Update(command, item); },
        [this] { return fWindows->Active(); });
    fToolbars->RestoreState();
    fRibbon = new QPRibbonManager([this](int32_t command) { DoCommand(command); },
                                  [this](int32_t command, QMCommandUIObject& item) { fRoute.Update(command, item); },
                                  [this] { return fWindows->Active(); },
                                  [] {
                                      QMRecentFileList recent;
                                      const std::vector<std::string> paths = recent.Load();
                                      std::vector<std::string> texts;
                                      for (size_t k = 0; k < paths.size(); ++k)
                                          texts.push_back(QMRecentFileList::MenuText(k, paths[k]));
                                      return texts;
                                  },
                                  QMCommandIDs::kRecentFileFirst, middle);
    // Every change the writer makes to the quick-access bar is kept at
    // once, so that none is lost however the program ends.
    fRibbon->QuickAccess().SetChanged([this] { SaveQuickAccess(); });
    column->addWidget(fRibbon);
    column->addWidget(fDocuments, 1);
    const std::string menuType = QMAppProfile::GetString(kSettingsSection, kMenuTypeEntry);
    if (menuType == "False" || menuType == "false")
        ShowClassic();
    else
        ShowRibbon();
    fStatusBar = new QPStatusBar(this, [this](int32_t pane, QMCommandUIObject& item) { fRoute.Update(pane, item); });
    setStatusBar(fStatusBar);
    if (statusBar() != fStatusBar) FailCreation("its status bar");
    fRibbonZoom = new QPRibbonZoom([this](int32_t command) { DoCommand(command); },
                                   [this](int32_t command, QMCommandUIObject& item) { fRoute.Update(command, item); },
                                   [this] { return fRibbonShown; }, fStatusBar);
    fRibbonZoom->setVisible(fRibbonShown);
    fStatusBar->addPermanentWidget(fRibbonZoom);
    fPaneRefresher = std::make_unique<PaneRefresher>(*this);
    setAcceptDrops(true);
    try {
        SetF1Help(QMAppPrefs::Instance().GetF1Help());
    } catch (const QMException& failure) {
        QMLog::Warning(std::string("the F1 key is not set up: ") + failure.what());
    }
    // Find and Go To of a text pane open the one find window, made on
    // first use.
    QMFindDialog::SetMaker([this]() -> QMFindDialog* { return &FindWindow(); });
    gFrame = this;
    QPMainFrameInterface::SetCurrent(this);
    // The context menus of the text windows inside this window take its
    // command route, and show their commands' states from it.
    QPRegisterMenuResource(kQPMainMenu, QPClassicMenu());
    QPTxWindow::SetMainWindowCommands([this](QWidget& window, int32_t commandID) {
        if (window.window() != this) return false;
        if (commandID != 0) DoCommand(commandID);
        return true;
    });
    QPContextMenuImp::SetCommandStates([this](QAction& entry) {
        QMCommandUIObject item(std::make_shared<QPCommandUIObject>(entry));
        fRoute.Update(QPCommandUIObject::CommandIdOf(entry), item);
    });
}

QPMainFrame::~QPMainFrame() {
    QMFindDialog::SetMaker(nullptr);
    fPaneRefresher.reset();
    // The document windows go first, each with its document, while the
    // frame and its document list are whole.
    QObject::disconnect(fDocuments, nullptr, nullptr, nullptr);
    // One at a time, title pages first: a script window would take its
    // title page along while it is itself half destroyed, and the area,
    // rearranging its windows as the title page leaves, would find it so.
    for (QList<QMdiSubWindow*> open = fDocuments->subWindowList(); !open.isEmpty();
         open = fDocuments->subWindowList()) {
        const auto page = std::find_if(open.begin(), open.end(), [](QMdiSubWindow* window) {
            return dynamic_cast<QPTitlePageView*>(window->widget()) != nullptr;
        });
        delete (page != open.end() ? *page : open.first());
    }
    fWindows.reset();
    if (fRibbonZoom) fRibbonZoom->StopFollowing();
    if (gFrame == this) {
        gFrame = nullptr;
        QPMainFrameInterface::SetCurrent(nullptr);
        QPTxWindow::SetMainWindowCommands(nullptr);
        QPContextMenuImp::SetCommandStates(nullptr);
    }
    if (QMApp* app = QMApp::GetApp()) app->OnMainWindowDestroy();
}

QPMainFrame* QPMainFrame::Get() { return gFrame; }

void QPMainFrame::BuildMenus() {
    // Only the titles: a menu makes its items the first time it is about
    // to show. Its access key works from the title, and every key of an
    // item lives on the frame's accelerators, so nothing waits on them.
    const std::span<const QPMenuEntry> entries = QPClassicMenu();
    int topLevel = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].depth != 0) continue;
        size_t end = k + 1;
        while (end < entries.size() && entries[end].depth != 0) ++end;
        QMenu* menu = menuBar()->addMenu(QPToQString(entries[k].label));
        ++topLevel;
        fUnfilledMenus.push_back({menu, k + 1, end});
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(*menu); });
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    }
    if (menuBar()->actions().size() != topLevel) FailCreation("its menu bar");
}

void QPMainFrame::FillMenu(QMenu& menu) {
    const auto unfilled = std::find_if(fUnfilledMenus.begin(), fUnfilledMenus.end(),
                                       [&menu](const UnfilledMenu& each) { return each.menu == &menu; });
    if (unfilled == fUnfilledMenus.end()) return;
    const UnfilledMenu span = *unfilled;
    fUnfilledMenus.erase(unfilled);
    // The stored shortcuts, when the writer has any, are shown beside the
    // items in place of the built-in ones.
    std::optional<QPShortcutTable> shortcuts;
    if (fShortcutTextsShown) shortcuts.emplace(fAccelerators);
    const std::span<const QPMenuEntry> entries = QPClassicMenu();
    std::vector<QMenu*> open{&menu};  // the menu at each depth
    for (size_t k = span.begin; k < span.end; ++k) {
        const QPMenuEntry& entry = entries[k];
        open.resize(size_t(entry.depth));
        QMenu* parent = open.back();
        const QString label = QPToQString(entry.label);
        if (entry.command == kQPMenuPopup) {
            QMenu* sub = parent->addMenu(label);
            open.push_back(sub);
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { UpdateMenu(*sub); });
        } else if (entry.command == kQPMenuSeparator) {
            parent->addSeparator();
        } else {
            QAction* action = parent->addAction(label);
            QPCommandUIObject::SetCommandId(*action, entry.command);
            SetPrompt(*action, entry.command);
            if (shortcuts) ShowShortcutText(*action, *shortcuts);
            const int32_t command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
        }
    }
}

void QPMainFrame::FillAllMenus() {
    while (!fUnfilledMenus.empty()) FillMenu(*fUnfilledMenus.front().menu);
}

void QPMainFrame::ShowShortcutText(QAction& item, const QPShortcutTable& shortcuts) {
    const std::string label = QPFromQString(item.text().section(QLatin1Char('\t'), 0, 0));
    item.setText(QPToQString(shortcuts.AppendShortcutText(label, QPCommandUIObject::CommandIdOf(item))));
}

void QPMainFrame::ShowShortcutTexts() {
    fShortcutTextsShown = true;
    const QPShortcutTable shortcuts(fAccelerators);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator() && QPCommandUIObject::CommandIdOf(*action) != 0)
                ShowShortcutText(*action, shortcuts);
}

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

QList<QAction*> QPMainFrame::GetMenuActions() {
    FillAllMenus();
    QList<QAction*> actions;
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator() && QPCommandUIObject::CommandIdOf(*action) != 0)
                actions.push_back(action);
    return actions;
}

void QPMainFrame::UpdateMenu(QMenu& menu) {
    ShowRecentFiles(menu);
    ShowWindowList(menu);
    for (QAction* action : menu.actions()) {
        if (action->menu() || action->isSeparator()) continue;
        const int32_t command = QPCommandUIObject::CommandIdOf(*action);
        if (command == 0) continue;
        QMCommandUIObject item(std::make_shared<QPCommandUIObject>(*action));
        fRoute.Update(command, item);
    }
}

void QPMainFrame::ToggleMenuType() {
    if (fRibbonShown)
        ShowClassic();
    else
        ShowRibbon();
}

void QPMainFrame::ShowRibbon() {
    if (!fRibbonShown) {
        fBarsBeforeRibbon.clear();
        for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
            if (QToolBar* bar = fToolbars->FindToolbar(toggle); bar && !bar->isHidden())
                fBarsBeforeRibbon.push_back(toggle);
    }
    fToolbars->HideAll();
    const QMQuickAccessState quickAccess = QMQuickAccessState::Read();
    fRibbon->QuickAccess().Load(quickAccess.commands, quickAccess.onTop);
    // A maximised script window's title joins the main window's
    // ("Quillmate - [Document]") as it does under the menu bar.
    setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar, true);
    menuBar()->hide();
    fRibbon->show();
    if (fRibbonZoom) fRibbonZoom->show();
    fRibbonShown = true;
    if (auto* app = dynamic_cast<QMQuillmateApp*>(QMApp::GetApp())) app->SetRibbonInterface(true);
    QMAppProfile::WriteString(kSettingsSection, kMenuTypeEntry, "True");
    fRibbon->UpdateButtons();
    if (fRibbonZoom) fRibbonZoom->Refresh();
}

void QPMainFrame::SaveQuickAccess() {
    const QPQuickAccessBar& bar = fRibbon->QuickAccess();
    if (!QMQuickAccessState{bar.GetCommands(), bar.IsOnTop()}.Write())
        QMLog::Warning("the quick-access tool bar could not be kept");
}

void QPMainFrame::ShowClassic() {
    const bool switching = fRibbonShown;
    if (switching) SaveQuickAccess();
    fRibbon->hide();
    if (fRibbonZoom) fRibbonZoom->hide();
    setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar, false);
    menuBar()->show();
    // Back from the ribbon, the bars that showed before it; after a start
    // in the ribbon, Standard. A start in the classic view keeps the bars
    // as they were left.
    if (switching) {
        if (fBarsBeforeRibbon.empty()) {
            fToolbars->ShowStandardOnly();
        } else {
            for (const int32_t toggle : fBarsBeforeRibbon)
                if (QToolBar* bar = fToolbars->FindToolbar(toggle)) bar->show();
        }
    }
    // The bars that show with the frame get their buttons before its
    // first layout.
    fToolbars->FillShown();
    fRibbonShown = false;
    if (auto* app = dynamic_cast<QMQuillmateApp*>(QMApp::GetApp())) app->SetRibbonInterface(false);
    QMAppProfile::WriteString(kSettingsSection, kMenuTypeEntry, "False");
}

bool QPMainFrame::DoCommand(int32_t commandID) { return fRoute.Execute(commandID); }

void QPMainFrame::UpdateCommand(int32_t commandID, QMCommandUIObject& item) { fRoute.Update(commandID, item); }

QStatusBar* QPMainFrame::GetStatusBar() { return fStatusBar; }

void QPMainFrame::ShowStatusMessage(const std::string& text) {
    // A menu being browsed owns the message pane.
    if (QApplication::activePopupWidget() != nullptr || text.empty()) return;
    if (fStatusTextSaved) fSavedStatusText = QPFromQString(fStatusBar->currentMessage());
    const QString shown = QPToQString(text);
    if (fStatusBar->currentMessage() != shown) {
        fStatusBar->showMessage(shown);
        fStatusBar->repaint();
    }
    fStatusTextSaved = false;
}

void QPMainFrame::ShowNotice(const std::string& text, int ms) {
    fNotice = QPToQString(text);
    fNoticeEnds = QDeadlineTimer(ms);
    fStatusBar->showMessage(fNotice, ms);
}

bool QPMainFrame::event(QEvent* event) {
    // The pointer left a button or a menu item whose hint covered the
    // notice: the notice comes back for the rest of its time, where the
    // window would otherwise empty the status bar.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty() &&
        !fNotice.isEmpty() && !fNoticeEnds.hasExpired()) {
        fStatusBar->showMessage(fNotice, static_cast<int>(std::max<qint64>(1, fNoticeEnds.remainingTime())));
        return true;
    }
    return QMainWindow::event(event);
}

// The status bar takes the message away when its time is up.
bool QPMainFrame::IsNoticeShowing() const {
    return !fNotice.isEmpty() && fStatusBar->currentMessage() == fNotice;
}

void QPMainFrame::ShowRibbonPause(bool pause) { fRibbon->ShowPause(pause); }

void QPMainFrame::ShowToolbar(int32_t toolbarCommand) {
    QToolBar* bar = fToolbars->FindToolbar(toolbarCommand);
    if (bar == nullptr || !bar->isVisible()) DoCommand(toolbarCommand);
}

QWidget* QPMainFrame::GetActiveView() { return QPGetActiveViewOfMainFrame(); }

void QPMainFrame::RestoreStatusMessage() {
    if (fStatusTextSaved) return;
    fStatusBar->showMessage(QPToQString(fSavedStatusText));
    fStatusBar->repaint();
    fStatusTextSaved = true;
}

std::span<const QPMainFrame::FrameCommand> QPMainFrame::UnlistedCommands() {
    // Taken and left alone: items with these identifiers show enabled.
    constexpr int32_t kFirstAcceptedQuietly = 323;
    constexpr int32_t kLastAcceptedQuietly = 324;
    static const FrameCommand commands[] = {{kFirstAcceptedQuietly, kLastAcceptedQuietly, nullptr, nullptr}};
    return commands;
}

const QPMainFrame::FrameCommand* QPMainFrame::FindFrameCommand(int32_t commandID) {
    static const std::span<const FrameCommand> menus[] = {
        FileMenuCommands(),   EditMenuCommands(),   ViewMenuCommands(), ToolsMenuCommands(),
        WindowMenuCommands(), HelpMenuCommands(), UnlistedCommands()};
    for (const std::span<const FrameCommand> menu : menus)
        for (const FrameCommand& command : menu)
            if (commandID >= command.first && commandID <= command.last) return &command;
    return nullptr;
}

bool QPMainFrame::HandlesCommand(int32_t commandID) const { return FindFrameCommand(commandID) != nullptr; }

void QPMainFrame::RunFrameCommand(int32_t commandID) {
    const FrameCommand* command = FindFrameCommand(commandID);
    if (command && command->run) command->run(*this, commandID);
}

bool QPMainFrame::UpdateFrameCommand(int32_t commandID, QMCommandUIObject& item) {
    // The status bar's panes: their texts are the windows' to set.
    if (IsStatusPane(commandID)) {
        item.Enable(true);
        item.SetText(std::string());
        return true;
    }
    const FrameCommand* command = FindFrameCommand(commandID);
    if (!command) return false;
    if (command->update)
        command->update(*this, commandID, item);
    else
        item.Enable(true);
    return true;
}

void QPMainFrame::SaveWindowPlacement() {
    const QRect normal = isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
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
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (const QScreen* screen : all) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    const QMWindowShowing showing = QMFitPlacement(*stored, screens);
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
    // Each document asks about its unsaved changes, the last opened first,
    // and closes at once; the first that the writer keeps open keeps the
    // program running and ends the round: the others stay open unasked.
    QPDocumentWalker documents;
    while (QMdiSubWindow* window = documents.GetNextDocument()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    fDocuments->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = fDocuments->subWindowList();
    if (std::any_of(left.begin(), left.end(), [](const QMdiSubWindow* window) { return !window->isHidden(); })) {
        event->ignore();
        return;
    }
    SaveWindowPlacement();
    fToolbars->SaveState();
    QMainWindow::closeEvent(event);
}

void QPMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        if (QMApp* app = QMApp::GetApp()) app->SystemColorsChanged();
    QMainWindow::changeEvent(event);
}

void QPMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void QPMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    // The files open once the drop is over: the other program waits for
    // its answer while an alert about a file would be up.
    QMetaObject::invokeMethod(
        this,
        [paths] {
            QMApp* app = QMApp::GetApp();
            for (const QString& path : paths)
                if (app) app->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(path.toStdString()));
        },
        Qt::QueuedConnection);
}

// The panes, tool bars and ribbon follow the writer's actions: they are
// brought up to date once in each idle period that input begins (a key
// typed, a click), not on every idle call while idle work goes on, and at
// least every quarter second while the period lasts (what a worker or a
// timer changed). Each refresh asks every command for its state, which
// takes milliseconds that the next key would otherwise wait for.
int QPMainFrame::PaneRefresher::OnIdle() {
    constexpr auto kLongest = std::chrono::milliseconds(250);
    const auto now = std::chrono::steady_clock::now();
    if (const QPEventLoopDriver* driver = QPEventLoopDriver::Current()) {
        if (driver->IdlePeriod() == fPeriod && fLast && now - *fLast < kLongest) return 0;
        fPeriod = driver->IdlePeriod();
    }
    fLast = now;
    fFrame.fStatusBar->UpdatePanes();
    fFrame.fToolbars->UpdateButtons();
    fFrame.fRibbon->UpdateButtons();
    fFrame.fRibbonZoom->Refresh();
    return 0;
}
