#pragma once

// The page information of a script's scenes for its binary record: the
// scene list as last built, with each scene's length and page label.

#include <cstdint>
#include <string>

#include "QMSPTextRecord.h"

class QMScript;

class QMScriptScenePageInfo : public QMScenePageInfo {
public:
    // Not owned; the script outlives this.
    explicit QMScriptScenePageInfo(QMScript& script) : fScript(script) {}

    std::string GetLeadingTextLength() override;
    int32_t GetSceneCount() override;
    std::string GetLengthText(int32_t sceneIndex) override;
    std::string GetPageLabel(int32_t sceneIndex) override;

private:
    QMScript& fScript;
};
