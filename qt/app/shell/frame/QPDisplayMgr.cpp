#include "QPDisplayMgr.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMTextDisplay.h"
#include "QPChildFrame.h"
#include "QPMainFrame.h"
#include "QPPaneView.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPTxWindow.h"

namespace {

// The current script window: the active one, and the one that was active
// while another window (the find window) has the focus.
QPChildFrame* CurrentScriptWindow() {
    QPMainFrame* frame = QPMainFrame::Get();
    // The area still names a sub window while it is being destroyed (a
    // closing script's panes report their last changes then); asked as a
    // plain widget, such a window is no sub window any more and counts as
    // none.
    QWidget* current = frame ? frame->GetMdiArea()->currentSubWindow() : nullptr;
    auto* window = qobject_cast<QMdiSubWindow*>(current);
    return window ? dynamic_cast<QPChildFrame*>(window->widget()) : nullptr;
}

QPPaneView* ActiveView() {
    QPChildFrame* window = CurrentScriptWindow();
    return window ? window->GetPanes().ActivePane() : nullptr;
}

void Post(std::string_view name, const void* sender) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, sender);
}

}  // namespace

QMDisplayPane* QPDisplayMgr::GetActivePane() {
    QPPaneView* view = ActiveView();
    return view ? &view->DisplayPane() : nullptr;
}

// A text window without its text (a window being closed) is no display.
QMTextDisplay* QPDisplayMgr::GetActiveTextDisplay() {
    auto* display = dynamic_cast<QMTextDisplay*>(GetActivePane());
    return display && display->GetTextInterface() ? display : nullptr;
}

QMDocument* QPDisplayMgr::GetActiveDocument() {
    QPChildFrame* window = CurrentScriptWindow();
    return window ? &window->GetDocument().GetScriptDocument() : nullptr;
}

QMSplitView* QPDisplayMgr::GetActiveSplitView() {
    QPChildFrame* window = CurrentScriptWindow();
    return window ? &window->GetPanes() : nullptr;
}

void QPDisplayMgr::NoteActivePane() {
    QPPaneView* view = ActiveView();
    QWidget* widget = view;
    if (widget == fAnnounced.data()) return;
    // Listeners may move the focus again: the new pane is recorded first.
    // The pane that gave way is named by the sender it was announced with
    // (it may be on its way out).
    const void* before = fAnnounced ? fAnnouncedSender : nullptr;
    fAnnounced = widget;
    fAnnouncedSender = view ? view->DisplayPane().AsSender() : nullptr;
    if (before) Post(QMNotificationNames::kPaneDeactivated, before);
    if (view && widget == fAnnounced.data()) Post(QMNotificationNames::kPaneActivated, fAnnouncedSender);
}
