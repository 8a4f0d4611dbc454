#pragma once

// Creates the windows that show script notes. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMScriptNoteWindowFactory : public QMAbstractSingleton<QMScriptNoteWindowFactory> {};

// Registered while the program has no script-note windows.
class QMNullScriptNoteWindowFactory : public QMScriptNoteWindowFactory {};
