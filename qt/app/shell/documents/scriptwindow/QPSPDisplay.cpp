#include "QPSPDisplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "QMChangeCurrentElementCommand.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMMultiPageText.h"
#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMStringResourceKeys.h"
#include "QMTextUpdateHold.h"
#include "QMUndoable.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPCommandServices.h"
#include "QMSPDocument.h"
#include "QMScrollable.h"
#include "QMTextPosition.h"
#include "QMMoreContinued.h"
#include "QMScript.h"
#include "QMTypefillMgrImp.h"
#include "QMTypefillSessions.h"
#include "QMUserLiason.h"
#include "QPConvert.h"
#include "QPChildFrame.h"
#include "QPMainFrameInterface.h"

namespace {

// "No Scene Number" (also before the first scene) and "Scene " followed by
// the number.
constexpr QMStringResourceID kNoSceneNumber = QMStringKeys::kQuillmate[132];
constexpr QMStringResourceID kSceneNumberPrefix = QMStringKeys::kQuillmate[139];

// Set while a pane puts the shared text into its mode: the changes that
// brings are the pane's own, and the other panes do not follow them.
bool gSwitchingMode = false;

constexpr int32_t kCharacterType = 5;
constexpr std::string_view kFollowed[] = {QMNotificationNames::kTextChanged, QMNotificationNames::kFontChanged,
                                          QMNotificationNames::kParagraphStyleChanged};

// The key hint a script pane put in the status bar last; another kind of
// window with the focus takes back only this text.
std::string& ShownKeyHint() {
    static std::string shown;
    return shown;
}

// What the Typefill session tells the hint.
QMKeyHintTypefill TypefillForHint() {
    QMKeyHintTypefill typefill;
    QMTypefillMgr* manager = QMTypefillMgr::Instance();
    if (!manager) return typefill;
    typefill.forCharacters = manager->CharacterOn;
    typefill.forExtensions = manager->TabToCharacterExtension;
    auto* imp = dynamic_cast<QMTypefillMgrImp*>(manager);
    const QMTypefillSession* session = imp ? imp->Current() : nullptr;
    if (session && session->state == QMTypefillStates::kCompleting) {
        typefill.open = true;
        typefill.kind = session->listType;
        typefill.typed = session->partText;
    }
    return typefill;
}

}  // namespace

QPSPDisplay::QPSPDisplay(QMSPDocument& document, int32_t mode, QWidget* parent)
    : QPTxWindow(parent), fDocument(document), fMode(mode) {
    // The page stands in the middle of a window wider than it, with desk on
    // both sides, at every zoom.
    if (auto* pages = dynamic_cast<QMMultiPageText*>(document.GetText())) {
        pages->GetDisplayData().marginFlag = true;
        pages->CenterPageInView();
    }
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) {
        for (const std::string_view name : kFollowed) center->AddObserver(this, name, document.GetTextSender());
        // From any sender: the text's own arrow keys announce a move
        // without one. Only the active pane's own text counts (below).
        center->AddObserver(this, QMNotificationNames::kSelectionChanged);
    }
}

QPSPDisplay::~QPSPDisplay() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, {});
}

QMSPText& QPSPDisplay::GetSPText() { return fDocument.GetSPText(); }

QMColor QPSPDisplay::GetBackgroundColour() const { return GetText() ? GetText()->GetBackgroundColor() : QMColor(); }

void QPSPDisplay::SetBackgroundColour(const QMColor& colour) {
    fDocument.GetSPText().SetBackgroundColor(colour);
    RedrawFrame();
}

QMColor QPSPDisplay::GetTextColour() const { return GetText() ? GetText()->GetTextColor() : QMColor(); }

void QPSPDisplay::SetTextColour(const QMColor& colour) {
    fDocument.GetSPText().SetForegroundColor(colour);
    RedrawFrame();
}

QMColor QPSPDisplay::GetInvisiblesColour() const {
    return GetText() ? GetText()->GetOverrideTextColor() : QMColor();
}

void QPSPDisplay::SetInvisiblesColour(const QMColor& colour) {
    if (QMTxText* text = GetText()) text->SetOverrideTextColor(colour);
    RedrawFrame();
}

QMColor QPSPDisplay::GetTypefillColour() const {
    const QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    return typefill ? typefill->Color : QMColor(0x8080, 0x8080, 0x8080);
}

void QPSPDisplay::SetTypefillColour(const QMColor& colour) {
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->Color = colour;
    RedrawFrame();
}

const QMTxText* QPSPDisplay::GetManagedText() const { return GetText(); }

void QPSPDisplay::RedrawFrame() {
    if (QMTxText* text = GetText()) text->InvalidateRange(QMProgramRangeSpecs::Document());
    QWidget* frame = this;
    while (frame && !dynamic_cast<QPChildFrame*>(frame)) frame = frame->parentWidget();
    if (!frame) {
        Redraw();
        return;
    }
    for (QWidget* child : frame->findChildren<QWidget*>())
        if (auto* pane = dynamic_cast<QPSPDisplay*>(child)) pane->Redraw();
}

