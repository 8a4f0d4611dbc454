#pragma once

// Creates the windows that show script notes and the text of omitted
// scenes. Held program-wide; the application shell registers its windows.

#include <cstdint>

#include "QMAbstractSingleton.h"
#include "QMRect.h"

class QMSPText;

class QMScriptNoteWindowFactory : public QMAbstractSingleton<QMScriptNoteWindowFactory> {
public:
    // Opens the small editing window on the text of the omitted scene
    // whose marker stands at the offset of the script text, beside the
    // anchor (screen co-ordinates). At most one such window is open: one
    // open before writes back its edit and closes first.
    virtual void EditOmittedScene(QMSPText& /*text*/, int32_t /*offset*/, const QMRect& /*anchor*/) {}
};

// Registered while the program has no script-note windows.
class QMNullScriptNoteWindowFactory : public QMScriptNoteWindowFactory {};
