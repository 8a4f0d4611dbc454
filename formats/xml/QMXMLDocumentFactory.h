#pragma once

// Reads and writes documents and templates in the program's own XML format.
// It holds itself program-wide; its operations arrive with the subsystem that
// implements it.

#include "QMAbstractSingleton.h"

class QMXMLDocumentFactory : public QMAbstractSingleton<QMXMLDocumentFactory> {};
