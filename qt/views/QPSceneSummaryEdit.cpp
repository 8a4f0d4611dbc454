/*
 * Puts edit commands, margins, focus notices and a context menu on top of QPTxTextEdit. Key events
 * pass the navigator's Tab hook before the base class handles them, and the context menu runs its
 * choice through DoEditCommand. The command factory is owned here and lent to the base class, so
 * it is set on construction and withdrawn on destruction.
 */
#include "QPSceneSummaryEdit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMContextMenuFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPaneCommandFactories.h"
#include "QMScrollable.h"
#include "QMTxCmdHandler.h"
#include "QMTxTextEdit.h"
#include "QPMenuResources.h"

namespace {

bool IsEditCommand(int32_t id) {
    return id == QMCommandIDs::kCut || id == QMCommandIDs::kCopy || id == QMCommandIDs::kPaste ||
           id == QMCommandIDs::kErase || id == QMCommandIDs::kSelectAll;
}

bool IsStyleCommand(int32_t id) {
    return id == QMCommandIDs::kBold || id == QMCommandIDs::kItalic || id == QMCommandIDs::kUnderline;
}

void Post(std::string_view name, const void* sender) {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, sender);
}

}  // namespace

QPSceneSummaryEdit::QPSceneSummaryEdit(QWidget* parent, QMHideWindow hideWindow)
    : QPTxTextEdit(parent, hideWindow), fCommands(std::make_unique<QMTextPaneCommandFactoryImp>()) {
    SetCommandFactory(fCommands.get());
    if (hideWindow == QMHideWindow::kYes) hide();
}

// Members are destroyed before the base class, so the base must give up its raw pointer while
// fCommands still lives.
QPSceneSummaryEdit::~QPSceneSummaryEdit() { SetCommandFactory(nullptr); }

void QPSceneSummaryEdit::SetMargins(int32_t top, int32_t bottom) {
    fTopMargin = top;
    fBottomMargin = bottom;
}

// Three pixels stay free at the left and right. With both margins 3, a 200 x 50 frame gives a 194
// x 44 text area; a frame 4 high would give -2, which is raised to 0.
QMRect QPSceneSummaryEdit::GetTextRect(const QMRect& frame) {
    return QMRect(3, fTopMargin, std::max(0, frame.width - 6), std::max(0, frame.height - fTopMargin - fBottomMargin));
}

bool QPSceneSummaryEdit::DoEditCommand(int32_t commandID) {
    // Claimed without doing anything, in step with the greyed state UpdateEditCommand gives these
    // ids.
    if (IsStyleCommand(commandID)) return true;
    if (!IsEditCommand(commandID)) return false;
    DoCommand(commandID);
    return true;
}

bool QPSceneSummaryEdit::UpdateEditCommand(int32_t commandID, QMCommandUIObject& item) {
    if (IsStyleCommand(commandID)) {
        item.Enable(false);
        return true;
    }
    if (!IsEditCommand(commandID)) return false;
    // If UpdateCommand returns false, Paste and Select All are enabled and the other three
    // disabled.
    if (!UpdateCommand(commandID, item))
        item.Enable(commandID == QMCommandIDs::kPaste || commandID == QMCommandIDs::kSelectAll);
    return true;
}

void QPSceneSummaryEdit::keyPressEvent(QKeyEvent* event) {
    if (HandleNavigatorTabKey(*this, this, event)) return;
    QPTxTextEdit::keyPressEvent(event);
}

void QPSceneSummaryEdit::keyReleaseEvent(QKeyEvent* event) {
    // The result is ignored here, so the base class sees the release even when the hook took it.
    HandleNavigatorTabKey(*this, this, event);
    QPTxTextEdit::keyReleaseEvent(event);
}

void QPSceneSummaryEdit::focusInEvent(QFocusEvent* event) {
    // Post takes a void pointer, so the cast decides which address is sent: the QMSubject part
    // lies elsewhere in the object than the widget part, and an observer comparing senders needs
    // the former.
    Post(QMEditMessages::kGetFocus, static_cast<QMSubject*>(this));
    QPTxTextEdit::focusInEvent(event);
    Post(QMNotificationNames::kControlGainedFocus, nullptr);
}

void QPSceneSummaryEdit::focusOutEvent(QFocusEvent* event) {
    // The field's own context menu takes the focus for a moment only.
    if (event->reason() == Qt::PopupFocusReason) {
        // Skipping QPTxTextEdit's handler, Hide and both notices keeps the edit open while the
        // menu is up.
        QWidget::focusOutEvent(event);
        return;
    }
    QPTxTextEdit::focusOutEvent(event);
    Hide();
    Post(QMEditMessages::kLoseFocus, static_cast<QMSubject*>(this));
    Post(QMNotificationNames::kControlLostFocus, nullptr);
}

void QPSceneSummaryEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    const auto [start, end] = GetSelection();
    // An existing selection is left alone so that Cut and Copy can act on it.
    if (start == end) PlaceCaretAt(QMPoint(event->pos().x(), event->pos().y()));
    // The program's edit menu (Cut, Copy, Paste); its choice acts on this
    // field.
    const QPoint at = event->globalPos();
    const int32_t chosen = QMContextMenu().PopUpResourceMenu(kQPEditMenu, QMPoint(at.x(), at.y()), 0);
    if (chosen == QMCommandIDs::kCut || chosen == QMCommandIDs::kCopy || chosen == QMCommandIDs::kPaste)
        DoEditCommand(chosen);
}

void QPSceneSummaryEdit::wheelEvent(QWheelEvent* event) {
    if (QMScrollable* scroll = GetScrollable(); scroll && event->angleDelta().y() != 0) {
        scroll->ScrollByParts(QMScrollPart::kNone,
                              event->angleDelta().y() > 0 ? QMScrollPart::kUnitBack : QMScrollPart::kUnitForward);
        Invalidate();
    }
    // Accepted even when nothing scrolled, so the wheel does not go on to the parent widget.
    event->accept();
}
