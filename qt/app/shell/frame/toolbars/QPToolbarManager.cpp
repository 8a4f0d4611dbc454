/*
 * Builds the main window's tool bars from one fixed table, keeps their buttons in step with the
 * active window, and stores the user's arrangement. A bar starts as an empty shell with a list of
 * pending commands; its first show, or a call that edits it, turns that list into buttons, and
 * from then on the bar's actions are the record. Command buttons act through fRun and get their
 * state through fUpdate, while a zoom goes straight to the active text window. Restoring takes the
 * buttons first and the arrangement second, so that a bar the arrangement shows is made with its
 * stored buttons.
 */
#include "QPToolbarManager.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QTimer>
#include <QByteArray>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDisplayMgr.h"
#include "QMDocument.h"
#include "QMSPCommandHndlr.h"
#include "QMSceneListPane.h"
#include "QMScriptPaneCommands.h"
#include "QMSplitLayout.h"
#include "QMTxCmdHandler.h"
#include "QMTxText.h"
#include "QPDisplayMgr.h"
#include "QPTxWindow.h"
#include "QPActiveElementList.h"
#include "QPBookmarksButton.h"
#include "QPCommandButtons.h"
#include "QPCommandIcons.h"
#include "QPHighlighterButton.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kEntry = "Toolbars";
constexpr std::string_view kButtonsEntry = "ToolbarButtons";
constexpr std::string_view kZoomEntry = "ZoomPickerValue";
// ZoomOfText reads these texts back, so an entry has to be a whole number with an optional percent
// sign, or the exact text of kPageWidth.
constexpr const char* kZoomEntries[] = {"75%",  "90%",  "100%", "125%", "150%",
                                        "175%", "200%", "250%", "300%", "Page Width"};
// Bumped when the bars change so that an older arrangement is not applied
// to different bars.
constexpr int kStateVersion = 1;

// The fixed description of one bar. Its buttons are the first set: the constructor starts from
// them, ResetToolbar returns to them, and SaveButtons compares against them.
struct BarSpec {
    int32_t toggle;  // its View > Toolbars command
    const char* title;
    const char* name;  // the bar's object name, the key of its stored place
    std::vector<int32_t> buttons;
    bool newRow;  // starts a row of its own under the bars before it
};

