/*
 * Stores one program-wide measure pointer, null until Install, and never deletes it.
 */
#include "QMSceneLengthMeasure.h"

namespace {

QMSceneLengthMeasure* gMeasure = nullptr;

}  // namespace

QMSceneLengthMeasure* QMSceneLengthMeasure::Installed() { return gMeasure; }

void QMSceneLengthMeasure::Install(QMSceneLengthMeasure* measure) { gMeasure = measure; }
