/*
 * Builds the navigator: a floating palette whose contents stack tab buttons and a filter field
 * over a splitter, with a table above and the current tab's editing pane below. The constructor
 * makes the strip and the splitter once, while SetTab tears down and rebuilds the table, its list
 * and the lower pane on each switch. HandContents passes the base class plain pointers to them, so
 * a SetContents with nulls has to take those back before the owners are reset. Small observers
 * turn notifications into scene navigation and tab switches, and the note buttons change the
 * script's notes and then post the change.
 */
#include "QPNavigatorWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "QMCastListDynamicTableDelegate.h"
#include "QMCharacterPickerDlgFactory.h"
#include "QMDisplayMgr.h"
#include "QMDynamic.h"
#include "QMException.h"
#include "QMLog.h"
#include "QMMessage.h"
#include "QMNavigatorContext.h"
#include "QMNoteUndoObjects.h"
#include "QMPaneNavigator.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPreference.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneDynamicTableDelegate.h"
#include "QMSceneListPane.h"
#include "QMScript.h"
#include "QMScriptNoteDynamicTableDelegate.h"
#include "QMScriptNoteMgr.h"
#include "QMSplitView.h"
#include "QMTypedMessages.h"
#include "QPConvert.h"
#include "QPDynamicTable.h"
#include "QPMainFrameInterface.h"
#include "QMTextDisplay.h"
#include "QPNavigatorPanes.h"

namespace {

// The main window, null without one.
QWidget* MainWindow() {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    return frame ? frame->GetWindow() : nullptr;
}

// The order matters: an index here is also the index of the button in fTabButtons and its slot, 0
// to 2, in the Tab-key ring.
constexpr const char* kTabs[] = {QMNavigatorWindow::kScenesTab, QMNavigatorWindow::kScriptNotesTab,
                                 QMNavigatorWindow::kCharactersTab};
constexpr const char* kCue = "Filter by...";
constexpr int kSearchStripHeight = 50;

// The navigator's palette opens, the first time, beside the page: the
// script window shows its page in the middle, and the palette stands at the
// main window's right edge (the screen's, while the window is not shown),
// over the desk there.
class QPNavigatorFloatingPaletteImp : public QPFloatingPaletteImp {
public:
    using QPFloatingPaletteImp::QPFloatingPaletteImp;
    // Changes x alone; the size and y stay those of kDefaultFrame. With no window and no screen
    // the area stays empty and the default x is kept too.
    void GetDefaultFrame(QMRect& frame) const override {
        frame = QPNavigatorWindow::kDefaultFrame;
        constexpr int kEdge = 12;
        const QWidget* main = parentWidget();
        QRect area;
        if (main != nullptr && main->isVisible()) area = main->frameGeometry();
        else if (const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen()) area = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. For an area from 0, 1920 wide, and a
        // frame 300 wide, x is 1919 + 1 - 12 - 300 = 1608, which leaves 12 pixels at the right. An
        // area without room for the frame and both edges keeps the default x.
        if (area.width() > frame.width + 2 * kEdge) frame.x = area.right() + 1 - kEdge - frame.width;
    }
};

// A scene of a scene pane was double-clicked: when the active pane is a
// scene pane with a current scene and its window is split, the other panel
// becomes the active one and goes to that scene.
void ShowSceneInOtherPanel() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    auto* scenes = displays ? dynamic_cast<QMSceneListPane*>(displays->GetActivePane()) : nullptr;
    QMSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    if (scenes == nullptr || split == nullptr || !split->IsSplit()) return;
    // Read before the other panel is activated: from then on the active pane is no longer the one
    // that was double-clicked.
    const int32_t scene = scenes->GetCurrentItem();
    if (scene < 0) return;
    // Panels are numbered 1 and 2 here, not from 0.
    const int32_t other = split->GetActivePaneIndex() == 1 ? 2 : 1;
    split->ActivatePane(other);
    QMMakePaneNavigator(split->GetPaneDisplay(other))->NavigateToScene(scene);
}

