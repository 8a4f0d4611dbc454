#include "QPSplitterWnd.h"

#include "QMCommandIDs.h"
#include "QPScenePaneView.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QMCommandUIObject.h"
#include "QMDisplayMgr.h"
#include "QMLockedPageMgr.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSplitViewCommandFactory.h"
#include "QPSPDisplay.h"

QPSplitterWnd::QPSplitterWnd(QMSPDocument& document, std::function<void(QPSPDisplay&)> configure, QWidget* parent)
    : QWidget(parent), fDocument(document), fLayout(0, 0), fSplitter(new QSplitter(this)), fConfigure(std::move(configure)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fSplitter);
    fSplitter->setChildrenCollapsible(false);
    fSplitter->installEventFilter(this);
    connect(fSplitter, &QSplitter::splitterMoved, this, [this](int position) { fLayout.SetSplitterPosition(position); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    Sync();
}

QPSplitterWnd::~QPSplitterWnd() { disconnect(qApp, nullptr, this, nullptr); }

bool QPSplitterWnd::IsSplitCommand(int32_t commandID) {
    using namespace QMCommandIDs;
    switch (commandID) {
        case kPageView:
        case kSpeedView:
        case kNormalView:
        case QMCommandIDs::kCardsWithSummaries:
        case QMCommandIDs::kCardsWithScript:
        case QMCommandIDs::kSceneView:
        case QMCommandIDs::kSplitVertically:
        case QMCommandIDs::kSplitHorizontally:
        case QMCommandIDs::kUnsplit:
        case QMCommandIDs::kSwapPanels: return true;
        default: return false;
    }
}

QPPaneView* QPSplitterWnd::Pane(int index) const {
    if (index == 2 && !fLayout.IsSplit()) return nullptr;
    return fPanes[index == 2 ? 1 : 0];
}

std::vector<QPSPDisplay*> QPSplitterWnd::ScriptDisplays() const {
    std::vector<QPSPDisplay*> displays;
    for (QPPaneView* pane : fPanes)
        if (auto* script = dynamic_cast<QPScriptView*>(pane)) displays.push_back(&script->Display());
    return displays;
}

QPSPDisplay* QPSplitterWnd::ScriptDisplay() const {
    if (auto* active = dynamic_cast<QPScriptView*>(ActivePane())) return &active->Display();
    const std::vector<QPSPDisplay*> displays = ScriptDisplays();
    return displays.empty() ? nullptr : displays.front();
}

// The writer's keys may be in the navigator, the find window or a field of
// the tool bars while this window is the active one: its views and splits
// are still what the View menu offers. Only the focus in another document
// window leaves the commands to that window.
bool QPSplitterWnd::Answers() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || isAncestorOf(focus)) return true;
    const QMdiSubWindow* own = nullptr;
    for (const QWidget* widget = parentWidget(); widget && !own; widget = widget->parentWidget())
        own = qobject_cast<const QMdiSubWindow*>(widget);
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (const auto* frame = qobject_cast<const QMdiSubWindow*>(widget)) return frame == own;
    return true;
}

void QPSplitterWnd::UpdateLockedPages() {
    fLayout.SetHasLockedPages(fDocument.GetSPText().GetTextData().GetLockedPageMgr().HasLockedPages());
}

bool QPSplitterWnd::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    const QMCommand command = QMSplitViewCommandFactory::CreateCommand(commandID, fLayout);
    if (command.IsEmpty() || !Answers()) return false;
    UpdateLockedPages();
    return command.UpdateCommandUI(item);
}

bool QPSplitterWnd::DoCommand(int32_t commandID) {
    const QMCommand command = QMSplitViewCommandFactory::CreateCommand(commandID, fLayout);
    if (command.IsEmpty() || !Answers()) return false;
    UpdateLockedPages();
    const bool wasSplit = fLayout.IsSplit();
    const int wasActive = GetActivePaneIndex();
    if (!command.Execute()) return true;
    // The pane that stays is the one the writer was in; swapped panes
    // keep their widgets (and with them their scroll positions).
    if (commandID == QMCommandIDs::kSwapPanels) std::swap(fPanes[0], fPanes[1]);
    if (wasSplit && !fLayout.IsSplit() && wasActive == 2) std::swap(fPanes[0], fPanes[1]);
    Sync();
    AnnouncePanel(wasActive);
    return true;
}

void QPSplitterWnd::SwitchPane() {
    if (!fLayout.IsSplit()) return;
    const int before = GetActivePaneIndex();
    fLayout.SwitchPane();
    FocusActive();
    AnnouncePanel(before);
}

QMDisplayPane* QPSplitterWnd::GetPaneDisplay(int32_t index) const {
    QPPaneView* pane = index == 1 || index == 2 ? Pane(index) : nullptr;
    return pane ? &pane->DisplayPane() : nullptr;
}

