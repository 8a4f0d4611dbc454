#pragma once

// Creates the prompt that asks how an imported file is laid out. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMImportFormatPromptFactory : public QMAbstractSingleton<QMImportFormatPromptFactory> {};

// Registered while the program has no such prompt.
class QMNullImportFormatPromptFactory : public QMImportFormatPromptFactory {};
