#pragma once

// Creates the objects that export a script to the other file formats. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMCoreExportObjectFactory : public QMAbstractSingleton<QMCoreExportObjectFactory> {};

// Registered while the program has no export formats.
class QMNullCoreExportObjectFactory : public QMCoreExportObjectFactory {};
