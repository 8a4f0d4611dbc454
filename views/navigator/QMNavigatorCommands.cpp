/*
 * Turns navigator command ids into command objects that act on the one navigator window. The
 * window is fetched anew at each use instead of being stored, so the commands cope with its
 * absence and with its replacement.
 */
#include "QMNavigatorCommands.h"

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDynamic.h"
#include "QMNavigatorWindow.h"

bool QMHideShowPaletteCommand::Execute() {
    QMFloatingPalette* palette = GetPalette();
    if (palette == nullptr) return false;
    if (palette->IsVisible()) palette->Hide();
    else palette->Show();
    return true;
}

bool QMHideShowPaletteCommand::UpdateCommandUI(QMCommandUIObject& item) {
    QMFloatingPalette* palette = GetPalette();
    // Without a palette the item is disabled and carries the show text.
    item.Enable(palette != nullptr);
    item.SetText(palette != nullptr && palette->IsVisible() ? GetHideText() : GetShowText());
    return true;
}

// GetNavigatorWindow creates the window on demand, so merely updating the menu item can create it.
QMFloatingPalette* QMShowHideNavigatorCommand::GetPalette() { return QMNavigator::Instance().GetNavigatorWindow(); }

bool QMShowNavigatorTabCommand::Execute() {
    QMNavigatorWindow* window = QMNavigator::Instance().GetNavigatorWindow();
    if (window == nullptr) return false;
    if (!window->IsVisible()) window->Show();
    window->RequestTab(fTab);
    // The list is fetched after the tab request, since answering that request may exchange the
    // list.
    if (QMDynamic* list = window->GetList()) list->Refresh();
    return true;
}

// Each call makes a new object that the caller owns.
std::unique_ptr<QMCommandImp> QMCreateNavigatorCommand(int32_t commandID) {
    namespace ids = QMCommandIDs;
    switch (commandID) {
        case ids::kNavigator:
            return std::make_unique<QMShowHideNavigatorCommand>();
        case ids::kSceneNavigator: return std::make_unique<QMShowNavigatorTabCommand>(QMNavigatorWindow::kScenesTab);
        case ids::kScriptNoteNavigator:
            return std::make_unique<QMShowNavigatorTabCommand>(QMNavigatorWindow::kScriptNotesTab);
        case ids::kCharacterNavigator:
            return std::make_unique<QMShowNavigatorTabCommand>(QMNavigatorWindow::kCharactersTab);
        default: return nullptr;
    }
}