// In the order they are made and docked: Standard alone on the first row;
// File, Edit, Format, Production, Script on the second; View, Tools,
// Speech, Document on the third.
const std::vector<BarSpec>& Bars() {
    // SaveButtons writes nothing for a bar that equals its set here, so a set changed in this
    // table reaches the users who left that bar alone; a customized bar keeps its stored list. The
    // toggle is the key of that list, and the object name is the key under which the main window's
    // state finds the bar.
    static const std::vector<BarSpec> bars = {
        {QMCommandIDs::kStandardToolbar,
         "Standard",
         "StandardToolbar",
         {QMCommandIDs::kNew,
          QMCommandIDs::kOpen,
          QMCommandIDs::kSave,
          QMCommandIDs::kPrint,
          QMCommandIDs::kSpelling,
          QMCommandIDs::kCut,
          QMCommandIDs::kCopy,
          QMCommandIDs::kPaste,
          QMCommandIDs::kUndo,
          QMCommandIDs::kRedo,
          QMCommandIDs::kBold,
          QMCommandIDs::kItalic,
          QMCommandIDs::kUnderline,
          QMCommandIDs::kElementList,
          QMCommandIDs::kZoomBox,
          QMCommandIDs::kUnsplit,
          QMCommandIDs::kSplitVertically,
          QMCommandIDs::kSplitHorizontally,
          QMCommandIDs::kNavigator,
          QMCommandIDs::kNewScene,
          QMCommandIDs::kTitlePage},
         false},
        {QMCommandIDs::kFileToolbar,
         "File",
         "FileToolbar",
         {QMCommandIDs::kNew, QMCommandIDs::kOpen, QMCommandIDs::kSave, QMCommandIDs::kPrint,
          QMCommandIDs::kPrintPreview},
         true},
        {QMCommandIDs::kEditToolbar,
         "Edit",
         "EditToolbar",
         {QMCommandIDs::kCut, QMCommandIDs::kCopy, QMCommandIDs::kPaste, QMCommandIDs::kUndo, QMCommandIDs::kRedo,
          QMCommandIDs::kFind, QMCommandIDs::kFindNext},
         false},
        {QMCommandIDs::kFormatToolbar,
         "Format",
         "FormatToolbar",
         {QMCommandIDs::kBold, QMCommandIDs::kItalic, QMCommandIDs::kUnderline, QMCommandIDs::kStrikeout,
          QMCommandIDs::kToggleCase, QMCommandIDs::kHighlighter},
         false},
        {QMCommandIDs::kProductionToolbar,
         "Production",
         "ProductionToolbar",
         {QMCommandIDs::kRevisionMode, QMCommandIDs::kMarkRevised, QMCommandIDs::kClearRevision,
          QMCommandIDs::kPreviousRevision, QMCommandIDs::kNextRevision},
         false},
        {QMCommandIDs::kScriptToolbar,
         "Script",
         "ScriptToolbar",
         {QMCommandIDs::kElementList, QMCommandIDs::kRevertParagraph, QMCommandIDs::kNewScriptNote,
          QMCommandIDs::kNewBookmark, QMCommandIDs::kNextBookmark, QMCommandIDs::kBookmarks,
          QMCommandIDs::kDualDialogue, QMCommandIDs::kZoomBox},
         false},
        {QMCommandIDs::kViewToolbar,
         "View",
         "ViewToolbar",
         {QMCommandIDs::kUnsplit, QMCommandIDs::kSplitVertically, QMCommandIDs::kSplitHorizontally,
          QMCommandIDs::kZoomBox, QMCommandIDs::kInvisibles},
         true},
        {QMCommandIDs::kToolsToolbar,
         "Tools",
         "ToolsToolbar",
         {QMCommandIDs::kSpelling, QMCommandIDs::kThesaurus, QMCommandIDs::kPlay, QMCommandIDs::kPause,
          QMCommandIDs::kStop, QMCommandIDs::kRewind, QMCommandIDs::kFastForward, QMCommandIDs::kNavigator},
         false},
        {QMCommandIDs::kSpeechToolbar,
         "Speech",
         "SpeechToolbar",
         {QMCommandIDs::kPlay, QMCommandIDs::kPause, QMCommandIDs::kStop, QMCommandIDs::kRewind,
          QMCommandIDs::kFastForward},
         false},
        {QMCommandIDs::kDocumentToolbar,
         "Document",
         "DocumentToolbar",
         {QMCommandIDs::kBookmarks, QMCommandIDs::kNewBookmark, QMCommandIDs::kPreviousBookmark,
          QMCommandIDs::kNextBookmark, QMCommandIDs::kNewScriptNote, QMCommandIDs::kNewScene,
          QMCommandIDs::kSendToScript, QMCommandIDs::kTitlePage},
         false},
    };
    return bars;
}

