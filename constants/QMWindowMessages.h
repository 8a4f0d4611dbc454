#pragma once

// The program's private window messages. A message's number is the number
// the system hands out for its name, so every part of the program that
// registers the same name gets the same number.

#include <cstdint>

// Sent by a template tree to its owner when an item's text was
// double-clicked.
inline constexpr const char* kQMTreeItemDoubleClickedName = "QMTreeItemDoubleClicked";

// The message's number, registering the name on first use; 0 when the
// system refuses the name.
uint32_t QMTreeItemDoubleClickedMessage();
