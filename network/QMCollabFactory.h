#pragma once

// Creates the objects of a live collaboration session between running copies.
// Held program-wide; its operations arrive with the subsystem that implements
// it.

#include "QMAbstractSingleton.h"

class QMCollabFactory : public QMAbstractSingleton<QMCollabFactory> {};

// Registered while the program has no collaboration.
class QMNullCollabFactory : public QMCollabFactory {};
