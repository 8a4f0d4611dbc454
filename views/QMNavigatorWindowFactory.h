#pragma once

// Creates the floating navigator window. Held program-wide; its operations
// arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMNavigatorWindowFactory : public QMAbstractSingleton<QMNavigatorWindowFactory> {};

// Registered while the program has no navigator.
class QMNullNavigatorWindowFactory : public QMNavigatorWindowFactory {};
