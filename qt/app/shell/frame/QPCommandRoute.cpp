/*
 * Sends a command, or a request for its item's state, along a chain of handlers that ends at the
 * first taker. Running a command first asks for its state with a throwaway item, so the two chains
 * must keep the same order, or one handler would judge a command that another runs. Exceptions
 * from either chain end in an error box and do not reach the caller.
 */
#include "QPCommandRoute.h"

#include <QApplication>

#include <exception>
#include <memory>
#include <string>

#include "QMApp.h"
#include "QMCommandUIObject.h"
#include "QMDocument.h"
#include "QMQuillmateCommandFactory.h"
#include "QPCommandTarget.h"
#include "QPTarnbeckBindings.h"
#include "QPFloatingPalette.h"
#include "QPUnhandledErrorBox.h"

namespace {

// The state an item would take, without an item to show it.
class ProbeItem : public QMCommandUIObjectImp {
public:
    explicit ProbeItem(int32_t id) : fID(id) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool enabled) override { fEnabled = enabled; }
    int32_t GetCommandId() const override { return fID; }
    bool IsEnabled() const { return fEnabled; }

private:
    int32_t fID;
    // Starts enabled, so a handler that takes the update without setting a state leaves the
    // command runnable.
    bool fEnabled = true;
};

QMDocument* ActiveDocument() {
    QMApp* app = QMApp::GetApp();
    return app ? app->GetActiveDocument() : nullptr;
}

// The palette control that asked for the commands, while the keyboard
// focus is still in it; else null.
QPCommandTarget* PaletteTarget() {
    QWidget* window = QPFloatingPaletteImp::GetCommandRoutingWindow();
    const QWidget* focused = QApplication::focusWidget();
    if (!window || !focused || !(focused == window || window->isAncestorOf(focused))) return nullptr;
    // A routing window that is no command target gives null, and the route goes on to the document
    // window.
    return dynamic_cast<QPCommandTarget*>(window);
}

}  // namespace

bool QPCommandRoute::Execute(int32_t commandID) {
    // A failed state request also stops the command here, because Update disables the item when a
    // handler throws.
    if (!IsEnabled(commandID)) return false;
    try {
        return Route(commandID);
    } catch (...) {
        QPUnhandledErrorBox::Show(std::current_exception(), "running command " + std::to_string(commandID));
        // A command that threw still counts as taken, so the caller does not look for another
        // handler.
        return true;
    }
}

void QPCommandRoute::Update(int32_t commandID, QMCommandUIObject& item) {
    try {
        RouteUpdate(commandID, item);
    } catch (...) {
        item.Enable(false);
        QPUnhandledErrorBox::Show(std::current_exception(), "updating command " + std::to_string(commandID));
    }
}

bool QPCommandRoute::IsEnabled(int32_t commandID) {
    // Shared with the item, so that the state can be read here after the route has set it.
    auto probe = std::make_shared<ProbeItem>(commandID);
    QMCommandUIObject item(probe);
    Update(commandID, item);
    return probe->IsEnabled();
}

bool QPCommandRoute::Route(int32_t commandID) {
    // Cloud commands are tried before the palette and the windows, and get a null document when
    // none is active.
    if (QPDoCloudCommand(commandID, ActiveDocument())) return true;
    if (QPCommandTarget* palette = PaletteTarget())
        if (palette->OnCommand(commandID)) return true;
    if (QPCommandTarget* window = fActiveWindow ? fActiveWindow() : nullptr)
        if (window->OnCommand(commandID)) return true;
    if (QMDocument* document = ActiveDocument())
        if (document->DoCommand(commandID)) return true;
    if (fFrame.HandlesCommand(commandID)) {
        fFrame.RunFrameCommand(commandID);
        return true;
    }
    return QMQuillmateCommandFactory().CreateCommand(commandID).Execute();
}

void QPCommandRoute::RouteUpdate(int32_t commandID, QMCommandUIObject& item) {
    if (QPUpdateCloudCommand(commandID, ActiveDocument(), item)) return;
    if (QPCommandTarget* palette = PaletteTarget())
        if (palette->OnUpdateCommand(commandID, item)) return;
    if (QPCommandTarget* window = fActiveWindow ? fActiveWindow() : nullptr)
        if (window->OnUpdateCommand(commandID, item)) return;
    if (QMDocument* document = ActiveDocument())
        if (document->UpdateCommand(commandID, item)) return;
    if (fFrame.UpdateFrameCommand(commandID, item)) return;
    const QMCommand command = QMQuillmateCommandFactory().CreateCommand(commandID);
    // The command may set the item itself; failing that, a command that is not empty decides by
    // its own enabled state.
    if (command.UpdateCommandUI(item)) return;
    if (!command.IsEmpty()) {
        item.Enable(command.IsEnabled());
        return;
    }
    // Reached only with an empty command: an identifier that the frame does not handle either is
    // greyed, and Execute then refuses it.
    item.Enable(fFrame.HandlesCommand(commandID));
}
