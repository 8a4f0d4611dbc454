// The text window's input: keys, the context-menu key, presses counted
// into clicks, drags of the selection, the wheel.

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include "QMCodePage.h"
#include "QMContextMenuFactory.h"
#include "QMKeyHandlerFactory.h"
#include "QMLostLetters.h"
#include "QMLostLettersQuestion.h"
#include "QMMouseEvent.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "QPConvert.h"
#include "QPKeyboard.h"
#include "QPMenuResources.h"
#include "QMScriptPaneKeyHandlers.h"
#include "QMTextPosition.h"
#include "QMTypefillMgrImp.h"
#include "QPTypefillWindow.h"
#include <QPainter>
#include "QPTxWindow.h"
#include "QPTextPaneDragAndDrop.h"

namespace {

QPTxWindow::MainWindowCommands& MainWindow() {
    static QPTxWindow::MainWindowCommands commands;
    return commands;
}

}  // namespace

QMContextMenuItems QPTxWindow::GetContextMenuItems() {
    QMContextMenuItems items;
    if (fText && HasArea()) {
        for (const auto& item : BuildContextMenu(*fText)) items.push_back(item);
        for (const auto& item : BuildThesaurusMenu(*fText)) items.push_back(item);
    }
    return items;
}

void QPTxWindow::SetMainWindowCommands(MainWindowCommands commands) { MainWindow() = std::move(commands); }

bool QPTxWindow::IsRoutedByMainWindow() { return MainWindow() && MainWindow()(*this, 0); }

void QPTxWindow::RunContextMenuCommand(int32_t commandID) {
    if (MainWindow() && MainWindow()(*this, commandID)) return;
    DoCommand(commandID);
}

QMMouseEvent QPTxWindow::PaneEvent(const QMouseEvent* event) const {
    const QPoint at = event->position().toPoint();
    return QMMouseEvent(QPModifiersOf(event->modifiers()), static_cast<QMClockValue>(event->timestamp()),
                        fClicks.Count(), {at.x(), at.y()});
}

void QPTxWindow::keyPressEvent(QKeyEvent* event) {
    QPKeyState::Track(*event);
    if (event->key() == Qt::Key_F10 && event->modifiers().testFlag(Qt::ShiftModifier)) {
        ShowContextMenuAt(QPoint(kKeyboardMenuInset, kKeyboardMenuInset));
        return;
    }
    if (!fText || !HasArea()) return QPBackedWindow::keyPressEvent(event);
    // While a press is tracked keys edit nothing; Escape ends a drag of the
    // selection without dropping it.
    if (fButtonDown) {
        if (event->key() == Qt::Key_Escape && fInternalDrag) CancelSelectionDrag();
        return;
    }
    if (HandleScrollKey(event)) return;
    QMKey key = QPMakeKey(*event);
    QMKeyEvent keyEvent = QPMakeKeyEvent(*event);
    // A letter the text cannot keep is not dropped unseen: the writer is
    // told, and may type its stand-in in its place.
    if (const char32_t typed = QPUnkeptCharacter(*event)) {
        const QMLostLetters lost;
        const auto standIn = static_cast<unsigned char>(QMCodePage::TextByteFor(typed));
        if (!QMKeepsStandIns(lost, QMLostLettersTexts::kTyped, QMLostLettersTexts::kTypeQuestion,
                             QMLostLettersTexts::kType))
            return;
        key = QMKey::QMKeyFromCharacter(standIn, standIn);
        keyEvent.SetKey(key);
    }
    // Control or Alt with a character is a shortcut of the window's menus,
    // unless a script's element or macro has it.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool scriptShortcut = fScriptKeys && fScriptKeys->IsScriptShortcut(keyEvent);
    if (key.GetCode() == QMKeyCodes::kNoKey || (shortcut && key.IsCharacterKey() && !scriptShortcut)) {
        QPBackedWindow::keyPressEvent(event);
        return;
    }
    // The caret stays on while the writer types.
    fBlinkTicks = 0;
    SetCaretBlinkOn(true);
    BeginDrawing();
    fText->SetDisplay(this);
    if (fScriptKeys) {
        fScriptKeys->CreateKeyHandler(*this, keyEvent)->HandleKey();
        // The suggestion after the caret follows every key.
        RefreshSuggestion();
    } else {
        fKeyHandlers->HandleKey(*this, keyEvent);
    }
    ScrollToSelection();
}

