/*
 * Links script panes to the notification center and the display manager, comparing a pane's script
 * or sender with those of the active pane. Without a manager, there is no active pane.
 */
#include "QMScriptPaneInterface.h"

#include "QMDisplayMgr.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTextDisplay.h"

void QMScriptPaneInterface::PostSelectedSceneChanged() const {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kSelectedSceneChanged, GetPaneSender());
}

QMScriptPaneInterface* QMScriptPaneInterface::ActivePaneFor(const QMScript& script) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    // A cast across to the interface: an active pane of another kind gives null.
    auto* pane = displays ? dynamic_cast<QMScriptPaneInterface*>(displays->GetActivePane()) : nullptr;
    return pane && pane->GetScript() == &script ? pane : nullptr;
}

bool QMScriptPaneInterface::IsActivePaneSender(const void* sender) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    const QMDisplayPane* active = displays ? displays->GetActivePane() : nullptr;
    // With no active pane this compares null with the sender, so only a null sender matches.
    return (active ? active->AsSender() : nullptr) == sender;
}
