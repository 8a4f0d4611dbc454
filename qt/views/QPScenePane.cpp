/*
 * Shows the scenes of a script as index cards or, for panel type 5, as outline rows in a scrolling
 * Qt widget. The widget does the geometry, painting, scrolling and in-place editing, while the
 * core pane in fPane keeps the items and the selection and calls back through QPSceneCore. Item
 * rectangles are in content coordinates: the scroll position is added to a mouse point and
 * subtracted when painting or placing the editor. BeginEdit opens the single editor, EndEdit
 * stores its text and DropEdit discards it. Relayout must follow a change in item count or size.
 */
#include "QPScenePane.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "QMCommandIDs.h"
#include "QMDisplayMgr.h"
#include "QMIStream.h"
#include "QMIndexCardPrefs.h"
#include "QMIndexCardPrinter.h"
#include "QMNotificationNames.h"
#include "QMPrintFactory.h"
#include "QMSPDocument.h"
#include "QMMemObject.h"
#include "QMMessageHandler.h"
#include "QMNonSpeakingCast.h"
#include "QMNotificationCenter.h"
#include "QMRangeSpec.h"
#include "QMNonSpeakingEdits.h"
#include "QMTypedMessages.h"
#include "QMOStream.h"
#include "QMKeyHandler.h"
#include "QMScenePaneKeyNavigators.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneCopyScrap.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QPConvert.h"
#include "QPGraphicsImp.h"
#include "QPKeyboard.h"
#include "QPSceneSummaryEdit.h"

namespace {

// The drop arrows beside the gap a drag would drop into.
constexpr int kArrowSize = 11;
// A drag near the top or bottom edge scrolls the list ten times a second
// (QPScenePaneDrag.cpp).
constexpr int kAutoScrollInterval = 100;

// A red arrow with a black outline pointing left (or right), its box's
// top left at the point.
void DrawDropArrow(QPainter& painter, QPoint at, bool pointsLeft) {
    // With a size of 11 the corners run from 0 to 10 and the tip sits at 5, the exact middle. An
    // even size would make the arrow lopsided.
    const int a = kArrowSize;
    QPolygon arrow;
    if (pointsLeft)
        arrow << QPoint(0, a / 2) << QPoint(a - 1, 0) << QPoint(a - 1, a - 1);
    else
        arrow << QPoint(a - 1, a / 2) << QPoint(0, 0) << QPoint(0, a - 1);
    // The caller goes on drawing with the same painter, so the translation, pen and brush must not
    // leak out.
    painter.save();
    painter.translate(at);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(arrow);
    painter.restore();
}

}  // namespace

// The pane's answers to its in-place editor's messages.
class QPSceneEditorHandler : public QMMessageHandler {
public:
    // These names pair with the branches of HandleMessage.
    explicit QPSceneEditorHandler(QPScenePane& widget) : fWidget(widget) {
        AddMessageName(QMEditMessages::kLoseFocus);
        AddMessageName(QMEditMessages::kEscapeKey);
        AddMessageName(QMMessageNames::kTabKeyReceived);
        AddMessageName(QMEditMessages::kModified);
    }
    bool HandleMessage(const QMMessage& message) override {
        const std::string name = message.GetName();
        // Escape ends the edit just as losing the focus does: EndEdit stores the text, it does not
        // discard it.
        if (name == QMEditMessages::kLoseFocus || name == QMEditMessages::kEscapeKey) {
            fWidget.EndEdit();
        } else if (name == QMMessageNames::kTabKeyReceived) {
            // A message with the tab name but another type is still consumed, only without moving
            // the editor.
            if (const auto* tab = dynamic_cast<const QMTabKeyMessage*>(&message)) fWidget.TabFromEditor(tab->GetShiftDown());
        } else if (name == QMEditMessages::kModified) {
            // The document counts itself changed while the writer types.
            if (auto* center = QMNotificationCenter::Instance())
                center->PostNamedMessage(QMNotificationNames::kDocModified,
                                         QMTxTextOf(fWidget.fScript.GetText()).AsSender());
        }
        // The message counts as handled whichever branch ran, even if none did.
        return true;
    }

private:
    QPScenePane& fWidget;
};

