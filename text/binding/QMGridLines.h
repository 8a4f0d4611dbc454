#pragma once

// Lines on the screenplay grid (QMScriptLineHeight.h): a line is as high
// as the point size of its largest face (12 points for 12-point Courier),
// whatever the face's own ascent, descent and line gap; a line holding an
// object (a dual-dialogue block) keeps the object's whole height. The
// baseline keeps its share of the line. Space before is kept in such lines
// by the texts that lay out on the grid, so the layout, and a page top
// that drops it, take it as it stands.
//
// The script text's page rules install these hooks, and so do the column
// texts of a dual-dialogue block, whose rows stand on the page's grid.

#include <cstdint>

#include "TxTypes.h"

struct TxLineBuilderState;
struct TxLineRecord;
struct TxParInfo;
struct TxRect;

// The line-measure hook (kTxHookLineMeasure).
void QMGridLineMeasure(TxDocRef document, TxLineBuilderState* builder, TxLineRecord* first, int32_t count,
                       TxRect* line, const TxParInfo* format);
// The line-builder hook (kTxHookLineBuilder): the line is as high as the
// measure made its pieces.
int32_t QMGridLineBuilder(TxDocRef document, TxLineBuilderState* builder);
// Both into the document's hooks; the document is laid out again.
void QMInstallGridLines(TxDocRef document);
