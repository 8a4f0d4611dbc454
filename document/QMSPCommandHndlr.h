#pragma once

// The script commands' handler as far as the document carries it: the two
// switches of the script-note manager that printing turns on and off
// (script notes hidden, omitted scenes hidden), each changed with a new
// layout of the whole script text.

class QMSPDocument;

class QMSPCommandHndlr {
public:
    virtual ~QMSPCommandHndlr() = default;

    virtual QMSPDocument& GetDocument() = 0;

    // Nothing when the notes already are as asked; otherwise switches them
    // and lays the script text out again.
    void SetScriptNotesHidden(bool hidden);
    // Switches omitted scenes between shown and hidden, lays the script
    // text out again and marks the document modified.
    void ToggleOmittedScenes();
};
