#pragma once

// The Qt font a window shows a character format in, sized for the screen:
// the format's point size becomes whole pixels at the screen's vertical
// resolution (rounded to the nearest pixel, halves up), so text on screen
// is as tall as the points say, and the style bits give bold (weight 700,
// else 400), italic, underline and strike-out. Only outline faces are used,
// so the size is exact rather than the nearest bitmap size.

#include <QFont>

class QMFontSpec;

QFont QPMakeDisplayFont(const QMFontSpec& spec);
