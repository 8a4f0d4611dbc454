// The main frame's Tools menu: Spelling and Thesaurus over the active
// script's text, Read Along, the names database, Format Assistant, the
// navigator, the shared writing sessions, Customize and Options.

#include <memory>

#include "QMAppPrefs.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDisplayMgr.h"
#include "QMNavigatorCommands.h"
#include "QMSPDocument.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMUndoable.h"
#include "QPCharNamesDialog.h"
#include "QPChildFrame.h"
#include "QPCollabCommands.h"
#include "QPDocumentWindows.h"
#include "QPFormatAssistantDialog.h"
#include "QPMainFrame.h"
#include "QPOptionsPropSheet.h"
#include "QPQuickAccessBar.h"
#include "QPRibbonManager.h"
#include "QPSPDocument.h"
#include "QPSpellCheckerDialog.h"
#include "QPThesaurusDlg.h"
#include "QPToolBarsCustomizeDialog.h"

namespace {

// The undo action around the thesaurus window's run.
constexpr int32_t kThesaurusUndoAction = 16;

}  // namespace

// Spelling and Thesaurus need text to work on, the session commands ask the collaboration code for
// their state, and Read Along has no run function here at all. The navigator row covers a range of
// IDs, so its functions must look at the command ID they are given.
std::span<const QPMainFrame::FrameCommand> QPMainFrame::ToolsMenuCommands() {
    // Over the active script window's text.
    static constexpr auto withText = [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
        QMDisplayMgr* displays = QMDisplayMgr::Instance();
        // The tests run left to right, each guarding the next: the display manager and its active
        // display must exist before the text is asked for. RunThesaurus follows the same chain
        // again when the command runs.
        item.Enable(frame.fWindows->Active() != nullptr && displays && displays->GetActiveTextDisplay() &&
                    displays->GetActiveTextDisplay()->GetTextInterface());
    };
    static constexpr auto collab = [](QPMainFrame& frame, int32_t commandID) {
        QPRunCollabCommand(commandID, *frame.fWindows);
    };
    static constexpr auto collabState = [](QPMainFrame& frame, int32_t commandID, QMCommandUIObject& item) {
        item.Enable(QPIsCollabCommandEnabled(commandID, *frame.fWindows));
    };
    static const FrameCommand commands[] = {
        {QMCommandIDs::kSpelling, QMCommandIDs::kSpelling,
         [](QPMainFrame& frame, int32_t) { frame.SpellingWindow().ShowAndCheck(); }, withText},
        {QMCommandIDs::kThesaurus, QMCommandIDs::kThesaurus, [](QPMainFrame& frame, int32_t) { frame.RunThesaurus(); },
         withText},
        // Greyed unless the script window answers first.
        {QMCommandIDs::kReadAlong, QMCommandIDs::kReadAlong, nullptr,
         [](QPMainFrame&, int32_t, QMCommandUIObject& item) { item.Enable(false); }},
        {QMCommandIDs::kNamesDatabase, QMCommandIDs::kNamesDatabase,
         [](QPMainFrame& frame, int32_t) { frame.RunNamesDatabase(); }, nullptr},
        {QMCommandIDs::kFormatAssistant, QMCommandIDs::kFormatAssistant,
         [](QPMainFrame& frame, int32_t) { QPFormatAssistantDialog::Open(&frame); }, nullptr},
        // Show Navigator and the three commands that open a navigator tab.
        {QMCommandIDs::kNavigator, QMCommandIDs::kCharacterNavigator,
         [](QPMainFrame&, int32_t commandID) {
             // No command object may come back for an ID, in which case nothing runs.
             if (auto command = QMCreateNavigatorCommand(commandID)) command->Execute();
         },
         [](QPMainFrame&, int32_t commandID, QMCommandUIObject& item) {
             auto command = QMCreateNavigatorCommand(commandID);
             // The item is first enabled by whether a command exists; the command then updates it,
             // so its own answer comes last and can still grey the item. Swapping the two steps
             // would overwrite that answer.
             item.Enable(command != nullptr);
             if (command) command->UpdateCommandUI(item);
         }},
        {QMCommandIDs::kHostSession, QMCommandIDs::kHostSession, collab, collabState},
        {QMCommandIDs::kJoinSession, QMCommandIDs::kJoinSession, collab, collabState},
        {QMCommandIDs::kCustomize, QMCommandIDs::kCustomize, [](QPMainFrame& frame, int32_t) { frame.Customize(); },
         nullptr},
        {QMCommandIDs::kOptions, QMCommandIDs::kOptions, [](QPMainFrame& frame, int32_t) { frame.RunOptions(); },
         nullptr},
    };
    return commands;
}

// Makes the window on first use and returns the same one afterwards, so choosing Spelling again
// checks in the existing window.
QPSpellCheckerDialog& QPMainFrame::SpellingWindow() {
    if (!fSpellingWindow) fSpellingWindow = new QPSpellCheckerDialog(this);
    return *fSpellingWindow;
}

// Any missing link on the way to the active text ends the run quietly, before a dialog is made.
void QPMainFrame::RunThesaurus() {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    QMTextInterface* text = display ? display->GetTextInterface() : nullptr;
    if (!text) return;
    // Whatever the window replaces is one undo step of the text.
    std::unique_ptr<QMUndoActionScope> step;
    // The scope is declared before the dialog and so is destroyed after it, which keeps the undo
    // action open for the dialog's whole life. Text that is not undoable leaves the pointer null,
    // and the dialog runs without a scope.
    if (auto* undoable = dynamic_cast<QMUndoable*>(text))
        step = std::make_unique<QMUndoActionScope>(*undoable, kThesaurusUndoAction);
    QPThesaurusDlg dialog(text, this);
    dialog.exec();
}

void QPMainFrame::RunNamesDatabase() {
    QPChildFrame* active = fWindows->Active();
    // With no active document window the dialog gets a null script, so the names database can be
    // opened without a document.
    QPCharNamesDialog dialog(active ? &active->GetDocument().GetScriptDocument() : nullptr, this);
    dialog.exec();
}

QPToolBarsCustomizeDialog* QPMainFrame::GetCustomizeDialog() const { return fCustomizeDialog.data(); }

// The dialog is shown without blocking, so it lives on the heap and outlasts this call. A second
// call brings the existing one forward: raise changes the stacking, activateWindow asks for the
// keyboard focus.
void QPMainFrame::Customize() {
    if (fCustomizeDialog) {
        fCustomizeDialog->raise();
        fCustomizeDialog->activateWindow();
        return;
    }
    fCustomizeDialog = new QPToolBarsCustomizeDialog(*fToolbars, fRibbon->QuickAccess(), fRibbonShown, this);
    fCustomizeDialog->show();
}

void QPMainFrame::RunOptions() {
    QPChildFrame* active = fWindows->Active();
    QPOptionsPropSheet sheet(this, active ? &active->GetDocument().GetScriptDocument() : nullptr);
    // A false result skips the rest; otherwise F1 is set from the stored preference, so a changed
    // choice works at once.
    if (!sheet.Run()) return;
    SetF1Help(QMAppPrefs::Instance().GetF1Help());
}