bool QPSPDisplay::ApplyMode() {
    auto* pages = dynamic_cast<QMMultiPageText*>(GetText());
    if (!pages || DisplayModeOf(*pages) == fMode) return false;
    gSwitchingMode = true;
    ShowInMode(*pages, fMode);
    gSwitchingMode = false;
    return true;
}

bool QPSPDisplay::TextTaken() { return ApplyMode(); }

void QPSPDisplay::SetPaneMode(int32_t mode) {
    if (!CanUseDisplayMode(mode)) return;
    fMode = mode;
    if (!GetText()) return;
    BeginDrawing();
    const HoldingText holding(this);
    ApplyMode();
    ScrollToSelection();
    Redraw();
}

void QPSPDisplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F6 && event->modifiers().testFlag(Qt::AltModifier)) {
        if (fSwitchPane) fSwitchPane();
        event->accept();
        return;
    }
    QPTxWindow::keyPressEvent(event);
}

// Another pane changed the text: this one draws again once the event loop
// is free, then gives the text back to the pane that edits it.
void QPSPDisplay::Notify(const QMNotification& notification) {
    if (notification.GetName() == QMNotificationNames::kSelectionChanged) {
        if (fSelectionPending) return;
        fSelectionPending = true;
        QTimer::singleShot(0, this, [this] { FollowSelection(); });
        return;
    }
    if (gSwitchingMode || fFollowPending || HoldsText()) return;
    fFollowPending = true;
    QTimer::singleShot(0, this, [this] { FollowText(); });
}

void QPSPDisplay::FollowSelection() {
    fSelectionPending = false;
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    if (!GetText() || !displays || displays->GetActivePane() != static_cast<QMDisplayPane*>(this)) return;
    UpdateSceneSelection(GetSelectionRange());
}

void QPSPDisplay::FollowText() {
    fFollowPending = false;
    QMTxText* text = GetText();
    if (!text || HoldsText() || !isVisible()) return;
    QMDrawPrepMgr* editing = text->GetDisplay();
    Redraw();
    if (editing && editing != this) editing->BeginDrawing();
}

void QPSPDisplay::ChangeCurrentElement(int32_t index) {
    QMTxText* text = GetText();
    QMSPText& script = GetSPText();
    if (!text || text->IsReadOnly() || index < 0 || index >= script.GetElementList().GetCount()) return;
    BeginDrawing();
    text->SetDisplay(this);
    const QMTextUpdateHold hold(*text, QMRedraw::kYes);
    QMChangeCurrentElementCommand(script, index).Execute();
}

int32_t QPSPDisplay::CurrentElementIndex() {
    QMTxText* text = GetText();
    if (!text) return -1;
    QMSPText& script = GetSPText();
    return script.GetElementList().IndexOf(script.GetElementAt(text->GetSelectionRange().GetStart()));
}

bool QPSPDisplay::UpdateStatusPane(int32_t paneID, QMCommandUIObject& item) {
    QMTxText* text = GetText();
    if (!text || (paneID != QMCommandIDs::kCurrentScenePane && paneID != QMCommandIDs::kCurrentPagePane &&
                  paneID != QMCommandIDs::kCurrentElementPane))
        return false;
    QMSPText& script = GetSPText();
    const int32_t caret = text->GetSelectionRange().GetStart();
    item.Enable(true);
    if (paneID == QMCommandIDs::kCurrentPagePane) {
        // While idle time still lays out a page shift a key left for later,
        // the pane keeps what it showed: reading the count now would lay
        // out the whole shift at once.
        if (!text->IsLayoutPending()) item.SetText(PageStatus(*text, caret));
    } else if (paneID == QMCommandIDs::kCurrentScenePane) {
        const std::string number = script.GetSceneNumberMgr()->GetSceneNumberAt(caret);
        item.SetText(number.empty() ? kNoSceneNumber.GetResourceString()
                                    : kSceneNumberPrefix.GetResourceString() + number);
    } else {
        const QMElement* element = script.GetElementAt(caret);
        item.SetText(element ? element->GetName() : std::string());
    }
    return true;
}

QMContextMenuItems QPSPDisplay::GetContextMenuItems() {
    QMContextMenuItems items = QPTxWindow::GetContextMenuItems();
    QMTxText* text = GetText();
    if (!text || text->IsReadOnly()) return items;
    const QMGenericRange<int> selection = text->GetSelectionRange();
    QMSPText& script = GetSPText();
    if (selection.GetStart() != selection.GetEnd() || script.GetTypeCodeAt(selection.GetStart()) != kCharacterType)
        return items;
    const std::string cue = script.GetText(script.GetParagraphRange(selection.GetStart()));
    struct Extension {
        const char* number;
        std::string mark;
    };
    const Extension extensions[] = {{"&1. ", "(O.S.)"},
                                    {"&2. ", "(o.s.)"},
                                    {"&3. ", "(V.O.)"},
                                    {"&4. ", "(v.o.)"},
                                    {"&5. ", fDocument.GetScript().GetMoreContinued().GetContinuedText()}};
    items.push_back(std::make_shared<QMContextMenuItem>("", 0, false, false, "seperator"));
    int32_t command = QMCommandIDs::kExtensionOS;
    for (const Extension& extension : extensions) {
        const bool held = !extension.mark.empty() && cue.find(extension.mark) != std::string::npos;
        items.push_back(std::make_shared<QMContextMenuItem>(extension.number + extension.mark, command++, true, held));
    }
    return items;
}

