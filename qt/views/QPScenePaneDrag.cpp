// The scene pane's mouse: selecting, opening a field in place, and
// dragging scenes within a pane or between panes.

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSceneCopyScrap.h"
#include "QPScenePane.h"

namespace {

// Scenes dragged between scene panes: the scrap's record.
constexpr const char* kScenesMime = "application/x-quillmate-scenes";
// A drag this near the top or bottom edge scrolls the list, a tenth of
// its height at each step.
constexpr int kAutoScrollBand = 20;

// Gives nothing for missing data, another format or bytes that cannot be read back, so callers
// need only test the optional. Both the drag's moves and the drop decode the scrap through here.
std::optional<QMSceneCopyScrap> ScrapOf(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(kScenesMime))) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(kScenesMime));
    QMSceneCopyScrap scrap;
    try {
        QMMemObject block(0, static_cast<int32_t>(bytes.size()));
        block.Write(bytes.constData(), static_cast<int32_t>(bytes.size()));
        // Reading has to start at the first byte, so the position goes back to 0 after the write.
        block.SetPosition(0);
        QMIStream in(block);
        in.ReadObject(scrap);
    } catch (const std::exception&) {
        return std::nullopt;  // a damaged drag drops nothing
    }
    return scrap;
}

}  // namespace

void QPScenePane::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The edit closes before the hit test, so the press is matched against the list as it stands
    // afterwards.
    if (IsEditing()) EndEdit();
    fPressItem = ItemAt(event->position().toPoint());
    // Set again below only by a plain press on an unselected item; the release reads it to tell a
    // selecting click from one that may open a field.
    fPressSelected = false;
    fDragging = false;
    fPressPoint = event->position().toPoint();
    if (fPressItem < 0) return;
    if (event->button() == Qt::RightButton) {
        if (!fPane->IsItemSelected(fPressItem)) fPane->SelectOnly(fPressItem);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) {
        fPane->ExtendSelection(fPressItem);
    } else if (mods & Qt::ControlModifier) {
        fPane->ToggleItem(fPressItem);
    } else if (!fPane->IsItemSelected(fPressItem)) {
        // A plain press on an item already selected changes nothing yet, so a selection of several
        // scenes survives to be dragged. The release narrows it to the one item if no drag came.
        fPane->SelectOnly(fPressItem);
        fPressSelected = true;
    }
    fPane->ShowCurrentSceneInScript();
}

void QPScenePane::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || fPressItem < 0 || fDragging) return;
    // Small jitters do not start a drag: a move of 1 across and 1 down adds up to 2 and is
    // ignored, 2 and 1 make 3 and start it.
    if ((event->position().toPoint() - fPressPoint).manhattanLength() <= 2) return;
    if (fPane->IsReadOnly() || fPane->GetSelectedItems().empty()) return;
    fDragging = true;
    StartDrag();
}

// A double click on an item (with neither Shift nor Control, or both) shows
// its scene in the window's other panel; its release opens no field.
void QPScenePane::mouseDoubleClickEvent(QMouseEvent* event) {
    const int32_t item = ItemAt(event->position().toPoint());
    if (item < 0 || event->button() != Qt::LeftButton) return;
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (mods == Qt::ShiftModifier || mods == Qt::ControlModifier) return;
    // Qt sends press, release, double click, release. The flag stops that last release, and as no
    // second press comes, fPressItem is still -1 and moving the mouse starts no drag.
    fAfterDoubleClick = true;
    // The field the first click opened closes here, before the other panel
    // takes the focus.
    EndEdit();
    fPane->DoubleClick();
}

void QPScenePane::mouseReleaseEvent(QMouseEvent* event) {
    const int32_t item = fPressItem;
    // Cleared before the early returns, so none of them leaves a press pending.
    fPressItem = -1;
    if (std::exchange(fAfterDoubleClick, false)) return;
    if (item < 0 || event->button() != Qt::LeftButton || fDragging) return;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    if (!fPressSelected) {
        const QPoint p = event->position().toPoint();
        // The hit test wants list coordinates: a click at y 40 with the list scrolled by 300 is
        // looked up at 340.
        const QMSceneField field = fPane->HitTest(item, p.x(), p.y() + verticalScrollBar()->value());
        fPane->SelectOnly(item);
        if (field != QMSceneField::kNone && !fPane->IsReadOnly()) BeginEdit(item, field);
    }
    ScrollIntoView(item);
}

