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
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "QMApp.h"
#include "QMAppProfile.h"
#include "QMQuillmateApp.h"
#include "QMAppPrefs.h"
#include "QMLog.h"
#include "QMWebLinks.h"
#include "QPAboutDlg.h"
#include "QPCharNamesDialog.h"
#include "QPOptionsPropSheet.h"
#include "QPSupportDlg.h"
#include "QMCommandUIObject.h"
#include "QMException.h"
#include "QMRecentFileList.h"
#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMStringResource.h"
#include "QMWindowPlacement.h"
#include "QMWorkspace.h"
#include "QPCollabCommands.h"
#include "QPChildFrame.h"
#include "QPSPDocument.h"
#include "QMSPDocument.h"
#include "QPCommandIcons.h"
#include "QPCommandTarget.h"
#include "QPCommandUIObject.h"
#include "QPConvert.h"
#include "QPDocumentWindows.h"
#include "QPEventLoopDriver.h"
#include "QMNavigatorCommands.h"
#include "QPFindGotoDialog.h"
#include "QPFormatAssistantDialog.h"
#include "QPSpellCheckerDialog.h"
#include "QPThesaurusDlg.h"
#include "QMDisplayMgr.h"
#include "QMFindDialog.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMUndoable.h"
#include "QPMenuResource.h"
#include "QPSaveAsDialogFactory.h"
#include "QPShortcutTable.h"
#include "QPStatusBar.h"
#include "QPTemplateDialogs.h"
#include "QPToolbarManager.h"
#include "QPRibbonManager.h"
#include "QPRibbonZoom.h"
#include "QPQuickAccessBar.h"
#include "QPToolBarsCustomizeDialog.h"
#include "QMQuickAccessState.h"
#include "QMAppTexts.h"
#include "QMDirectoryFactory.h"
#include "QMFileSpec.h"
#include "QPWindowUtilities.h"
#include "QPTitlePageView.h"
#include "QPMenuResources.h"
#include "QPTxWindow.h"
#include "QPContextMenu.h"

namespace {

QPMainFrame* gFrame = nullptr;

// Commands of the frame itself.
constexpr int32_t kFind = 32820;
constexpr int32_t kFindNext = 32821;
constexpr int32_t kFindSelection = 32825;
constexpr int32_t kGoTo = 50050;
constexpr int32_t kSpelling = 42837;
constexpr int32_t kThesaurus = 42838;
// The undo action around the thesaurus window's run.
constexpr int32_t kThesaurusUndoAction = 16;
constexpr int32_t kFormatAssistant = 33759;
constexpr int32_t kNamesDatabase = 32844;
constexpr int32_t kOptions = 50008;
constexpr int32_t kAbout = 57664;
constexpr int32_t kSupport = 50053;
constexpr int32_t kCustomize = 50003;
constexpr int32_t kNew = 57600;
constexpr int32_t kOpen = 57601;
constexpr int32_t kNewFromTemplate = 32801;
constexpr int32_t kExit = 57665;
constexpr int32_t kCascade = 57650;
constexpr int32_t kTile = 57651;
constexpr int32_t kStatusBarToggle = 59393;
constexpr int32_t kBookmarksMenu = 32940;
constexpr int32_t kReadAlong = 32800;
// The recent files, as many as the list holds, from "Recent File" (the
// placeholder that stands alone, greyed, while the list is empty).
constexpr int32_t kFirstRecentFile = 57616;
constexpr std::string_view kSettingsSection = "Settings";
constexpr std::string_view kMenuTypeEntry = "MenuType";
constexpr int32_t kLastRecentFile = kFirstRecentFile + QMRecentFileList::kMostEntries - 1;
// The open documents' windows in the Window menu.
constexpr int32_t kFirstListedWindow = 65280;
constexpr int32_t kLastListedWindow = 65280 + 255;

// Taken and left alone: items with these identifiers show enabled.
constexpr int32_t kAcceptedQuietly[] = {323, 324};

// Enabled whatever window is active: New, Open, New from Template, the web
// site, Check for Updates, Submit Feedback, Customer Support, About,
// Customize, Options, Names Database, Format Assistant.
constexpr int32_t kAlwaysEnabled[] = {kNew,
                                      kOpen,
                                      kNewFromTemplate,
                                      50052,
                                      50056,
                                      33703,
                                      50053,
                                      57664,
                                      kCustomize,
                                      kOptions,
                                      kNamesDatabase,
                                      kFormatAssistant,
                                      QMAppTexts::kOutlineTutorialCommand,
                                      QMAppTexts::kScriptTutorialCommand,
                                      QMAppTexts::kShootingScriptTutorialCommand};

// Greyed unless a document window answers first: Find Selection (text
// windows enable it with a selection), the script window's bookmarks menu
// and Read Along.
constexpr int32_t kDisabledHere[] = {kFindSelection, kBookmarksMenu, kReadAlong};

// Enabled while a document window is open: Find and Go To open the find
// window on it.
constexpr int32_t kWithDocument[] = {kFind, kGoTo};

// Tools > Show Navigator and the three commands that open a navigator tab.
constexpr int32_t kNavigatorToggle = 33908;
constexpr int32_t kLastNavigatorCommand = 33911;

template <size_t N>
bool In(const int32_t (&ids)[N], int32_t id) {
    for (const int32_t each : ids)
        if (each == id) return true;
    return false;
}

bool IsStatusPane(int32_t id) {
    return id == QPStatusBar::kCurrentScenePane || id == QPStatusBar::kCurrentPagePane ||
           id == QPStatusBar::kCurrentElementPane;
}

// A command's prompt in the status bar while its item is chosen, and its
// tooltip: its numbered text, the prompt, a line break, the tooltip.
void SetPrompt(QAction& action, int32_t command) {
    std::string text;
    try {
        text = QMStringResource(command).GetString();
    } catch (const QMException&) {
        return;  // a program without its numbered texts shows no prompts
    }
    const size_t lineBreak = text.find('\n');
    action.setStatusTip(QPToQString(text.substr(0, lineBreak)));
    if (lineBreak != std::string::npos) action.setToolTip(QPToQString(text.substr(lineBreak + 1)));
}

[[noreturn]] void FailCreation(const std::string& part) {
    throw QMException("The main window could not be made: " + part + " could not be created.", 0);
}

}  // namespace

