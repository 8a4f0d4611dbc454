#include "QPCollabCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "QMCollabController.h"
#include "QMCollabTexts.h"
#include "QMCommandIDs.h"
#include "QMSPDocument.h"
#include "QPChildFrame.h"
#include "QPCollabFactory.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"

bool QPIsCollabCommand(int32_t commandID) {
    return commandID == QMCommandIDs::kHostSession || commandID == QMCommandIDs::kJoinSession;
}

void QPRunCollabCommand(int32_t commandID, QPDocumentWindows& windows) {
    QMCollabFactory* factory = QMCollabFactory::Instance();
    if (factory == nullptr || !QMCollabFactory::CanStartSession()) return;
    if (commandID == QMCommandIDs::kHostSession) {
        if (QPChildFrame* active = windows.Active())
            factory->GetController().StartSession(true, &active->GetDocument().GetScriptDocument());
        return;
    }
    // The guest's script window comes first (the session fills it), so
    // that the join dialog and its alerts show over it.
    QPChildFrame* before = windows.Active();
    QPChildFrame* frame = windows.NewScript();
    if (frame == nullptr) return;
    QMSPDocument& script = frame->GetDocument().GetScriptDocument();
    script.SetTitle(QMCollabText(QMCollabTexts::kSessionTitle));
    if (factory->GetController().StartSession(false, &script)) return;
    // Cancelled, or no host reached: the empty window goes, and the window
    // the writer was in comes back to the front.
    script.SetModified(false);
    if (auto* window = qobject_cast<QMdiSubWindow*>(frame->parentWidget())) {
        QMdiArea* area = window->mdiArea();
        window->close();
        auto* previous = before ? qobject_cast<QMdiSubWindow*>(before->parentWidget()) : nullptr;
        if (area && previous) area->setActiveSubWindow(previous);
    }
}

bool QPIsCollabCommandEnabled(int32_t commandID, const QPDocumentWindows& windows) {
    if (!QMCollabFactory::CanStartSession()) return false;
    return commandID == QMCommandIDs::kJoinSession || windows.Active() != nullptr;
}
