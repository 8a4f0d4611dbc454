/*
 * Answers page information queries straight from the script, keeping no copy; scene indexes are
 * passed on unchecked, so callers must stay below the count.
 */
#include "QMScriptScenePageInfo.h"

#include "QMScript.h"

std::string QMScriptScenePageInfo::GetLeadingTextLength() { return fScript.GetLeadingTextLength(); }

int32_t QMScriptScenePageInfo::GetSceneCount() { return fScript.GetSceneCount(); }

std::string QMScriptScenePageInfo::GetLengthText(int32_t sceneIndex) {
    return fScript.GetScene(sceneIndex).GetLengthText();
}

std::string QMScriptScenePageInfo::GetPageLabel(int32_t sceneIndex) { return fScript.GetScene(sceneIndex).GetPage(); }