// Short button texts where the menu's wording is long or missing.
const std::map<int32_t, const char*>& ShortLabels() {
    // AddButton looks here before it looks at the menu. The tooltip still prefers the menu's
    // wording, so a button that reads "B" can explain itself.
    static const std::map<int32_t, const char*> labels = {
        {QMCommandIDs::kBold, "B"},
        {QMCommandIDs::kItalic, "I"},
        {QMCommandIDs::kUnderline, "U"},
        {QMCommandIDs::kStrikeout, "S"},
        {QMCommandIDs::kToggleCase, "Aa"},
        {QMCommandIDs::kUndo, "Undo"},
        {QMCommandIDs::kRedo, "Redo"},
        {QMCommandIDs::kSpelling, "Spelling"},
        {QMCommandIDs::kUnsplit, "Unsplit"},
        {QMCommandIDs::kSplitVertically, "Side by Side"},
        {QMCommandIDs::kSplitHorizontally, "Stacked"},
        {QMCommandIDs::kNavigator, "Navigator"},
        {QMCommandIDs::kTitlePage, "Title Page"},
        {QMCommandIDs::kNewBookmark, "New Bookmark"},
        {QMCommandIDs::kNextBookmark, "Next Bookmark"},
        {QMCommandIDs::kPreviousBookmark, "Previous Bookmark"},
        {QMCommandIDs::kRevertParagraph, "Revert Paragraph"},
        {QMCommandIDs::kNextRevision, "Next Revision"},
        {QMCommandIDs::kPreviousRevision, "Previous Revision"},
        {QMCommandIDs::kPlay, "Play"},
        {QMCommandIDs::kPause, "Pause"},
        {QMCommandIDs::kStop, "Stop"},
        {QMCommandIDs::kRewind, "Rewind"},
        {QMCommandIDs::kFastForward, "Fast Forward"},
    };
    return labels;
}

constexpr const char* kCommandProperty = kQPButtonCommandProperty;
// The command whose picture a Save button shows.
constexpr const char* kPictureProperty = "qmPicture";

}  // namespace

// A bar whose buttons are made when it is first shown: most bars stay
// hidden for a whole session, and their buttons, drop-downs and labels
// cost the start-up more than the rest of the frame. Every way a bar
// shows (the View menu, the stored arrangement, the tool-bar area's menu,
// the Customize dialog) goes through setVisible.
class QPToolbarManager::Bar : public QToolBar {
public:
    Bar(const QString& title, QWidget* parent, std::function<void()> fill)
        : QToolBar(title, parent), fFill(std::move(fill)) {}
    // The callback doubles as the flag: while it is held, the buttons have yet to be made. After
    // Forget a bar counts as filled although it may have no buttons.
    bool IsFilled() const { return !fFill; }
    void Fill() {
        if (!fFill) return;
        // The callback is taken out and cleared before it runs. A call that comes back here while
        // the buttons are being made then returns at once instead of making them twice. The
        // explicit null is needed because a moved-from std::function is not sure to be empty.
        const std::function<void()> fill = std::move(fFill);
        fFill = nullptr;
        fill();
    }
    // The manager is gone: a bar shown after it stays as it is.
    void Forget() { fFill = nullptr; }
    // The buttons are made before the base class shows the bar, so its first layout already has
    // them. Hiding makes nothing.
    void setVisible(bool visible) override {
        if (visible) Fill();
        QToolBar::setVisible(visible);
    }

private:
    std::function<void()> fFill;
};

QPToolbarManager::QPToolbarManager(QMainWindow& frame, std::function<void(int32_t)> run,
                                   std::function<void(int32_t, QMCommandUIObject&)> update,
                                   std::function<QPChildFrame*()> active)
    : fFrame(frame), fRun(std::move(run)), fUpdate(std::move(update)), fActive(std::move(active)) {
    // The frame owns the bars as their parent; fBars holds plain pointers beside the commands each
    // bar still has to make. The fill callback captures this manager, which is why the destructor
    // has to take it back.
    for (const BarSpec& spec : Bars()) {
        const int32_t toggle = spec.toggle;
        auto* bar = new Bar(QString::fromLatin1(spec.title), &frame, [this, toggle] { FillBar(toggle); });
        bar->setObjectName(QString::fromLatin1(spec.name));
        // Pictures; a button without one shows its text.
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The break has to go in before the bar that starts the row, since it applies to what is
        // added after it.
        if (spec.newRow) frame.addToolBarBreak(Qt::TopToolBarArea);
        frame.addToolBar(Qt::TopToolBarArea, bar);
        // Standard shows with the frame unless it is hidden before; its
        // buttons are made then (or by FillShown).
        if (toggle != QMCommandIDs::kStandardToolbar) bar->setVisible(false);
        fBars.push_back({toggle, bar, spec.buttons});
    }
    // Besides the idle rounds, the buttons follow the focus at once: a
    // window that opens or comes to the front, a pane clicked.
    QObject::connect(qApp, &QApplication::focusChanged, fContext.get(), [this] {
        // One change of window can bring several focus signals. The flag lets the first of them
        // queue an update and the others pass, so a burst costs one round.
        if (fUpdatePending) return;
        fUpdatePending = true;
        // A zero timer runs once control is back in the event loop, when the focus change has been
        // dealt with. The timer and the connection both hang on fContext and end with it.
        QTimer::singleShot(0, fContext.get(), [this] {
            fUpdatePending = false;
            UpdateButtons();
        });
    });
}

