/*
 * Answers which script, scenes and pane the navigator works on, and remembers a selection for each
 * script. Nothing about the active window is cached; only the remembered selections persist, in a
 * map keyed by script address.
 */
#include "QMNavigatorContext.h"

#include <map>

#include "QMDisplayMgr.h"
#include "QMPaneNavigator.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptPaneInterface.h"
#include "QMTextDisplay.h"

namespace {

// An entry outlives its script until QMNavForgetScript erases it; a new script at the same address
// would otherwise inherit the old selection.
std::map<const QMScript*, QMNavSelection>& Selections() {
    static std::map<const QMScript*, QMNavSelection> selections;
    return selections;
}

}  // namespace

QMScript* QMNavCurrentScript() {
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    auto* document = display ? dynamic_cast<QMSPDocument*>(display->GetActiveDocument()) : nullptr;
    return document ? &document->GetScript() : nullptr;
}

QMTextDisplay* QMNavActiveScriptPane() {
    QMDisplayMgr* display = QMDisplayMgr::Instance();
    if (display == nullptr || QMNavCurrentScript() == nullptr) return nullptr;
    return display->GetActiveTextDisplay();
}

std::vector<QMScene> QMNavSelectedScenes(QMScript& script) {
    if (script.GetSceneCount() == 0) return {};
    if (const QMScriptPaneInterface* pane = QMScriptPaneInterface::ActivePaneFor(script))
        return pane->GetSelectedScenes();
    return script.CollectScenes(QMRangeSpec(script.GetText().GetSelectionRange()));
}

int32_t QMNavCurrentSceneIndex(QMScript& script) {
    if (script.GetSceneCount() == 0) return -1;
    if (const QMScriptPaneInterface* pane = QMScriptPaneInterface::ActivePaneFor(script))
        return pane->GetCurrentSceneIndex();
    const int32_t index = script.GetCurrentSceneIndex();
    // A script index outside the present scenes counts as none: index 5 with 5 scenes gives -1.
    return index >= 0 && index < script.GetSceneCount() ? index : -1;
}

// The first request creates an entry with all fields at -1. The reference stays valid while other
// scripts are added, but not after the script is forgotten.
QMNavSelection& QMNavSelectionOf(const QMScript& script) { return Selections()[&script]; }

void QMNavForgetScript(const QMScript* script) { Selections().erase(script); }

void QMNavGoToScene(int32_t sceneIndex, bool focus) {
    QMScript* script = QMNavCurrentScript();
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMDisplayPane* pane = displays ? displays->GetActivePane() : nullptr;
    if (script == nullptr || pane == nullptr || sceneIndex < 0 || sceneIndex >= script->GetSceneCount()) return;
    // The pane moves to the scene first and takes the focus afterwards.
    QMMakePaneNavigator(pane)->NavigateToScene(sceneIndex);
    if (focus) pane->Activate();
}
