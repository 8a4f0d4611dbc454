#include "QPDisplayMgr.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMTextInterface.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "QPTxWindow.h"

void QPTextDisplay::Activate() { fWindow.setFocus(Qt::OtherFocusReason); }

QMTextInterface* QPTextDisplay::GetTextInterface() { return fWindow.GetTextInterface(); }

void QPTextDisplay::SelectRange(const QMRangeSpec& range, QMRedraw redraw) {
    if (QMTextInterface* text = GetTextInterface()) text->SelectRange(range, redraw);
}

void QPTextDisplay::SelectRangeAndShow(int32_t, const QMRangeSpec& range) {
    QMTextInterface* text = GetTextInterface();
    if (!text) return;
    text->SelectRange(range, QMRedraw::kYes);
    fWindow.ScrollToSelection();
    // The window may not hold the focus (the find window does): the text
    // is drawn again as the active one, so the selection shows.
    text->SetActive(QMSwitch::kOn);
    fWindow.Redraw();
}

namespace {

// The current script window: the active one, and the one that was active
// while another window (the find window) has the focus.
QPChildFrame* CurrentScriptWindow() {
    QPMainFrame* frame = QPMainFrame::Get();
    QMdiSubWindow* current = frame ? frame->GetMdiArea()->currentSubWindow() : nullptr;
    return current ? dynamic_cast<QPChildFrame*>(current->widget()) : nullptr;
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
