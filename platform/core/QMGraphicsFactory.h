#pragma once

// Creates the graphics objects through which the core draws and measures.
// Held program-wide; its operations arrive with the subsystem that implements
// it.

#include "QMAbstractSingleton.h"

class QMGraphicsFactory : public QMAbstractSingleton<QMGraphicsFactory> {};

// Registered while the program has no graphics.
class QMNullGraphicsFactory : public QMGraphicsFactory {};
