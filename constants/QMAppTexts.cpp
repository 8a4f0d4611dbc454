#include "QMAppTexts.h"

std::string_view TutorialFileForCommand(int32_t commandID) {
    using namespace QMAppTexts;
    switch (commandID) {
    case kOutlineTutorialCommand:
        return kOutlineTutorialFile;
    case kScriptTutorialCommand:
        return kScriptTutorialFile;
    case kShootingScriptTutorialCommand:
        return kShootingScriptTutorialFile;
    default:
        return {};
    }
}
