#pragma once

// Creates the objects that print texts. Held program-wide; its operations
// arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTxPrinterFactory : public QMAbstractSingleton<QMTxPrinterFactory> {};

// Registered while the program has no printing.
class QMNullTxPrinterFactory : public QMTxPrinterFactory {};
