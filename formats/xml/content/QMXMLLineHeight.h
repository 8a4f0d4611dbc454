#pragma once

// The height of a line in a paragraph style's font: the unit of a script
// paragraph's space before in the file, as in element settings.

#include <cstdint>

class QMStyleSheetID;
class QMTxText;

// 0 when the text has no such named style.
int32_t QMLineHeightOfStyle(QMTxText& text, const QMStyleSheetID& id);
