#pragma once

// The window of an index card or outline pane: a scrolling grid of scene
// items (cards in as many columns as cards across, or one column of
// rows) drawn by the core pane on the widget's painter. It turns the
// mouse, keys, drags and commands into calls on the core pane, opens the
// in-place editor (a small engine text window) over the field a click
// names, and follows the script's notifications (a new scene heading
// makes a new card once the script rebuilds its scene list at idle).
//
//   press       selects the item (Shift extends, Ctrl toggles); the
//               script selects the scene
//   release     on a field of an item that was already selected: edit it
//   double click  "scene double click": the window's other panel goes to
//               the item's scene
//   drag        the selected scenes, dropped before another item (red
//               arrows mark the gap; held near the top or bottom edge
//               the list scrolls)
//   right click views, new scene, non-speaking character, Send to
//               Script, the outline's fields, colours

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "QMSceneListPane.h"

class QMScript;
class QMPrintCardsDialog;
class QPIndexCardPane;
class QPOutlinePane;
class QMSPDocument;
class QPSceneSummaryEdit;
class QPSceneEditorHandler;

// What one wheel event does to a scene pane: nothing (left to the window
// around it), a page, or whole rows. The direction of the last movement
// and the fraction of a row left over go from one event to the next; a
// turn the other way starts the fraction again.
struct QPSceneWheel {
    enum Kind { kNone, kPage, kRows };
    Kind kind = kNone;
    int32_t steps = 0;     // rows (kRows) or pages (kPage), always 1 or more
    bool forward = false;  // away from the writer: up the list

    struct State {
        bool forward = false;
        float remainder = 0;
    };
    // `lines`: the desktop's lines per notch, below 0 for a page a notch;
    // `delta`: the wheel's turn, 120 a notch, above 0 forward.
    static QPSceneWheel For(int32_t lines, int32_t delta, State& state);
};

class QPScenePane : public QAbstractScrollArea {
public:
    // Panel type 3 (index cards, mode 3 summaries or 4 script text) or 5
    // (outline).
    QPScenePane(QMScript& script, int16_t panelType, int32_t mode, QWidget* parent);
    ~QPScenePane() override;

    QMSceneListPane& Pane() { return *fPane; }
    // The core pane as the index cards or the outline; null for the other.
    QPIndexCardPane* IndexCardPane();
    QPOutlinePane* OutlinePane();
    int16_t PanelType() const { return fPanelType; }
    void SetDisplayMode(int32_t mode);
    int32_t DisplayMode() const { return fPane->GetViewMode(); }

    // The pane's commands (clipboard, colours, cards across, Select All);
    // false for an id that is not the pane's.
    bool DoCommand(int32_t id);
    // Whether the id is the pane's; `enabled` and `checked` its state.
    bool UpdateCommand(int32_t id, bool& enabled, bool& checked);
    // Prints the cards as the Print Cards choices say, after the print
    // dialog (nothing when it is cancelled).
    void PrintCards(QMSPDocument& document, const QMPrintCardsDialog& choices);

    // Layout, in list coordinates (y counts from the top of the list).
    QRect ItemRect(int32_t item) const;
    int32_t ItemAt(const QPoint& viewportPoint) const;
    // Lays the items out again after the script's scenes changed; an open
    // edit whose scene is gone closes without writing.
    void ItemsReloaded();
    // The in-place editor while a field is edited, else null.
    QPSceneSummaryEdit* Editor() const { return IsEditing() ? fEditor : nullptr; }
    // Sent to the main window for the view-switching context entries.
    void SetCommandSink(std::function<void(int32_t)> sink) { fCommandSink = std::move(sink); }
    // Alt+F6 runs it.
    void SetSwitchPane(std::function<void()> switchPane) { fSwitchPane = std::move(switchPane); }
    bool IsEditing() const { return fEditField != QMSceneField::kNone; }
    // The item a drag over the pane would drop before; -1 with none.
    int32_t DropIndex() const { return fDropIndex; }
    // The pane's choice of the editor's messages.
    void EndEdit();
    // Closes an open edit without writing it.
    void DropEdit();
    void TabFromEditor(bool back);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shift or Ctrl held: left to the window around. Otherwise whole rows
    // (three lines a row) or a page, as the desktop's wheel setting says.
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    template <class Base>
    friend class QPSceneCore;
    friend class QPSceneEditorHandler;

    QMGraphics Graphics();
    void Relayout();
    void BeginEdit(int32_t item, QMSceneField field);
    void StartDrag();
    void AutoScrollStep();
    void InsertNonSpeakingCharacter();
    void ChooseCardFont();
    int32_t DropIndexAt(const QPoint& viewportPoint) const;
    void ScrollIntoView(int32_t item);
    int32_t Columns() const;
    int32_t RowHeight() const;

    std::unique_ptr<QMSceneListPane> fPane;
    QMScript& fScript;
    int16_t fPanelType;
    // Measuring outside a paint event happens on this small image.
    QImage fMeasureImage{8, 8, QImage::Format_RGB32};
    std::unique_ptr<QPainter> fMeasurePainter;
    QPainter* fPaintPainter = nullptr;  // while painting
    // Scrolls while a drag rests near the top or bottom edge.
    QTimer fAutoScroll;
    QPoint fDragPoint;
    // Mouse.
    QPoint fPressPoint;
    int32_t fPressItem = -1;
    bool fPressSelected = false;  // the press selected an item that was not selected
    bool fDragging = false;
    bool fAfterDoubleClick = false;  // the release that ends a double click opens nothing
    int32_t fDropIndex = -1;
    // In-place editing.
    QPSceneSummaryEdit* fEditor = nullptr;
    std::unique_ptr<QPSceneEditorHandler> fEditorHandler;
    int32_t fEditItem = -1;
    QMSceneField fEditField = QMSceneField::kNone;
    std::function<void(int32_t)> fCommandSink;
    std::function<void()> fSwitchPane;
};