QPMainFrameInterface* QPMainFrameInterface::Get() { return QPMainFrame::Get(); }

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
    fRibbon = new QPRibbonManager(
        [this](int32_t command) { DoCommand(command); },
        [this](int32_t command, QMCommandUIObject& item) { fRoute.Update(command, item); },
        [this] { return fWindows->Active(); },
        [] {
            QMRecentFileList recent;
            const std::vector<std::string> paths = recent.Load();
            std::vector<std::string> texts;
            for (size_t k = 0; k < paths.size(); ++k) texts.push_back(QMRecentFileList::MenuText(k, paths[k]));
            return texts;
        },
        kFirstRecentFile, middle);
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

void QPMainFrame::ShowRecentFiles(QMenu& menu) {
    QAction* placeholder = nullptr;
    for (QAction* action : menu.actions())
        if (QPCommandUIObject::CommandIdOf(*action) == kFirstRecentFile && !fRecentActions.contains(action))
            placeholder = action;
    if (!placeholder) return;
    for (QAction* old : fRecentActions) {
        menu.removeAction(old);
        old->deleteLater();
    }
    fRecentActions.clear();
    QMRecentFileList recent;
    recent.Load();
    if (recent.RemoveMissing() > 0) recent.Save();
    const std::vector<std::string>& paths = recent.Paths();
    placeholder->setVisible(paths.empty());
    for (size_t k = 0; k < paths.size(); ++k) {
        auto* action = new QAction(QPToQString(QMRecentFileList::MenuText(k, paths[k])), &menu);
        const int32_t command = kFirstRecentFile + int32_t(k);
        QPCommandUIObject::SetCommandId(*action, command);
        connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
        menu.insertAction(placeholder, action);
        fRecentActions.push_back(action);
    }
}

