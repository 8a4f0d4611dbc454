/*
 * The texts that progress posts and QMProgressInterface's registrations are matched by.
 */
#include "QMProgressMessages.h"

namespace QMProgressMessages {

const char* const kStartProgress = "Start Progress";
const char* const kIncrementProgress = "Increment Progress";
const char* const kStopProgress = "Stop Progress";

}  // namespace QMProgressMessages
