#pragma once

// Creates the dialog that picks a character of the active script. Held
// program-wide; the window layer registers its own.

#include <string>

#include "QMAbstractSingleton.h"

class QMCharacterPickerDlgFactory : public QMAbstractSingleton<QMCharacterPickerDlgFactory> {
public:
    // Shows the picker with the title over the active script's characters
    // and answers the name chosen with OK; empty on Cancel, and without an
    // active script (then nothing is shown).
    virtual std::string PickCharacter(const std::string& /*title*/) { return {}; }
};

// Registered while the program has no such dialog.
class QMNullCharacterPickerDlgFactory : public QMCharacterPickerDlgFactory {};
