/*
 * Spells out the names that typed messages are posted and matched under; the text itself is the
 * key, so case and punctuation count, as in the lower-case "navigate scene".
 */
#include "QMTypedMessages.h"

namespace QMMessageNames {

const char* const kTabKeyReceived = "Tab Key Received";
const char* const kNavigateScene = "navigate scene";
const char* const kNavigatorSelectedScene = "Navigator Selected Scene";
const char* const kSelectScriptNote = "Select ScriptNote";
const char* const kNavigateScriptNote = "Navigate ScriptNote";
const char* const kNavigateScriptNoteNoScroll = "Navigate ScriptNote, no scroll";
const char* const kWatermarkChanged = "Watermark Changed";
const char* const kSelectCharacterArc = "Select Character Arc";

}  // namespace QMMessageNames