// A click on a scene row takes the active pane to the scene; the pane
// keeps the keyboard unless the row was double-clicked (the panes go
// there): then the main window comes to the front with the active pane
// holding the keyboard, once the pane has gone. A double click in a scene
// pane shows its scene in the window's other panel.
class SceneFollower : public QMObserver {
public:
    SceneFollower() {
        QMNotificationCenter* center = QMNotificationCenter::Instance();
        for (std::string_view name : std::initializer_list<std::string_view>{
                 QMMessageNames::kNavigatorSelectedScene, QMMessageNames::kNavigateScene,
                 QMMessageNames::kNavigateScriptNote, QMNotificationNames::kSceneDoubleClick})
            center->AddObserver(this, name);
    }
    ~SceneFollower() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override {
        // Told apart by name first, then by the message's type; whatever is left is one of the two
        // navigate requests, which hand over the keyboard.
        if (notification.GetName() == QMNotificationNames::kSceneDoubleClick) {
            ShowSceneInOtherPanel();
            return;
        }
        if (const auto* select = dynamic_cast<const QMSelectSceneMessage*>(notification.GetMessage())) {
            // Goes to the scene without bringing the main window forward, so a single click leaves
            // the keyboard in the navigator.
            QMNavGoToScene(select->GetSceneIndex(), false);
            return;
        }
        // A zero timer runs once control is back in the event loop, after the handling of the
        // double click is over. The window and the active pane are looked up again at that point,
        // since either may have changed by then.
        QTimer::singleShot(0, MainWindow(), [] {
            if (QWidget* window = MainWindow()) window->activateWindow();
            QMDisplayMgr* displays = QMDisplayMgr::Instance();
            if (QMDisplayPane* pane = displays ? displays->GetActivePane() : nullptr) pane->Activate();
        });
    }
};

// Tools > Navigator's tab items ask the navigator for a tab; its window
// builds it.
class TabRequests : public QMObserver {
public:
    explicit TabRequests(QPNavigatorWindow& window) : fWindow(window) {
        QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kNavigatorTabRequested,
                                                      static_cast<QMNavigatorWindow*>(&window));
    }
    ~TabRequests() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override {
        // The message's info is the tab's name. SetTab takes a name it does not know for the
        // Characters tab, and a notification without a message is ignored.
        if (const QMMessage* message = notification.GetMessage()) fWindow.SetTab(message->GetInfo());
    }

private:
    QPNavigatorWindow& fWindow;
};

// Reports each new height of the splitter's upper half.
class SplitterWatcher : public QObject {
public:
    // Being a child of the watched widget, the watcher is deleted with it, so whoever makes one
    // need not keep it.
    SplitterWatcher(QWidget& top, std::function<void()> moved) : QObject(&top), fMoved(std::move(moved)) {
        top.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A change of width alone is reported as well, so the callback has to cope with an
        // unchanged height. The event itself goes on to the widget.
        if (event->type() == QEvent::Resize) fMoved();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fMoved;
};

// Null also when the active document is of another kind than a script document.
QMSPDocument* ActiveScriptDocument() {
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    return display ? dynamic_cast<QMSPDocument*>(display->GetActiveDocument()) : nullptr;
}

// The note the navigator shows for the active script; -1 for none.
int32_t SelectedNote() {
    QMScript* script = QMNavCurrentScript();
    if (script == nullptr) return -1;
    const int32_t id = QMNavSelectionOf(*script).note;
    // The remembered selection can name a note that has since been deleted; looking it up in the
    // script turns such an id into -1.
    return script->GetText().GetTextData().GetScriptNoteMgr().FindNote(id) ? id : -1;
}

// Posts the selection first and the data update second, so that whoever answers the update finds
// the new selection already announced.
void SelectNote(int32_t id) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->PostMessage(QMNotification(QMSelectScriptNoteMessage(id), nullptr));
    center->PostNamedMessage(QMNotificationNames::kAllScriptNoteDataUpdated, nullptr);
}

}  // namespace

