#pragma once

// What the MORE/CONT'D dialog edits: a copy of a script's settings (its
// font under the name the font mapping gives it), stored back into the
// script when the writer applies it.

#include "QMMoreContinued.h"

class QMScript;

class QMMoreContinuedDialog {
public:
    // The script stays the caller's and outlives the dialog.
    explicit QMMoreContinuedDialog(QMScript& script);
    virtual ~QMMoreContinuedDialog() = default;

    QMMoreContinued& GetSettings() { return fSettings; }

    // Shows the dialog; true when the writer ended it with OK and the copy
    // was applied. The model alone shows nothing.
    virtual bool Run() { return false; }

    // The copy becomes the script's settings; the whole script text is
    // laid out and drawn again and "Script Changed" is posted with the
    // script text as sender.
    virtual void Apply();
    virtual void Cancel() {}

private:
    QMScript& fScript;
    QMMoreContinued fSettings;
};