void QPMainFrame::ShowWindowList(QMenu& menu) {
    bool windowMenu = false;
    for (QAction* action : menu.actions())
        windowMenu = windowMenu || QPCommandUIObject::CommandIdOf(*action) == kTile;
    if (!windowMenu) return;
    for (QAction* old : fWindowActions) {
        menu.removeAction(old);
        old->deleteLater();
    }
    fWindowActions.clear();
    const QList<QMdiSubWindow*> frames = fDocuments->subWindowList();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* frame : frames)
        if (!frame->isHidden()) shown.push_back(frame);
    if (shown.isEmpty()) return;
    fWindowActions.push_back(menu.addSeparator());
    for (qsizetype k = 0; k < shown.size() && k <= kLastListedWindow - kFirstListedWindow; ++k) {
        // The title without Qt's mark of a modified document.
        QString title = shown[k]->widget() ? shown[k]->widget()->windowTitle() : shown[k]->windowTitle();
        title.remove(QStringLiteral("[*]"));
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString number = k < 9 ? QStringLiteral("&%1").arg(k + 1) : QString::number(k + 1);
        auto* action = new QAction(number + QLatin1Char(' ') + title, &menu);
        action->setCheckable(true);
        action->setChecked(shown[k] == fDocuments->activeSubWindow());
        const int32_t command = kFirstListedWindow + int32_t(k);
        QPCommandUIObject::SetCommandId(*action, command);
        connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
        menu.addAction(action);
        fWindowActions.push_back(action);
    }
}

void QPMainFrame::OpenRecentFile(size_t index) {
    QMRecentFileList recent;
    const std::vector<std::string> paths = recent.Load();
    if (index >= paths.size()) return;
    // A file that no longer opens leaves the list (after the alert that
    // says why).
    if (!fWindows->OpenFile(paths[index])) {
        recent.Load();
        recent.Remove(paths[index]);
        recent.Save();
    }
}

void QPMainFrame::ActivateListedWindow(size_t index) {
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* frame : fDocuments->subWindowList())
        if (!frame->isHidden()) shown.push_back(frame);
    if (qsizetype(index) >= shown.size()) return;
    QMdiSubWindow* frame = shown[qsizetype(index)];
    if (frame->isMinimized()) frame->showNormal();
    fDocuments->setActiveSubWindow(frame);
    frame->raise();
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
        for (int32_t toggle = QPToolbarManager::kFirstToggle; toggle <= QPToolbarManager::kLastToggle; ++toggle)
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

void QPMainFrame::RestoreStatusMessage() {
    if (fStatusTextSaved) return;
    fStatusBar->showMessage(QPToQString(fSavedStatusText));
    fStatusBar->repaint();
    fStatusTextSaved = true;
}

bool QPMainFrame::HandlesCommand(int32_t commandID) const {
    return In(kAcceptedQuietly, commandID) || In(kAlwaysEnabled, commandID) || In(kDisabledHere, commandID) ||
           QMWebLinks::IsWebLink(commandID) ||
           In(kWithDocument, commandID) ||
           commandID == kFindNext || QPIsCollabCommand(commandID) || (commandID >= kNavigatorToggle && commandID <= kLastNavigatorCommand) || commandID == kSpelling || commandID == kThesaurus || commandID == kExit ||
           commandID == kCascade ||
           commandID == kTile || commandID == kStatusBarToggle || commandID == QPRibbonManager::kSwitchView ||
           (commandID >= kFirstRecentFile && commandID <= kLastRecentFile) ||
           (commandID >= kFirstListedWindow && commandID <= kLastListedWindow) ||
           (commandID >= QPToolbarManager::kFirstToggle && commandID <= QPToolbarManager::kLastToggle);
}

