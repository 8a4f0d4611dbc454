#pragma once

// The named colours a scene can take: a scene's colour value is an index
// into its script's list, which every new script starts with these eight,
// index 0 standing for no colour (all components -1):
//
//   0 none   1 red   2 orange   3 yellow   4 green   5 blue   6 purple   7 grey
//
// The names are the program's numbered texts 32920 to 32927 (built-in
// English names when no string table is bound).

#include <vector>

#include "QMNamedColor.h"

inline constexpr int32_t kQMFirstSceneColorString = 32920;

std::vector<QMNamedColor> QMStandardSceneColors();
