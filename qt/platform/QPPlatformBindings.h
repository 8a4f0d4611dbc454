#pragma once

// What the window layer of the platform services implements over Qt: the
// user-feedback service with the progress display, the clipboard, the
// system colours, the text engine's device with the program's font aliases,
// the event loop driver that runs the core's timers, idle work and
// hand-offs, and, where a window system shows them, the alerts and
// questions. Call after the Qt application object exists and before
// start-up.

class QMStartupBindings;

void QPBindPlatformServices(QMStartupBindings& bindings);

// Whether the Qt platform shows windows to someone: false on the
// off-screen and minimal platforms.
bool QPHasWindowSystem();
