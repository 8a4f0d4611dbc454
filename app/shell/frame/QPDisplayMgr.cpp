#include "QPDisplayMgr.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMScrollable.h"
#include "QMSPDocument.h"
#include "QMTextInterface.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "QPScenePaneView.h"
#include "QPSplitterWnd.h"
#include "QPViewFactory.h"
#include "QPTxWindow.h"

void QPTextDisplay::Activate() { fWindow.setFocus(Qt::OtherFocusReason); }

QMTextInterface* QPTextDisplay::GetTextInterface() { return fWindow.GetTextInterface(); }

void QPTextDisplay::SelectRange(const QMRangeSpec& range, QMRedraw redraw) {
    if (QMTextInterface* text = GetTextInterface()) text->SelectRange(range, redraw);
}

void QPTextDisplay::SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) {
    QMTextInterface* text = GetTextInterface();
    if (!text) return;
    text->SelectRange(range, QMRedraw::kYes);
    // A range out of view comes a third of the window from its edge, so
    // the writer sees it with the text around it.
    QMScrollable* scrollable = fWindow.GetScrollable();
    if (mode == kShowInThirds && scrollable && fWindow.width() > 0 && fWindow.height() > 0) {
        scrollable->ScrollRangeIntoView(QMScrollMode::kWithMargins, QMProgramRangeSpecs::Selection());
    } else {
        fWindow.ScrollToSelection();
    }
    // The window may not hold the focus (the find window does): it draws
    // the inactive text's selection tinted (QPTxWindow).
    fWindow.Redraw();
}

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

}  // namespace

QMTextDisplay* QPDisplayMgr::GetActiveTextDisplay() {
    QPChildFrame* window = CurrentScriptWindow();
    if (!window || !window->GetTextWindow().GetTextInterface()) {
        fDisplay.reset();
        return nullptr;
    }
    if (!fDisplay || &fDisplay->GetWindow() != &window->GetTextWindow())
        fDisplay = std::make_unique<QPTextDisplay>(window->GetTextWindow());
    return fDisplay.get();
}

QMDocument* QPDisplayMgr::GetActiveDocument() {
    QPChildFrame* window = CurrentScriptWindow();
    return window ? &window->GetDocument().GetScriptDocument() : nullptr;
}

bool QPDisplayMgr::IsScriptPaneActive() {
    if (GetActiveTextDisplay() != nullptr) return true;
    QPChildFrame* window = CurrentScriptWindow();
    QPPaneView* pane = window ? window->GetPanes().ActivePane() : nullptr;
    return dynamic_cast<QPScriptView*>(pane) != nullptr || dynamic_cast<QPScenePaneView*>(pane) != nullptr;
}
