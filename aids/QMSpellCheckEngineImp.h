#pragma once

// The spelling engine with its saved settings. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMSpellCheckEngineImp : public QMAbstractSingleton<QMSpellCheckEngineImp> {};

// Registered while the program has no spelling.
class QMNullSpellCheckEngine : public QMSpellCheckEngineImp {};
