#pragma once

// The pages a list of scenes takes, for printing scenes: "1, 3, 5-12"
// names scenes by their scene numbers (a scene without one by its place
// in the script, from 1); a range runs from the first named scene to the
// second in script order.

#include <string>

class QMScript;

// The labels of the pages the listed scenes touch, in page order, joined
// by ", ". Empty when the list is empty or names a scene the script does
// not have, so that a mistyped list never prints the whole script.
std::string ConvertSceneRangeToPages(const std::string& sceneList, QMScript& script);
