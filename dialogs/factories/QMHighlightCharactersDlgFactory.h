#pragma once

// Creates the dialog that picks the characters to highlight and their
// colours. Held program-wide; the window layer registers its own.

#include "QMAbstractSingleton.h"

class QMSPText;

class QMHighlightCharactersDlgFactory : public QMAbstractSingleton<QMHighlightCharactersDlgFactory> {
public:
    // Shows the dialog over the script's character highlights; true when
    // OK stored a changed list into the script.
    virtual bool RunHighlightCharactersDialog(QMSPText& /*text*/) { return false; }
};

// Registered while the program has no such dialog.
class QMNullHighlightCharactersDlgFactory : public QMHighlightCharactersDlgFactory {};
