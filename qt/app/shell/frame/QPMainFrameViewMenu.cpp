// The main frame's View menu: the status bar, the tool bars and the switch
// between the ribbon and the classic view.

#include "QMCommandUIObject.h"
#include "QPMainFrame.h"
#include "QPRibbonManager.h"
#include "QPStatusBar.h"
#include "QPToolbarManager.h"

namespace {

constexpr int32_t kStatusBarToggle = 59393;

}  // namespace

std::span<const QPMainFrame::FrameCommand> QPMainFrame::ViewMenuCommands() {
    static const FrameCommand commands[] = {
        {kStatusBarToggle, kStatusBarToggle,
         [](QPMainFrame& frame, int32_t) { frame.fStatusBar->setVisible(!frame.fStatusBar->isVisible()); },
         [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
             item.Enable(true);
             item.SetCheck(frame.fStatusBar->isVisible());
         }},
        {QPToolbarManager::kFirstToggle, QPToolbarManager::kLastToggle,
         [](QPMainFrame& frame, int32_t commandID) { frame.fToolbars->HandleCommand(commandID); },
         [](QPMainFrame& frame, int32_t commandID, QMCommandUIObject& item) {
             frame.fToolbars->UpdateToolbarToggle(commandID, item);
         }},
        {QPRibbonManager::kSwitchView, QPRibbonManager::kSwitchView,
         [](QPMainFrame& frame, int32_t) { frame.ToggleMenuType(); }, nullptr},
    };
    return commands;
}