void QPMainFrame::RunFrameCommand(int32_t commandID) {
    if (commandID >= kFirstRecentFile && commandID <= kLastRecentFile) {
        OpenRecentFile(size_t(commandID - kFirstRecentFile));
        return;
    }
    if (commandID >= kFirstListedWindow && commandID <= kLastListedWindow) {
        ActivateListedWindow(size_t(commandID - kFirstListedWindow));
        return;
    }
    switch (commandID) {
        case kExit: close(); break;
        case kNew: fWindows->NewScript(); break;
        case kNewFromTemplate: {
            const std::optional<std::string> chosen = QPChooseNewDocumentTemplate(this);
            if (!chosen)
                fWindows->NewScript();
            else if (!chosen->empty())
                fWindows->OpenFile(*chosen);
            break;
        }
        case kOpen: {
            const QString path = QPRunOpenDialog(this, fWindows->FolderAtHand());
            // File names are UTF-8, not the code page of the text.
            if (!path.isEmpty()) fWindows->OpenFile(path.toStdString());
            break;
        }
        case kCascade: fDocuments->cascadeSubWindows(); break;
        case kTile: fDocuments->tileSubWindows(); break;
        case kStatusBarToggle: fStatusBar->setVisible(!fStatusBar->isVisible()); break;
        case QPRibbonManager::kSwitchView: ToggleMenuType(); break;
        case QPToolbarManager::kFirstToggle ... QPToolbarManager::kLastToggle: fToolbars->HandleCommand(commandID); break;
        case kFind: FindWindow().ShowPage(QPFindGotoDialog::kFindTab); break;
        case kGoTo: FindWindow().ShowPage(QPFindGotoDialog::kGotoTab); break;
        case kFindNext: FindWindow().FindNext(); break;
        case kFindSelection: FindWindow().FindSelection(); break;
        case kSpelling: SpellingWindow().ShowAndCheck(); break;
        case kNavigatorToggle ... kLastNavigatorCommand:
            if (auto command = QMCreateNavigatorCommand(commandID)) command->Execute();
            break;
        case kThesaurus: RunThesaurus(); break;
        case kQPHostSessionCommand:
        case kQPJoinSessionCommand: QPRunCollabCommand(commandID, *fWindows); break;
        case kFormatAssistant: QPFormatAssistantDialog::Open(this); break;
        case kNamesDatabase: RunNamesDatabase(); break;
        case kOptions: RunOptions(); break;
        case kAbout: RunAbout(); break;
        case kSupport: RunSupport(); break;
        case kCustomize: Customize(); break;
        case QMAppTexts::kOutlineTutorialCommand:
        case QMAppTexts::kScriptTutorialCommand:
        case QMAppTexts::kShootingScriptTutorialCommand: OpenTutorial(commandID); break;
        // FIXME: the windows behind the other items arrive with their
        // dialogs; until then the items do nothing.
        default: QMWebLinks::LaunchWebLink(commandID); break;
    }
}

bool QPMainFrame::UpdateFrameCommand(int32_t commandID, QMCommandUIObject& item) {
    if (In(kAlwaysEnabled, commandID) || In(kAcceptedQuietly, commandID) || commandID == kExit ||
        QMWebLinks::IsWebLink(commandID)) {
        item.Enable(true);
    } else if (IsStatusPane(commandID)) {
        item.Enable(true);
        item.SetText(std::string());
    } else if (In(kDisabledHere, commandID)) {
        item.Enable(false);
    } else if (In(kWithDocument, commandID)) {
        item.Enable(fWindows->Active() != nullptr);
    } else if (QPIsCollabCommand(commandID)) {
        item.Enable(QPIsCollabCommandEnabled(commandID, *fWindows));
    } else if (commandID == kFindNext) {
        item.Enable(fWindows->Active() != nullptr && fFindWindow && fFindWindow->HasFindText());
    } else if (commandID == kSpelling || commandID == kThesaurus) {
        // Over the active script window's text.
        QMDisplayMgr* displays = QMDisplayMgr::Instance();
        item.Enable(fWindows->Active() != nullptr && displays && displays->GetActiveTextDisplay() &&
                    displays->GetActiveTextDisplay()->GetTextInterface());
    } else if (fToolbars->UpdateToolbarToggle(commandID, item)) {
    } else if (commandID >= kNavigatorToggle && commandID <= kLastNavigatorCommand) {
        auto command = QMCreateNavigatorCommand(commandID);
        item.Enable(command != nullptr);
        if (command) command->UpdateCommandUI(item);
    } else if (commandID == QPRibbonManager::kSwitchView) {
        item.Enable(true);
    } else if (commandID == kStatusBarToggle) {
        item.Enable(true);
        item.SetCheck(fStatusBar->isVisible());
    } else if (commandID == kCascade || commandID == kTile) {
        item.Enable(!fDocuments->subWindowList().isEmpty());
    } else if (commandID >= kFirstRecentFile && commandID <= kLastRecentFile) {
        // The placeholder greys while the list is empty. The stored list
        // decides, not the File menu's entries: the ribbon's Quillmate
        // button lists the files while no File menu has ever been shown.
        QMRecentFileList recent;
        item.Enable(commandID - kFirstRecentFile < int32_t(recent.Load().size()));
    } else if (commandID >= kFirstListedWindow && commandID <= kLastListedWindow) {
        item.Enable(true);
    } else {
        return false;
    }
    return true;
}

