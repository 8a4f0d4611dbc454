/*
 * Shows a script's scenes as an outline (panel type 5) or a grid of index cards, and lets the user
 * select, drag and edit them. A pane object holds the items, selection and commands, while
 * QPSceneCore answers its questions about geometry, focus and scrolling from the Qt widget. Qt
 * events become calls on the pane, followed by a new layout or scroll where needed. Item
 * rectangles are in content coordinates, measured from the top of the whole list, so the scroll
 * value is added to mouse points and subtracted when painting or placing an editor. One field is
 * edited at a time, between BeginEdit and EndEdit.
 */
#include "QPScenePaneWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

#include "QMIStream.h"
#include "QMIndexCardPrefs.h"
#include "QMIndexCardPrinter.h"
#include "QMPrintFactory.h"
#include "QMSPDocument.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMKeyHandler.h"
#include "QMScenePaneKeyNavigators.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneCopyScrap.h"
#include "QMScript.h"
#include "QPConvert.h"
#include "QPGraphicsImp.h"
#include "QPKeyboard.h"

namespace {

// Scenes dragged between scene panes: the scrap's record.
constexpr const char* kScenesMime = "application/x-quillmate-scenes";
constexpr int32_t kFirstCardsAcross = 33012;  // "Show 1 card across" .. 9 (33020)
constexpr int32_t kCardsWithSummaries = 325;
constexpr int32_t kCardsWithScript = 33792;
// The index is the colour value that the context menu adds to kFirstColor and compares with
// GetColorValue(), so the order must not change.
constexpr const char* kColorNames[] = {"None", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Grey"};

}  // namespace

// The core pane of either kind, whose window operations this widget does.
template <class Base>
class QPSceneCore : public Base {
public:
    // Base is constructed before fWidget is bound, and virtual calls made from its constructor do
    // not reach the overrides below.
    template <class... Args>
    QPSceneCore(QPScenePaneWidget& widget, Args&&... args) : Base(std::forward<Args>(args)...), fWidget(widget) {}
    // The rectangle is in content coordinates; paintEvent shifts its painter by the scroll value,
    // so the pane can draw with it unchanged.
    QMRect GetItemRect(int32_t item) override {
        const QRect r = fWidget.ItemRect(item);
        return {r.x(), r.y(), r.width(), r.height()};
    }
    QMGraphics GetGraphics() override { return fWidget.Graphics(); }
    // An open editor takes the keyboard focus from the widget, yet the pane must still count as
    // focused while one of its fields is being typed in.
    bool HasFocus() const override { return fWidget.hasFocus() || fWidget.IsEditing(); }
    void Invalidate() override { fWidget.viewport()->update(); }
    int32_t GetColumnCount() override { return fWidget.Columns(); }
    int32_t GetItemHeight() override { return fWidget.RowHeight(); }
    int32_t GetVisibleHeight() override { return fWidget.viewport()->height(); }
    // The scroll bar clamps the value to its range, so a step past either end stops there.
    void ScrollBy(int32_t pixels) override {
        fWidget.verticalScrollBar()->setValue(fWidget.verticalScrollBar()->value() + pixels);
    }
    void ShowItem(int32_t item) override { fWidget.ScrollIntoView(item); }
    // Puts the item at the top of the view, unlike ShowItem, which scrolls no further than needed.
    void ScrollToItem(int32_t item) override {
        if (item >= 0) fWidget.verticalScrollBar()->setValue(fWidget.ItemRect(item).top());
    }

private:
    QPScenePaneWidget& fWidget;
};

// Panel type 5 builds the outline and any other type the cards. For cards, mode 4 (script text) is
// kept and every other mode becomes 3 (summaries). The static casts to QMOutlinePane elsewhere
// rely on this choice, so fPanelType and the pane's class must stay in step.
QPScenePaneWidget::QPScenePaneWidget(QMScript& script, int16_t panelType, int32_t mode, QWidget* parent)
    : QAbstractScrollArea(parent), fScript(script), fPanelType(panelType) {
    // Created before the pane, because Graphics() falls back on this painter whenever text has to
    // be measured outside a paint event.
    fMeasurePainter = std::make_unique<QPainter>(&fMeasureImage);
    if (panelType == 5) {
        fPane = std::make_unique<QPSceneCore<QMOutlinePane>>(*this, &script);
    } else {
        fPane = std::make_unique<QPSceneCore<QMIndexCardPane>>(*this, &script, mode == 4 ? 4 : 3);
        fPane->UsePaneFont(script.GetText().GetTextData().GetIndexCardPrefs().GetFont());
    }
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    // The list has to be current before the text selection is mapped to scenes on the next line.
    script.RebuildSceneListIfStale();
    fPane->SelectScenesOfTextSelection();
    // The script rebuilds its scene list at idle time; the pane looks for
    // a changed list four times a second.
    fIdle.setInterval(250);
    QObject::connect(&fIdle, &QTimer::timeout, this, [this] { Refresh(); });
    fIdle.start();
    Relayout();
}

// A QPainter must be finished before the image it paints on is destroyed, so it is released here
// and not left to the order of the members.
QPScenePaneWidget::~QPScenePaneWidget() {
    fIdle.stop();
    fMeasurePainter.reset();
}

// During paintEvent this wraps the live painter; at other times it wraps the one on the measuring
// image, so drawing through it then does not reach the screen.
QMGraphics QPScenePaneWidget::Graphics() {
    return QMGraphics(std::make_shared<QPGraphicsImp>(fPaintPainter ? fPaintPainter : fMeasurePainter.get()));
}

// The clamp to 1..9 also keeps Relayout from dividing by zero if the stored preference is out of
// range.
int32_t QPScenePaneWidget::Columns() const {
    if (fPanelType == 5) return 1;
    return std::clamp(fScript.GetText().GetTextData().GetIndexCardPrefs().GetCardsAcross(), 1, 9);
}

int32_t QPScenePaneWidget::RowHeight() const {
    if (fPanelType == 5) return static_cast<QMOutlinePane&>(*fPane).MeasureRowHeight();
    return QMCardGrid{Columns(), viewport()->width()}.RowHeight();
}

QRect QPScenePaneWidget::ItemRect(int32_t item) const {
    if (fPanelType == 5) {
        const int32_t h = RowHeight();
        return {0, item * h, viewport()->width(), h};
    }
    return QPToQRect(QMCardGrid{Columns(), viewport()->width()}.ItemRect(item));
}

// Takes a viewport point and returns -1 where there is no item. In an outline with rows 40 high,
// scrolled by 100, a point at y 30 gives 130 / 40 = item 3. The test for a negative y matters
// because integer division would turn -5 / 40 into item 0.
int32_t QPScenePaneWidget::ItemAt(const QPoint& point) const {
    const int32_t y = point.y() + verticalScrollBar()->value();
    const int32_t count = fPane->ItemCount();
    if (fPanelType == 5) {
        const int32_t h = std::max(1, RowHeight());
        const int32_t item = y / h;
        return y >= 0 && item < count ? item : -1;
    }
    return QMCardGrid{Columns(), viewport()->width()}.ItemAt(point.x(), y, count);
}

// Returns the gap nearest to the point, from 0 (before the first item) to the item count (after
// the last). Adding half a row does the rounding in the outline: with rows 40 high, y 50 gives 70
// / 40 = gap 1 and y 65 gives 85 / 40 = gap 2.
int32_t QPScenePaneWidget::DropIndexAt(const QPoint& point) const {
    const int32_t y = point.y() + verticalScrollBar()->value();
    const int32_t count = fPane->ItemCount();
    if (fPanelType == 5) {
        const int32_t h = std::max(1, RowHeight());
        return std::clamp((y + h / 2) / h, 0, count);
    }
    return QMCardGrid{Columns(), viewport()->width()}.DropIndexAt(point.x(), y, count);
}

// Must run after the item count, the columns, the row height or the viewport size changes.
// Shrinking the range can move the scroll value, which goes through scrollContentsBy and so ends
// an open edit.
void QPScenePaneWidget::Relayout() {
    const int32_t count = fPane->ItemCount();
    // Rounds up so that a partly filled last row counts: 7 cards at 3 across give (7 + 2) / 3 = 3
    // rows.
    const int32_t rows = (count + Columns() - 1) / Columns();
    const int32_t total = rows * RowHeight();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    viewport()->update();
}

// Runs on every timer tick, so it compares just the scene count and text length with those last
// seen before reloading. While the list is stale or the widget hidden it leaves the seen values
// alone, and a later tick picks up the change.
void QPScenePaneWidget::Refresh() {
    if (!isVisible() || fScript.IsSceneListStale()) return;
    const int32_t count = fScript.GetSceneCount();
    const int32_t length = fScript.GetText().GetTextLength();
    if (count == fSeenCount && length == fSeenLength) return;
    fSeenCount = count;
    fSeenLength = length;
    fPane->ReloadItems();
    Relayout();
}

void QPScenePaneWidget::SetDisplayMode(int32_t mode) {
    if (fPanelType == 5) return;
    // The summary has no place on a card that shows script text, so its edit is committed while
    // the old mode still holds.
    if (fEditField == QMSceneField::kSummary) EndEdit();
    fPane->SetViewMode(mode == 4 ? 4 : 3);
}

// Scrolls as little as possible. With a viewport 300 high and scroll 0, an item from 400 to 499
// moves the view to 499 + 2 - 300 = 201. An item taller than the viewport is aligned by its top,
// which is what the min is for.
void QPScenePaneWidget::ScrollIntoView(int32_t item) {
    if (item < 0) return;
    const QRect r = ItemRect(item);
    QScrollBar* bar = verticalScrollBar();
    if (r.top() < bar->value())
        bar->setValue(r.top());
    else if (r.bottom() + 2 > bar->value() + viewport()->height())
        bar->setValue(std::min(r.top(), r.bottom() + 2 - viewport()->height()));
}

void QPScenePaneWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const int32_t scroll = verticalScrollBar()->value();
    painter.translate(0, -scroll);
    // Drawing items calls back into Graphics(), which needs this painter. It is a local object, so
    // the pointer has to be cleared again before the function ends.
    fPaintPainter = &painter;
    const int32_t count = fPane->ItemCount();
    const QRect visible(0, scroll, viewport()->width(), viewport()->height());
    for (int32_t i = 0; i < count; ++i) {
        const QRect r = ItemRect(i);
        // Items are laid out top to bottom, so the first one below the view ends the loop.
        if (r.top() > visible.bottom()) break;
        if (!r.intersects(visible)) continue;
        fPane->GetItem(i).Draw();
    }
    // The drop mark: a bar in the gap before the drop item.
    if (fDropIndex >= 0) {
        // A drop index equal to the count has no item of its own, so the mark goes on the far edge
        // of the last item. In an empty pane it goes where item 0 would be.
        const bool after = fDropIndex == count && count > 0;
        const QRect r = ItemRect(after ? count - 1 : fDropIndex);
        painter.fillRect(fPanelType == 5 ? QRect(0, (after ? r.bottom() : r.top()) - 2, r.width(), 4)
                                         : QRect((after ? r.right() : r.left()) - 2, r.top(), 4, r.height()),
                         QColor(0, 0, 200));
    }
    fPaintPainter = nullptr;
}

void QPScenePaneWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
    // Relayout may already have ended the edit by moving the scroll value. If it has not,
    // BeginEdit just moves the open editor to its new place and keeps the typed text.
    if (IsEditing()) BeginEdit(fEditItem, fEditField);
}

// The editors are placed for the scroll value at the time they open and are not moved along, so an
// edit is committed when the view scrolls.
void QPScenePaneWidget::scrollContentsBy(int, int) {
    viewport()->update();
    if (IsEditing()) EndEdit();
}

void QPScenePaneWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (IsEditing()) EndEdit();
    fPressItem = ItemAt(event->position().toPoint());
    // Set when this press makes the selection itself. The release then leaves the item unedited,
    // so one click selects and a further click on the selected item opens a field.
    fPressSelected = false;
    fDragging = false;
    fPressPoint = event->position().toPoint();
    if (fPressItem < 0) return;
    if (event->button() == Qt::RightButton) {
        // A right click inside a selection of several scenes keeps it, so the menu's commands
        // apply to all of them.
        if (!fPane->IsItemSelected(fPressItem)) fPane->SelectOnly(fPressItem);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) {
        fPane->ExtendSelection(fPressItem);
    } else if (mods & Qt::ControlModifier) {
        // A plain press on an item that is already selected changes nothing yet, because it may
        // start a drag of the whole selection; the release narrows it to one item.
        fPane->ToggleItem(fPressItem);
    } else if (!fPane->IsItemSelected(fPressItem)) {
        fPane->SelectOnly(fPressItem);
        fPressSelected = true;
    }
    fPane->ShowCurrentSceneInScript();
}

void QPScenePaneWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || fPressItem < 0 || fDragging) return;
    // Small jitters do not start a drag: a move of (1, 1) has length 2 and is ignored, while (2,
    // 1) has length 3 and counts.
    if ((event->position().toPoint() - fPressPoint).manhattanLength() <= 2) return;
    if (fPane->IsReadOnly() || fPane->GetSelectedItems().empty()) return;
    fDragging = true;
    StartDrag();
}

void QPScenePaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int32_t item = fPressItem;
    fPressItem = -1;
    if (item < 0 || event->button() != Qt::LeftButton || fDragging) return;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    // Reached with the left button, no modifier and no drag. HitTest expects content coordinates,
    // hence the scroll value added to y.
    if (!fPressSelected) {
        const QPoint p = event->position().toPoint();
        const QMSceneField field = fPane->HitTest(item, p.x(), p.y() + verticalScrollBar()->value());
        fPane->SelectOnly(item);
        if (field != QMSceneField::kNone && !fPane->IsReadOnly()) BeginEdit(item, field);
    }
    ScrollIntoView(item);
}

// The scenes are serialised into a memory block that dropEvent reads back, so a drop works from
// the dragged bytes and not from pointers into this script.
void QPScenePaneWidget::StartDrag() {
    QMSceneCopyScrap scrap(fScript, fPane->GetSelectedScenes());
    if (scrap.GetSceneCount() == 0) return;
    QMMemObject block(0, 256);
    {
        // The inner scope ends the stream before the block's bytes are copied into the mime data.
        QMOStream out(block);
        out.WriteObject(scrap);
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kScenesMime), QByteArray(block.GetData(), block.GetLength()));
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself later, so
    // neither is freed here.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // This call returns when the drag is over, and drag and drop events can reach this same widget
    // meanwhile. The drag state and mark are therefore reset after it.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    fDragging = false;
    fDropIndex = -1;
    viewport()->update();
}

void QPScenePaneWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kScenesMime)) || fPane->IsReadOnly()) return;
    event->acceptProposedAction();
}

void QPScenePaneWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kScenesMime)) || fPane->IsReadOnly()) {
        event->ignore();
        return;
    }
    fDropIndex = DropIndexAt(event->position().toPoint());
    event->acceptProposedAction();
    viewport()->update();
}

void QPScenePaneWidget::dragLeaveEvent(QDragLeaveEvent*) {
    fDropIndex = -1;
    viewport()->update();
}

void QPScenePaneWidget::dropEvent(QDropEvent* event) {
    // Computed from the drop point itself and not from fDropIndex, which is just the mark's
    // position.
    const int32_t target = DropIndexAt(event->position().toPoint());
    fDropIndex = -1;
    const QByteArray bytes = event->mimeData()->data(QString::fromLatin1(kScenesMime));
    QMSceneCopyScrap scrap;
    try {
        QMMemObject block(0, static_cast<int32_t>(bytes.size()));
        block.Write(bytes.constData(), static_cast<int32_t>(bytes.size()));
        // Writing leaves the position at the end of the block, so it is rewound before the stream
        // reads.
        block.SetPosition(0);
        QMIStream in(block);
        in.ReadObject(scrap);
    } catch (const std::exception&) {
        viewport()->update();
        return;  // a damaged drag changes nothing
    }
    // The event is accepted only when the pane took the scenes; otherwise the selection and the
    // layout stay as they are.
    if (fPane->DropScenes(scrap, target)) {
        event->acceptProposedAction();
        fPane->ShowCurrentSceneInScript();
        Relayout();
        ScrollIntoView(fPane->GetCurrentItem());
    }
    viewport()->update();
}

