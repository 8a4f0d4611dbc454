#pragma once

// Replacing a script's element list (the element settings, templates,
// imports and the XML reader do this): dropped elements' paragraphs become
// Action and their names leave the macros; new elements get a style of their
// own; every element is applied to the text again.

#include <vector>

class QMElement;
class QMScript;

// Posts QMNotificationNames::kElementsChanged once the new list is
// applied, the script as sender.
void SetElementList(QMScript& script, std::vector<QMElement> elements, bool reformat);
