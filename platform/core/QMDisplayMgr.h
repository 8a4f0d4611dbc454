#pragma once

// Answers questions about the displays (screens) of the system. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMDisplayMgr : public QMAbstractSingleton<QMDisplayMgr> {};

// Registered while the program has no display.
class QMNullDisplayMgr : public QMDisplayMgr {};
