#pragma once

// The two notes about the legacy document format (".qmr", versions 5-7):
// one when such a document is opened (its next save writes the program's
// own format), one when a document is saved in it (what it cannot hold is
// lost). Each has its "Don't show this message again" box, whose answer is
// kept as a switch preference. The base prompts show nothing and answer
// that they are not to be shown again; the window layer's prompts show.

#include <cstdint>
#include <string>

class QMFormatPrompt {
public:
    virtual ~QMFormatPrompt() = default;
    // Shows the prompt.
    virtual void Run() {}
    // Whether the writer ticked "Don't show this message again".
    virtual bool DontShowAgain() { return true; }
};

class QMImportQmrFormatPrompt : public QMFormatPrompt {
public:
    // Unless the writer silenced it: the document's name is the file's
    // name up to its last "." (all of it without one), the prompt runs,
    // and the preference "Show Import To " + the legacy format's
    // description keeps whether it shows next time.
    void ShowIfWanted(const std::string& documentPath);
    const std::string& GetDocumentName() const { return fDocumentName; }

private:
    std::string fDocumentName;
};

class QMSaveAsFormatPrompt : public QMFormatPrompt {
public:
    // The same under "Show Export To " + the legacy format's description.
    void ShowIfWanted();
};

namespace QMFormatPrompts {
// The number of the legacy format's description among the program's
// numbered texts: "Quillmate 5-7 Document (*.qmr)|*.qmr|".
inline constexpr int32_t kLegacyDocumentDescriptionID = 233;
std::string LegacyDocumentDescription();
}  // namespace QMFormatPrompts
