// The main frame's View menu: the status bar, the tool bars and the switch
// between the ribbon and the classic view.

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QPMainFrame.h"
#include "QPRibbonManager.h"
#include "QPStatusBar.h"
#include "QPToolbarManager.h"

namespace {


}  // namespace

// The status bar row reads the bar's visibility both to flip it and to set the check mark, so no
// separate flag can drift from what is on screen. The tool bar row covers a whole range of IDs and
// leaves it to the tool bar manager to tell from the command ID which bar is meant.
std::span<const QPMainFrame::FrameCommand> QPMainFrame::ViewMenuCommands() {
    static const FrameCommand commands[] = {
        {QMCommandIDs::kStatusBar, QMCommandIDs::kStatusBar,
         [](QPMainFrame& frame, int32_t) { frame.fStatusBar->setVisible(!frame.fStatusBar->isVisible()); },
         [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
             item.Enable(true);
             item.SetCheck(frame.fStatusBar->isVisible());
         }},
        {QMCommandIDs::kToolbarFirst, QMCommandIDs::kToolbarLast,
         [](QPMainFrame& frame, int32_t commandID) { frame.fToolbars->HandleCommand(commandID); },
         [](QPMainFrame& frame, int32_t commandID, QMCommandUIObject& item) {
             frame.fToolbars->UpdateToolbarToggle(commandID, item);
         }},
        {QMCommandIDs::kSwitchView, QMCommandIDs::kSwitchView,
         [](QPMainFrame& frame, int32_t) { frame.ToggleMenuType(); }, nullptr},
    };
    return commands;
}
