#pragma once

// The pages a typed list of scenes takes, for printing scenes: "2-4, 7"
// names scenes by their labels. A scene's label is its scene number; a
// scene without one is named by its place in the script (from 1), unless
// another scene carries that place as its scene number (then it has no
// label). Names are compared byte for byte.

#include <string>

class QMScript;

// Spaces are dropped and the list is split at commas. An item names one
// scene, or is a range "first-last" (parts between are passed over) that
// takes every scene from the first scene the first part names to the last
// scene the last part names, in either order; a range of which only one
// end names a scene takes that scene. Names of no scene are passed over.
// Answers the page labels of every scene named, each once, in byte order,
// joined by "," (empty when the list names no scene). The scene list is
// read as it stands.
std::string ScenesToPageList(const std::string& sceneList, const QMScript& script);

// The print dialog's conversion: the scene list brought up to date, then
// the labels of ScenesToPageList joined by ", ".
std::string ConvertSceneRangeToPages(const std::string& sceneList, QMScript& script);