QPSpellCheckerDialog& QPMainFrame::SpellingWindow() {
    if (!fSpellingWindow) fSpellingWindow = new QPSpellCheckerDialog(this);
    return *fSpellingWindow;
}

void QPMainFrame::RunOptions() {
    QPChildFrame* active = fWindows->Active();
    QPOptionsPropSheet sheet(this, active ? &active->GetDocument().GetScriptDocument() : nullptr);
    if (!sheet.Run()) return;
    SetF1Help(QMAppPrefs::Instance().GetF1Help());
}

// The tutorial template of the command, from the "Tutorial" folder of the
// program's data, opens as a new document; without it the writer is told
// which file is missing and where it belongs.
void QPMainFrame::OpenTutorial(int32_t commandID) {
    QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (!folders) return;
    const std::string folder = folders->GetTutorialDirectorySpec().GetPath();
    const std::string name(TutorialFileForCommand(commandID));
    std::error_code error;
    if (std::filesystem::is_regular_file(folder + name, error)) {
        fWindows->OpenFile(folder + name);
        return;
    }
    ShowAlert("The tutorial \"" + name + "\" is not installed.", "It belongs in the folder \"" + folder + "\".",
              kQMAlertButtonsOK, InformationDialogType());
}

QPToolBarsCustomizeDialog* QPMainFrame::GetCustomizeDialog() const { return fCustomizeDialog.data(); }

void QPMainFrame::Customize() {
    if (fCustomizeDialog) {
        fCustomizeDialog->raise();
        fCustomizeDialog->activateWindow();
        return;
    }
    fCustomizeDialog = new QPToolBarsCustomizeDialog(*fToolbars, fRibbon->QuickAccess(), fRibbonShown, this);
    fCustomizeDialog->show();
}

void QPMainFrame::RunNamesDatabase() {
    QPChildFrame* active = fWindows->Active();
    QPCharNamesDialog dialog(active ? &active->GetDocument().GetScriptDocument() : nullptr, this);
    dialog.exec();
}

void QPMainFrame::RunAbout() {
    QPAboutDlg about(this);
    about.exec();
}

void QPMainFrame::RunSupport() {
    QPSupportDlg support(this);
    support.exec();
}

void QPMainFrame::SetF1Help(bool on) {
    QAction* help = nullptr;
    for (QAction* made : fAccelerators)
        if (QPCommandUIObject::CommandIdOf(*made) == QMWebLinks::kHelpTopics) help = made;
    if (!help) {
        help = new QAction(this);
        QPCommandUIObject::SetCommandId(*help, QMWebLinks::kHelpTopics);
        help->setShortcutContext(Qt::WindowShortcut);
        connect(help, &QAction::triggered, this, [this] { DoCommand(QMWebLinks::kHelpTopics); });
        addAction(help);
        fAccelerators.push_back(help);
    }
    help->setShortcuts(on ? QList<QKeySequence>{QKeySequence(Qt::Key_F1)} : QList<QKeySequence>{});
}

void QPMainFrame::RunThesaurus() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    QMTextInterface* text = display ? display->GetTextInterface() : nullptr;
    if (!text) return;
    // Whatever the window replaces is one undo step of the text.
    std::unique_ptr<QMUndoActionScope> step;
    if (auto* undoable = dynamic_cast<QMUndoable*>(text))
        step = std::make_unique<QMUndoActionScope>(*undoable, kThesaurusUndoAction);
    QPThesaurusDlg dialog(text, this);
    dialog.exec();
}

QPFindGotoDialog& QPMainFrame::FindWindow() {
    if (!fFindWindow) fFindWindow = new QPFindGotoDialog(this);
    return *fFindWindow;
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
