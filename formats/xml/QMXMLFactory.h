#pragma once

// Creates the XML parser and writer. Held program-wide; its operations arrive
// with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMXMLFactory : public QMAbstractSingleton<QMXMLFactory> {};

// Registered while the program has no XML library.
class QMNullXMLFactory : public QMXMLFactory {};
