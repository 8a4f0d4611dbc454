#include "QPTxWindow.h"
#include "QPTypefillWindow.h"

#include <algorithm>
#include <map>
#include <utility>
#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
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
#include "QMTextPosition.h"
#include "QMMultiPageText.h"
#include "QMTxText.h"
#include "QPGraphicsPlatform.h"
#include "QPTextPaneDragAndDrop.h"
#include "QPTxGraphics.h"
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

// The whole window is drawn at its next paint, once however many reasons
// come before it (a new text, a resize as the frame lays itself out, the
// focus arriving): a window not shown yet is never drawn at all.
void QPTxWindow::Redraw() {
    if (!fText || !HasArea()) return;
    // The text learns the window's size now, so that the scroll bars
    // (a horizontal one shown or not changes the window's height) are
    // right before the first paint.
    InstallSurface();
    MarkStale();
    UpdateScrollBars();
}

void QPTxWindow::DrawAll() {
    InstallSurface();
    // What the engine draws from here on is this drawing, not a change.
    fRedrawing = true;
    fStale = false;
    fChanged = QRegion();
    QImage& image = BackingImage();
    image.fill(Qt::white);
    {
        QMGraphics graphics(std::make_shared<QPTxGraphics>(fText->GetEngineDocument()));
        const HoldingText drawing(this);
        fText->Draw(graphics);
        fText->DrawHighlightAgain();
    }
    ShowPageColors(image, rect());
    fRedrawing = false;
    UpdateScrollBars();
}

// A page drawn on white takes its own colour (a revised page's paper)
// under its ink: multiplied, white becomes the page's colour, black stays
// black and every shade of a letter's edge is the shade printed over that
// paper, as the PDF fills the page first and draws its text over it.
void QPTxWindow::ShowPageColors(QImage& image, const QRect& area) {
    auto* pages = dynamic_cast<QMMultiPageText*>(fText);
    if (!pages) return;
    const std::vector<QMMultiPageText::ColoredPage> colored =
        pages->GetColoredPagesIn(QMRect(area.x(), area.y(), area.width(), area.height()));
    if (colored.empty()) return;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QMMultiPageText::ColoredPage& page : colored) {
        const QRect sheet = QRect(page.rect.x, page.rect.y, page.rect.width, page.rect.height) & area;
        painter.fillRect(sheet, QColor(page.color.GetRed() >> 8, page.color.GetGreen() >> 8, page.color.GetBlue() >> 8));
    }
}

// The changed part is drawn from the text into an image of its own, on
// white, and only that part is copied into the window's image. Whatever
// the drawing puts outside the part (a header that meets it is drawn
// whole, the selection's highlight over the whole window) stays out of
// the window, so its pixels are those of a whole drawing.
void QPTxWindow::DrawChanged() {
    const QRect area = fChanged.boundingRect() & rect();
    fChanged = QRegion();
    if (area.isEmpty()) return;
    // While the engine holds the window's context it draws into the
    // window's own image: all of it is drawn (and shown) anew then.
    // So does a change around the lines, such as a page's colour.
    if (const QPGraphicsPlatform* platform = QtPlatform();
        !platform || platform->IsDrawingInto(fWindowId) || fText->NeedsWholeDrawing()) {
        DrawAll();
        update();
        return;
    }
    InstallSurface();
    fRedrawing = true;
    QImage& image = BackingImage();
    if (fApart.size() != image.size() || fApart.format() != image.format()) fApart = QImage(image.size(), image.format());
    {
        QPainter blank(&fApart);
        blank.setCompositionMode(QPainter::CompositionMode_Source);
        blank.fillRect(area, Qt::white);
    }
    {
        const DrawingApart apart(*this, fApart);
        QMGraphics graphics(std::make_shared<QPTxGraphics>(fText->GetEngineDocument()));
        const HoldingText drawing(this);
        fText->DrawArea(graphics, QMRect(area.x(), area.y(), area.width(), area.height()));
        fText->DrawHighlightAgain();
    }
    ShowPageColors(fApart, area);
    {
        QPainter copy(&image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(area.topLeft(), fApart, area);
    }
    fRedrawing = false;
    UpdateScrollBars();
}

void QPTxWindow::MarkStale() {
    if (fRedrawing) return;
    fStale = true;
    update();
}

// A change over most of the window (a scroll, a new layout) draws all of
// it: a part that large costs as much.
void QPTxWindow::MarkChanged(const QRect& rect) {
    if (fRedrawing || fStale) return;
    fChanged += rect & this->rect();
    const QRect bounds = fChanged.boundingRect();
    if (int64_t(bounds.width()) * bounds.height() * 2 > int64_t(width()) * height()) {
        fChanged = QRegion();
        MarkStale();
        return;
    }
    // The paint draws the part's bounds anew (DrawChanged): all of them
    // are shown again, also between two parts far apart.
    update(bounds);
}

// The window's own drawing (in its paint) shows what it draws there: only
// the engine's drawing outside it is shown again.
void QPTxWindow::EngineDrew(const QRect& rect) {
    if (fRedrawing) return;
    QPBackedWindow::EngineDrew(rect);
    MarkChanged(rect);
}

void QPTxWindow::Invalidate(const QRect& rect) {
    QPBackedWindow::Invalidate(rect);
    MarkChanged(rect);
}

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

QRegion QPTxWindow::TakePaintedRegion() {
    QRegion painted = fPainted;
    fPainted = QRegion();
    return painted;
}

void QPTxWindow::paintEvent(QPaintEvent* event) {
    if (fText && HasArea()) {
        if (fStale)
            DrawAll();
        else if (!fChanged.isEmpty())
            DrawChanged();
    }
    fPainted += event->region();
    QPBackedWindow::paintEvent(event);
    PaintInactiveSelection();
    PaintSuggestion();
    fDragAndDrop->PaintFeedback();
    if (fGuideX < 0) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawLine(fGuideX, 0, fGuideX, height());
}

void QPTxWindow::PaintInactiveSelection() {
    if (!fText || fText->IsActive() || !HasArea()) return;
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    if (selection.IsEmpty()) return;
    const QMGenericRange<int> visible = fText->GetVisibleRange();
    const int32_t start = std::max(selection.GetStart(), visible.GetStart());
    const int32_t end = std::min(selection.GetEnd(), visible.GetEnd());
    if (end <= start) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const QColor tint = palette().color(QPalette::Inactive, QPalette::Highlight).lighter(150);
    // One band a line, from the first selected character on it to the end
    // of the last; lines are few, as only the shown part is walked.
    for (int32_t at = start; at < end;) {
        const QMGenericRange<int> line = fText->GetLineRange(at);
        const int32_t last = std::min(end, std::max(line.GetEnd(), at + 1)) - 1;
        const QMRect first = fText->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        const QMRect lastRect = fText->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(last));
        const int left = int(std::min(first.Left(), lastRect.Left()));
        const int right = int(std::max(first.Right(), lastRect.Right()));
        const int top = int(std::min(first.Top(), lastRect.Top()));
        const int bottom = int(std::max(first.Bottom(), lastRect.Bottom()));
        if (right > left && bottom > top) painter.fillRect(QRect(left, top, right - left, bottom - top), tint);
        at = last + 1;
    }
}

void QPTxWindow::ShowGuide(int32_t x) {
    HideGuide();
    fGuideX = x;
    update(QRect(x, 0, 1, height()));
}

void QPTxWindow::HideGuide() {
    if (fGuideX < 0) return;
    update(QRect(fGuideX, 0, 1, height()));
    fGuideX = -1;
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
    if (commandID == kHighlighter) {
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
    if (commandID == kHighlighter && fText) {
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
