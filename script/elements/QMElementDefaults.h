#pragma once

// The program-wide default element: what script paragraphs, the script text
// and document, the script command handler, the page-break look-ahead and
// the toolbars use where no element of a script applies.

#include "QMElement.h"

class QMElementList;

// Built by the start-up (QMBuildDefaultElement) once the system colours are
// cached; using it before start-up or after exit throws.
const QMElement& QMDefaultElement();

void QMBuildDefaultElement();

// The standard elements' base font: 12-point "Courier Quillmate" in the
// window's text and background colours.
QMFontSpec QMStandardElementFont();

// Appends the nine standard elements (General, Scene Heading, Action,
// Character, Parenthetical, Dialogue, Transition, Shot, Cast List), in that
// order, to the list; what the list held stays. Each is 12-point "Courier
// Quillmate" with its industry indents (points from the paper's left edge)
// and space before (in lines); its shortcut is its function key's name when
// the function-key shortcuts preference is on, else a digit.
void InstallStandardElements(QMElementList& list);

enum class QMElementShortcuts { kDigits, kFunctionKeys };
// The same with the shortcuts given.
void InstallStandardElements(QMElementList& list, QMElementShortcuts shortcuts);

