#include "QPTxWindow.h"
#include "QMCommandIDs.h"
#include "QPTypefillWindow.h"

#include <algorithm>
#include <map>
#include <utility>
#include <QApplication>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "QMColor.h"
#include "QMColorMenuMgr.h"
#include "QMDisplayMgr.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMScrollable.h"
#include "QMCommandUIObject.h"
#include "QMContextMenuFactory.h"
#include "QMKeyHandlerFactory.h"
#include "QMNavigationKeyHandlerFactory.h"
#include "QMPaneCommandFactories.h"
#include "QMSpellCheckedTextPane.h"
#include "QMTextPaneCommandFactory.h"
#include "QMTextWindowCommands.h"
#include "QMTxCmdHandler.h"
#include "QMTxMouseListener.h"
#include "QMTxText.h"
#include "QPGraphicsPlatform.h"
#include "QPTextPaneDragAndDrop.h"
#include "QPWidgetSurface.h"
#include "TxGraphicsPlatform.h"
#include "TxScroll.h"

namespace {

// A line of the scroll bar's arrows: a line of 12-point text.
constexpr int32_t kQPScrollLinePixels = 12;

QPGraphicsPlatform* QtPlatform() { return dynamic_cast<QPGraphicsPlatform*>(&TxGetGraphicsPlatform()); }

// Stands in for a pane factory when the window was given none: the
// commands every text pane offers through its table (the spelling and
// thesaurus answers of the context menu, the find window), none of its
// own.
class QPNoPaneCommands : public QMTextPaneCommandFactory {
public:
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) override {
        return QMTextPaneCommandFactoryImp::Table().Make(commandID, &pane);
    }
};

QPNoPaneCommands& NoPaneCommands() {
    static QPNoPaneCommands none;
    return none;
}

// The text windows alive, by their platform window number: the one whose
// surface a text holds is found here when another takes the text over.
std::map<uint32_t, QPTxWindow*>& LiveWindows() {
    static std::map<uint32_t, QPTxWindow*> windows;
    return windows;
}

// The window drawing its text just now: while it draws (or lays the text
// out for itself), the text's own display (the focused window) must not
// take the text over, or the work would change surfaces halfway.
const QPTxWindow* gDrawingWindow = nullptr;

QMColor gHighlighterColour(0xFFFF, 0xFFFF, 0xFFFF);

}  // namespace

QPTxWindow::HoldingText::HoldingText(const QPTxWindow* window) : fOuter(std::exchange(gDrawingWindow, window)) {}

QPTxWindow::HoldingText::~HoldingText() { gDrawingWindow = fOuter; }

QPTxWindow::QPTxWindow(QWidget* parent)
    : QPBackedWindow(parent),
      fKeyHandlers(std::make_unique<QMKeyHandlerFactory>(std::make_unique<QMNavigationKeyHandlerFactory>())) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    fAutoscroll.setInterval(kAutoscrollInterval);
    connect(&fAutoscroll, &QTimer::timeout, this, [this] { AutoscrollStep(); });
    fDragAndDrop = std::make_unique<QPTextPaneDragAndDrop>(*this);
    setAcceptDrops(true);
    if (QPGraphicsPlatform* platform = QtPlatform()) fWindowId = platform->RegisterWindow(this);
    if (fWindowId != 0) LiveWindows()[fWindowId] = this;
}

// The text stops drawing here before the window leaves the platform.
QPTxWindow::~QPTxWindow() {
    PlugText(nullptr);
    LiveWindows().erase(fWindowId);
    if (QPGraphicsPlatform* platform = QtPlatform(); platform && fWindowId != 0) platform->UnregisterWindow(fWindowId);
}

void QPTxWindow::PlugText(QMTxText* text) {
    if (fText) {
        SetMouseListener(nullptr);
        if (fText->GetDisplay() == this) fText->SetDisplay(nullptr);
        if (fText->GetPaintSurface().GetWindow() == fWindowId) fText->ResetPaintSurface();
    }
    fTracker = nullptr;
    if (text != fText) fOwnScroll.reset();
    fText = text;
    fHandler.reset();
    fCommands.reset();
    if (!fText) return;
    fHandler = std::make_unique<QMTxCmdHandler>(fText);
    // A key lays the page shift out as far as the window shows; this
    // window's idle action lays out the rest (without a window, whatever
    // reads the pages next finishes it).
    fText->DeferLayoutPastView(true);
    SetCommandFactory(fFactory);
    SetMouseListener(std::make_shared<QMTxMouseListener>(*fText));
    InstallSurface();
    Redraw();
}

void QPTxWindow::SetCommandFactory(QMTextPaneCommandFactory* factory) {
    fFactory = factory;
    if (!fText) return;
    fCommands = std::make_unique<QMTextWindowCommands>(*this, fFactory ? *fFactory : NoPaneCommands(),
                                                       fHandler.get(), this);
}

