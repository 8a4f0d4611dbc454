#pragma once

// What the navigator shows follows the active script window: its document's
// script, the scenes its selection covers, and what the navigator last
// showed for that script (the scene, the character of the scene's cast, the
// script note), kept per script so that going back to a window shows the
// same again.

#include <cstdint>
#include <vector>

class QMScene;
class QMScript;
class QMTextDisplay;

struct QMNavSelection {
    int32_t scene = -1;
    int32_t character = -1;
    int32_t note = -1;
};

// The script of the active document; null when there is none or it is no
// script.
QMScript* QMNavCurrentScript();
// The active text pane when the active document is a script; null else.
QMTextDisplay* QMNavActiveScriptPane();
// The scenes selected in the active pane when it shows the script (the
// cards or outline rows selected, the scenes of the text's selection);
// else the scenes the script's selection lies in (one for a caret).
std::vector<QMScene> QMNavSelectedScenes(QMScript& script);
// The active pane's current scene when it shows the script (the last card
// selected, the caret's scene); else the scene that holds the start of the
// script's selection; -1 when it has no scene.
int32_t QMNavCurrentSceneIndex(QMScript& script);
// What the navigator last showed for the script.
QMNavSelection& QMNavSelectionOf(const QMScript& script);
// Forgets what was remembered for a script that goes away.
void QMNavForgetScript(const QMScript* script);
// The active pane goes to the scene (QMPaneNavigator: the script's text
// puts its caret at the scene's start and shows it, index cards and the
// outline select the scene's item); with `focus` the pane also takes the
// keyboard. Nothing for an unknown scene.
void QMNavGoToScene(int32_t sceneIndex, bool focus);