// The bars outlive the manager (the frame deletes them after it).
QPToolbarManager::~QPToolbarManager() {
    for (HeldBar& held : fBars) held.bar->Forget();
}

// Customize... at the bar's end, the buttons before it.
void QPToolbarManager::FillBar(int32_t toggle) {
    HeldBar* held = Held(toggle);
    if (!held) return;
    Bar& bar = *held->bar;
    // Customize goes in first because AddButton finds it by its object name and inserts in front
    // of it. It carries no command property, so GetCommands and UpdateButtons read 0 from it and
    // pass over it.
    QAction* customize = bar.addAction(QStringLiteral("\u00BB"));
    customize->setObjectName(QStringLiteral("CustomizeAction"));
    customize->setToolTip(QStringLiteral("Customize..."));
    QObject::connect(customize, &QAction::triggered, &bar, [this] { fRun(QMCommandIDs::kCustomize); });
    // The pending list is used up here. From now on GetCommands reads the bar's actions, so a
    // later change has to go to the bar and not to this list.
    for (const int32_t command : held->pending) AddButton(bar, toggle, command);
    held->pending.clear();
}

// isHidden is asked rather than isVisible: a bar that merely waits for its frame to appear is not
// visible yet but is not hidden either, and its buttons are wanted.
void QPToolbarManager::FillShown() {
    for (HeldBar& held : fBars)
        if (!held.bar->isHidden()) held.bar->Fill();
}