void QPTxWindow::CancelTypefill() {
    if (!fScriptKeys) return;
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) typefill->Cancel();
    RefreshSuggestion();
}

QPTxWindow::Suggestion QPTxWindow::SuggestionNow() const {
    auto* typefill = dynamic_cast<QMTypefillMgrImp*>(QMTypefillMgr::Instance());
    if (!fScriptKeys || !fText || !hasFocus() || !typefill || typefill->GetSuggestion().empty()) return {};
    const QMRect caret = fText->GetCharRect(QMCoords::kScrolled, QMScaled::kYes,
                                            QMTextPosition(fText->GetSelectionRange().GetStart()));
    Suggestion shown;
    shown.text = QPToQString(typefill->GetSuggestion());
    shown.colour = QPToQColor(typefill->Color);
    shown.line = QRect(caret.x, caret.y, width() - caret.x, caret.height);
    const QFontMetrics metrics = fontMetrics();
    shown.blank = QRect(shown.line.topLeft(), QSize(metrics.horizontalAdvance(shown.text), shown.line.height()));
    // The text may reach past its blank (above a short line, a glyph's
    // edge past its advance): all of it is drawn again when it moves.
    shown.covers = (shown.blank | metrics.boundingRect(shown.line, kSuggestionFlags, shown.text))
                       .adjusted(-kSuggestionMargin, -kSuggestionMargin, kSuggestionMargin, kSuggestionMargin);
    return shown;
}

// Only where the suggestion stood and where it stands now is painted
// again: the rest of the window shows what it showed.
void QPTxWindow::RefreshSuggestion() {
    const QRect covers = SuggestionNow().covers;
    update(fSuggestionCovers);
    update(covers);
    fSuggestionCovers = covers;
}

void QPTxWindow::PaintSuggestion() {
    const Suggestion shown = SuggestionNow();
    // Moved since it was last asked for (a new layout, another session's
    // suggestion): both places are painted again at the next paint.
    if (shown.covers != fSuggestionCovers) RefreshSuggestion();
    if (shown.text.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(shown.colour);
    painter.fillRect(shown.blank, Qt::white);
    painter.drawText(shown.line, kSuggestionFlags, shown.text);
}

// Alt+Up and Alt+Down scroll a unit and leave the caret where it is.
bool QPTxWindow::HandleScrollKey(QKeyEvent* event) {
    if (event->modifiers() != Qt::AltModifier) return false;
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) return false;
    BeginDrawing();
    // The engine's scroll codes: +1 a unit toward the start, -1 toward the end.
    fText->ScrollByParts(0, event->key() == Qt::Key_Up ? 1 : -1);
    Redraw();
    return true;
}

void QPTxWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A click elsewhere ends completion without inserting anything.
    CancelTypefill();
    setFocus(Qt::MouseFocusReason);
    if (!fText || !HasArea() || fTracker) return;
    const QPoint at = event->position().toPoint();
    const int64_t now = static_cast<int64_t>(event->timestamp());
    const int64_t doubleClick = QApplication::styleHints()->mouseDoubleClickInterval();
    fButtonDown = true;
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    const bool onSelection = selection.GetStart() < selection.GetEnd() &&
                             fText->ClassifyPoint(QMPoint(at.x(), at.y())) == QMPointKind::kSelection;
    if (onSelection && !fClicks.IsRepeat(now, at.x(), at.y(), doubleClick) && !fText->IsReadOnly()) {
        fClicks.PressWithoutCount(now, at.x(), at.y());
        BeginDragPending(at);
        return;
    }
    fInternalDrag = false;
    fClicks.Press(now, at.x(), at.y(), doubleClick);
    BeginDrawing();
    fText->SetDisplay(this);
    QMMouseEvent press = PaneEvent(event);
    fTracker = GetMouseListener().MouseDown(press);
    if (fTracker) fTracker->BeginTracking(press);
}

void QPTxWindow::BeginDragPending(const QPoint& at) {
    fDragPending = true;
    fPressPoint = at;
}

void QPTxWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!fText || !fButtonDown) return;
    const QPoint at = event->position().toPoint();
    if (fDragPending) {
        // A small jitter of the hand is still a click inside the selection.
        if ((at - fPressPoint).manhattanLength() < QApplication::startDragDistance()) return;
        fDragPending = false;
        fInternalDrag = true;
        fDragAndDrop->BeginDrag();
        return;
    }
    if (fInternalDrag || !fTracker) return;
    fDragEvent = PaneEvent(event);
    // Inside the window the selection follows the pointer; outside, the
    // timer extends it (and scrolls) at its own pace, also while the
    // pointer rests.
    if (rect().contains(at)) {
        fAutoscroll.stop();
        DragSelectionTo(fDragEvent);
    } else if (!fAutoscroll.isActive()) {
        fAutoscroll.start();
    }
}

void QPTxWindow::DragSelectionTo(QMMouseEvent event) {
    const QMPoint before = fText->GetScrollPosition();
    BeginDrawing();
    fText->SetDisplay(this);
    MouseDragged(event);
    // The engine scrolls by moving what the window shows and drawing the
    // strip that comes into view; the window draws itself whole instead,
    // as after every other scroll.
    if (!(fText->GetScrollPosition() == before)) Redraw();
}

void QPTxWindow::AutoscrollStep() {
    if (!fText || !fTracker || !fButtonDown) {
        fAutoscroll.stop();
        return;
    }
    DragSelectionTo(fDragEvent);
}

void QPTxWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (fText && fDragPending) {
        // A press inside the selection released without a drag places the caret.
        const QPoint at = event->position().toPoint();
        BeginDrawing();
        fText->SetDisplay(this);
        const int32_t offset = fText->GetOffsetAtPoint(QMPoint(at.x(), at.y()));
        fText->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(offset), QMRedraw::kYes);
    } else if (fTracker) {
        fAutoscroll.stop();
        QMMouseEvent release = PaneEvent(event);
        QMMouseListener* tracker = fTracker;
        fTracker = nullptr;
        tracker->EndTracking(release);
        tracker->MouseUp(release);
    }
    fButtonDown = false;
    fDragPending = false;
    fInternalDrag = false;
}

void QPTxWindow::CancelSelectionDrag() {
    fAutoscroll.stop();
    fInternalDrag = false;
    fDragPending = false;
    fButtonDown = false;
}

void QPTxWindow::wheelEvent(QWheelEvent* event) {
    if (!fText || !HasArea() || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        event->ignore();
        return;
    }
    const int32_t lines = QApplication::wheelScrollLines();
    BeginDrawing();
    ScrollVertically(QMWheelScrollPixels(event->angleDelta().y(), lines, fText->GetVerticalScrollUnit()));
    event->accept();
}

void QPTxWindow::ScrollVertically(int32_t pixels) {
    if (pixels == 0) return;
    // The engine scrolls toward the start for a positive distance.
    fText->ScrollBy(0, -pixels);
    Redraw();
}

void QPTxWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowContextMenuAt(QPoint(kKeyboardMenuInset, kKeyboardMenuInset));
    else
        ShowContextMenuAt(event->pos());
}

int32_t QPTxWindow::ShowContextMenuAt(const QPoint& local) {
    setFocus(Qt::PopupFocusReason);
    if (fText && HasArea()) {
        const QMPoint point(local.x(), local.y());
        const QMGenericRange<int> selection = fText->GetSelectionRange();
        BeginDrawing();
        fText->SetDisplay(this);
        const int32_t offset = fText->GetOffsetAtPoint(point);
        if (selection.GetStart() >= selection.GetEnd() || offset < selection.GetStart() || offset > selection.GetEnd())
            fText->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(offset), QMRedraw::kYes);
    }
    const QPoint global = mapToGlobal(local);
    QMContextMenu menu;
    const int32_t chosen = menu.PopUpWithResource(kQPTextWindowMenu, QMPoint(global.x(), global.y()),
                                                  GetContextMenuItems(), IsRoutedByMainWindow() ? 1 : 0)
                               .commandID;
    if (chosen != 0) RunContextMenuCommand(chosen);
    return chosen;
}