// The core pane of either kind, whose window operations this widget does:
// the index cards' (QPIndexCardPane) and the outline's (QPOutlinePane).
template <class Base>
class QPSceneCore : public Base {
public:
    // The core pane is constructed before fWidget is bound. Virtual calls made in its constructor
    // do not reach the overrides below, so whatever needs the widget has to wait until
    // construction is over.
    template <class... Args>
    QPSceneCore(QPScenePane& widget, Args&&... args) : Base(std::forward<Args>(args)...), fWidget(widget) {}
    QMRect GetItemRect(int32_t item) override {
        const QRect r = fWidget.ItemRect(item);
        return {r.x(), r.y(), r.width(), r.height()};
    }
    QMGraphics GetGraphics() override { return fWidget.Graphics(); }
    // During an edit the child editor holds the keyboard focus, not this widget. Without the
    // second test the pane would count as unfocused while the writer types in it.
    bool HasFocus() const override { return fWidget.hasFocus() || fWidget.IsEditing(); }
    void Invalidate() override { fWidget.viewport()->update(); }
    void ItemsReloaded() override { fWidget.ItemsReloaded(); }
    int32_t GetColumnCount() override { return fWidget.Columns(); }
    int32_t GetItemHeight() override { return fWidget.RowHeight(); }
    int32_t GetVisibleHeight() override { return fWidget.viewport()->height(); }
    void ScrollBy(int32_t pixels) override {
        // The scroll bar limits the value to its range, so scrolling past either end is harmless.
        fWidget.verticalScrollBar()->setValue(fWidget.verticalScrollBar()->value() + pixels);
    }
    void ShowItem(int32_t item) override { fWidget.ScrollIntoView(item); }
    void ScrollToItem(int32_t item) override {
        // Puts the item at the top of the view, as far as the range allows, whereas ShowItem
        // scrolls only when the item is not fully visible.
        if (item >= 0) fWidget.verticalScrollBar()->setValue(fWidget.ItemRect(item).top());
    }
    void EndEditing() override { fWidget.EndEdit(); }
    void DropEditing() override { fWidget.DropEdit(); }
    // The pane takes the focus; its script window announces a pane that
    // becomes the active one, and one that was already is announced here.
    void Activate() override {
        QMDisplayMgr* displays = QMDisplayMgr::Instance();
        // This has to be read before setFocus, because taking the focus can itself make the pane
        // active. Read afterwards, a newly activated pane would be announced twice.
        const bool wasActive = displays && displays->GetActivePane() == static_cast<QMDisplayPane*>(this);
        fWidget.setFocus(Qt::OtherFocusReason);
        if (wasActive) this->PostActivated();
    }

private:
    QPScenePane& fWidget;
};

// The index cards: as many columns as cards across, summaries (mode 3) or
// the scene's script text (mode 4) on each card, in the card font the
// script keeps.
class QPIndexCardPane final : public QPSceneCore<QMIndexCardPane> {
public:
    QPIndexCardPane(QPScenePane& window, QMScript& script, int32_t mode)
        : QPSceneCore(window, &script, mode == 4 ? 4 : 3) {
        UsePaneFont(script.GetText().GetTextData().GetIndexCardPrefs().GetFont());
    }
};

// The outline: one row a scene, with the fields the script shows.
class QPOutlinePane final : public QPSceneCore<QMOutlinePane> {
public:
    QPOutlinePane(QPScenePane& window, QMScript& script) : QPSceneCore(window, &script) {}
};

