#pragma once

// The program-wide range specs and text positions that commands
// pass to name the selection, the whole text, the visible text and their
// ends. The selection, whole-text and visible-text specs exist from process
// start; the others are built by the start-up (QMBuildProgramRangeSpecs),
// each over its own clone of the spec it is made from, and released again
// at exit. Asking for one of those before start-up or after exit throws.

#include "QMNestedRangeSpec.h"
#include "QMTextPosition.h"

namespace QMProgramRangeSpecs {

const QMSelectionRangeSpec& Selection();
const QMDocumentRangeSpec& Document();
const QMVisibleRangeSpec& Visible();

const QMRangeSpecStartOrEnd& DocumentStart();
const QMRangeSpecStartOrEnd& DocumentEnd();
// The paragraphs of the selection, closing return included, and their ends.
const QMParagraphRangeSpec& SelectionParagraphs();
const QMRangeSpecStartOrEnd& SelectionParagraphsStart();
const QMRangeSpecStartOrEnd& SelectionParagraphsEnd();
// The same paragraphs without the closing return, and their ends.
const QMParagraphRangeSpec& SelectionParagraphText();
const QMRangeSpecStartOrEnd& SelectionParagraphTextStart();
const QMRangeSpecStartOrEnd& SelectionParagraphTextEnd();
const QMSentenceRangeSpec& SelectionSentence();

// Places to insert at, move to or look up, passed by address.
const QMTextPosition& SelectionStartPosition();
const QMTextPosition& SelectionEndPosition();
// The end of the selection that moves when the selection is extended.
const QMTextPosition& SelectionMovingEndPosition();
// The end of the selection that stays when the selection is extended.
const QMTextPosition& SelectionFixedEndPosition();

}  // namespace QMProgramRangeSpecs

// Start-up step: builds the positions first, then the ends of the text,
// the paragraph specs with their ends and the sentence spec last; each
// arranges its release at exit as it is built.
void QMBuildProgramRangeSpecs();
