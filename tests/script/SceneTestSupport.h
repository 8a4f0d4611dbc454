#pragma once

// A scene-length measure for tests: a stretch measures its character count
// ("12 chars") and a hundredth of a page per character. Installed for the
// lifetime of the object.

#include <string>

#include "QMSceneLengthMeasure.h"

struct CharCountMeasure : QMSceneLengthMeasure {
    CharCountMeasure() { Install(this); }
    ~CharCountMeasure() override { Install(nullptr); }
    std::string SceneLengthText(QMGenericRange<int> range, QMSPText&) override {
        return std::to_string(range.GetEnd() - range.GetStart()) + " chars";
    }
    float SceneLengthInPages(QMGenericRange<int> range, QMSPText&) override {
        return static_cast<float>(range.GetEnd() - range.GetStart()) / 100.0F;
    }
};
