#pragma once

// What the printed scene views draw of a scene: its heading line (the
// scene number and the heading), its first line of action, its opening
// text, and a whole index card.

#include <cstdint>
#include <string>

#include "QMFontSpec.h"
#include "QMRect.h"

class QMGraphics;
class QMScene;

// One line of the font: ascent, descent, leading and 2 points.
int32_t QMSceneLineHeight(QMGraphics& graphics, const QMFontSpec& font);
// The font in bold.
QMFontSpec QMBoldFont(const QMFontSpec& font);
// "12  INT. DINER - NIGHT"; the heading alone when the scene has no number.
std::string QMSceneHeadingLine(const QMScene& scene);
// The text of the scene's first Action paragraph, in capitals when its
// element's font sets all capitals; empty when the scene has none.
std::string QMFirstActionLine(const QMScene& scene);
// The scene's paragraphs after its heading, one after the other.
std::string QMSceneOpeningText(const QMScene& scene);

// A card in the rectangle: white, framed when asked, the heading line in
// bold, the title, then the summary (or the opening text) wrapped below.
void QMDrawIndexCard(QMGraphics& graphics, const QMScene& scene, const QMRect& card, const QMFontSpec& font,
                     bool frame, bool scriptText);