QMTextInterface* QPTxWindow::GetTextInterface() { return fText; }

QMScrollable* QPTxWindow::GetScrollable() { return fText; }

void QPTxWindow::Activate() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    const bool wasActive = displays && displays->GetActivePane() == static_cast<QMDisplayPane*>(this);
    setFocus(Qt::OtherFocusReason);
    if (wasActive) PostActivated();
}

void QPTxWindow::SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) {
    if (!fText) return;
    fText->SelectRange(range, QMRedraw::kYes);
    // A range out of view comes a third of the window from its edge, so
    // the writer sees it with the text around it.
    QMScrollable* scrollable = GetScrollable();
    if (mode == kShowInThirds && scrollable && width() > 0 && height() > 0) {
        scrollable->ScrollRangeIntoView(QMScrollMode::kWithMargins, QMProgramRangeSpecs::Selection());
    } else {
        ScrollToSelection();
    }
    // The window may not hold the focus (the find window does): it draws
    // the inactive text's selection tinted.
    Redraw();
}

void QPTxWindow::ScrollToSelection() {
    if (!fText || !HasArea()) return;
    fText->ScrollToSelectionStart();
}

void QPTxWindow::Perform() {
    QMTextPane::Perform();
    const int flash = QApplication::cursorFlashTime();
    if (!hasFocus() || flash <= 0) return;
    const int ticksPerPhase = std::max(1, int(flash / 2 * kCaretRate / 1000));
    if (++fBlinkTicks < ticksPerPhase) return;
    fBlinkTicks = 0;
    SetCaretBlinkOn(!IsCaretBlinkOn());
}

QMPaintSurface QPTxWindow::CreatePaintSurface() {
    return QMPaintSurface(std::make_shared<QPWidgetSurface>(this, fWindowId));
}

// The text draws for the focused window; one that paints or scrolls takes
// the role for that while.
void QPTxWindow::BeginDrawing() {
    if (gDrawingWindow && gDrawingWindow != this) return;
    if (fText && fText->GetPaintSurface().GetWindow() != fWindowId) InstallSurface();
}

void QPTxWindow::InstallSurface() {
    if (!fText) return;
    const uint32_t holder = fText->GetPaintSurface().GetWindow();
    const bool taking = holder != fWindowId;
    if (taking) {
        const auto previous = LiveWindows().find(holder);
        if (previous != LiveWindows().end() && previous->second->fText == fText) previous->second->KeepScrollPosition();
    }
    QMPaintSurface surface = CreatePaintSurface();
    surface.SetOrigin(taking && fOwnScroll ? *fOwnScroll : fText->GetScrollPosition());
    fText->SetPaintSurface(surface, QMForce::kNo);
    fText->SetSurfaceWindow(this);
    const HoldingText holding(this);
    if (taking && TextTaken()) {
        surface.SetOrigin(fText->GetScrollPosition());
        fText->SetPaintSurface(surface, QMForce::kYes);
    }
}

void QPTxWindow::KeepScrollPosition() { fOwnScroll = fText->GetScrollPosition(); }

bool QPTxWindow::HoldsText() const { return fText && fText->GetPaintSurface().GetWindow() == fWindowId; }

void QPTxWindow::SetScrollBars(QScrollBar* vertical, QScrollBar* horizontal) {
    fVertical = vertical;
    fHorizontal = horizontal;
    for (QScrollBar* bar : {vertical, horizontal})
        if (bar) connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    UpdateScrollBars();
}

// The bars count in the text's scroll-bar values (a long text's positions
// divided down); a page is the window's height in the text's units.
void QPTxWindow::UpdateScrollBars() {
    if ((!fVertical && !fHorizontal) || fSettingBars) return;
    fSettingBars = true;
    const QMPoint position = fText ? fText->GetScrollPosition() : QMPoint();
    const QMPoint most = fText ? fText->GetMaxScrollPosition() : QMPoint();
    const TxPoint mostUnits = fText ? TxGetMaxScroll(fText->GetEngineDocument()) : TxPoint{};
    const int32_t zoom = fText ? std::max(1, fText->GetZoom()) : 100;
    const auto step = [&](int32_t pixels, int32_t values, int32_t units) {
        const int64_t inUnits = int64_t(pixels) * 100 / zoom;
        return int(std::max<int64_t>(1, units > 0 ? inUnits * values / units : inUnits));
    };
    if (fVertical) {
        fVertical->setRange(0, std::max(0, most.y));
        fVertical->setPageStep(step(height(), most.y, mostUnits.v));
        fVertical->setSingleStep(step(kQPScrollLinePixels, most.y, mostUnits.v));
        fVertical->setValue(position.y);
        fVertical->setEnabled(fText && most.y > 0);
    }
    if (fHorizontal) {
        fHorizontal->setRange(0, std::max(0, most.x));
        fHorizontal->setPageStep(step(width(), most.x, mostUnits.h));
        fHorizontal->setSingleStep(step(kQPScrollLinePixels, most.x, mostUnits.h));
        fHorizontal->setValue(position.x);
        fHorizontal->setVisible(fText && most.x > 0);
    }
    fSettingBars = false;
}

