#pragma once

// Where the caret keys take the caret in a text: word steps that keep
// apostrophes inside words, paragraph steps, line and document ends. The
// text object's own key handling and the navigators of a text pane both
// ask here, so each rule has one home. Offsets are clamped to the text.

#include <cstdint>

class QMTextInterface;

namespace QMCaretTargets {

// An apostrophe and the single typographic quotes (145, 146) belong to
// words; the double typographic quotes (147, 148) and the "C" locale's
// punctuation do not.
bool IsWordPunctuation(uint8_t c);
// The "C" locale's white space, except the paragraph return.
bool IsWordSpace(uint8_t c);

// The paragraph that holds the offset: its first offset, and its end
// before the closing return.
int32_t ParagraphStart(QMTextInterface& text, int32_t offset);
int32_t ParagraphEnd(QMTextInterface& text, int32_t offset);

// The start of the next word after `start`: over a paragraph's return,
// else past the word (or run of punctuation) and the spaces after it.
int32_t NextWordStart(QMTextInterface& text, int32_t start);
// The start of the word before the caret; at a paragraph start the end of
// the paragraph before it.
int32_t PreviousWordStart(QMTextInterface& text, int32_t caret);

// The start of the paragraph that holds `offset`, or of the one before
// when `offset` already is a paragraph start; -1 at the text start.
int32_t PreviousParagraphStart(QMTextInterface& text, int32_t offset);
// The start of the paragraph after the one that holds `offset`; the text
// end in the last paragraph.
int32_t NextParagraphStart(QMTextInterface& text, int32_t offset);

// The laid-out line that holds the offset, without its break.
int32_t LineStart(QMTextInterface& text, int32_t offset);
int32_t LineEnd(QMTextInterface& text, int32_t offset);

}  // namespace QMCaretTargets
