#pragma once

// Creates the prompt shown when a document is saved in the legacy format.
// Held program-wide; the window layer registers the one that shows.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMFormatPrompts.h"

class QMSaveAsFormatPromptFactory : public QMAbstractSingleton<QMSaveAsFormatPromptFactory> {
public:
    // The prompt of the format of that description; here, one that shows
    // nothing. Owned by the caller.
    virtual std::unique_ptr<QMSaveAsFormatPrompt> CreatePrompt(const std::string& description);
};

// Registered while the program has no such prompt.
class QMNullSaveAsFormatPromptFactory : public QMSaveAsFormatPromptFactory {};