void QPTxWindow::ScrollBarMoved() {
    if (fSettingBars || !fText || !HasArea()) return;
    const QMPoint position = fText->GetScrollPosition();
    const QMPoint wanted(fHorizontal ? fHorizontal->value() : position.x, fVertical ? fVertical->value() : position.y);
    if (wanted == position) return;
    BeginDrawing();
    const HoldingText holding(this);
    fText->SetScrollPositionAndNotify(wanted);
    MarkStale();
}

void QPTxWindow::resizeEvent(QResizeEvent* event) {
    QPBackedWindow::resizeEvent(event);
    if (!fText || !HasArea()) return;
    Redraw();
}

void QPTxWindow::focusInEvent(QFocusEvent* event) {
    QPBackedWindow::focusInEvent(event);
    if (fScriptKeys)
        if (QPTypefillWindow* popup = QPTypefillWindow::Installed()) popup->SetTextWindow(this);
    fBlinkTicks = 0;
    SetCaretBlinkOn(true);
    if (!fText) return;
    InstallSurface();
    fText->SetDisplay(this);
    fText->SetActive(QMSwitch::kOn);
    Redraw();
}

// The caret goes with the focus: an inactive text draws none and stops
// blinking, so no caret is left behind in the image.
void QPTxWindow::focusOutEvent(QFocusEvent* event) {
    QPBackedWindow::focusOutEvent(event);
    CancelTypefill();
    SetCaretBlinkOn(false);
    ShowCaret(false);
    if (!fText) return;
    fText->SetActive(QMSwitch::kOff);
    if (fText->GetDisplay() == this) fText->SetDisplay(nullptr);
    Redraw();
}

void QPTxWindow::SetZoom(int32_t percent) {
    if (!fText) return;
    if (percent == 0) {
        const QMPoint position = fText->GetScrollPosition();
        percent = PageWidthZoom();
        fText->SetScrollPosition(QMPoint(0, position.y));
    }
    fText->SetZoom(percent);
    Redraw();
}

int32_t QPTxWindow::PageWidthZoom() const {
    if (!fText) return kQMMinimumPageWidthZoom;
    return QMPageWidthZoom(width(), fText->GetViewRect().width, fText->GetDisplayData().marginFlag);
}

bool QPTxWindow::DoCommand(int32_t commandID) {
    if (!fCommands) return false;
    InstallSurface();
    fText->SetDisplay(this);
    if (commandID == QMCommandIDs::kHighlighter) {
        if (!fText->IsReadOnly()) fHandler->SetBackgroundColor(gHighlighterColour);
        return true;
    }
    if (!fCommands->DoCommand(commandID)) return false;
    // A spelling or thesaurus answer changed the marks or the word where
    // the context menu was opened: that place stays in view, drawn anew.
    if (QMIsSpellingCommand(commandID)) {
        ScrollToSelection();
        Redraw();
    }
    return true;
}

bool QPTxWindow::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QMCommandIDs::kHighlighter && fText) {
        item.Enable(!fText->IsReadOnly());
        return true;
    }
    return fCommands && fCommands->UpdateCommand(commandID, item);
}

void QPTxWindow::SetHighlighterColour(const QMColor& colour) { gHighlighterColour = colour; }

QMColor QPTxWindow::GetHighlighterColour() { return gHighlighterColour; }

bool QPTxWindow::PickTextColour(const QPoint& globalPoint) { return PickColour(globalPoint, false); }

bool QPTxWindow::PickHighlightColour(const QPoint& globalPoint) { return PickColour(globalPoint, true); }

bool QPTxWindow::PickColour(const QPoint& globalPoint, bool highlight) {
    if (!fText || !fHandler || !fColorMenus) return false;
    const QMFontDesc format = fHandler->GetCharFormat();
    const QMColor current = highlight ? format.GetBackgroundColor() : format.GetTextColor();
    const QMColor chosen = fColorMenus->PickColour(QMPoint(globalPoint.x(), globalPoint.y()), current);
    if (chosen == current) return false;
    fText->SetDisplay(this);
    return highlight ? fHandler->SetBackgroundColor(chosen) : fHandler->SetTextColor(chosen);
}