// A button of the bar: the four drop-downs have widgets of their own, every
// other command a plain button that runs it.
void QPToolbarManager::AddButton(QToolBar& bar, int32_t toggle, int32_t command) {
    QToolBar* const parent = &bar;
    // A copy, so that the buttons' callbacks hold the command route themselves and do not reach it
    // through the manager.
    const auto run = fRun;
    // Stays null when the bar has no Customize action; Qt then appends the new button at the end.
    QAction* before = nullptr;
    for (QAction* action : bar.actions())
        if (action->objectName() == QLatin1String("CustomizeAction")) before = action;
    // insertWidget answers the action that wraps the widget, and the command number goes on that
    // action. Plain buttons keep theirs in the same place, so lookups and removal treat both kinds
    // alike.
    const auto place = [&](QWidget* widget) { bar.insertWidget(before, widget)->setProperty(kCommandProperty, command); };
    if (command == QMCommandIDs::kHighlighter) {
        auto* highlighter = new QPHighlighterButton(run, parent);
        if (!fHighlighter) fHighlighter = highlighter;
        place(highlighter);
        return;
    }
    if (command == QPActiveElementList::kElementList) {
        auto* elements = new QPActiveElementList(fActive, parent);
        place(elements);
        fElementLists.push_back(elements);
        return;
    }
    if (command == QMCommandIDs::kZoomBox) {
        auto* zoom = new QComboBox(parent);
        zoom->setObjectName(QStringLiteral("ZoomBox"));
        zoom->setEditable(true);
        // A typed zoom such as 110% is applied without becoming a new entry of the list.
        zoom->setInsertPolicy(QComboBox::NoInsert);
        zoom->setFixedWidth(kZoomBoxWidth);
        zoom->setToolTip(QStringLiteral("Zoom"));
        for (const char* entry : kZoomEntries) zoom->addItem(QString::fromLatin1(entry));
        // activated comes from the user's choice and not from setEditText, so UpdateButtons and
        // ApplyZoom can change the shown text without applying a zoom again. A typed value arrives
        // through returnPressed.
        QObject::connect(zoom, &QComboBox::activated, zoom, [this, zoom] { ApplyZoom(zoom->currentText()); });
        QObject::connect(zoom->lineEdit(), &QLineEdit::returnPressed, zoom,
                         [this, zoom] { ApplyZoom(zoom->currentText()); });
        place(zoom);
        fZoomBoxes.push_back(zoom);
        return;
    }
    if (command == QMCommandIDs::kBookmarks) {
        auto* bookmarks = new QPBookmarksButton(run, parent);
        bookmarks->setIcon(QPCommandIcon(command));
        bookmarks->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The Document bar's button is preferred, whichever bar was filled before it. Until that
        // one exists, the first one made stands in.
        if (!fBookmarks || toggle == QMCommandIDs::kDocumentToolbar) fBookmarks = bookmarks;
        place(bookmarks);
        return;
    }
    // The text is the short label, else the menu's, else the bare number: a command 123 found in
    // neither place shows "123", so a button is not left blank.
    const auto shortLabel = ShortLabels().find(command);
    const QString menuLabel = QPCommandMenuLabel(command);
    const QString label = shortLabel != ShortLabels().end() ? QString::fromLatin1(shortLabel->second)
                          : menuLabel.isEmpty()              ? QString::number(command)
                                                             : menuLabel;
    auto* action = new QAction(QPCommandIcon(command), label, parent);
    bar.insertAction(before, action);
    action->setToolTip(menuLabel.isEmpty() ? label : menuLabel);
    action->setProperty(kCommandProperty, command);
    // The bar is the connection's context, so the connection ends with the bar as well as with the
    // action.
    QObject::connect(action, &QAction::triggered, parent, [run, command] { run(command); });
}

std::vector<int32_t> QPToolbarManager::GetCommands(int32_t toggle) const {
    std::vector<int32_t> commands;
    const HeldBar* held = Held(toggle);
    if (!held) return commands;
    // A bar not filled yet answers from its pending list, so asking for its commands does not make
    // its buttons.
    if (!held->bar->IsFilled()) return held->pending;
    for (const QAction* action : held->bar->actions())
            if (const int32_t command = action->property(kCommandProperty).toInt(); command != 0)
                commands.push_back(command);
    return commands;
}

bool QPToolbarManager::AddCommand(int32_t toggle, int32_t command) {
    Bar* bar = FilledBar(toggle);
    if (!bar || command <= 0) return false;
    const std::vector<int32_t> held = GetCommands(toggle);
    // A bar holds a command once at most. RemoveCommand relies on this, as it stops at the first
    // match.
    if (std::find(held.begin(), held.end(), command) != held.end()) return false;
    AddButton(*bar, toggle, command);
    UpdateButtons();
    return true;
}

bool QPToolbarManager::RemoveCommand(int32_t toggle, int32_t command) {
    Bar* bar = FilledBar(toggle);
    if (!bar) return false;
    for (QAction* action : bar->actions()) {
        if (action->property(kCommandProperty).toInt() != command) continue;
        // Looked up before removeAction, because the bar no longer knows the action's widget
        // afterwards.
        QWidget* widget = bar->widgetForAction(action);
        bar->removeAction(action);
        // The lists the manager keeps of the drop-downs lose the removed one.
        fElementLists.erase(std::remove(fElementLists.begin(), fElementLists.end(), widget), fElementLists.end());
        // These lists hold plain pointers that UpdateButtons and ApplyZoom follow, so the widget
        // has to leave them before it is deleted. For a plain button nothing matches and they stay
        // as they are.
        fZoomBoxes.erase(std::remove(fZoomBoxes.begin(), fZoomBoxes.end(), widget), fZoomBoxes.end());
        // Cleared rather than passed to another bar's button; the next one that AddButton makes
        // takes the place.
        if (widget == fHighlighter) fHighlighter = nullptr;
        if (widget == fBookmarks) fBookmarks = nullptr;
        // Deletion waits for the event loop, so that a signal of this widget or action still being
        // handled keeps a live sender.
        if (widget) widget->deleteLater();
        action->deleteLater();
        return true;
    }
    return false;
}

