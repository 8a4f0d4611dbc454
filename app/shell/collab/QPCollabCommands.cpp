/*
 * Runs the two session commands on a script and tells whether they are enabled. Hosting shares the
 * script of the active window, while joining first opens a new script window to receive the
 * session. Both need a factory that can start a session.
 */
#include "QPCollabCommands.h"

#include "QMCollabController.h"
#include "QMCollabTexts.h"
#include "QMSPDocument.h"
#include "QPChildFrame.h"
#include "QPCollabFactory.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"

bool QPIsCollabCommand(int32_t commandID) {
    return commandID == kQPHostSessionCommand || commandID == kQPJoinSessionCommand;
}

void QPRunCollabCommand(int32_t commandID, QPDocumentWindows& windows) {
    QMCollabFactory* factory = QMCollabFactory::Instance();
    if (factory == nullptr || !QMCollabFactory::CanStartSession()) return;
    if (commandID == kQPHostSessionCommand) {
        if (QPChildFrame* active = windows.Active())
            factory->GetController().StartSession(true, &active->GetDocument().GetScriptDocument());
        return;
    }
    // Every ID other than the host command lands here, so callers test with QPIsCollabCommand
    // first.
    QPChildFrame* frame = windows.NewScript();
    if (frame == nullptr) return;
    QMSPDocument& script = frame->GetDocument().GetScriptDocument();
    script.SetTitle(QMCollabText(QMCollabTexts::kSessionTitle));
    factory->GetController().StartSession(false, &script);
}

bool QPIsCollabCommandEnabled(int32_t commandID, const QPDocumentWindows& windows) {
    if (!QMCollabFactory::CanStartSession()) return false;
    return commandID == kQPJoinSessionCommand || windows.Active() != nullptr;
}
