#include "QPWorkspaceHelper.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "QMSPDocument.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPQuillmateApp.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"

int QPWorkspaceHelper::GetWindowOrder(const QMDocument& document) const {
    const QPQuillmateApp* app = QPQuillmateApp::Get();
    const QPMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    // The current window stays known while another program is in front.
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
    if (!active) return 0;
    // Top of the stack first, the active window before all others.
    QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    std::reverse(stack.begin(), stack.end());
    stack.removeAll(active);
    stack.prepend(active);
    int order = 0;
    for (const QMdiSubWindow* window : stack) {
        // A closed window waiting for its deletion is no longer there.
        if (window->isHidden()) continue;
        const auto* script = dynamic_cast<const QPChildFrame*>(window->widget());
        if (script && static_cast<const QMDocument*>(&script->GetDocument().GetScriptDocument()) == &document)
            return order;
        ++order;
    }
    return 0;
}
