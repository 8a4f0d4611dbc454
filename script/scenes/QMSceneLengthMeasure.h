#pragma once

// How long a stretch of script is in pages: the scene handles ask through
// this face so that the length rules can be given by whatever measures
// pages. Without one installed the script's own rules measure (pages and
// eighths of the usable page height, QMScriptSceneLengthMeasure).

#include <string>

#include "QMGenericRange.h"

class QMSPText;

class QMSceneLengthMeasure {
public:
    virtual ~QMSceneLengthMeasure() = default;
    // Pages and eighths ("1 3/8").
    virtual std::string SceneLengthText(QMGenericRange<int> range, QMSPText& text) = 0;
    virtual float SceneLengthInPages(QMGenericRange<int> range, QMSPText& text) = 0;

    // The installed measure, or the script's own one; never null. Not
    // owned; installing null brings the script's own one back.
    static QMSceneLengthMeasure* Installed();
    static void Install(QMSceneLengthMeasure* measure);
};
