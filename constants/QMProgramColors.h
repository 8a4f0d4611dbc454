#pragma once

// Colours the script comparison and the revision marks draw with.

#include "QMColor.h"

inline constexpr QMColor kQMRedColor{65535, 0, 0};
inline constexpr QMColor kQMBlueColor{0, 0, 65535};
inline constexpr QMColor kQMBlackColor{0, 0, 0};
