#pragma once

// The checks and the suggested name for a non-speaking character that the
// writer adds to a scene by hand (from the navigator's cast pane, the
// scene pane or Insert Non-Speaking Character).

#include <string>

class QMScene;

// The name, in capitals, is in the scene's cast.
bool IsInSceneCast(const QMScene& scene, const std::string& name);
// False after an alert when the name is blank or already in the scene's
// cast; true otherwise.
bool CheckNonSpeakingCharacterName(const std::string& name, const QMScene& scene);
// "NEW CHARACTER" when no name of the scene's cast starts so; otherwise
// "NEW CHARACTER n", one above the highest number after that start (a
// name without a number, the bare "NEW CHARACTER" too, counts as 1).
std::string SuggestNonSpeakingName(const QMScene& scene);

// The alerts' texts.
std::string QMBlankNonSpeakingNameText();
std::string QMNameAlreadyInSceneText(const std::string& name);