QPScenePane::QPScenePane(QMScript& script, int16_t panelType, int32_t mode, QWidget* parent)
    : QAbstractScrollArea(parent), fScript(script), fPanelType(panelType) {
    // Gives text measuring a painter outside paintEvent, where none exists for the viewport. It
    // comes first because the panes and Relayout below may need to measure.
    fMeasurePainter = std::make_unique<QPainter>(&fMeasureImage);
    if (panelType == 5) {
        fPane = std::make_unique<QPOutlinePane>(*this, script);
    } else {
        fPane = std::make_unique<QPIndexCardPane>(*this, script, mode);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // paintEvent fills the whole viewport itself, so a background fill by Qt would be wasted.
    viewport()->setAutoFillBackground(false);
    // Items are always laid out to the viewport's width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    // The scene list must be current before the text selection is translated into selected scenes.
    script.RebuildSceneListIfStale();
    fPane->SelectScenesOfTextSelection();
    // The script rebuilds its scene list at idle time and says so.
    fPane->AttachScript();
    // The editor is a child of the viewport, so its place is given in viewport coordinates and it
    // does not move when the content scrolls.
    fEditor = new QPSceneSummaryEdit(viewport(), QMHideWindow::kYes);
    // The filter lets eventFilter see Return before the editor does.
    fEditor->installEventFilter(this);
    fEditorHandler = std::make_unique<QPSceneEditorHandler>(*this);
    fEditorHandler->SetOwner(fEditor);
    fAutoScroll.setInterval(kAutoScrollInterval);
    QObject::connect(&fAutoScroll, &QTimer::timeout, this, [this] { AutoScrollStep(); });
    // Comes last because it asks the finished pane for its item count and row height.
    Relayout();
}

QPScenePane::~QPScenePane() {
    // With the edit state cleared and the handler gone, a focus loss while the editor is being
    // destroyed can no longer reach EndEdit and the pane.
    fEditItem = -1;
    fEditField = QMSceneField::kNone;
    fEditorHandler.reset();
    fAutoScroll.stop();
    // A painter must end before the image it draws on is destroyed. Resetting it here holds
    // whatever the order of the members.
    fMeasurePainter.reset();
}

QMGraphics QPScenePane::Graphics() {
    // During paintEvent this is the viewport's painter, at other times the measuring one. The pane
    // can thus use the same call for drawing and for measuring.
    return QMGraphics(std::make_shared<QPGraphicsImp>(fPaintPainter ? fPaintPainter : fMeasurePainter.get()));
}

int32_t QPScenePane::Columns() const {
    if (fPanelType == 5 || !fPane->GetScript()) return 1;
    // A stored 0 gives one column and a stored 12 gives nine. The lower limit also protects the
    // division by Columns() in Relayout.
    return std::clamp(fScript.GetText().GetTextData().GetIndexCardPrefs().GetCardsAcross(), 1, 9);
}

int32_t QPScenePane::RowHeight() const {
    // The cast relies on the constructor, which creates an outline pane exactly when the panel
    // type is 5.
    if (fPanelType == 5) return static_cast<QMOutlinePane&>(*fPane).MeasureRowHeight();
    // The height of a card row comes from the grid's width, so resizing the viewport can change
    // it.
    return QMCardGrid{Columns(), viewport()->width()}.RowHeight();
}

QRect QPScenePane::ItemRect(int32_t item) const {
    if (fPanelType == 5) {
        const int32_t h = RowHeight();
        return {0, item * h, viewport()->width(), h};
    }
    return QPToQRect(QMCardGrid{Columns(), viewport()->width()}.ItemRect(item));
}

int32_t QPScenePane::ItemAt(const QPoint& point) const {
    const int32_t y = point.y() + verticalScrollBar()->value();
    const int32_t count = fPane->ItemCount();
    if (fPanelType == 5) {
        const int32_t h = std::max(1, RowHeight());
        const int32_t item = y / h;
        // The test for y is needed because integer division rounds toward zero: with rows 20 high,
        // y = -5 would otherwise give item 0. y = 45 gives item 2.
        return y >= 0 && item < count ? item : -1;
    }
    return QMCardGrid{Columns(), viewport()->width()}.ItemAt(point.x(), y, count);
}

int32_t QPScenePane::DropIndexAt(const QPoint& point) const {
    const int32_t y = point.y() + verticalScrollBar()->value();
    const int32_t count = fPane->ItemCount();
    if (fPanelType == 5) {
        const int32_t h = std::max(1, RowHeight());
        // Answers a gap, not an item: gap i lies before item i, and gap count lies after the last.
        // Adding half a row picks the nearer gap: with rows 20 high, y = 29 gives 1 and y = 30
        // gives 2.
        return std::clamp((y + h / 2) / h, 0, count);
    }
    return QMCardGrid{Columns(), viewport()->width()}.DropIndexAt(point.x(), y, count);
}

void QPScenePane::Relayout() {
    const int32_t count = fPane->ItemCount();
    // Rounds up so that a partly filled last row counts: 10 cards in 3 columns give 12 / 3 = 4
    // rows.
    const int32_t rows = (count + Columns() - 1) / Columns();
    const int32_t total = rows * RowHeight();
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content shorter than the viewport gives the range 0 to 0. If the range shrinks below the
    // current value, the bar moves, which calls scrollContentsBy and so ends an open edit.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    viewport()->update();
}

void QPScenePane::ItemsReloaded() {
    if (IsEditing() && fEditItem >= fPane->ItemCount()) {
        // The edited item no longer exists, so its text is dropped, not stored. The state is
        // cleared before hiding because the editor's loss of focus would otherwise have EndEdit
        // commit to an index that is gone.
        fEditItem = -1;
        fEditField = QMSceneField::kNone;
        fEditor->Hide();
    }
    Relayout();
}

void QPScenePane::SetDisplayMode(int32_t mode) {
    if (fPanelType == 5) return;
    // Cards in mode 4 have no summary field, so a summary edit is stored before the switch. A
    // heading edit may go on.
    if (fEditField == QMSceneField::kSummary) EndEdit();
    fPane->SetViewMode(mode == 4 ? 4 : 3);
}

void QPScenePane::ScrollIntoView(int32_t item) {
    if (item < 0) return;
    const QRect r = ItemRect(item);
    QScrollBar* bar = verticalScrollBar();
    if (r.top() < bar->value())
        bar->setValue(r.top());
    else if (r.bottom() + 2 > bar->value() + viewport()->height())
        bar->setValue(std::min(r.top(), r.bottom() + 2 - viewport()->height()));
}

void QPScenePane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const int32_t scroll = verticalScrollBar()->value();
    // From here on everything, the drop marks included, is drawn in the content coordinates that
    // ItemRect uses. The white fill came before because it is in viewport coordinates.
    painter.translate(0, -scroll);
    // Makes Graphics() hand out this painter while the items draw. It must be reset before the
    // function returns, as the painter is a local.
    fPaintPainter = &painter;
    const int32_t count = fPane->ItemCount();
    const QRect visible(0, scroll, viewport()->width(), viewport()->height());
    // While a drag shows its gap between cards, the two cards beside it
    // make room for the arrows.
    const bool gap = fDropIndex >= 0 && fPanelType != 5 && Columns() > 1;
    const int strip = kArrowSize + 4;
    for (int32_t i = 0; i < count; ++i) {
        const QRect r = ItemRect(i);
        // Later items never start higher than earlier ones, so the loop can stop at the first one
        // below the view.
        if (r.top() > visible.bottom()) break;
        if (!r.intersects(visible)) continue;
        if (gap && (i == fDropIndex - 1 || i == fDropIndex)) {
            painter.save();
            // Both cards are drawn 15 pixels narrower. The card after the gap also moves right by
            // 15 to free its left edge, while the card before it stays put and frees its right
            // edge.
            painter.translate(r.x() + (i == fDropIndex ? strip : 0), r.y());
            fPane->CreateItem(Graphics(), i, r.width() - strip, r.height()).Draw();
            painter.restore();
        } else {
            fPane->GetItem(i).Draw();
        }
    }
    // The marks below use the local painter directly.
    fPaintPainter = nullptr;
    if (fDropIndex < 0) return;
    if (fPanelType == 5 || Columns() == 1) {
        // One column: a line in the gap.
        const bool after = fDropIndex == count && count > 0;
        // The gap after the last item has no item of its own, so the line goes to the last item's
        // bottom edge. With no items at all, index 0 is used and -1 is never asked for.
        const QRect r = ItemRect(after ? count - 1 : fDropIndex);
        // The line is 3 pixels thick and centred on the edge: a top of 60 paints rows 59 to 61.
        painter.fillRect(QRect(0, (after ? r.bottom() : r.top()) - 1, r.width(), 3), QColor(255, 0, 0));
        return;
    }
    // Cards: a right arrow at the right edge of the card before the gap
    // and a left arrow at the left edge of the card after it.
    if (fDropIndex > 0) {
        const QRect r = ItemRect(fDropIndex - 1);
        // The arrow ends two pixels inside the card. For a card from x 0 to 199 it starts at 187
        // and covers up to 197, within the 15 pixels left free.
        DrawDropArrow(painter, QPoint(r.right() + 1 - kArrowSize - 2, r.top() + r.height() / 2 - kArrowSize / 2), false);
    }
    if (fDropIndex < count) {
        const QRect r = ItemRect(fDropIndex);
        DrawDropArrow(painter, QPoint(r.left() + 2, r.top() + r.height() / 2 - kArrowSize / 2), true);
    }
}

void QPScenePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
    // The edit is tested after Relayout, which may have ended it. BeginEdit on an open editor only
    // moves it to the field's new rectangle.
    if (IsEditing()) BeginEdit(fEditItem, fEditField);
}

void QPScenePane::scrollContentsBy(int, int) {
    viewport()->update();
    // The editor would stay where it is while its item moves away, so the edit is ended and its
    // text stored.
    if (IsEditing()) EndEdit();
}

QPSceneWheel QPSceneWheel::For(int32_t lines, int32_t delta, State& state) {
    constexpr int32_t kNotch = 120;
    constexpr int32_t kLinesPerRow = 3;
    QPSceneWheel wheel;
    if (delta == 0 || lines == 0) return wheel;
    wheel.forward = delta > 0;
    // A turn the other way starts afresh, so a leftover from the old direction does not count
    // toward the new one.
    if (wheel.forward != state.forward) state.remainder = 0;
    state.forward = wheel.forward;
    // A negative line count asks for whole pages: one page per event, however large the delta.
    if (lines < 0) {
        state.remainder = 0;
        wheel.kind = kPage;
        wheel.steps = 1;
        return wheel;
    }
    // With 3 lines a notch, a delta of 60 gives 1.5 lines: 1 is used now and 0.5 is carried, so
    // the next 60 gives 2. The delta is widened first because the absolute value of the smallest
    // 32-bit number does not fit in 32 bits.
    const float turned = static_cast<float>(lines) * static_cast<float>(std::abs(static_cast<int64_t>(delta))) /
                             static_cast<float>(kNotch) +
                         state.remainder;
    // The cap keeps the conversion to an integer within range.
    const auto whole = static_cast<int32_t>(std::min(turned, 1e6f));
    state.remainder = turned - static_cast<float>(whole);
    // Every turn moves at least a row, a fine-grained wheel's part of a
    // notch too.
    wheel.kind = kRows;
    // A delta of 240 at 3 lines a notch is 6 lines and moves 2 rows, while a delta of 40 is 1 line
    // and still moves 1.
    wheel.steps = std::max(whole / kLinesPerRow, 1);
    return wheel;
}

