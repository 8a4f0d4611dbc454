#pragma once

// The main window's two session commands: 350 hosts a session with the
// active script, 351 joins one in a new script window titled "Pendlewick
// session". Both are enabled while no session runs (350 only with a script
// window).

#include <cstdint>

class QPDocumentWindows;

bool QPIsCollabCommand(int32_t commandID);
void QPRunCollabCommand(int32_t commandID, QPDocumentWindows& windows);
bool QPIsCollabCommandEnabled(int32_t commandID, const QPDocumentWindows& windows);
