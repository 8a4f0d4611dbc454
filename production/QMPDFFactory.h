#pragma once

// Creates the binding that prints to PDF. Held program-wide; its operations
// arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMPDFFactory : public QMAbstractSingleton<QMPDFFactory> {};

// Registered while the program has no PDF output.
class QMNullPDFFactory : public QMPDFFactory {};
