#pragma once

// What the scene clipboard commands need of the scene views' scrap of
// whole scenes (the "QM5 Scenes" clipboard format): putting a scrap of
// scenes on the clipboard and inserting the clipboard's scenes into a
// script. The scene views own the scrap and bind their factory at
// start-up; until they do, the null factory puts and pastes no scenes.

#include <cstdint>
#include <vector>

#include "QMAbstractSingleton.h"

class QMScene;
class QMScript;

class QMSceneScrapFactory : public QMAbstractSingleton<QMSceneScrapFactory> {
public:
    // Adds a scrap of the scenes to the clipboard in the scenes format,
    // keeping the formats already on it.
    virtual void PutScenes(QMScript& script, const std::vector<QMScene>& scenes) = 0;
    // Reads the clipboard's scrap and inserts its scenes before the scene
    // with the index (after the last one for an index past the end).
    virtual void PasteScenes(QMScript& script, int32_t index) = 0;

    // Through the bound factory; nothing without one.
    static void PutScenesOnClipboard(QMScript& script, const std::vector<QMScene>& scenes);
    static void PasteClipboardScenes(QMScript& script, int32_t index);
};

class QMNullSceneScrapFactory : public QMSceneScrapFactory {
public:
    void PutScenes(QMScript&, const std::vector<QMScene>&) override {}
    void PasteScenes(QMScript&, int32_t) override {}
};
