#pragma once

// The second default element set, which the plain-text import can install
// in place of the standard one: ten elements (General, Scene Heading,
// Action, Character, Parenthetical, Dialogue, Transition, Cast List, Act,
// Scene) on the standard set's base font, with indents and styles of their
// own, Act and Scene centred and each act on a new page.

#include <vector>

#include "QMElement.h"
#include "QMElementDefaults.h"

class QMScript;

// The ten elements in their order, with function-key names or digits as
// shortcuts.
std::vector<QMElement> QMAlternateElements(QMElementShortcuts shortcuts);

// Replaces the script's element list by the set (shortcuts as the
// function-key shortcuts preference says) and applies it to the text:
// paragraphs of an element the set lacks become Action.
void QMInstallAlternateElementList(QMScript& script);
