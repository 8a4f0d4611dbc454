#pragma once

// The program's private window messages. A message's number is the number
// the program's table of registered names (QMRegisteredNames) gives its
// name, so every part of the program that registers the same name gets the
// same number.

#include <cstdint>

// Sent by a template tree to its owner when an item's text was
// double-clicked.
inline constexpr const char* kQMTreeItemDoubleClickedName = "QMTreeItemDoubleClicked";

// The message's number, registering the name on first use; 0 when the
// table of registered names is full.
uint32_t QMTreeItemDoubleClickedMessage();