void QPToolbarManager::ResetToolbar(int32_t toggle) {
    Bar* bar = FilledBar(toggle);
    if (!bar) return;
    // GetCommands answers a copy, so taking buttons off the bar does not disturb the loop. The
    // first set is then added in the table's order.
    for (const int32_t command : GetCommands(toggle)) RemoveCommand(toggle, command);
    for (const BarSpec& spec : Bars())
        if (spec.toggle == toggle)
            for (const int32_t command : spec.buttons) AddButton(*bar, toggle, command);
    UpdateButtons();
}

QString QPToolbarManager::TitleOf(int32_t toggle) const {
    const QToolBar* bar = FindToolbar(toggle);
    return bar ? bar->windowTitle() : QString();
}

void QPToolbarManager::HideAll() {
    for (const HeldBar& held : fBars) held.bar->setVisible(false);
}

void QPToolbarManager::ShowStandardOnly() {
    // Showing Standard goes through Bar::setVisible and makes its buttons if they are still
    // missing; hiding the others makes none.
    for (const HeldBar& held : fBars) held.bar->setVisible(held.toggle == QMCommandIDs::kStandardToolbar);
}

QToolBar* QPToolbarManager::FindToolbar(int32_t toggleCommand) const {
    const HeldBar* held = Held(toggleCommand);
    return held ? held->bar : nullptr;
}

QPToolbarManager::HeldBar* QPToolbarManager::Held(int32_t toggle) {
    for (HeldBar& held : fBars)
        if (held.toggle == toggle) return &held;
    return nullptr;
}

const QPToolbarManager::HeldBar* QPToolbarManager::Held(int32_t toggle) const {
    // The const form borrows the other one's search, which changes nothing, and hands the result
    // back as const.
    return const_cast<QPToolbarManager*>(this)->Held(toggle);
}

// Makes the buttons without showing the bar, so a hidden bar can be edited through its actions
// like a shown one.
QPToolbarManager::Bar* QPToolbarManager::FilledBar(int32_t toggle) {
    HeldBar* held = Held(toggle);
    if (!held) return nullptr;
    held->bar->Fill();
    return held->bar;
}

bool QPToolbarManager::HandleCommand(int32_t commandID) {
    // A number within the range counts as handled even when no bar has it, and does not travel
    // further along the command route.
    if (commandID < QMCommandIDs::kToolbarFirst || commandID > QMCommandIDs::kToolbarLast) return false;
    if (QToolBar* bar = FindToolbar(commandID)) bar->setVisible(!bar->isVisible());
    return true;
}

bool QPToolbarManager::UpdateToolbarToggle(int32_t commandID, QMCommandUIObject& item) const {
    if (commandID < QMCommandIDs::kToolbarFirst || commandID > QMCommandIDs::kToolbarLast) return false;
    const QToolBar* bar = FindToolbar(commandID);
    item.Enable(true);
    // A number in the range without a bar is enabled but unchecked.
    item.SetCheck(bar && bar->isVisible());
    return true;
}