// The order counts: the strip, the splitter halves and the note strip come first, then the
// palette, then the observers, and SetTab last, because it fills the halves and uses the filter
// field, the note strip and the palette.
QPNavigatorWindow::QPNavigatorWindow() {
    fContents = new QWidget;
    fContents->setObjectName("Navigator");
    auto* column = new QVBoxLayout(fContents);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(fContents);
    strip->setObjectName("SearchStrip");
    strip->setFixedHeight(kSearchStripHeight);
    auto* stripColumn = new QVBoxLayout(strip);
    stripColumn->setContentsMargins(4, 2, 4, 2);
    stripColumn->setSpacing(3);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        fTabButtons[i] = new QPushButton(kTabs[i], strip);
        fTabButtons[i]->setObjectName(kTabs[i]);
        fTabButtons[i]->setCheckable(true);
        fTabButtons[i]->setMinimumWidth(81);
        buttons->addWidget(fTabButtons[i]);
        QObject::connect(fTabButtons[i], &QPushButton::clicked, fContents, [this, i] {
            SetTab(kTabs[i]);
            // Qt flips a checkable button before it emits clicked, so a click on the open tab's
            // button would leave it unmarked; this sets the marks again from the current tab.
            UpdateTabButtons();
        });
    }
    fColumns = new QToolButton(strip);
    fColumns->setObjectName("Columns");
    fColumns->setText(QStringLiteral("\u2261"));
    fColumns->setToolTip("Columns");
    buttons->addWidget(fColumns);
    buttons->addStretch(1);
    stripColumn->addLayout(buttons);
    fFilter = new QLineEdit(strip);
    fFilter->setObjectName("Filter");
    fFilter->setPlaceholderText(kCue);
    stripColumn->addWidget(fFilter);
    column->addWidget(strip);
    fSplitter = new QSplitter(Qt::Vertical, fContents);
    fSplitter->setObjectName("NavigatorSplitter");
    // Together with the minimum heights of 10 this keeps either half from being dragged shut.
    fSplitter->setChildrenCollapsible(false);
    fTop = new QWidget(fSplitter);
    fTop->setMinimumHeight(10);
    auto* topColumn = new QVBoxLayout(fTop);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(0);
    fBottom = new QWidget(fSplitter);
    fBottom->setMinimumHeight(10);
    auto* bottomColumn = new QVBoxLayout(fBottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    fSplitter->addWidget(fTop);
    fSplitter->addWidget(fBottom);
    column->addWidget(fSplitter, 1);
    // Needs the layout of fTop in place, since the strip adds itself to it. SetTab later inserts
    // each table at index 0, above the strip.
    BuildNoteStrip(fTop);

    QObject::connect(fColumns, &QToolButton::clicked, fContents, [this] {
        // The point is the button's lower left corner, so the menu opens right under it.
        if (fTable) fTable->ShowColumnMenu(fColumns->mapToGlobal(QPoint(0, fColumns->height())));
    });
    // The filter applies once typing pauses for a second, and only when
    // the text changed; the cue is no filter.
    fFilterDelay.setSingleShot(true);
    fFilterDelay.setInterval(1000);
    QObject::connect(fFilter, &QLineEdit::textChanged, fContents, [this](const QString& text) {
        const std::string typed = QPFromQString(text);
        if (typed == kCue || typed == fFilterText) return;
        // Stored at once, not when the timer fires: a tab opened during the pause already gets the
        // new text from SetTab. Each change restarts the timer, so typing "a" and then "ab" within
        // the second posts one message, with "ab".
        fFilterText = typed;
        fFilterDelay.start();
    });
    QObject::connect(&fFilterDelay, &QTimer::timeout, fContents, [this] {
        const QMGenericMessage message(std::string(QMNotificationNames::kUpdateFilter), fFilterText);
        QMNotificationCenter::Instance()->PostMessage(QMNotification(message, nullptr));
    });

    fPalette = new QPNavigatorFloatingPaletteImp(*this);
    fPalette->setObjectName("NavigatorPalette");
    // Shown at start-up beside the script, it leaves the keyboard there.
    fPalette->setAttribute(Qt::WA_ShowWithoutActivating);
    // StoreFrame writes the palette's place under this same key.
    fPalette->CreatePalette(kFramePref, "Navigator");
    fSceneFollower = std::make_unique<SceneFollower>();
    fTabRequests = std::make_unique<TabRequests>(*this);
    // The watcher belongs to fTop. It passes on the height read from the splitter at that moment;
    // the call after it does so once for the starting height, which no resize has reported yet.
    new SplitterWatcher(*fTop, [this] { SetSplitterPosition(SplitterPosition()); });
    SetSplitterPosition(SplitterPosition());
    // The slots are asked for at each Tab key rather than kept, so the ring follows the tab
    // switches and never holds a pane that has been replaced.
    fTabRing = std::make_unique<QPNavigatorTabRing>(fContents, [this] { return RingSlots(); });
    SetTab(ReadOpenTab());
}

// Whatever could call back into the window goes first: its own observation, the tab requests and
// the ring, which reads fPane and fTable. The column layout is saved while the list still exists,
// and the base class gives up its pointers before the pane, table and list are released. The
// palette goes last, unless the main window has already taken it.
QPNavigatorWindow::~QPNavigatorWindow() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    fTabRequests.reset();
    fTabRing.reset();
    if (fList) fList->GetTable().SaveColumnLayout();
    SetContents(GetCurrentTab(), nullptr, nullptr);
    fPane.reset();
    fTable.reset();
    fList.reset();
    fSceneFollower.reset();
    delete fPalette.data();
}

