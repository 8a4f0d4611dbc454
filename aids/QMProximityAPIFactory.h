#pragma once

// Creates the binding to the spelling and thesaurus engine. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMProximityAPIFactory : public QMAbstractSingleton<QMProximityAPIFactory> {};

// Registered while the program has no engine.
class QMNullProximityAPIFactory : public QMProximityAPIFactory {};