void QPScenePane::wheelEvent(QWheelEvent* event) {
    // One for the program: a turn in one pane goes on in the next.
    static QPSceneWheel::State state;
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    const QPSceneWheel wheel = QPSceneWheel::For(QApplication::wheelScrollLines(), event->angleDelta().y(), state);
    if (wheel.kind == QPSceneWheel::kNone) {
        event->ignore();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int32_t step = wheel.kind == QPSceneWheel::kPage ? bar->pageStep() : std::max(1, RowHeight());
    // The 64-bit arithmetic cannot overflow, and the result is limited to the bar's range before
    // it is narrowed. Turning forward lowers the value and so moves the view up.
    const int64_t by = static_cast<int64_t>(step) * wheel.steps;
    const int64_t to = static_cast<int64_t>(bar->value()) + (wheel.forward ? -by : by);
    bar->setValue(static_cast<int>(std::clamp<int64_t>(to, bar->minimum(), bar->maximum())));
    event->accept();
}

void QPScenePane::keyPressEvent(QKeyEvent* event) {
    const int32_t current = fPane->GetCurrentItem();
    switch (event->key()) {
        case Qt::Key_F6:
            if ((event->modifiers() & Qt::AltModifier) && fSwitchPane) fSwitchPane();
            // The key is consumed even without Alt or a switch function, and does not reach the
            // base class.
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Without a current item, or in a read-only pane, Return does nothing but is still
            // consumed.
            if (current >= 0 && !fPane->IsReadOnly()) BeginEdit(current, QMSceneField::kHeading);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: DoCommand(QMCommandIDs::kErase); return;
        default: break;
    }
    // The caret keys move the selection through the scene pane's key
    // handlers; the script then shows the current scene.
    if (std::unique_ptr<QMKeyHandler> handler = QMCreateScenePaneKeyHandler(*fPane, QPMakeKeyEvent(*event))) {
        // The position is remembered so that the script is moved only when the key changed the
        // current item, not when, say, an arrow key is pressed at the end of the list.
        const int32_t before = fPane->GetCurrentItem();
        handler->HandleKey();
        if (fPane->GetCurrentItem() != before) fPane->ShowCurrentSceneInScript();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void QPScenePane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The script may have been edited while the focus was elsewhere, so a stale list is rebuilt
    // before the user works with it.
    if (fPane->GetScript()) fScript.RebuildSceneListIfStale();
    viewport()->update();
}

void QPScenePane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void QPScenePane::BeginEdit(int32_t item, QMSceneField field) {
    if (item < 0 || item >= fPane->ItemCount()) return;
    QMSceneItem sceneItem = fPane->GetItem(item);
    QMRect area;
    switch (field) {
        case QMSceneField::kHeading: area = sceneItem.GetHeadingTextRect(); break;
        case QMSceneField::kSummary: area = sceneItem.GetSummaryRect(); break;
        case QMSceneField::kTitle: area = sceneItem.GetTitleRect(); break;
        default: return;
    }
    const bool opening = !IsEditing();
    // Only a new edit records its target. Calling this for another item during an edit would move
    // the editor but still commit to the old one, so callers end the edit first, as TabFromEditor
    // does.
    if (opening) {
        fEditItem = item;
        fEditField = field;
    }
    // The editor sits over the field, its text where the item drew it.
    const QRect r = QPToQRect(area).translated(-3, -2 - verticalScrollBar()->value());
    const bool summary = field == QMSceneField::kSummary;
    // A size of 12 gives a height of at least 30. An empty or very short heading or title thus
    // still gets a usable field, at least 60 wide.
    const int lineHeight = fPane->GetPaneFont().GetSize() * 2 + 6;
    const QMRect place = summary ? QMRect(r.x(), r.y(), r.width() + 6, r.height() + 4)
                                 : QMRect(r.x(), r.y(), std::max(r.width() + 6, 60), std::max(r.height() + 4, lineHeight));
    fEditor->SetMargins(2, 1);
    // A reposition stops here, so the text typed so far and the selection survive.
    if (!opening && fEditor->IsShown()) {
        fEditor->MoveAndFit(place);
        return;
    }
    const std::string text = fPane->GetStoredText(item, field);
    QMFontSpec font = fPane->GetPaneFont();
    if (field == QMSceneField::kHeading) font.SetStyle(1);
    fEditor->BeginEdit(place, text, summary ? QMLines::kMulti : QMLines::kSingle);
    fEditor->SetFont(font);
    // A heading or title is taken whole; a summary goes on at its end.
    const int32_t length = static_cast<int32_t>(fEditor->GetText().size());
    fEditor->SetSelection(QMRangeSpec(summary ? length : 0, length), QMRedraw::kYes);
    fEditor->Invalidate();
}

void QPScenePane::DropEdit() {
    if (!IsEditing()) return;
    fEditItem = -1;
    fEditField = QMSceneField::kNone;
    fEditor->Hide();
}

void QPScenePane::EndEdit() {
    if (!IsEditing()) return;
    const int32_t item = fEditItem;
    const QMSceneField field = fEditField;
    // Cleared before anything else because moving the focus away makes the editor report a focus
    // loss, which calls this function again. The second call then finds no edit and returns.
    fEditItem = -1;
    fEditField = QMSceneField::kNone;
    const std::string text = fEditor->GetText();
    // The pane takes the focus before the editor is hidden. Otherwise Qt would choose another
    // widget when the focused one disappears.
    setFocus(Qt::OtherFocusReason);
    fEditor->Hide();
    if (fPane->CommitText(item, field, text)) Relayout();
    viewport()->update();
}

// Tab: heading, then summary (cards) or title (outline), then the next
// item's heading; Shift+Tab the other way. The current item stays in view.
void QPScenePane::TabFromEditor(bool back) {
    if (!IsEditing()) return;
    // Copied because EndEdit clears both fields.
    const int32_t item = fEditItem;
    const QMSceneField field = fEditField;
    EndEdit();
    const QMSceneField second = fPanelType == 5 ? QMSceneField::kTitle : QMSceneField::kSummary;
    // The outline has a second field only while titles are shown, and cards only outside mode 4.
    // Without one, Tab goes from heading to heading.
    const bool hasSecond = fPanelType == 5 ? static_cast<QMOutlinePane&>(*fPane).GetFields().title : DisplayMode() != 4;
    int32_t next = item;
    QMSceneField nextField = QMSceneField::kHeading;
    // On cards, Tab goes from heading 2 to summary 2 and then to heading 3. Shift+Tab goes from
    // summary 2 to heading 2 and then to summary 1.
    if (!back) {
        if (field == QMSceneField::kHeading && hasSecond)
            nextField = second;
        else
            next = item + 1;
    } else if (field != QMSceneField::kHeading) {
        nextField = QMSceneField::kHeading;
    } else {
        next = item - 1;
        nextField = hasSecond ? second : QMSceneField::kHeading;
    }
    // The count is read after EndEdit, since the commit may have changed the list. Past either end
    // the editor simply stays closed.
    if (next >= 0 && next < fPane->ItemCount()) {
        fPane->SelectOnly(next);
        // Scrolling has to come before BeginEdit, because a scroll ends any open edit.
        ScrollIntoView(next);
        BeginEdit(next, nextField);
    } else {
        ScrollIntoView(fPane->GetCurrentItem());
    }
}

bool QPScenePane::eventFilter(QObject* watched, QEvent* event) {
    // Return ends a heading or title edit (a single-line field takes no
    // return).
    if (watched == fEditor && IsEditing() && event->type() == QEvent::KeyPress && !fEditor->IsMultiLine()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndEdit();
            // Answering true keeps the key from the editor. In a multi-line summary Return passes
            // through as text.
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Answers null when the pane is an outline, as OutlinePane does when it shows cards.
QPIndexCardPane* QPScenePane::IndexCardPane() { return dynamic_cast<QPIndexCardPane*>(fPane.get()); }

QPOutlinePane* QPScenePane::OutlinePane() { return dynamic_cast<QPOutlinePane*>(fPane.get()); }
