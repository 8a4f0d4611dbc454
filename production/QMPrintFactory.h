#pragma once

// Creates print jobs, print previews and their contexts. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMPrintFactory : public QMAbstractSingleton<QMPrintFactory> {};

// Registered while the program has no printing.
class QMNullPrintFactory : public QMPrintFactory {};