// Keys with a meaning of their own here are dealt with first, then the caret keys, and what is
// left goes to the base class. F6 is consumed even without Alt.
void QPScenePaneWidget::keyPressEvent(QKeyEvent* event) {
    const int32_t current = fPane->GetCurrentItem();
    switch (event->key()) {
        case Qt::Key_F6:
            if ((event->modifiers() & Qt::AltModifier) && fSwitchPane) fSwitchPane();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current >= 0 && !fPane->IsReadOnly()) BeginEdit(current, QMSceneField::kHeading);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: DoCommand(QMScenePaneCommands::kClear); return;
        default: break;
    }
    // The caret keys move the selection through the scene pane's key
    // handlers; the script then shows the current scene.
    if (std::unique_ptr<QMKeyHandler> handler = QMCreateScenePaneKeyHandler(*fPane, QPMakeKeyEvent(*event))) {
        // A caret key that does not change the current item, for example at the end of the list,
        // must not make the script jump.
        const int32_t before = fPane->GetCurrentItem();
        handler->HandleKey();
        if (fPane->GetCurrentItem() != before) fPane->ShowCurrentSceneInScript();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void QPScenePaneWidget::contextMenuEvent(QContextMenuEvent* event) {
    const int32_t item = ItemAt(viewport()->mapFrom(this, event->pos()));
    if (item >= 0 && !fPane->IsItemSelected(item)) fPane->SelectOnly(item);
    QMenu menu(this);
    if (fPanelType != 5) {
        for (const auto& [id, title] : {std::pair{kCardsWithSummaries, "Index Cards - Summary"},
                                        std::pair{kCardsWithScript, "Index Cards - Script"}}) {
            QAction* action = menu.addAction(QString::fromLatin1(title));
            action->setCheckable(true);
            // True for exactly one of the two entries: both sides agree either when the mode is 4
            // and this is the script entry, or when neither holds.
            action->setChecked((DisplayMode() == 4) == (id == kCardsWithScript));
            QObject::connect(action, &QAction::triggered, this, [this, id = id] {
                // A change of display mode goes out through the sink instead of being applied
                // here, whereas the colour entries below act directly on the pane.
                if (fCommandSink) fCommandSink(id);
            });
        }
        menu.addSeparator();
    }
    const std::vector<QMScene> selected = fPane->GetSelectedScenes();
    // With several scenes selected, the first one decides which colour is ticked; with none
    // selected, -1 matches no entry.
    const int32_t checked = selected.empty() ? -1 : selected.front().GetColorValue();
    for (int32_t i = 0; i < 8; ++i) {
        QAction* action = menu.addAction(QStringLiteral("   %1").arg(QString::fromLatin1(kColorNames[i])));
        action->setCheckable(true);
        action->setChecked(i == checked);
        QObject::connect(action, &QAction::triggered, this,
                         [this, i] { fPane->DoCommand(QMScenePaneCommands::kFirstColor + i); });
    }
    menu.exec(event->globalPos());
}

void QPScenePaneWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void QPScenePaneWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Opens an editor over the field, or moves the one already open when called again for the same
// field, as resizeEvent does. Headings and titles share the line editor and summaries use the text
// editor. Both are created on first use and then hidden and shown again; as children of the
// viewport they are deleted with it.
void QPScenePaneWidget::BeginEdit(int32_t item, QMSceneField field) {
    if (item < 0 || item >= fPane->ItemCount()) return;
    QMSceneItem sceneItem = fPane->GetItem(item);
    QMRect area;
    switch (field) {
        case QMSceneField::kHeading: area = sceneItem.GetHeadingTextRect(); break;
        case QMSceneField::kSummary: area = sceneItem.GetSummaryRect(); break;
        case QMSceneField::kTitle: area = sceneItem.GetTitleRect(); break;
        default: return;
    }
    if (!IsEditing()) {
        fEditItem = item;
        fEditField = field;
    }
    // Turns content coordinates into viewport coordinates, with a small offset for the editor's
    // own margin. An area at y 500 in a view scrolled by 320 puts the editor at 500 - 2 - 320 =
    // 178.
    QRect rect = QPToQRect(area).translated(-3, -2 - verticalScrollBar()->value());
    const QString text = QPToQString(fPane->GetStoredText(item, field));
    QFont font = this->font();
    font.setPixelSize(std::max(8, fPane->GetPaneFont().GetSize() + 2));
    if (field == QMSceneField::kSummary) {
        if (!fTextEditor) {
            fTextEditor = new QPlainTextEdit(viewport());
            fTextEditor->installEventFilter(this);
        }
        fTextEditor->setFont(font);
        fTextEditor->setGeometry(rect.adjusted(0, 0, 6, 4));
        // The stored text is loaded only into a hidden editor. Loading it into a visible one would
        // throw away what has been typed so far.
        if (fTextEditor->isHidden()) fTextEditor->setPlainText(text);
        fTextEditor->show();
        fTextEditor->setFocus(Qt::OtherFocusReason);
    } else {
        if (!fLineEditor) {
            fLineEditor = new QLineEdit(viewport());
            fLineEditor->setFrame(false);
            fLineEditor->installEventFilter(this);
        }
        if (field == QMSceneField::kHeading) font.setBold(true);
        fLineEditor->setFont(font);
        fLineEditor->setGeometry(rect.x(), rect.y(), std::max(rect.width() + 6, 60),
                                 std::max(rect.height() + 4, fLineEditor->sizeHint().height()));
        if (fLineEditor->isHidden()) {
            fLineEditor->setText(text);
            fLineEditor->selectAll();
        }
        fLineEditor->show();
        fLineEditor->setFocus(Qt::OtherFocusReason);
    }
}

// Commits the editor's text to the pane and hides the editor. Without an open edit it does
// nothing, so callers may use it freely.
void QPScenePaneWidget::EndEdit() {
    if (!IsEditing()) return;
    const int32_t item = fEditItem;
    const QMSceneField field = fEditField;
    // Cleared before the editor is hidden: hiding it loses the focus, and eventFilter would
    // otherwise call back in here and commit twice. The copies above keep the item and field for
    // the commit.
    fEditItem = -1;
    fEditField = QMSceneField::kNone;
    QString text;
    if (field == QMSceneField::kSummary && fTextEditor) {
        text = fTextEditor->toPlainText();
        // Stored text separates lines with a carriage return, while the Qt editor uses a line
        // feed.
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        fTextEditor->hide();
    } else if (fLineEditor) {
        text = fLineEditor->text();
        fLineEditor->hide();
    }
    if (fPane->CommitText(item, field, QPFromQString(text))) Relayout();
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

bool QPScenePaneWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == fLineEditor || watched == fTextEditor;
    if (!ours || !IsEditing()) return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        EndEdit();
        // False lets the editor handle its own loss of focus as well.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool singleLine = watched == fLineEditor;
        // Escape commits the text just as Return does; it does not discard it. Return is left
        // alone in the summary editor, where it types a new line.
        if (key->key() == Qt::Key_Escape || (singleLine && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))) {
            EndEdit();
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab: heading, then summary (cards) or title (outline), then
            // the next item's heading; Shift+Tab the other way.
            const int32_t item = fEditItem;
            // Saved first, because EndEdit resets both members and the next step depends on them.
            const QMSceneField field = fEditField;
            const bool back = key->key() == Qt::Key_Backtab;
            EndEdit();
            const QMSceneField second = fPanelType == 5 ? QMSceneField::kTitle : QMSceneField::kSummary;
            // An outline may have its title field turned off, and cards in script mode have no
            // summary. Tab then goes from heading to heading.
            const bool hasSecond = fPanelType == 5 ? static_cast<QMOutlinePane&>(*fPane).GetFields().title
                                                   : DisplayMode() != 4;
            int32_t next = item;
            QMSceneField nextField = QMSceneField::kHeading;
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
            // In an outline with titles, Tab goes from heading 2 to title 2 to heading 3, and
            // Shift+Tab from heading 3 back to title 2. Past either end the edit is just closed.
            if (next >= 0 && next < fPane->ItemCount()) {
                fPane->SelectOnly(next);
                // Has to come before BeginEdit, since scrolling afterwards would end the new edit
                // at once.
                ScrollIntoView(next);
                BeginEdit(next, nextField);
            }
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns whether the command is known here. The id gives the column count: 33014 - 33012 + 1 = 3
// cards across. Other ids are put to the pane.
bool QPScenePaneWidget::UpdateCommand(int32_t id, bool& enabled, bool& checked) {
    checked = false;
    if (id >= kFirstCardsAcross && id <= kFirstCardsAcross + 8) {
        enabled = fPanelType != 5;
        checked = enabled && Columns() == id - kFirstCardsAcross + 1;
        return true;
    }
    bool known = false;
    enabled = fPane->IsCommandEnabled(id, known);
    return known;
}

bool QPScenePaneWidget::DoCommand(int32_t id) {
    if (id >= kFirstCardsAcross && id <= kFirstCardsAcross + 8) {
        // The outline has no columns, so the command counts as handled but changes nothing.
        if (fPanelType == 5) return true;
        fScript.GetText().GetTextData().GetIndexCardPrefs().SetCardsAcross(id - kFirstCardsAcross + 1);
        Relayout();
        ScrollIntoView(fPane->GetCurrentItem());
        return true;
    }
    // Typed text is committed before the command runs, because the command may move or remove the
    // item that fEditItem refers to.
    if (IsEditing()) EndEdit();
    if (!fPane->DoCommand(id)) return false;
    fScript.RefreshSceneList();
    // No real count equals -1, so Refresh cannot take the list for unchanged after a command that
    // keeps both the scene count and the text length, such as a change of order.
    fSeenCount = -1;
    Refresh();
    // Refresh may return without a new layout, for instance while the widget is hidden, so the
    // layout is done here in any case.
    Relayout();
    ScrollIntoView(fPane->GetCurrentItem());
    return true;
}

// Does nothing without a print factory. The choices have to be set before Prepare, and printing
// goes ahead only if Prepare succeeds. Display mode 4 makes the printed cards carry script text,
// as on screen.
void QPScenePaneWidget::PrintCards(QMSPDocument& document, const QMPrintCardsDialog& choices) {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    const std::vector<int32_t> selected(fPane->GetSelectedItems().begin(), fPane->GetSelectedItems().end());
    QMIndexCardPrinter cards(factory->CreateDefaultPrintSpec(), document.GetDisplayName(), &document,
                             selected, DisplayMode() == 4);
    cards.Configure(choices);
    if (cards.Prepare()) cards.Print();
}
