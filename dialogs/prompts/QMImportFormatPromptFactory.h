#pragma once

// Creates the prompt shown when a document of the legacy format is opened.
// Held program-wide; the window layer registers the one that shows.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMFormatPrompts.h"

class QMImportFormatPromptFactory : public QMAbstractSingleton<QMImportFormatPromptFactory> {
public:
    // The prompt of the format of that description; here, one that shows
    // nothing. Owned by the caller.
    virtual std::unique_ptr<QMImportQmrFormatPrompt> CreatePrompt(const std::string& description);
};

// Registered while the program has no such prompt.
class QMNullImportFormatPromptFactory : public QMImportFormatPromptFactory {};
