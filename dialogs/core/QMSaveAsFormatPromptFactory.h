#pragma once

// Creates the prompt that asks for the format of a document being saved. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMSaveAsFormatPromptFactory : public QMAbstractSingleton<QMSaveAsFormatPromptFactory> {};

// Registered while the program has no such prompt.
class QMNullSaveAsFormatPromptFactory : public QMSaveAsFormatPromptFactory {};
