#pragma once

// Hands documents and web addresses to the programs of the desktop. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMApplicationLauncher : public QMAbstractSingleton<QMApplicationLauncher> {};

// Registered while the program has nothing is launched.
class QMNullApplicationLauncher : public QMApplicationLauncher {};
