#pragma once

// The program's own list of clean-up actions run at exit, newest first.
// Program-wide objects add their destruction here when they are built;
// main runs the list after the application has shut down. Whatever is
// still listed when the process exits normally runs then.

#include <functional>

namespace QMExitHandlers {

void Add(std::function<void()> handler);

// Runs every handler added so far, newest first, and empties the list.
// A handler added while the list runs is run too, before those older than it.
void RunAll();

}  // namespace QMExitHandlers
