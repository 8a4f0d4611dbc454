#pragma once

// One style sheet id given to many ranges of a text at once, as the
// readers that fill a new text need it: a paragraph's element is its
// style sheet id over the paragraph and its mark.

#include <vector>

#include "QMGenericRange.h"

class QMStyleSheetID;
class QMTxText;

// Gives each of the ranges (in text order, none overlapping) the id, as
// QMTxText::SetStyleSheetID gives it to one range. While the text's
// drawing is held it takes one engine pass for the character style and
// one for the paragraph style, so the engine tidies its runs and marks the
// text for layout once, not once a range; otherwise range by range.
void QMSetStyleSheetIDOnRanges(QMTxText& text, const QMStyleSheetID& id,
                               const std::vector<QMGenericRange<int>>& ranges);
