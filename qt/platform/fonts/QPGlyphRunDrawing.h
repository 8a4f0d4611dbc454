#pragma once

// Draws a run of placed glyphs with the font's underline and strike-out
// lines over the words alone.

#include <QFont>
#include <QGlyphRun>
#include <QPainter>

// `run` holds absolute glyph positions; `from` and `to` are the words'
// extent on `baseline`. Qt draws a run's own lines from the run's origin (the
// device's origin here), left of the words, so they are drawn here instead;
// the glyphs keep their absolute positions, which keeps their placement on
// the pixel grid the same on the screen and on paper. `text` is what the
// glyphs show, one character a glyph: the program's PDF writer keeps it so
// that the text can be found and copied.
void QPDrawGlyphRunWithLines(QPainter& painter, QGlyphRun run, const QFont& font, double from, double to,
                             double baseline, const QString& text);

// The underline and strike-out lines alone, in the painter's pen colour,
// as QPDrawGlyphRunWithLines draws them after its run.
void QPDrawRunLines(QPainter& painter, const QFont& font, double from, double to, double baseline);