void QPSPDisplay::Perform() {
    QPTxWindow::Perform();
    QMUserLiason* liaison = QMUserLiason::Instance();
    QWidget* focus = QApplication::focusWidget();
    if (!liaison || !focus) return;
    if (focus != this) {
        if (dynamic_cast<QPSPDisplay*>(focus) || ShownKeyHint().empty()) return;
        QPMainFrameInterface* frame = QPMainFrameInterface::Get();
        QStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
        if (bar && bar->currentMessage() == QPToQString(ShownKeyHint())) bar->clearMessage();
        ShownKeyHint().clear();
        return;
    }
    if (!GetText()) return;
    if (QPMainFrameInterface* frame = QPMainFrameInterface::Get(); frame && frame->IsNoticeShowing()) return;
    const std::string hint = KeyHint(QGuiApplication::queryKeyboardModifiers());
    liaison->ShowStatusMessage(hint);
    ShownKeyHint() = hint;
}

std::string QPSPDisplay::KeyHint(Qt::KeyboardModifiers held) {
    const bool control = held.testFlag(Qt::ControlModifier);
    const bool alt = held.testFlag(Qt::AltModifier);
    const bool shift = held.testFlag(Qt::ShiftModifier);
    if ((control && alt) || ((control || alt) && shift)) return fDocument.GetMacroShortcutList(shift, control, alt);
    if (control) return fDocument.GetElementShortcutList();
    return fDocument.GetKeyHint(TypefillForHint());
}

// "<page>  of  <last page>" by the pages' labels; in speed view, which
// has no pages, "Speed View".
std::string QPSPDisplay::PageStatus(QMTxText& text, int32_t caret) {
    auto* pages = dynamic_cast<QMMultiPageText*>(&text);
    if (pages == nullptr || DisplayModeOf(*pages) == 1) return "Speed View";
    const int32_t count = text.GetPageCount(QMLayout::kAsIs);
    const std::string last = count > 0 ? text.GetPageLabel(count - 1) : std::string("1");
    return text.GetPageLabelAt(QMTextPosition(caret), QMLayout::kAsIs) + "  of  " + last;
}

QMDisplayMode QPSPDisplay::Modes::GetDisplayMode() { return static_cast<QMDisplayMode>(fDisplay.GetPaneMode()); }

bool QPSPDisplay::Modes::AcceptsDisplayMode(QMDisplayMode mode) {
    return fDisplay.CanUseDisplayMode(static_cast<int32_t>(mode));
}

void QPSPDisplay::Modes::SetDisplayMode(QMDisplayMode mode) {
    if (fDisplay.fModeSwitch)
        fDisplay.fModeSwitch(static_cast<int32_t>(mode));
    else
        fDisplay.SetPaneMode(static_cast<int32_t>(mode));
}

bool QPSPDisplay::Modes::IsShared() { return QMLiveSessionQuery::Shares(fDisplay.fDocument); }

// The view's place is where the caret stands in the window: the scroll
// position measured from the caret's line, so that after a switch the
// caret comes back to the same height (the layouts of the three views
// have no common positions).
int32_t QPSPDisplay::Modes::GetVerticalScroll() {
    QMTxText* text = fDisplay.GetText();
    if (text == nullptr) return 0;
    fDisplay.BeginDrawing();
    const QMRect caret = text->GetCharRect(QMCoords::kScrolled, QMScaled::kYes,
                                           QMTextPosition(text->GetSelectionRange().GetStart()));
    return -caret.y;
}

// The command hands the window pixels divided by the zoom: the text's own
// units, which its scroll position counts in. A caret that would end up
// out of the window is brought back into view.
void QPSPDisplay::Modes::ScrollBy(int32_t pixels) {
    QMScrollable* scrollable = fDisplay.GetScrollable();
    QMTxText* text = fDisplay.GetText();
    if (scrollable == nullptr || text == nullptr || pixels == 0) return;
    QMPoint position = scrollable->GetScrollPosition();
    position.y = std::max(0, position.y + pixels);
    scrollable->SetScrollPositionAndNotify(position);
    const int32_t top = -GetVerticalScroll();
    if (top < 0 || top >= fDisplay.height()) fDisplay.ScrollToSelection();
}

void QPSPDisplay::Modes::ScrollSelectionIntoView() { fDisplay.ScrollToSelection(); }

int32_t QPSPDisplay::Modes::GetZoom() {
    QMTxText* text = fDisplay.GetText();
    return text ? text->GetZoom() : 100;
}
