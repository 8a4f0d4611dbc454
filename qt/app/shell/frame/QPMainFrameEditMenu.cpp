// The main frame's Edit menu: Find, Go To, Find Next and Find Selection in
// the one find window, and the script window's bookmarks menu.

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMTxCmdHandler.h"
#include "QPDocumentWindows.h"
#include "QPFindGotoDialog.h"
#include "QPMainFrame.h"

namespace {


}  // namespace

std::span<const QPMainFrame::FrameCommand> QPMainFrame::EditMenuCommands() {
    // Find and Go To open the find window on the active document.
    static constexpr auto withDocument = [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
        item.Enable(frame.fWindows->Active() != nullptr);
    };
    // Greyed unless a document window answers first: text windows enable
    // Find Selection while they hold a selection; the bookmarks menu is
    // the script window's.
    static constexpr auto disabled = [](QPMainFrame&, int32_t, QMCommandUIObject& item) { item.Enable(false); };
    static const FrameCommand commands[] = {
        {QMCommandIDs::kFind, QMCommandIDs::kFind,
         [](QPMainFrame& frame, int32_t) { frame.FindWindow().ShowPage(QPFindGotoDialog::kFindTab); }, withDocument},
        {QMCommandIDs::kGoTo, QMCommandIDs::kGoTo,
         [](QPMainFrame& frame, int32_t) { frame.FindWindow().ShowPage(QPFindGotoDialog::kGotoTab); }, withDocument},
        {QMCommandIDs::kFindNext, QMCommandIDs::kFindNext,
         [](QPMainFrame& frame, int32_t) { frame.FindWindow().FindNext(); },
         [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
             item.Enable(frame.fWindows->Active() != nullptr && frame.fFindWindow &&
                         frame.fFindWindow->HasFindText());
         }},
        {QMCommandIDs::kFindSelection, QMCommandIDs::kFindSelection,
         [](QPMainFrame& frame, int32_t) { frame.FindWindow().FindSelection(); }, disabled},
        {QMCommandIDs::kBookmarksMenu, QMCommandIDs::kBookmarksMenu, nullptr, disabled},
    };
    return commands;
}

QPFindGotoDialog& QPMainFrame::FindWindow() {
    if (!fFindWindow) fFindWindow = new QPFindGotoDialog(this);
    return *fFindWindow;
}