QWidget* QPNavigatorWindow::GetPaletteWindow() { return fContents; }

QMFloatingPaletteImp& QPNavigatorWindow::GetImp() {
    // The result is a reference and cannot say "none", so a palette that is gone becomes an
    // exception; callers that may run that late test fPalette first.
    if (!fPalette) throw QMException("the navigator's window is gone", 0);
    return *fPalette;
}

QMRect& QPNavigatorWindow::GetDefaultFrame(QMRect& out) {
    out = kDefaultFrame;
    return out;
}

// The controller and the widget are two separate bases of each pane, so this casts across from one
// to the other at run time; null while there is no pane.
QWidget* QPNavigatorWindow::GetPaneWidget() const { return dynamic_cast<QWidget*>(fPane.get()); }

void QPNavigatorWindow::Show() {
    if (!fPalette) return;
    // The base class shows the palette first, because FocusAfterTabSwitch does nothing while it is
    // not visible.
    QMNavigatorWindow::Show();
    UpdateTabButtons();
    FocusAfterTabSwitch(GetCurrentTab());
}

void QPNavigatorWindow::Notify(const QMNotification& notification) {
    // The base class deals with the notification first; the note strip is brought up to date
    // afterwards, and only when that is due.
    QMNavigatorWindow::Notify(notification);
    if (TakeListControlsDue()) UpdateListControls();
}

// Passes plain pointers; ownership stays with fList and fPane. Either may be null, as happens
// halfway through SetTab.
void QPNavigatorWindow::HandContents(const std::string& tab) { SetContents(tab, fList.get(), fPane.get()); }

int32_t QPNavigatorWindow::SplitterPosition() const {
    const QList<int> sizes = fSplitter->sizes();
    // The first size is the upper half's height, since fTop was added first; -1 stands for a
    // splitter without parts.
    return sizes.isEmpty() ? -1 : sizes.front();
}

void QPNavigatorWindow::BuildNoteStrip(QWidget* parent) {
    fNoteStrip = new QWidget(parent);
    fNoteStrip->setObjectName("NoteStrip");
    auto* row = new QHBoxLayout(fNoteStrip);
    row->setContentsMargins(4, 2, 4, 2);
    fNewNote = new QPushButton("ScriptNote", fNoteStrip);
    fNewNote->setObjectName("NewScriptNote");
    fNewNote->setToolTip("A new note at the paragraph of the caret");
    fNewGeneralNote = new QPushButton("General Note", fNoteStrip);
    fNewGeneralNote->setObjectName("NewGeneralNote");
    fNewGeneralNote->setToolTip("A new note not placed in the script");
    fInScript = new QCheckBox("In Script", fNoteStrip);
    fInScript->setObjectName("InScript");
    fRemoveNote = new QPushButton("Remove", fNoteStrip);
    fRemoveNote->setObjectName("RemoveNote");
    row->addWidget(fNewNote);
    row->addWidget(fNewGeneralNote);
    row->addWidget(fInScript);
    row->addStretch(1);
    row->addWidget(fRemoveNote);
    parent->layout()->addWidget(fNoteStrip);
    fNoteStrip->hide();
    // Shared by both buttons: true places the note in the script, false makes a general one. A
    // negative id means no note was made, and the selection then stays as it is.
    const auto add = [](bool anchored) {
        QMSPDocument* document = ActiveScriptDocument();
        if (document == nullptr) return;
        const int32_t id = document->NewScriptNote(anchored);
        if (id >= 0) SelectNote(id);
    };
    QObject::connect(fNewNote, &QPushButton::clicked, fNoteStrip, [add] { add(true); });
    QObject::connect(fNewGeneralNote, &QPushButton::clicked, fNoteStrip, [add] { add(false); });
    QObject::connect(fRemoveNote, &QPushButton::clicked, fNoteStrip, [this] {
        QMSPDocument* document = ActiveScriptDocument();
        const int32_t id = SelectedNote();
        if (document == nullptr || id < 0) return;
        document->DeleteScriptNote(id);
        QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kAllScriptNoteDataUpdated, nullptr);
        // The deleted id is no longer found, so SelectedNote gives -1 and Remove and In Script go
        // grey, unless the update has selected another note.
        UpdateListControls();
    });
    // Uses clicked, which Qt emits for the user's clicks but not for setChecked; otherwise
    // UpdateListControls, which sets the box, would move the note again.
    QObject::connect(fInScript, &QCheckBox::clicked, fNoteStrip, [this] {
        QMScript* script = QMNavCurrentScript();
        const int32_t id = SelectedNote();
        if (script == nullptr || id < 0) return;
        QMSPText& text = script->GetText();
        QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
        // Whether the note is placed is asked of the script, not of the box, which the click has
        // already flipped.
        const bool placed = notes.FindParagraphOfNote(text.GetParagraphDataMgr(), id) >= 0;
        const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
        // The click toggles: a placed note is moved to -1, out of the script, and an unplaced one
        // to the start of the current selection.
        QMMoveScriptNote(*script, id, placed ? -1 : at);
        SelectNote(id);
        UpdateListControls();
    });
}

