/*
 * Connects the cloud client to the window layer and routes its menu commands. QPBindCloudWindows
 * registers the dialog factories and the document opener, which the cloud code then reaches
 * through its own interfaces. QPDoCloudCommand runs a command and QPUpdateCloudCommand sets the
 * state of its menu item; both switch over the same IDs, so a command added to one belongs in the
 * other. In both, false leaves the command to the caller.
 */
#include "QPTarnbeckBindings.h"

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMDocument.h"
#include "QMStartupBindings.h"
#include "QMTarnbeckDialogFactory.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckVersionHistoryDialogFactory.h"
#include "QPTarnbeckCommentDialogs.h"
#include "QPTarnbeckDocuments.h"
#include "QPTarnbeckSignInDialog.h"
#include "QPTarnbeckWindows.h"

namespace {

// False without a document, so Save and Save As then go back to the caller.
bool IsCloudDocument(QMDocument* document) { return document && document->IsTarnbeckDocument(); }

// Also false while there is no manager.
bool SignedIn() {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    return manager && manager->IsSignedIn();
}

}  // namespace

void QPBindCloudWindows(QMStartupBindings& bindings) {
    bindings.Bind<QMTarnbeckSignInDialogFactory, QPTarnbeckSignInDialogFactory>();
    bindings.Bind<QMTarnbeckSaveWithCommentDialogFactory, QPTarnbeckSaveWithCommentDialogFactory>();
    bindings.Bind<QMTarnbeckAddDialogFactory, QPTarnbeckAddDialogFactory>();
    bindings.Bind<QMTarnbeckDialogFactory, QPTarnbeckDialogFactory>();
    bindings.Bind<QMTarnbeckVersionHistoryDialogFactory, QPTarnbeckVersionHistoryDialogFactory>();
    QMTarnbeckDocuments::SetInstance(new QPTarnbeckDocuments);
}

bool QPDoCloudCommand(int commandID, QMDocument* document) {
    switch (commandID) {
        case QMCommandIDs::kShowProjects: QPToggleProjectWindow(); return true;
        case QMCommandIDs::kSignInOrOut: SignInOrOut(); return true;
        case QMCommandIDs::kAddToTarnbeck:
            // Without a document the command still counts as handled, though nothing is done.
            if (!document) return true;
            // The add command needs a signed-in user; otherwise the variant that begins with
            // signing in is run.
            if (SignedIn())
                QMTarnbeckAddCommand(*document).Execute();
            else
                QMTarnbeckSignInToAddCommand(*document).Execute();
            return true;
        case QMCommandIDs::kVersionHistory:
            if (document) QMTarnbeckShowVersionHistoryCommand(*document).Execute();
            return true;
        case QMCommandIDs::kSave:
            // Save belongs to the cloud only for a cloud document. For a local script the answer
            // is false, and the caller goes on with its own Save.
            if (!IsCloudDocument(document)) return false;
            QMTarnbeckSaveCommand(*document, {}, {}).Execute();
            return true;
        case QMCommandIDs::kSaveAs:
            if (!IsCloudDocument(document)) return false;
            QMTarnbeckSaveAsCommand(*document).Execute();
            return true;
        default: return false;
    }
}

bool QPUpdateCloudCommand(int commandID, QMDocument* document, QMCommandUIObject& item) {
    switch (commandID) {
        case QMCommandIDs::kShowProjects:
            item.Enable(IsProjectWindowItemEnabled());
            // The File menu's letters: P and S are Print and Save there.
            item.SetText(QPShownProjectWindow() ? "Hide Pro&jects" : "Show Pro&jects");
            return true;
        case QMCommandIDs::kSignInOrOut:
            item.Enable(IsProjectWindowItemEnabled());
            item.SetText(SignedIn() ? "Sign O&ut" : "Sign &In...");
            return true;
        case QMCommandIDs::kAddToTarnbeck:
            // The command is built only to ask whether it is available and is not executed. The
            // test for a document comes first because the command takes a reference.
            item.Enable(document && QMTarnbeckAddCommand(*document).IsAvailable());
            return true;
        case QMCommandIDs::kVersionHistory:
            item.Enable(document && QMTarnbeckShowVersionHistoryCommand(*document).IsAvailable());
            return true;
        case QMCommandIDs::kSave:
            // Returning before any change leaves the item's text and state for a local document to
            // the caller.
            if (!IsCloudDocument(document)) return false;
            item.Enable(QMTarnbeckSaveCommand(*document, {}, {}).IsAvailable());
            // The part after the tab is the shortcut shown beside the text.
            item.SetText("&Save to Tarnbeck\tCtrl+S");
            return true;
        case QMCommandIDs::kSaveAs:
            if (!IsCloudDocument(document)) return false;
            item.Enable(QMTarnbeckSaveAsCommand(*document).IsAvailable());
            // On a cloud document the Save As item turns into this one, matching the
            // QMTarnbeckSaveAsCommand that QPDoCloudCommand runs for it.
            item.SetText("S&ave with Comment...");
            return true;
        default: return false;
    }
}
