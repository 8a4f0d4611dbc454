/*
 * Holds one program-wide override of the length rules; while it is null, a function-local static
 * measure answers instead.
 */
#include "QMSceneLengthMeasure.h"

#include "QMSceneLength.h"

namespace {

QMSceneLengthMeasure* gMeasure = nullptr;

}  // namespace

QMSceneLengthMeasure* QMSceneLengthMeasure::Installed() {
    static QMScriptSceneLengthMeasure scriptMeasure;
    return gMeasure != nullptr ? gMeasure : &scriptMeasure;
}

void QMSceneLengthMeasure::Install(QMSceneLengthMeasure* measure) { gMeasure = measure; }