void QPSplitterWnd::ActivatePane(int32_t index) {
    if ((index != 1 && index != 2) || !Pane(index)) return;
    const int before = GetActivePaneIndex();
    if (fLayout.IsSplit()) fLayout.ActivatePane(index);
    FocusActive();
    AnnouncePanel(before);
    if (QMDisplayMgr* displays = QMDisplayMgr::Instance()) displays->NoteActivePane();
}

void QPSplitterWnd::AnnouncePanel(int before) {
    if (GetActivePaneIndex() == before) return;
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kActivePanelChanged, AsSender());
}

void QPSplitterWnd::Sync() {
    const int count = fLayout.IsSplit() ? 2 : 1;
    for (int i = 0; i < 2; ++i) {
        QPPaneView*& pane = fPanes[i];
        // The slot is emptied before the pane goes: the focus leaving it
        // must find no half-destroyed pane.
        if (i >= count) {
            delete std::exchange(pane, nullptr);
            continue;
        }
        const QMPaneKind kind = fLayout.GetPane(i + 1);
        if (pane && pane->PanelType() != kind.panelType) delete std::exchange(pane, nullptr);
        if (!pane) {
            pane = fFactory.CreateView(kind.panelType, kind.displayMode, fDocument, [this] { SwitchPane(); }, fSplitter);
            if (auto* script = dynamic_cast<QPScriptView*>(pane); script && fConfigure) fConfigure(script->Display());
            if (auto* scenes = dynamic_cast<QPScenePaneView*>(pane)) scenes->UsePanel(i + 1);
        } else if (pane->DisplayMode() != kind.displayMode) {
            pane->SetDisplayMode(kind.displayMode);
        }
        if (pane) fSplitter->insertWidget(i, pane);
    }
    fSplitter->setOrientation(fLayout.GetSplitType() == QMSplitTypes::kStacked ? Qt::Vertical : Qt::Horizontal);
    // A window that grows or shrinks keeps the first pane's size.
    for (int i = 0; i < fSplitter->count(); ++i) fSplitter->setStretchFactor(i, i == 0 ? 0 : 1);
    for (QPPaneView* pane : fPanes)
        if (pane) pane->show();
    PlacePosition();
    FocusActive();
    // A pane made anew is a new active pane, also while the focus is
    // elsewhere (the navigator, the find window).
    if (QMDisplayMgr* displays = QMDisplayMgr::Instance()) displays->NoteActivePane();
}

// The first pane keeps the layout's size while the window grows or
// shrinks; a position of 0 (a split of a window that had no size yet)
// halves the space once there is one.
void QPSplitterWnd::PlacePosition() {
    if (!fLayout.IsSplit()) return;
    const int total = fSplitter->orientation() == Qt::Vertical ? fSplitter->height() : fSplitter->width();
    const int space = total - fSplitter->handleWidth();
    if (space <= 1) return;
    int first = fLayout.GetSplitterPosition();
    if (first <= 0) {
        first = space / 2;
        fLayout.SetSplitterPosition(first);
    }
    first = std::min(first, space - 1);
    fSplitter->setSizes({first, space - first});
}

bool QPSplitterWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fSplitter && event->type() == QEvent::Resize) {
        fLayout.SetClientSize(fSplitter->width(), fSplitter->height());
        PlacePosition();
    }
    return QWidget::eventFilter(watched, event);
}

void QPSplitterWnd::FocusActive() {
    QPPaneView* pane = ActivePane();
    setFocusProxy(pane);
    if (pane) pane->FocusWidget().setFocus();
}

// A click or a key that puts the focus into a pane makes that pane active;
// the display manager announces it when it was not the active pane.
void QPSplitterWnd::FollowFocus(QWidget* now) {
    if (!now) return;
    for (int i = 0; i < 2; ++i)
        if (fPanes[i] && (fPanes[i] == now || fPanes[i]->isAncestorOf(now))) {
            const int before = GetActivePaneIndex();
            if (fLayout.IsSplit()) {
                fLayout.ActivatePane(i + 1);
                setFocusProxy(fPanes[i]);
            }
            AnnouncePanel(before);
            if (QMDisplayMgr* displays = QMDisplayMgr::Instance()) displays->NoteActivePane();
            return;
        }
}

QMSplitViewState QPSplitterWnd::GetState() const { return fLayout.ToState(); }

void QPSplitterWnd::ApplyState(const QMSplitViewState& state) {
    if (!fLayout.Apply(state)) return;
    // Whether the commands may change the arrangement is the window's to
    // say (the document's flag and its file), not the stored state's.
    fLayout.SetReadOnly(fReadOnly);
    // Panes that came from the state start afresh in their kinds.
    for (QPPaneView*& pane : fPanes) delete std::exchange(pane, nullptr);
    Sync();
}

void QPSplitterWnd::SetReadOnly(bool readOnly) {
    fReadOnly = readOnly;
    fLayout.SetReadOnly(readOnly);
}
