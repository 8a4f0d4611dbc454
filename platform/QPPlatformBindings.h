#pragma once

// What the window layer of the platform services implements over Qt: the
// user-feedback service with the progress display, the clipboard, the
// system colours, and the event loop driver that runs the core's timers,
// idle work and hand-offs. Call after
// the Qt application object exists and before start-up.

class QMStartupBindings;

void QPBindPlatformServices(QMStartupBindings& bindings);
