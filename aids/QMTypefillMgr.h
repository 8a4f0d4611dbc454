#pragma once

// Keeps the Typefill lists and shows the Typefill pop-up list. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTypefillMgr : public QMAbstractSingleton<QMTypefillMgr> {};

// Registered while the program has no Typefill.
class QMNullTypefillMgr : public QMTypefillMgr {};