void QPNavigatorWindow::UpdateListControls() {
    // Tested against the current tab, so SetTab has to hand over the new tab's name before it
    // calls this.
    if (fNoteStrip == nullptr || GetCurrentTab() != kScriptNotesTab) return;
    QMScript* script = QMNavCurrentScript();
    const int32_t id = SelectedNote();
    bool placed = false;
    if (script != nullptr && id >= 0) {
        QMSPText& text = script->GetText();
        placed = text.GetTextData().GetScriptNoteMgr().FindParagraphOfNote(text.GetParagraphDataMgr(), id) >= 0;
    }
    fNewNote->setEnabled(script != nullptr);
    fNewGeneralNote->setEnabled(script != nullptr);
    fRemoveNote->setEnabled(id >= 0);
    fInScript->setEnabled(id >= 0);
    fInScript->setChecked(placed);
}

// Swaps the whole tab even when the requested one is already open. The old tab's column layout is
// saved and its pane deactivated while both still exist; then come the new pane, its delegate, the
// table and the list, and the name of the tab changes once all of them are there.
void QPNavigatorWindow::SetTab(const std::string& requested) {
    if (fList) fList->GetTable().SaveColumnLayout();
    if (fPane) fPane->Deactivate();
    // Any name other than the two tested, an unknown one included, opens the Characters tab.
    const std::string tab = requested == kScenesTab || requested == kScriptNotesTab ? requested : kCharactersTab;
    // The old pane and table go first: the new ones observe in their place.
    SetContents(GetCurrentTab(), nullptr, nullptr);
    fPane.reset();
    fTable.reset();
    fList.reset();
    QMDynamicTableDelegate* delegate = nullptr;
    QWidget* pane = nullptr;
    // A pane is a child of the palette: gone with the main window, it is
    // not deleted again.
    const auto own = [this](auto* made) {
        // The deleter goes through this guarded pointer, which turns null when Qt deletes the pane
        // along with its parent, so releasing fPane then deletes nothing.
        QPointer<QWidget> alive(made);
        fPane = std::shared_ptr<QMNavBottomPaneController>(made, [alive](QMNavBottomPaneController*) {
            delete alive.data();
        });
        // The pane is handed over before the delegate is made, still under the old tab's name and
        // without a list.
        HandContents(GetCurrentTab());
        return made;
    };
    if (tab == kScenesTab) {
        auto* scenes = own(new QPNavScenePropertiesPane(fBottom));
        pane = scenes;
        delegate = new QMSceneDynamicTableDelegate;
    } else if (tab == kScriptNotesTab) {
        auto* notes = own(new QPNavScriptNotePane(fBottom));
        pane = notes;
        delegate = new QMScriptNoteDynamicTableDelegate;
    } else {
        auto* cast = own(new QPNavCastListPane(fBottom));
        pane = cast;
        auto* castDelegate = new QMCastListDynamicTableDelegate;
        castDelegate->SetCharacterPicker([](const std::string& title) {
            QMCharacterPickerDlgFactory* picker = QMCharacterPickerDlgFactory::Instance();
            // Without a picker the answer is an empty name.
            return picker ? picker->PickCharacter(title) : std::string();
        });
        delegate = castDelegate;
    }
    fBottom->layout()->addWidget(pane);
    // Shared by the visible table in fTable and the list in fList; it lives until both are reset.
    auto table = std::make_shared<QMDynamicTable>(delegate);
    fTable = std::make_unique<QPDynamicTable>(fTop, table);
    auto* topColumn = static_cast<QVBoxLayout*>(fTop->layout());
    // Index 0 puts the table above the note strip, and the stretch of 1 gives it the height the
    // strip leaves over.
    topColumn->insertWidget(0, fTable->GetListCtrl(), 1);
    fList = std::make_shared<QMDynamic>(table);
    HandContents(GetCurrentTab());
    fNoteStrip->setVisible(tab == kScriptNotesTab);
    // From here the new tab is the current one, which UpdateListControls and UpdateTabButtons
    // depend on.
    HandContents(tab);
    // Sort and filter are set before the refresh, so the rows come up in the right order and
    // number at once. The filter text carries over from the previous tab.
    table->RestoreSort();
    table->SetFilterText(fFilterText);
    fList->RefreshScenes();
    if (tab == kScriptNotesTab) UpdateListControls();
    UpdateTabButtons();
    fPane->Activate();
    // The new pane shows the scene (or note) of the script's caret.
    fPane->ScriptChanged();
    fPane->Refresh();
    RegisterObservers();
    FocusAfterTabSwitch(tab);
}

