/*
 * Maps the three tutorial commands to template names; another id, even kTutorialFirst (34010) in
 * the same range, yields an empty view.
 */
#include "QMAppTexts.h"
#include "QMCommandIDs.h"

std::string_view TutorialFileForCommand(int32_t commandID) {
    using namespace QMAppTexts;
    switch (commandID) {
        case QMCommandIDs::kOutlineTutorial: return kOutlineTutorialFile;
        case QMCommandIDs::kScriptTutorial: return kScriptTutorialFile;
        case QMCommandIDs::kShootingScriptTutorial: return kShootingScriptTutorialFile;
        default: return {};
    }
}
