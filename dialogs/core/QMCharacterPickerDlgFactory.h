#pragma once

// Creates the dialog that picks a character of the script. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMCharacterPickerDlgFactory : public QMAbstractSingleton<QMCharacterPickerDlgFactory> {};

// Registered while the program has no such dialog.
class QMNullCharacterPickerDlgFactory : public QMCharacterPickerDlgFactory {};
