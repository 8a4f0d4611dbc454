#pragma once

// Creates offscreen drawing surfaces that match a target graphics object.
// Held program-wide; its operations arrive with the subsystem that implements
// it.

#include "QMAbstractSingleton.h"

class QMOffscreenGraphicsFactory : public QMAbstractSingleton<QMOffscreenGraphicsFactory> {};

// Registered while the program has no surfaces.
class QMNullOffscreenGraphicsFactory : public QMOffscreenGraphicsFactory {};
