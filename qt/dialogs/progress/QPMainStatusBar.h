#pragma once

class QStatusBar;

// The status bar of the program's main window: the active window when it is
// a main window, else the shown top-level main window; null when there is
// none or it has no status bar (asking a main window for its status bar
// would make one).
QStatusBar* QPMainStatusBar();
