#pragma once

// What the window layer of the platform services implements over Qt: the
// user-feedback service, the clipboard and the system colours. Call after
// the Qt application object exists and before start-up.

class QMStartupBindings;

void QPBindPlatformServices(QMStartupBindings& bindings);
