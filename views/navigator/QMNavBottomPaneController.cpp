/*
 * Works out the scene row for a script and whether the pane's fields still belong to the active
 * script.
 */
#include "QMNavBottomPaneController.h"

#include "QMNavigatorContext.h"
#include "QMNotificationCenter.h"
#include "QMScene.h"
#include "QMScript.h"

QMNavBottomPaneController::~QMNavBottomPaneController() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

void QMNavBottomPaneController::Deactivate() { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }

int32_t QMNavBottomPaneController::GetPaneSelection(QMScript* script) {
    if (script == nullptr) return -1;
    const int32_t scene = QMNavSelectionOf(*script).scene;
    // The stored scene wins; otherwise the current scene counts, provided the script has any
    // selected scenes.
    if (scene != -1) return scene;
    return QMNavSelectedScenes(*script).empty() ? -1 : QMNavCurrentSceneIndex(*script);
}

bool QMNavBottomPaneController::IsShowing(const QMScript* script) const {
    // False once another script becomes active, which keeps typed text out of it.
    return script != nullptr && script == fShownScript && script == QMNavCurrentScript();
}
