#pragma once

// Reads the system colours that the core caches (QMColor) from the
// application's palette.

#include "QMColor.h"

// The palette's colour for each cached system colour, as a platform RGB
// value. Needs the Qt application object.
QMColorRef QPReadSystemColor(QMSystemColorKind kind);

// Makes the core read its system colours from the palette from now on.
// The reader is removed again at exit, before the application object goes.
void QPInstallSystemColorReader();