void QPScenePane::StartDrag() {
    QMSceneCopyScrap scrap(fScript, fPane->GetSelectedScenes());
    if (scrap.GetSceneCount() == 0) return;
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        out.WriteObject(scrap);
    }
    auto* data = new QMimeData;
    // QByteArray copies the bytes, so the drag does not depend on the local block.
    data->setData(QString::fromLatin1(kScenesMime), QByteArray(block.GetData(), block.GetLength()));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The call returns only when the drag is over, so the resets below also cover a cancelled
    // drag.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    fDragging = false;
    fDropIndex = -1;
    viewport()->update();
}

void QPScenePane::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kScenesMime)) || fPane->IsReadOnly()) return;
    event->acceptProposedAction();
}

void QPScenePane::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kScenesMime)) || fPane->IsReadOnly()) {
        event->ignore();
        return;
    }
    // Kept for AutoScrollStep, which has no event of its own to take the mouse position from.
    fDragPoint = event->position().toPoint();
    const std::optional<QMSceneCopyScrap> scrap = ScrapOf(event->mimeData());
    const int32_t target = DropIndexAt(fDragPoint);
    // A gap the scenes cannot go into (next to themselves) shows no mark.
    fDropIndex = scrap && fPane->CanDrop(*scrap, target) ? target : -1;
    if (fDropIndex >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
    // In a viewport 400 high the bands are y below 20 and y from 380 on. They scroll even where
    // the scenes cannot be dropped, so the writer can get past such a gap.
    const bool nearEdge = fDragPoint.y() < kAutoScrollBand || fDragPoint.y() >= viewport()->height() - kAutoScrollBand;
    // Starting a running QTimer restarts its interval, so a steady flow of moves would keep
    // putting off the next step.
    if (nearEdge && !fAutoScroll.isActive())
        fAutoScroll.start();
    else if (!nearEdge)
        fAutoScroll.stop();
    viewport()->update();
}

void QPScenePane::AutoScrollStep() {
    QScrollBar* bar = verticalScrollBar();
    // A tenth of a viewport under 10 high rounds down to 0, so the step is at least 1. The scroll
    // bar itself keeps the value within its range.
    const int step = std::max(1, viewport()->height() / 10);
    if (fDragPoint.y() < kAutoScrollBand)
        bar->setValue(bar->value() - step);
    else if (fDragPoint.y() >= viewport()->height() - kAutoScrollBand)
        bar->setValue(bar->value() + step);
    else
        fAutoScroll.stop();
    // The list has moved under a still mouse, so the gap beneath it is another one. A drag with no
    // mark gets none here.
    if (fDropIndex >= 0) fDropIndex = DropIndexAt(fDragPoint);
    viewport()->update();
}

void QPScenePane::dragLeaveEvent(QDragLeaveEvent*) {
    fDropIndex = -1;
    fAutoScroll.stop();
    viewport()->update();
}

void QPScenePane::dropEvent(QDropEvent* event) {
    fAutoScroll.stop();
    // The gap is worked out from the drop's own position, not taken from the mark, which may date
    // from an earlier move.
    const int32_t target = DropIndexAt(event->position().toPoint());
    fDropIndex = -1;
    std::optional<QMSceneCopyScrap> scrap = ScrapOf(event->mimeData());
    if (scrap && fPane->DropScenes(*scrap, target)) {
        event->acceptProposedAction();
        fPane->ShowCurrentSceneInScript();
        Relayout();
        ScrollIntoView(fPane->GetCurrentItem());
    }
    // Repaints after a refused drop as well, to take the arrows away.
    viewport()->update();
}
