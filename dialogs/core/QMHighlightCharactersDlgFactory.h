#pragma once

// Creates the dialog that picks the characters to highlight. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMHighlightCharactersDlgFactory : public QMAbstractSingleton<QMHighlightCharactersDlgFactory> {};

// Registered while the program has no such dialog.
class QMNullHighlightCharactersDlgFactory : public QMHighlightCharactersDlgFactory {};
