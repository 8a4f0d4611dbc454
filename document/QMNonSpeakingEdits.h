#pragma once

// The writer's edits of a scene's non-speaking characters. Each edit is
// one undo step on the script (the scene's cast list as it was), and tells
// the script's observers through "scene properties changed", with the
// scene heading's offset as the info, so that panes and the automatic cast
// list follow. A handle that names no scene of a script changes nothing.
//
// The name checks and their alerts (CheckNonSpeakingCharacterName) are the
// caller's to run first.

#include <string>

class QMScene;

// Adds the name, in capitals, as a non-speaking entry with no arc beat.
void AddNonSpeakingCharacter(const std::string& name, const QMScene& scene);
// Removes the non-speaking entry of the name; a speaking one stays.
void RemoveNonSpeakingCharacter(const std::string& name, const QMScene& scene);
// False, with nothing changed, when the new name is already in the scene's
// cast or the old one is not. `recordUndo` false leaves the undo history
// alone, for a caller that records the step itself.
bool RenameNonSpeakingCharacter(const std::string& oldName, const std::string& newName, const QMScene& scene,
                                bool recordUndo);