void QPToolbarManager::UpdateButtons() {
    QPTxWindow* window = ActiveTextWindow();
    const int32_t savePicture = SavePicture();
    for (QComboBox* zoom : fZoomBoxes) {
        zoom->setEnabled(window != nullptr && window->GetText() != nullptr);
        // The writer's typing is left alone until it is applied.
        if (!zoom->isEnabled() || zoom->hasFocus() || zoom->view()->isVisible()) continue;
        const QString shown = QStringLiteral("%1%").arg(window->GetText()->GetZoom());
        // Compared first, so that a text already right is not set again at each round.
        if (zoom->currentText() != shown) zoom->setEditText(shown);
    }
    for (const HeldBar& held : fBars) {
        QToolBar* bar = held.bar;
        // Hidden bars are skipped to save the queries to the route; a bar shown later gets its
        // states at the next round.
        if (!bar->isVisible()) continue;
        for (QAction* action : bar->actions()) {
            const int32_t command = action->property(kCommandProperty).toInt();
            if (command == 0 || command == QMCommandIDs::kZoomBox) continue;
            if (command == QPActiveElementList::kElementList) {
                if (auto* elements = dynamic_cast<QPActiveElementList*>(bar->widgetForAction(action)))
                    elements->Refresh();
                continue;
            }
            QWidget* widget = bar->widgetForAction(action);
            // A plain button's action carries its state; a drop-down's widget.
            const auto* tool = qobject_cast<QToolButton*>(widget);
            // The tool bar makes a QToolButton of its own for a plain action and sets that action
            // as its default. The Bookmarks button is a QToolButton too, but this action is not
            // its default, so it counts as a drop-down and is greyed as a whole.
            const bool plain = widget == nullptr || (tool && tool->defaultAction() == action);
            // The action remembers which picture it shows, so the icon is replaced just when the
            // picture changes. An action without the property reads as 0 and gets its picture in
            // the first round.
            if (command == QMCommandIDs::kSave && action->property(kPictureProperty).toInt() != savePicture) {
                action->setIcon(QPCommandIcon(savePicture));
                action->setProperty(kPictureProperty, savePicture);
            }
            QPUpdateCommandButton(command, plain ? action : nullptr, plain ? nullptr : widget, fUpdate);
        }
    }
}

// Save shows the cloud's picture for a script of a cloud project. Asking
// looks at the file and its folder: it is asked again when another
// document comes to the front, else once a second, not at every key.
int32_t QPToolbarManager::SavePicture() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    const QMDocument* document = displays ? displays->GetActiveDocument() : nullptr;
    const auto now = std::chrono::steady_clock::now();
    // Within a second the same document gets the kept answer: asked at 0 s, a call at 0.6 s reuses
    // it and one at 1.1 s asks again. The stored pointer is compared here and not followed, so it
    // does no harm if that document has since closed.
    if (document != fSaveDocument || now - fSaveAsked > std::chrono::seconds(1)) {
        fSaveDocument = document;
        fSaveAsked = now;
        fSavePicture =
            document && document->IsTarnbeckDocument() ? QMCommandIDs::kCloudSavePicture : QMCommandIDs::kSavePicture;
    }
    return fSavePicture;
}

QPTxWindow* QPToolbarManager::ActiveTextWindow() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    // Null without a display manager, without an active text display, or when that display is
    // another kind of window; callers have to test it.
    return displays ? dynamic_cast<QPTxWindow*>(displays->GetActiveTextDisplay()) : nullptr;
}

int32_t QPToolbarManager::ZoomOfText(const QString& typed, int32_t current) {
    const QString text = typed.trimmed();
    // Page Width answers 0 ahead of the clamp, which would otherwise raise it to the least zoom.
    // The comparison is exact, so "page width" in small letters is read as a number and fails.
    if (text == QLatin1String(kPageWidth)) return 0;
    QString number = text;
    if (number.endsWith(QLatin1Char('%'))) number.chop(1);
    bool whole = false;
    const int value = number.trimmed().toInt(&whole);
    // "125 %" loses its sign, is trimmed again and gives 125. "abc" and "12.5" are not whole
    // numbers and keep the current zoom, while a number out of range moves to the nearer limit.
    return std::clamp(whole ? value : current, kLeastZoom, kMostZoom);
}

