#pragma once

// The warning shown before a document is saved in a format that loses
// some of its features, with a box to stop it showing again. Held
// program-wide; the window layer makes the real warning for the formats
// that need one.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMSaveAsFormatPrompt {
public:
    virtual ~QMSaveAsFormatPrompt() = default;
    // Runs the warning modally; the silent prompt shows nothing.
    virtual void Show() {}
    // Whether the writer asked not to be warned again.
    virtual bool GetDontShowAgain() { return true; }
};

class QMSaveAsFormatPromptFactory : public QMAbstractSingleton<QMSaveAsFormatPromptFactory> {
public:
    // A prompt for the format of that description.
    virtual std::unique_ptr<QMSaveAsFormatPrompt> CreatePrompt(const std::string& description) {
        (void)description;
        return std::make_unique<QMSaveAsFormatPrompt>();
    }
};

// Registered while the program has no such prompt: nothing is shown.
class QMNullSaveAsFormatPromptFactory : public QMSaveAsFormatPromptFactory {};
