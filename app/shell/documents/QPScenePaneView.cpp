/*
 * Hosts a scene widget as one pane of a script window and forwards the pane's focus, display mode,
 * pane switching and commands to it. Print is the exception: unless the panel type is 5, it is
 * taken here before the widget sees it. Commands coming out of the widget travel the other way, up
 * the chain of parent widgets to the nearest command target.
 */
#include "QPScenePaneView.h"

#include <QVBoxLayout>

#include "QMCommandUIObject.h"
#include "QMSPDocument.h"
#include "QPCommandTarget.h"
#include "QPPrintCardsDlg.h"
#include "QPScenePaneWidget.h"

namespace {

constexpr int32_t kPrint = 57607;

}  // namespace

QPScenePaneView::QPScenePaneView(QMSPDocument& document, int16_t panelType, int32_t mode, QWidget* parent)
    : QPPaneView(parent), fDocument(document), fScenes(new QPScenePaneWidget(document.GetScript(), panelType, mode, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fScenes);
    setFocusProxy(fScenes);
    // The view entries of the context menu are the window's commands.
    fScenes->SetCommandSink([this](int32_t id) {
        // The search runs anew for each command, so it follows the pane if it is given another
        // parent. The nearest target gets the command; with no target above, it is dropped.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* target = dynamic_cast<QPCommandTarget*>(w)) {
                target->OnCommand(id);
                return;
            }
    });
}

int16_t QPScenePaneView::PanelType() const { return fScenes->PanelType(); }

int32_t QPScenePaneView::DisplayMode() const { return fScenes->DisplayMode(); }

void QPScenePaneView::SetDisplayMode(int32_t mode) { fScenes->SetDisplayMode(mode); }

QWidget& QPScenePaneView::FocusWidget() { return *fScenes; }

void QPScenePaneView::SetSwitchPane(std::function<void()> switchPane) { fScenes->SetSwitchPane(std::move(switchPane)); }

bool QPScenePaneView::DoCommand(int32_t commandID) {
    if (commandID == kPrint && fScenes->PanelType() != 5) {
        PrintCards();
        return true;
    }
    return fScenes->DoCommand(commandID);
}

bool QPScenePaneView::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    // The same test as in DoCommand, so that Print is enabled here exactly when it is also run
    // here.
    if (commandID == kPrint && fScenes->PanelType() != 5) {
        item.Enable(true);
        return true;
    }
    bool enabled = false, checked = false;
    // The item stays untouched when the widget does not answer, and false tells the caller so.
    if (!fScenes->UpdateCommand(commandID, enabled, checked)) return false;
    item.Enable(enabled);
    item.SetCheck(checked);
    return true;
}

// The Print Cards dialog chooses the layout, then the print dialog the
// printer; cancelling either prints nothing.
void QPScenePaneView::PrintCards() {
    // Made at the first print and used again for later ones.
    if (!fCardChoices) fCardChoices = new QPPrintCardsDlg(this);
    if (fCardChoices->exec() != QDialog::Accepted) return;
    fScenes->PrintCards(fDocument, *fCardChoices);
}
