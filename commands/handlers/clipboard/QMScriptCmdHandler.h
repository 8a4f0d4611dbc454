#pragma once

// The scene operations of the clipboard that the scene panes (index cards,
// outline) call on a script: copy, cut, delete and paste whole scenes.
// Made over the script for one operation. A copy puts three formats on the
// clipboard: the scenes' text as styled and as plain text, and the scenes
// themselves (QMSceneScrapFactory). Each change is one undo step on the
// script text: cut 1004, delete 1000, paste 1005.

#include <cstdint>
#include <vector>

#include "QMTxCmdHandler.h"

class QMScene;
class QMScript;

class QMScriptCmdHandler : public QMTxCmdHandler {
public:
    explicit QMScriptCmdHandler(QMScript& script);

    void CopyScenes(const std::vector<QMScene>& scenes);
    void CutScenes(const std::vector<QMScene>& scenes);
    void DeleteScenes(const std::vector<QMScene>& scenes);
    // Inserts the clipboard's scenes after the scene with the index.
    void PasteScenes(int32_t index);

private:
    QMScript& fScript;
};