void QPToolbarManager::ApplyZoom(const QString& typed) {
    QPTxWindow* window = ActiveTextWindow();
    if (!window || !window->GetText()) return;
    window->SetZoom(ZoomOfText(typed, window->GetText()->GetZoom()));
    window->setFocus(Qt::OtherFocusReason);
    // Read back from the text after SetZoom, since the typed value may have been clamped or been
    // Page Width. The boxes, the one just used among them, then show what the text reports.
    const int32_t zoom = window->GetText()->GetZoom();
    for (QComboBox* box : fZoomBoxes) box->setEditText(QStringLiteral("%1%").arg(zoom));
    // The zoom the next start's zoom picker shows: the number alone.
    QMAppProfile::WriteString(kSection, kZoomEntry, std::to_string(zoom));
}

// "<toggle>:<id>,<id>,...;..." for the bars whose buttons differ from
// their first set; what cannot be read is passed over.
void QPToolbarManager::RestoreButtons() {
    const QString stored = QString::fromStdString(QMAppProfile::GetString(kSection, kButtonsEntry));
    for (const QString& entry : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        bool number = false;
        // An entry needs exactly one colon and a number that names a known bar. "7:" still splits
        // in two, with an empty second part: that is how an emptied bar is stored, and it is
        // restored without buttons.
        const int32_t toggle = parts.size() == 2 ? parts[0].toInt(&number) : 0;
        HeldBar* held = number ? Held(toggle) : nullptr;
        if (!held) continue;
        std::vector<int32_t> commands;
        for (const QString& id : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool whole = false;
            const int32_t command = id.toInt(&whole);
            // For a list such as "5,5,x,7" the bar gets 5 and 7: the second 5 would break the rule
            // of one button per command, and x is not a number.
            if (whole && command > 0 && std::find(commands.begin(), commands.end(), command) == commands.end())
                commands.push_back(command);
        }
        // A bar not shown yet takes them when its buttons are made.
        if (!held->bar->IsFilled()) {
            held->pending = commands;
            continue;
        }
        // A bar already filled is emptied and built again from the stored list, in the stored
        // order.
        for (const int32_t command : GetCommands(toggle)) RemoveCommand(toggle, command);
        for (const int32_t command : commands) AddButton(*held->bar, toggle, command);
    }
}

void QPToolbarManager::SaveButtons() const {
    std::string stored;
    for (const BarSpec& spec : Bars()) {
        const std::vector<int32_t> commands = GetCommands(spec.toggle);
        // The order counts in this comparison, so a bar with the same buttons in other places is
        // stored too.
        if (commands == spec.buttons) continue;
        stored += std::to_string(spec.toggle) + ":";
        // The comma goes before each number but the first: commands 5 and 7 on bar 12 become
        // "12:5,7;".
        for (size_t k = 0; k < commands.size(); ++k) stored += (k ? "," : "") + std::to_string(commands[k]);
        stored += ";";
    }
    // Written even when no bar differs, because the empty text clears what an earlier session
    // stored.
    QMAppProfile::WriteString(kSection, kButtonsEntry, stored);
}

void QPToolbarManager::RestoreState() {
    // Comes first because restoreState may show a bar, which makes its buttons from the pending
    // list at that moment. The other way round, the first set would be made and then thrown away.
    RestoreButtons();
    const std::string stored = QMAppProfile::GetString(kSection, kEntry);
    // With nothing stored, as on a first start, the bars stay where the constructor docked them.
    if (stored.empty()) return;
    const QByteArray state = QByteArray::fromBase64(QByteArray::fromStdString(stored));
    // restoreState refuses what it cannot read and changes nothing then.
    fFrame.restoreState(state, kStateVersion);
}

void QPToolbarManager::SaveState() const {
    SaveButtons();
    // saveState gives raw bytes, so they are written as base64 text for the profile; RestoreState
    // decodes them and passes the same version.
    QMAppProfile::WriteString(kSection, kEntry, fFrame.saveState(kStateVersion).toBase64().toStdString());
}
