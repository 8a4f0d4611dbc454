#pragma once

// Paragraph steps of the script text that the typing route calls: a new
// paragraph with the element that follows another, and the completion of a
// transition when the writer types a colon after text such as "CUT TO".

#include <cstdint>

class QMElement;
class QMSPText;

// Starts a new paragraph at the selection with the element that follows
// `element` (its Return-key element); without such an element in the list
// only a line break goes in and no element changes.
void InsertParagraphOfElement(QMSPText& text, const QMElement& element);

// For a Scene Heading or Action paragraph of 6 to 16 characters: with a
// colon typed, one reading "FADE IN" or ending in " TO", " IN", " OUT" or
// " BLACK"; with a full stop typed, one reading "FADE OUT" or a word and
// "TO BLACK". Types `typed`, makes the paragraph a Transition (a fade-in
// stays Action in the Transition's font style) and starts the next
// paragraph, all in one undo step. Answers whether the key was consumed.
bool CompleteTransition(QMSPText& text, int32_t typeCode, char typed);
