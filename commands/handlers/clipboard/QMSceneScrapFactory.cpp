/*
 * Forwards scene clipboard calls to the bound factory; when Instance() gives null, the call does
 * nothing.
 */
#include "QMSceneScrapFactory.h"

void QMSceneScrapFactory::PutScenesOnClipboard(QMScript& script, const std::vector<QMScene>& scenes) {
    if (QMSceneScrapFactory* factory = Instance()) factory->PutScenes(script, scenes);
}

void QMSceneScrapFactory::PasteClipboardScenes(QMScript& script, int32_t index) {
    if (QMSceneScrapFactory* factory = Instance()) factory->PasteScenes(script, index);
}