void QPNavigatorWindow::FocusAfterTabSwitch(const std::string& tab) {
    // While the palette is hidden the focus is left alone, as when the constructor opens the first
    // tab; Show calls this again.
    if (!fPalette || !fPalette->isVisible()) return;
    if (tab == kCharactersTab) {
        if (auto* cast = dynamic_cast<QPNavCastListPane*>(fPane.get())) cast->Cast().setFocus(Qt::OtherFocusReason);
    } else if (tab == kScriptNotesTab) {
        // With no note to edit the name field is disabled and cannot take the keyboard, so the
        // filter field gets it. If the name is enabled, or on the Scenes tab, the focus is not
        // moved here.
        if (auto* notes = dynamic_cast<QPNavScriptNotePane*>(fPane.get()); notes && !notes->Name().isEnabled())
            fFilter->setFocus(Qt::OtherFocusReason);
    }
}

QPNavigatorRing QPNavigatorWindow::RingSlots() const {
    // Starts with every slot null, and the ring passes over those not filled in. On the
    // ScriptNotes tab slots 10 and 11 stay empty: Tab from the note text in 9 goes past them to
    // slot 0, and Shift+Tab from slot 0 comes back to 9.
    QPNavigatorRing ring{};
    for (int i = 0; i < 3; ++i) ring[static_cast<size_t>(i)] = fTabButtons[i];
    ring[3] = fColumns;
    ring[4] = fFilter;
    ring[5] = fTable ? fTable->GetListCtrl() : nullptr;
    QMNavBottomPaneController* pane = fPane.get();
    if (auto* scene = dynamic_cast<QPNavScenePropertiesPane*>(pane)) {
        ring[8] = &scene->Title();
        ring[11] = &scene->Summary();
    } else if (auto* notes = dynamic_cast<QPNavScriptNotePane*>(pane)) {
        ring[6] = fNewNote;
        ring[7] = fRemoveNote;
        ring[8] = &notes->Name();
        ring[9] = &notes->Text();
    } else if (auto* cast = dynamic_cast<QPNavCastListPane*>(pane)) {
        ring[8] = &cast->Cast();
        // Tab leaves the pane from slot 11, so the slot must hold a control that can have the
        // focus. A disabled arc beat cannot, and the Add button, found by its object name, is then
        // the last stop.
        ring[11] = cast->Arc().isEnabled() ? static_cast<QWidget*>(&cast->Arc()) : cast->findChild<QPushButton*>("Add");
    }
    return ring;
}

void QPNavigatorWindow::UpdateTabButtons() {
    for (int i = 0; i < 3; ++i) fTabButtons[i]->setChecked(GetCurrentTab() == kTabs[i]);
}

// Runs for each move and each resize, so the stored place is up to date without a save on closing.
// Missing settings cost the remembered place and a warning in the log, nothing more.
void QPNavigatorWindow::StoreFrame() {
    if (!fPalette) return;
    QMRect frame;
    fPalette->GetFrame(frame);
    if (const auto settings = QMPreference::Find())
        settings->SetRect(kFramePref, frame);
    else
        QMLog::Warning("the navigator's place could not be kept: the program's settings are not set up");
}

// The new size is not needed: StoreFrame reads the whole frame from the palette.
void QPNavigatorWindow::OnPaletteSize(int32_t, int32_t) { StoreFrame(); }

void QPNavigatorWindow::OnPaletteMove() { StoreFrame(); }

void QPNavigatorWindow::OnPaletteDeactivate() {
    // Commits what is being typed when the user turns to another window, without waiting for the
    // field itself to lose the focus.
    if (fPane) fPane->CommitEdits();
}
