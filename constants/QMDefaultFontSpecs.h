#pragma once

// The two program-wide default font specs, built at start-up from
// the fields in QMDefaultFonts.h once the system colours are cached: text
// in the system window-text colour on the system window colour.

#include "QMFontSpec.h"

// The script font that header and footer fields use.
const QMFontSpec& DefaultScriptFontSpec();
// The interface font in which window controls measure their texts.
const QMFontSpec& DefaultGuiFontSpec();

// The application's default font name ("Courier Quillmate"), which the
// script font and every element take; the same name before the
// application object exists.
std::string ApplicationDefaultFontName();

// Start-up step: builds both; they are released again at exit. Before that
// each holds its fields with black on black.
void QMBuildDefaultFontSpecs();
