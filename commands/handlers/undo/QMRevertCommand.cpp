/*
 * Enables the menu item from the document's state and, once the user confirms, hands the document
 * to the application. Both methods accept a null document, which is also what a successful revert
 * leaves here.
 */
#include "QMRevertCommand.h"

#include <string>

#include "QMAlert.h"
#include "QMApp.h"
#include "QMCommandUIObject.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"

bool QMRevertCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(fDocument && fDocument->GetPlatformDocument() && fDocument->HasFile() && fDocument->IsModified());
    return true;
}

bool QMRevertCommand::Execute() {
    if (!fDocument) return false;
    const std::string message = "Do you want to revert to the most recently saved revision of the document \"" +
                                fDocument->GetDisplayName() + "\"?";
    const int answer = ShowAlert(message, "Your current changes will be lost.", kQMAlertButtonsOKCancel,
                                 WarningDialogType(), 0, "Revert", "");
    // Declining counts as handled, as does a revert that fails; false means there was no document.
    if (answer != kQMAlertOK) return true;
    // A revert that worked has destroyed the document.
    QMApp* app = QMApp::GetApp();
    if (app && app->RevertDocument(*fDocument)) fDocument = nullptr;
    return true;
}
